// The print window and the definitions window, offscreen, with the fake platform standing in
// for the printer and the message boxes.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPageLayout>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>

#include "app/ui/program.h"
#include "engine/errors.h"
#include "graphs/definitions.h"
#include "graphs/print_lines.h"
#include "graphs/ui/definitions_window.h"
#include "graphs/ui/print_window.h"
#include "settings/ui/language_switch.h"
#include "tests/gui/gui_helpers.h"
#include "windowkit/app_state.h"
#include "windowkit/fake_platform.h"
#include "windowkit/printing.h"

namespace umbrix {
namespace {

// Drives the print and definitions windows through their own buttons and lists, then checks what
// reached the fake platform or the disk. WindowsTest holds one application state filled with
// default dial data, and a temporary folder as its start folder. The two fixtures built on it add
// a window and register it with the language switch, so that Switch() rewords it. Two tests go
// without these fixtures: one prints through PrintTextLines() to PDF files, the other creates the
// whole program.
QStringList Items(const QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
    return out;
}

// A file that cannot be opened gives an empty array, so a missing file fails the content checks
// that follow instead of stopping here.
QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The order of the members matters: app is built from fake, and language from app.language, so
// each must stand after the one it needs.
struct WindowsTest : ::testing::Test {
    FakePlatform fake;
    AppState app{fake};
    LanguageSwitch language{app.language};
    QTemporaryDir dir;
    WindowsTest() {
        app.dataInput.SetDialDefaults();
        app.dataInput.SetLineDefaults();
        // Whatever a test saves lands in the temporary folder and disappears with the fixture.
        app.StartDir = dir.path().toStdString();
        language.SetLanguage(kEnglish);
        app.language.LanguageIndex = kEnglish;
    }
    // ApplyCurrentLanguage() takes no language, so the index has to be set before the call.
    void Switch(int languageIndex) {
        app.language.LanguageIndex = languageIndex;
        language.ApplyCurrentLanguage();
    }
};

// The base constructor has filled the dial data by the time w is built, and w is destroyed before
// the app it was built from.
struct PrintWindowTest : WindowsTest {
    PrintWindow w{app};
    PrintWindowTest() { language.AddWindow(&w); }
};

TEST_F(PrintWindowTest, OpeningListsTheBuiltInFlatDialAndPrintingSendsIt) {
    w.show();
    const QStringList shown = Items(w.constantList);
    ASSERT_EQ(shown.size(), 18);
    EXPECT_EQ(shown[2], "type : flat sundial");
    EXPECT_EQ(shown[3], "year : 2022");
    EXPECT_EQ(shown[16], "angle substyle / y-axis : 180");
    w.printButton->click();
    // Equality covers text, order and count: nothing is added to or dropped from what the list
    // shows.
    EXPECT_EQ(fake.printed, shown);
    // Pressed twice, printed twice.
    w.printButton->click();
    // The fake appends to what was printed before, so two presses leave 36 lines.
    EXPECT_EQ(fake.printed, shown + shown);
    EXPECT_TRUE(fake.messages.isEmpty()) << fake.messages.join('\n').toStdString();
    w.okButton->click();
    EXPECT_EQ(w.constantList->count(), 0);
    EXPECT_FALSE(w.unusedButton->isVisible());
}

// The fields and the language change while the window is closed, so the list has to be built at
// each showing. Dial kind 4 has 14 lines where the default dial has 18.
TEST_F(PrintWindowTest, EveryOpeningFollowsTheFieldsAndTheLanguage) {
    w.show();
    w.close();
    EXPECT_EQ(w.constantList->count(), 0);  // the close box empties it too
    app.dataInput.dialKind = 4;
    app.dataInput.SetText("Edit_rotatie", "12.5");
    Switch(kGerman);
    w.show();
    const QStringList shown = Items(w.constantList);
    ASSERT_EQ(shown.size(), 14);
    EXPECT_EQ(shown[2], "type : bifilar sonnenuhr unter wasser");
    EXPECT_EQ(shown[3], "jahr : 2022");
    EXPECT_EQ(shown[11], "drehung : 12.5");
    EXPECT_EQ(w.printButton->text(), "konstanten zum drucker");
    EXPECT_EQ(w.windowTitle(), "printform");
}

TEST_F(PrintWindowTest, FailingPrinterIsReportedAndTheListStays) {
    w.show();
    // Set after the window is shown, so the list already holds its 18 lines when printing fails.
    fake.printFailure = "no printer is installed or none is the default printer";
    w.printButton->click();
    EXPECT_TRUE(fake.printed.isEmpty());
    ASSERT_EQ(fake.messages.size(), 1);
    // The one message carries both the general statement and the printer's own reason.
    EXPECT_TRUE(fake.messages[0].contains("not printed")) << fake.messages[0].toStdString();
    EXPECT_TRUE(fake.messages[0].contains("no printer is installed"));
    EXPECT_EQ(w.constantList->count(), 18);
}

// The latitude is emptied before show(), because showing is what fills the list. The message is
// counted before the button is pressed, so it comes from the opening; pressing then sends nothing.
TEST_F(PrintWindowTest, LatitudeThatIsNoNumberIsReportedNotListed) {
    app.dataInput.SetText("Edit_phi", "");
    w.show();
    EXPECT_EQ(w.constantList->count(), 0);
    ASSERT_EQ(fake.messages.size(), 1);
    w.printButton->click();
    EXPECT_TRUE(fake.printed.isEmpty());
}

// The real printing path on a PDF printer: pages follow each other, and a printer that cannot
// be opened is an error instead of a silent nothing.
TEST(PrintTextLines, PagesOnAPdfPrinterAndAFailureToOpen) {
    QTemporaryDir dir;
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("constants.pdf"));
    QStringList lines;
    for (int i = 0; i < 150; ++i) lines << QString("line %1 : %2").arg(i).arg(i * 0.5);
    PrintTextLines(printer, lines);
    // Read while the printer object still exists, so PrintTextLines() must have finished the
    // document by the time it returns.
    const QByteArray pdf = ReadAll(dir.filePath("constants.pdf"));
    ASSERT_TRUE(pdf.startsWith("%PDF"));
    // Counts page objects in the raw PDF. The character after "/Page" keeps the "/Type /Pages"
    // node of the page tree from being counted as a page.
    EXPECT_GE(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page "), 2);

    // Fault guarded: the text started about 3.5 mm from the paper's corner, outside what most
    // printers can print.
    const QRectF page = printer.pageLayout().paintRect(QPageLayout::Millimeter);
    // The paint rectangle is the paper less its margins, so its left and top are the margins
    // themselves.
    EXPECT_GE(page.left(), kPrintMarginMm);
    EXPECT_GE(page.top(), kPrintMarginMm);
    QPrinter wide;
    wide.setOutputFormat(QPrinter::PdfFormat);
    wide.setOutputFileName(dir.filePath("wide.pdf"));
    // Starting from zero margins shows that the ones read back below were set by PrintTextLines().
    wide.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    PrintTextLines(wide, {"one line"}, QMarginsF(4, 17, 4, 12));  // a printer that cannot print the top 17 mm
    const QMarginsF m = wide.pageLayout().margins(QPageLayout::Millimeter);
    // The larger of the printer's minimum and kPrintMarginMm wins on each side checked: 4 mm on
    // the left is raised, 17 mm at the top and 12 mm at the bottom stay.
    EXPECT_NEAR(m.left(), kPrintMarginMm, 0.01);
    EXPECT_NEAR(m.top(), 17, 0.01);
    EXPECT_NEAR(m.bottom(), 12, 0.01);

    QPrinter broken;
    broken.setOutputFormat(QPrinter::PdfFormat);
    // The folder does not exist, so the PDF file cannot be created.
    broken.setOutputFileName(dir.filePath("no-such-folder/constants.pdf"));
    EXPECT_THROW(PrintTextLines(broken, lines), IoError);
}

struct DefinitionsWindowTest : WindowsTest {
    DefinitionsWindow w{app};
    DefinitionsWindowTest() { language.AddWindow(&w); }
    QString File() const { return dir.filePath("defin.txt"); }
};

TEST_F(DefinitionsWindowTest, EnglishListPicturesAndFile) {
    w.show();
    ASSERT_EQ(w.definitionList->count(), 56);
    EXPECT_EQ(w.definitionList->item(0)->text(), "phi : latitude of the place of the dial. -90° <= phi <= 90°,");
    EXPECT_EQ(w.definitionList->item(2)->text(), "");
    EXPECT_EQ(w.triangleImage->pixmap().size(), QSize(197, 142));
    EXPECT_EQ(w.planeImage->pixmap().size(), QSize(201, 284));
    // The picture has 197 x 142 = 27974 pixels; a lower bound leaves room for the lines and
    // letters drawn in it.
    EXPECT_GT(test::CountColour(w.triangleImage->pixmap().toImage(), 0xFFFF00), 2000);  // the yellow triangle
    EXPECT_EQ(w.footLabel->text(), "1 footpoint of gnomon");
    EXPECT_EQ(w.windowTitle(), "definitions");

    w.saveButton->click();
    const QByteArray bytes = ReadAll(File());
    // The file holds one byte per character: the degree sign is the single byte B0, not the two
    // bytes of UTF-8.
    EXPECT_TRUE(bytes.startsWith("phi : latitude of the place of the dial. -90\xB0 <= phi <= 90\xB0,\r\n"
                                 "northern latitude positive, southern latitude negative.\r\n\r\n"));
    // 56 line ends for 56 list items, empty ones included. The equal count of plain '\n' on the
    // next line shows that no line ends without '\r'.
    EXPECT_EQ(bytes.count("\r\n"), 56);
    EXPECT_EQ(bytes.count('\n'), 56);
    EXPECT_TRUE(bytes.endsWith("perpendicular distance from pount 0,0 to threads. 1 < height < 100.\r\n"));
    EXPECT_TRUE(fake.messages.isEmpty());
}

TEST_F(DefinitionsWindowTest, SavingAgainAfterSwitchingToGermanReplacesTheFile) {
    w.show();
    w.saveButton->click();
    const QByteArray english = ReadAll(File());
    w.close();
    Switch(kGerman);
    w.show();
    // The German list opens with an empty line, which moves the first definition to item 1 and
    // makes the file begin with "\r\n".
    EXPECT_EQ(w.definitionList->item(0)->text(), "");
    EXPECT_TRUE(w.definitionList->item(1)->text().startsWith("phi  : breitengrad"));
    EXPECT_EQ(w.saveButton->text(), "speichern als defin.txt");
    EXPECT_EQ(w.styleHeightLabel->text(), "3 stabhöhe");
    w.saveButton->click();
    const QByteArray german = ReadAll(File());
    EXPECT_NE(german, english);
    EXPECT_TRUE(german.startsWith("\r\nphi  : breitengrad des ortes der sonnenuhr. -90\xB0 <= phi <= 90\xB0,\r\n"
                                  "n\xF6rdliche breite positiv"));
    EXPECT_EQ(german.count("\r\n"), 56);
    // The second save replaces the first and leaves no other file beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"defin.txt"});
}

TEST_F(DefinitionsWindowTest, StartFolderThatCannotBeWrittenIsReported) {
    // This folder is never created, and saving must report that instead of creating it.
    app.StartDir = dir.filePath("gone").toStdString();
    w.show();
    w.saveButton->click();
    ASSERT_EQ(fake.messages.size(), 1);
    EXPECT_TRUE(fake.messages[0].contains("defin.txt")) << fake.messages[0].toStdString();
    EXPECT_FALSE(QFile::exists(dir.filePath("gone/defin.txt")));
}

// The program's own windows: the language switch reaches them, and the definitions go to the
// folder the program started in even when a file dialog has moved the working folder since.
TEST(PrintAndDefinitionsInTheProgram, CaptionsFollowTheLanguageAndDefinitionsGoToTheStartFolder) {
    QTemporaryDir dir;
    // Restores the working folder even when an ASSERT leaves the test early. Declared after dir,
    // it is destroyed first, so the process has left the temporary folder before that is deleted.
    struct BackToFolder {
        QString old = QDir::currentPath();
        ~BackToFolder() { QDir::setCurrent(old); }
    } back;
    // Must come before the program is created: the definitions are expected here later, although
    // no start folder is set by hand.
    QDir::setCurrent(dir.path());
    FakePlatform fake;
    Program program(fake);
    program.Create();
    program.StartupSettings();
    AppState& app = program.App();
    app.dataInput.SetDialDefaults();
    app.dataInput.SetLineDefaults();
    // The cast gives null for a missing window or one of another class, and the ASSERT below stops
    // before either pointer is used.
    auto* print = qobject_cast<PrintWindow*>(app.windows.print);
    auto* defs = qobject_cast<DefinitionsWindow*>(app.windows.definitions);
    ASSERT_TRUE(print && defs);
    app.language.LanguageIndex = kSpanish;
    program.Language().ApplyCurrentLanguage();
    EXPECT_EQ(print->printButton->text(), "constantes a la impresora");
    EXPECT_EQ(defs->planeLabel->text(), "inclinación y declinación del plano");
    print->ListConstants();
    EXPECT_EQ(print->constantList->item(2)->text(), "type : reloj de sol plano");

    QDir(dir.path()).mkdir("dials");
    // Moves the working folder as a file dialog would; a save relative to it would land in
    // "dials".
    QDir::setCurrent(dir.filePath("dials"));
    defs->FillList();
    defs->SaveList();
    EXPECT_TRUE(QFile::exists(dir.filePath("defin.txt")));
    EXPECT_FALSE(QFile::exists(dir.filePath("dials/defin.txt")));
    EXPECT_TRUE(ReadAll(dir.filePath("defin.txt")).startsWith("phi : latitud del lugar del reloj."));
}

}  // namespace
}  // namespace umbrix
