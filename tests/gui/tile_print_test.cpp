// The drawing window's print-to-scale command and its window, with the printer and the file
// dialogs of the fake platform.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QApplication>
#include <gtest/gtest.h>

#include "app/ui/program.h"
#include "app/ui/tile_print_window.h"
#include "gui_helpers.h"
#include "program_test.h"
#include "settings/tile_texts.h"
#include "windowkit/fake_platform.h"

namespace umbrix {
namespace {

class TilePrintTest : public test::ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        // A wall of 120 x 80 mm at 1 : 1 with a 15 mm gnomon.
        test::WriteRecords(dir, "wall.rlt",
                           {{0, 15, 0}, {9, 65, 0}, {1, 0, 0}, {2, -60, -60}, {1, 0, 0}, {2, 0, -80},
                            {1, 0, 0}, {2, 60, -60}});
        program->App().drawing.CurrentFileName = dir.filePath("wall.rlt").toStdString();
        ASSERT_TRUE(program->MainWindow()->LoadLineFile());
        PrinterChoice office;
        office.name = "Office";
        office.isDefault = true;
        office.pageSizes = {QPageSize(QPageSize::A4), QPageSize(QPageSize::A5)};
        office.unprintableMm = QMarginsF(3, 3, 3, 3);
        platform.printers = {office};
        platform.messages.clear();
        platform.warnings.clear();
    }
    // Runs the command; `act` works the window while it is shown.
    void WithWindow(const std::function<void(TilePrintWindow&)>& act) {
        platform.modal.push_back([&](QDialog* d) {
            auto* w = qobject_cast<TilePrintWindow*>(d);
            EXPECT_NE(w, nullptr);
            if (w) act(*w);
            return int(QDialog::Rejected);
        });
        auto* button = test::Find<QPushButton>(program->MainWindow(), "ButtonTiles");
        ASSERT_TRUE(button && button->isEnabled());
        button->click();
        EXPECT_TRUE(platform.modal.empty()) << "the window was not shown";
    }
    static QString Text(TileText t) { return QString::fromUtf8(TileTextIn(t, 2).data()); }
};

// At 1 : 0.1 the wall is 1.2 m wide: the picture and the page line show the sheets, the printer's
// papers come with A4, Letter and A3, Save as PDF writes the pages and Print sends the same bytes.
TEST_F(TilePrintTest, ShowsThePagesSavesThePdfAndPrintsTheSamePages) {
    WithWindow([&](TilePrintWindow& w) {
        EXPECT_EQ(w.ComboTilePrinter->currentText(), "Office");
        QStringList papers;
        for (int i = 0; i < w.ComboTilePaper->count(); ++i) papers << w.ComboTilePaper->itemText(i);
        EXPECT_EQ(papers, QStringList({"A4", "A5", "Letter / ANSI A", "A3"})) << papers.join(", ").toStdString();
        for (const char* name : {"ComboTilePrinter", "ComboTilePaper", "CheckTileLandscape", "EditTileScale",
                                 "EditTileOverlap", "CheckTileLabels", "ButtonTilePrint", "ButtonTilePdf",
                                 "ButtonTileClose"})
            EXPECT_NE(w.findChild<QWidget*>(name), nullptr) << name;
        EXPECT_EQ(w.ButtonTilePrint->text(), Text(TileText::Print));
        ASSERT_TRUE(w.Plan().has_value());
        EXPECT_EQ(w.Plan()->PageCount(), 2) << "the whole wall on one sheet at 1 : 1";

        w.EditTileScale->setText("0.1");
        ASSERT_TRUE(w.Replan());
        const int pages = w.Plan()->PageCount();
        EXPECT_GT(pages, 6);
        EXPECT_EQ(w.LabelTilePages->text(),
                  Text(TileText::Pages).arg(pages).arg(w.Plan()->sheets.size()));
        EXPECT_EQ(w.Job().sheet.marginMm, 5) << "at least 5 mm, more than the printer's 3";
        EXPECT_FALSE(w.Picture().isNull());
        int blue = 0;  // the grid of printed sheets, smoothed
        for (int y = 0; y < w.Picture().height(); ++y)
            for (int x = 0; x < w.Picture().width(); ++x) {
                const QRgb c = w.Picture().pixel(x, y);
                blue += qBlue(c) > 150 && qRed(c) < 100 && qGreen(c) < 100;
            }
        EXPECT_GT(blue, 100);

        platform.saveNames.push_back(dir.filePath("wall-tiles.pdf"));
        w.ButtonTilePdf->click();
        QFile saved(dir.filePath("wall-tiles.pdf"));
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
        const QByteArray bytes = saved.readAll();
        EXPECT_TRUE(bytes.startsWith("%PDF-1.4"));
        EXPECT_TRUE(bytes.contains("/Count " + QByteArray::number(pages) + " >>"));
        EXPECT_TRUE(platform.warnings.isEmpty()) << platform.warnings.join("\n").toStdString();

        // Saving over it asks first; No keeps the file as it was.
        w.CheckTileLandscape->setChecked(true);
        platform.saveNames.push_back(dir.filePath("wall-tiles.pdf"));
        platform.yesNo.push_back(false);
        w.ButtonTilePdf->click();
        ASSERT_EQ(platform.questions.size(), 1);
        EXPECT_EQ(platform.questions[0], Text(TileText::Replace).arg("wall-tiles.pdf"));
        saved.seek(0);
        EXPECT_EQ(saved.readAll(), bytes);

        w.CheckTileLandscape->setChecked(false);
        w.ButtonTilePrint->click();
        ASSERT_EQ(platform.printedPdfs.size(), 1);
        EXPECT_EQ(platform.printedPdfs[0].first, "Office");
        EXPECT_EQ(platform.printedMedia, QStringList{"A4"}) << "the printer is told the paper";
        EXPECT_EQ(platform.printedPdfs[0].second, bytes) << "the printer gets the pages of the PDF";
        EXPECT_EQ(platform.messages.last(), Text(TileText::Printed).arg(pages).arg("Office"));
    });
}

// The real window opens with the focus on the printer list, where Return presses no button:
// nothing is printed or written by accident.
TEST_F(TilePrintTest, OpensWithTheFocusWhereReturnIsHarmless) {
    TilePrintWindow w(platform, {program->App().drawing.CurrentFileName, {}, {}, false}, 2);
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    EXPECT_EQ(QApplication::focusWidget(), w.ComboTilePrinter);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(platform.printedPdfs.isEmpty());
    EXPECT_TRUE(platform.fileTitles.isEmpty());
    EXPECT_TRUE(platform.messages.isEmpty()) << platform.messages.join("\n").toStdString();
    // Alt+O reaches the overlap field by its key.
    QTest::keyClick(&w, Qt::Key_O, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), w.EditTileOverlap);
    w.hide();
}

// No printer, a printer that refuses the job and an overlap too large are each said, and
// nothing is reported as printed or written.
TEST_F(TilePrintTest, SaysWhyNothingWasPrinted) {
    platform.printers.clear();
    WithWindow([&](TilePrintWindow& w) {
        EXPECT_EQ(w.ComboTilePrinter->currentText(), Text(TileText::NoPrinter));
        w.ButtonTilePrint->click();
        EXPECT_EQ(platform.warnings, QStringList{Text(TileText::NoPrinterInstalled)});
    });
    platform.warnings.clear();
    PrinterChoice stuck;
    stuck.name = "Stuck";
    platform.printers = {stuck};
    platform.printFailure = "the print server refused the job: queue stopped";
    WithWindow([&](TilePrintWindow& w) {
        w.ButtonTilePrint->click();
        EXPECT_EQ(platform.warnings,
                  QStringList{Text(TileText::PrintFailed).arg("Stuck", "the print server refused the job: queue stopped")});
        EXPECT_TRUE(platform.printedPdfs.isEmpty());

        platform.warnings.clear();
        w.EditTileOverlap->setText("500");
        EXPECT_FALSE(w.Replan());
        EXPECT_EQ(w.LabelTilePages->text(), Text(TileText::OverlapTooLarge).arg("500"));
        platform.saveNames.push_back(dir.filePath("never.pdf"));
        w.ButtonTilePdf->click();
        EXPECT_EQ(platform.warnings, QStringList{Text(TileText::OverlapTooLarge).arg("500")});
        EXPECT_FALSE(QFile::exists(dir.filePath("never.pdf")));
    });
    EXPECT_FALSE(platform.messages.contains(Text(TileText::Printed).arg(2).arg("Stuck")));
}

}  // namespace
}  // namespace umbrix
