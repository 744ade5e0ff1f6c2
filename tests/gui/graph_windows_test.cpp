// The two graph windows through the drawing window, offscreen, with the fake platform standing in
// for the message boxes, the modal runs and the clipboard.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>
#include <sys/fsuid.h>
#include <unistd.h>

#include "app/ui/program.h"
#include "graphs/ui/graph_windows.h"
#include "gui_helpers.h"
#include "input/calculate.h"
#include "program_test.h"
#include "windowkit/fake_platform.h"

namespace umbrix {
namespace {

// Draws the equation of time and time limit graphs through the running program and checks the file
// written, the pixels, the recorded texts, the fields and the messages. A test queues a script in
// platform.modal; the drawing window's command then runs that script where a modal window would
// wait for the user, and the script fills the fields and draws. Results are read back from
// WrittenTexts, Picture() and the drawing state. A redraw wipes the texts, so they must be copied
// before the lines are drawn alone. The tests at the end replace the recorded message boxes with
// real ones, because those move the keyboard focus.
constexpr QRgb kTextRed = kRed, kTextBlue = kBlue, kTextBlack = kBlack;
// The message that comes with a graph that was drawn, one for each: two graphs leave it twice in
// platform.messages. A graph that is refused does not give it, so its absence also tells that
// nothing was drawn.
const char* const kNoRelation = "attention!  there is no relation between drawing and data in input screen";

// One text as it must land on the picture: pixel of its top-left corner for the 678 x 508 area.
struct PlacedText {
    // Compared in English here, and by its place in the list: blanks in front, as in "  5", are
    // part of the text and shift its ink, not its corner.
    const char* text;
    QRgb colour;
    int size;
    int x, y;
};

// Adds to the program fixture the two ways to draw a graph, and the comparisons of texts by value
// and by ink. The ink check needs two pictures of the same size: one taken right after the graph
// was drawn, and one from LinesOnly().
class GraphWindowTest : public test::ProgramTest {
protected:
    EotGraphWindow& graph1() { return *qobject_cast<EotGraphWindow*>(app().windows.equationOfTime); }
    TimeLimitGraphWindow& graph2() { return *qobject_cast<TimeLimitGraphWindow*>(app().windows.timeLimits); }
    QString Path(const char* name) { return dir.filePath(name); }
    bool Enabled(const char* button) { return test::Find<QPushButton>(&form(), button)->isEnabled(); }
    // Setting the index alone does not reword the windows; ApplyCurrentLanguage() does. Call this
    // before drawing, since texts already written on the picture are compared as they were drawn.
    void SetLanguage(int index) {
        app().language.LanguageIndex = index;
        program->Language().ApplyCurrentLanguage();
    }

    // The dial maker presses the graph button, the window opens, the fields are typed and OK is
    // pressed.
    void DrawEot(const QString& year) {
        // The script has to be queued before the command that consumes it. The year is captured by
        // value because the script is stored and run later.
        platform.modal.push_back([year](QDialog* d) {
            auto* g = qobject_cast<EotGraphWindow*>(d);
            // The script stands in for the modal run, so it prepares the window itself. This comes
            // before the fields are typed, so that what an opening resets cannot overwrite the
            // typed values.
            g->Prepare();
            g->yearEdit->setText(year);
            // Called directly, without leaving the field first, as when Return presses OK. A wrong
            // year is therefore still in the field when drawing starts, and DrawGraph() has to
            // check it.
            g->DrawGraph();
            return g->result();
        });
        form().ShowEquationOfTimeGraph();
    }
    void DrawTimeLimit(const QString& phi, const QString& incl, const QString& decl) {
        platform.modal.push_back([=](QDialog* d) {
            auto* g = qobject_cast<TimeLimitGraphWindow*>(d);
            // Must come before the three setText() calls: an opening puts 51.5, 0 and 0 back into
            // the fields.
            g->Prepare();
            // Each setText() runs the change check of its field, so a value out of range is
            // replaced and reported here, before DrawGraph() sees it.
            g->phiEdit->setText(phi);
            g->inclEdit->setText(incl);
            g->declEdit->setText(decl);
            g->DrawGraph();
            return g->result();
        });
        form().ShowSunlightGraph();
    }

    // The picture of the graph's lines alone, in the colours of the run.
    QImage LinesOnly() {
        // The Redraw() below empties WrittenTexts and paints over the picture. A caller that still
        // needs either must have copied it before calling this.
        const std::vector<DrawingWindow::WrittenText> texts = form().WrittenTexts;
        const QImage withTexts = form().Picture();
        // After a graph is drawn its layers are black again. Without these two colours the redrawn
        // lines would be black, and every red or blue line pixel would count as a pixel changed by
        // a text.
        app().layers.ColourOf('X') = Colour::red;
        app().layers.ColourOf('Y') = Colour::blue;
        form().Redraw();
        QImage lines = form().Picture();
        // Leaves the layers as a drawn graph leaves them, so a later redraw in the same test is
        // black again.
        for (const char l : {'X', 'Y'}) app().layers.ColourOf(l) = Colour::black;
        return lines;
    }

    // The room a text takes, measured in the font it was written with: from its top-left corner,
    // as wide as its advance and as high as a line of the font. It holds blanks too, so ink has to
    // lie inside the box but need not fill it.
    static QRect Box(const DrawingWindow::WrittenText& t) {
        const QFontMetrics fm(GraphTextFont(t.font.name, t.font.size));
        return QRect(t.x, t.y, fm.horizontalAdvance(t.text), fm.height());
    }

    // Every pixel the texts changed lies in the box of a text of its own colour, and every text
    // left ink of its colour in its box.
    static void ExpectInkInTheBoxes(const QImage& withTexts, const QImage& lines,
                                    const std::vector<DrawingWindow::WrittenText>& texts) {
        // Pixels of both pictures are read with the same coordinates below, so unequal sizes end
        // the check here. The assertion leaves this helper only; the calling test goes on.
        ASSERT_EQ(withTexts.size(), lines.size());
        std::vector<int> ink(texts.size(), 0);
        std::vector<QRect> boxes;
        for (const auto& t : texts) boxes.push_back(Box(t));
        int stray = 0;
        for (int y = 0; y < lines.height(); ++y)
            for (int x = 0; x < lines.width(); ++x) {
                const QRgb c = withTexts.pixel(x, y);
                // An equal pixel is ground or line. Where a text crosses a line of its own colour
                // the pixel does not change either, and it counts neither as ink nor as stray.
                if (c == lines.pixel(x, y)) continue;
                bool placed = false;
                // The loop does not stop at the first hit: where boxes of one colour overlap, the
                // pixel counts for every one of them. The colour must match exactly, so a pixel
                // blended with the ground at the edge of a letter would be stray.
                for (std::size_t i = 0; i < texts.size(); ++i)
                    if (texts[i].font.colour == c && boxes[i].contains(x, y)) {
                        ++ink[i];
                        placed = true;
                    }
                // Every stray pixel is counted, but only the first five are reported one by one; a
                // text that is shifted as a whole would otherwise flood the output.
                if (!placed && ++stray <= 5) ADD_FAILURE() << "ink outside the text boxes at " << x << "," << y;
            }
        EXPECT_EQ(stray, 0);
        for (std::size_t i = 0; i < texts.size(); ++i)
            EXPECT_GT(ink[i], 0) << "no ink of '" << texts[i].text.toStdString() << "'";
    }

    // Compares in the order of writing, so a text that is right but written earlier or later
    // fails. The size is asserted first because the loop indexes both lists; the index in the
    // message tells which entry differs.
    static void ExpectTexts(const std::vector<DrawingWindow::WrittenText>& got, const std::vector<PlacedText>& want) {
        ASSERT_EQ(got.size(), want.size());
        for (std::size_t i = 0; i < want.size(); ++i) {
            const std::string where = "text " + std::to_string(i) + " '" + want[i].text + "'";
            EXPECT_EQ(got[i].text.toStdString(), want[i].text) << where;
            EXPECT_EQ(got[i].font.colour, want[i].colour) << where;
            EXPECT_EQ(got[i].font.size, want[i].size) << where;
            EXPECT_EQ(QPoint(got[i].x, got[i].y), QPoint(want[i].x, want[i].y)) << where;
        }
    }
};

TEST_F(GraphWindowTest, GraphButtonsAreNamedByTheirWindowsCaptions) {
    EXPECT_EQ(graph1().windowTitle(), "graph eot / decl");
    EXPECT_EQ(graph2().windowTitle(), "graph time limit");
    auto* sb1 = test::Find<QToolButton>(&form(), "SpeedButton1");
    auto* sb2 = test::Find<QToolButton>(&form(), "SpeedButton2");
    EXPECT_EQ(sb1->toolTip(), "graph eot / decl");
    EXPECT_EQ(sb1->accessibleName(), "graph eot / decl");
    EXPECT_EQ(sb2->toolTip(), "graph time limit");
    EXPECT_EQ(sb2->accessibleName(), "graph time limit");
    EXPECT_TRUE(sb1->text().isEmpty());  // the buttons show a picture only
    EXPECT_TRUE(graph1().isModal());
}

TEST_F(GraphWindowTest, WindowsElementsAndTheirEnglishCaptions) {
    // Elements are looked up by object name within their window, since both windows have a Label1
    // and a BitBtn1.
    const std::pair<QWidget*, std::vector<std::pair<const char*, const char*>>> windows[] = {
        {&graph1(),
         {{"Label1", "choose year for graph equation of time / declination of sun"},
          {"Label2", "range  1900 - 2200"},
          {"Label3", "graph with text can only be exported to the clipboard"},
          {"Label4", "graph without text is available as file eot_decl.clt"},
          {"Label5", "Year"},
          {"EoT_Graph_Jaar", "2022"},
          {"BitBtn1", "OK"}}},
        {&graph2(),
         {{"Label1", "graph for time limits of the plane in suntime"},
          {"Label2", "choose latitude, inclination and declination of the plane"},
          {"Label3", "graph with text can only be exported to the clipboard"},
          {"Label4", "graph without text is available as file time_lim.clt"},
          {"Label5", "latitude"},
          {"Label6", "dial inclination"},
          {"Label7", "dial declination"},
          {"Edit_phi", "51.5"},
          {"Edit_incl", "0"},
          {"Edit_decl", "0"},
          {"BitBtn1", "OK"}}},
    };
    for (const auto& [window, elements] : windows) {
        for (const auto& [name, caption] : elements) {
            QWidget* w = test::Find<QWidget>(window, name);
            ASSERT_TRUE(w);
            QString text;
            // At most one of the three casts fits, and it decides where the caption is read. An
            // element of another kind leaves the text empty and so fails against its caption.
            if (auto* l = qobject_cast<QLabel*>(w)) text = l->text();
            if (auto* e = qobject_cast<QLineEdit*>(w)) text = e->text();
            if (auto* b = qobject_cast<QPushButton*>(w)) text = b->text();
            EXPECT_EQ(text.toStdString(), caption) << name;
        }
    }
}

TEST_F(GraphWindowTest, EquationOfTimeOf2026WithItsTextsWhereTheyBelong) {
    DrawEot("2026");
    EXPECT_EQ(platform.modalRuns, QStringList{"umbrix::EotGraphWindow"});
    EXPECT_EQ(platform.messages, QStringList{kNoRelation});
    EXPECT_EQ(app().drawing.CurrentFileName, JoinPath(app().StartDir, "eot_decl.clt"));
    // 803 records of 24 bytes each, 19272 bytes in all, with no room for a header; the next check
    // finds the same 803 records loaded.
    EXPECT_EQ(QFileInfo(Path("eot_decl.clt")).size(), 803 * 24);
    EXPECT_EQ(app().drawing.RecordList.size(), 803u);
    // Both scales share their rows: 0 lies on row 248 on either side, and 10 minutes on the left
    // on the same row 135 as 20 degrees on the right. The steps are 55 to 57 pixels because each
    // position is rounded by itself: 15 minutes take 248 - 79 = 169 pixels, about 56.3 for each
    // five.
    ExpectTexts(form().WrittenTexts,
                {{" 15", kTextRed, 7, 93, 79},     {" 10", kTextRed, 7, 93, 135},   {"  5", kTextRed, 7, 93, 192},
                 {"  0", kTextRed, 7, 93, 248},    {" -5", kTextRed, 7, 93, 303},   {"-10", kTextRed, 7, 93, 359},
                 {"-15", kTextRed, 7, 93, 415},    {"SUNDIAL IS FAST", kTextRed, 7, 254, 96},
                 {"SUNDIAL IS SLOW", kTextRed, 7, 254, 389},
                 {"EQUATION OF TIME IN MINUTES", kTextRed, 7, 93, 452},
                 {" 20", kTextBlue, 7, 571, 135},  {" 10", kTextBlue, 7, 571, 192}, {"  0", kTextBlue, 7, 571, 248},
                 {"-10", kTextBlue, 7, 571, 303},  {"-20", kTextBlue, 7, 571, 359},
                 {"DECLINATION IN DEGREES", kTextBlue, 7, 466, 452},
                 {"Jan", kTextBlack, 7, 141, 257}, {"Feb", kTextBlack, 7, 178, 257}, {"Mar", kTextBlack, 7, 212, 257},
                 {"Apr", kTextBlack, 7, 246, 257}, {"May", kTextBlack, 7, 280, 257}, {"Jun", kTextBlack, 7, 314, 257},
                 {"Jul", kTextBlack, 7, 347, 257}, {"Aug", kTextBlack, 7, 381, 257}, {"Sep", kTextBlack, 7, 418, 257},
                 {"Oct", kTextBlack, 7, 452, 257}, {"Nov", kTextBlack, 7, 486, 257}, {"Dec", kTextBlack, 7, 523, 257},
                 {"YEAR  2026", kTextBlack, 9, 308, 23}});
    // The curves are drawn in the graph colours; the layers are black again for the next redraw.
    EXPECT_GT(test::CountColour(form().Picture(), kBlue), 400);
    for (char l : {'X', 'Y', 'Z'}) EXPECT_EQ(app().layers.ColourOf(l), Colour::black) << l;
    // A graph has no dial data behind it, so these commands are switched off while it is shown.
    // Button4 has to stay usable.
    for (const char* b : {"Button7", "Button9", "Button11", "Button6"}) EXPECT_FALSE(Enabled(b)) << b;
    EXPECT_TRUE(Enabled("Button4"));

    // Taken before LinesOnly() repaints the picture; the same holds for the copy of the texts
    // below.
    const QImage withTexts = form().Picture();
    form().CopyToClipboard();
    EXPECT_EQ(platform.clipboard, withTexts);  // the clipboard gets the graph with its texts
    const std::vector<DrawingWindow::WrittenText> texts = form().WrittenTexts;
    ExpectInkInTheBoxes(withTexts, LinesOnly(), texts);
}

TEST_F(GraphWindowTest, TimeLimitsOfAWallDecliningEastWithItsTexts) {
    DrawTimeLimit("52", "90", "-30");
    EXPECT_EQ(app().drawing.CurrentFileName, JoinPath(app().StartDir, "time_lim.clt"));
    EXPECT_TRUE(QFile::exists(Path("time_lim.clt")));
    std::vector<PlacedText> want = {{"sunrise and sunset of the place of the dial", kTextRed, 9, 93, 452},
                                    {"sunrise and sunset of the equivalent horizontal plane", kTextBlue, 9, 93, 466}};
    // The order of writing, not of time: the left half runs from 0 at pixel 110 up to 12 at 333,
    // then the right half starts at the far end with 24 at 559 and comes back to 14 at 370. The
    // two arrays go together index by index.
    const char* hours[] = {"0", "2", "4", "6", "8", "10", "12", "24", "22", "20", "18", "16", "14"};
    const int hourX[] = {110, 147, 186, 223, 260, 294, 333, 559, 520, 483, 446, 410, 370};
    // The 13 hours are written along the top first and then along the bottom, at the same columns,
    // which gives 26 texts.
    for (int row : {113, 387})
        for (int i = 0; i < 13; ++i) want.push_back({hours[i], kTextBlack, 7, hourX[i], row});
    // Ten degrees take 45 or 46 pixels, so 20 degrees lie at 248 - 90 = 158.
    const std::pair<const char*, int> degrees[] = {{" 20", 158}, {" 10", 203}, {"  0", 248}, {"-10", 294}, {"-20", 339}};
    for (const auto& [t, y] : degrees) want.push_back({t, kTextBlack, 7, 62, y});
    // The months stand at the height of the sun's declination. January to May climb in the column
    // at 573 from row 339 to 164, July to November descend at 607, and June and December stand
    // between the columns at 590, where the sun turns.
    const PlacedText months[] = {{"J", kTextBlack, 7, 573, 339}, {"F", kTextBlack, 7, 573, 308},
                                 {"M", kTextBlack, 7, 573, 254}, {"A", kTextBlack, 7, 573, 203},
                                 {"M", kTextBlack, 7, 573, 164}, {"J", kTextBlack, 7, 590, 121},
                                 {"J", kTextBlack, 7, 607, 152}, {"A", kTextBlack, 7, 607, 189},
                                 {"S", kTextBlack, 7, 607, 237}, {"O", kTextBlack, 7, 607, 294},
                                 {"N", kTextBlack, 7, 607, 333}, {"D", kTextBlack, 7, 590, 373}};
    want.insert(want.end(), std::begin(months), std::end(months));
    const PlacedText plane[] = {{"latitude", kTextBlack, 9, 249, 23},   {"dial inclination", kTextBlack, 9, 249, 42},
                                {"dial declination", kTextBlack, 9, 249, 56}, {"52", kTextBlack, 9, 404, 23},
                                {"90", kTextBlack, 9, 404, 42},         {"-30", kTextBlack, 9, 404, 56}};
    want.insert(want.end(), std::begin(plane), std::end(plane));
    ExpectTexts(form().WrittenTexts, want);
    // The last texts are written in 9 points; the window's font has to be back at 7 afterwards, or
    // later texts would come out too large.
    EXPECT_EQ(form().Font.size, 7);
    for (const char* b : {"Button7", "Button9", "Button11", "Button6"}) EXPECT_FALSE(Enabled(b)) << b;
    const std::vector<DrawingWindow::WrittenText> texts = form().WrittenTexts;
    const QImage withTexts = form().Picture();
    ExpectInkInTheBoxes(withTexts, LinesOnly(), texts);
}

TEST_F(GraphWindowTest, ARedrawWipesTheTextsAndDrawsTheLinesInTheColoursThenInForce) {
    DrawEot("2026");
    ASSERT_FALSE(form().WrittenTexts.empty());
    // The layers are already black again at this point, so the redraw loses the red and blue of
    // the lines as well as the texts.
    form().Redraw();
    EXPECT_TRUE(form().WrittenTexts.empty());
    EXPECT_EQ(test::CountColour(form().Picture(), kRed), 0);
    EXPECT_EQ(test::CountColour(form().Picture(), kBlue), 0);
}

TEST_F(GraphWindowTest, TextsFollowTheLanguage) {
    SetLanguage(kGerman);
    DrawEot("1999");
    // 29 texts: 10 for the minutes, 6 for the degrees, 12 months and the year. Hence 7 is the
    // first text after the seven minute figures, 20 is the fifth month (16 + 4), and the last is
    // the year.
    ASSERT_EQ(form().WrittenTexts.size(), 29u);
    EXPECT_EQ(form().WrittenTexts[7].text, "SONNENUHR GEHT VOR");
    EXPECT_EQ(form().WrittenTexts[20].text, "Mai");
    EXPECT_EQ(form().WrittenTexts.back().text, "JAHR  1999");
    EXPECT_EQ(graph1().chooseYearLabel->text(), "wähle das jahr für die grafik für zeitgleichung / sonnendeklination");

    SetLanguage(kSpanish);
    DrawTimeLimit("40", "0", "0");
    const auto& t = form().WrittenTexts;
    // 51 texts: 2 captions, 26 hours, 5 degrees, 12 months and 6 for the plane. The plane's three
    // names therefore start at 45 and its three values at 48.
    ASSERT_EQ(t.size(), 51u);
    EXPECT_EQ(t[0].text, "salida y puesta del sol en el lugar del reloj");
    EXPECT_EQ(t[45].text, "latitud");
    EXPECT_EQ(graph2().phiLabel->text(), "latitud");
    EXPECT_EQ(graph2().fileNote->text(), "la gráfica sin texto está disponible en el archivo time_lim.clt");
}

// Beyond a polar circle the sun neither rises nor sets on some days: the red curves of sunrise
// and sunset leave out the vertical runs along the frame (polar day) and on the noon line (polar
// night); at the pole there are no red curves at all, only the night hatching.
TEST_F(GraphWindowTest, PolarDayAndPolarNight) {
    struct Case {
        const char* phi;
        bool curves;
        int maxRedOnEdges;
    };
    // Pixel columns of the frame (x = -80 and 80 mm) and of the noon line; the rows beyond 30 mm
    // from the equator line, where polar day (top) and polar night (bottom) lie. Drawn along them,
    // a vertical run would cover some 14 pixels per column; the last segment of each curve, which
    // is always drawn, ends on the bottom edge with at most 3.
    const int columns[] = {113, 565, 339};
    // 60 degrees lies short of the polar circle, so no red at all may lie on the edges. For 70 and
    // -70 the limit of 9 allows three pixels in each of the three columns, yet is below the 14 or
    // so of a single vertical run, so even one such run fails.
    for (const Case& c : {Case{"60", true, 0}, Case{"70", true, 9}, Case{"-70", true, 9}, Case{"90", false, 0}}) {
        DrawTimeLimit(c.phi, "0", "0");
        // The place's curves alone: the plane's blue ones of a horizontal plane would cover them.
        app().layers.ColourOf('X') = Colour::red;
        // Layers are indexed from 'A', so 'Y' is entry 24; '-' hides it. Both this and the colour
        // take effect with the Redraw() that follows.
        app().layers.LayerVisibility[size_t('Y' - 'A')] = '-';
        form().Redraw();
        const QImage& lines = form().Picture();
        int onEdges = 0;
        for (int x : columns)
            for (int y : test::RowsOf(lines, x, kRed))
                if (y < 254 - 85 || y > 254 + 85) ++onEdges;
        // More than 300 red pixels count as curves being there. The texts are gone after the
        // redraw, so the red caption cannot add to the number.
        EXPECT_EQ(test::CountColour(lines, kRed) > 300, c.curves) << c.phi << ": " << test::CountColour(lines, kRed);
        EXPECT_LE(onEdges, c.maxRedOnEdges) << c.phi;
        app().layers.ColourOf('X') = Colour::black;
    }
}

TEST_F(GraphWindowTest, YearFieldChecksWhenLeft) {
    struct Case {
        int language;
        const char* typed;
        const char* left;
        const char* message;  // nullptr: none
    };
    // The limits 1900 and 2200 belong to the range. A field left empty or with a lone minus sign
    // gets 2022 back without a message, and a number too long for an integer is reported as out of
    // range, not as no number.
    const Case cases[] = {
        {kEnglish, "abc", "2022", "not numeric, program makes field empty"},
        {kEnglish, "", "2022", nullptr},
        {kEnglish, "-", "2022", nullptr},
        {kEnglish, "1899", "2022", "year out of range"},
        {kEnglish, "2201", "2022", "year out of range"},
        {kEnglish, "99999999999999999999", "2022", "year out of range"},
        {kEnglish, "1900", "1900", nullptr},
        {kEnglish, "2200", "2200", nullptr},
        {kEnglish, "2026.5", "2026.5", nullptr},  // a decimal passes here; drawing refuses it
        {kFrench, "3000", "2022", "année hors gamme"},
        {kGerman, "x", "2022", "kein nummer, programm macht feld lehr"},
    };
    for (const Case& c : cases) {
        SetLanguage(c.language);
        platform.messages.clear();
        // Typing a year is not checked, unlike the plane's fields: "1899" has to pass through "1",
        // "18" and "189", which all lie outside the range.
        graph1().yearEdit->setText(c.typed);
        EXPECT_TRUE(platform.messages.isEmpty()) << c.typed << ": the year is checked only when left";
        graph1().CheckYear();
        EXPECT_EQ(graph1().yearEdit->text().toStdString(), c.left) << c.typed;
        EXPECT_EQ(platform.messages, c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList{}) << c.typed;
    }
}

TEST_F(GraphWindowTest, PlaneFieldsCheckEveryChangeAndCompleteWhenLeft) {
    struct Case {
        const char* field;
        const char* typed;
        const char* changed;  // the text after the change check
        const char* left;     // and after the exit check
        const char* message;
    };
    // The first text is what the change check leaves, the second what leaving the field makes of
    // it. A number out of range becomes 0 at once; something that is no number empties the field,
    // which becomes 0 on leaving. Beginnings of a number such as "-" or "." must survive while
    // typing. An exponent, as in "1e5", is not accepted.
    const Case cases[] = {
        {"Edit_phi", "91", "0", "0", "latitude out of range"},
        {"Edit_phi", "-90", "-90", "-90", nullptr},
        {"Edit_phi", "-90.01", "0", "0", "latitude out of range"},
        {"Edit_phi", "5x", "", "0", "not numeric, program makes field empty"},
        {"Edit_phi", "-", "-", "0", nullptr},
        {"Edit_incl", "-1", "0", "0", "dial inclination out of range"},
        {"Edit_incl", "180", "180", "180", nullptr},
        {"Edit_incl", "180.5", "0", "0", "dial inclination out of range"},
        {"Edit_incl", "1e5", "", "0", "not numeric, program makes field empty"},
        {"Edit_decl", "-180.01", "0", "0", "dial declination out of range"},
        {"Edit_decl", "", "", "0", nullptr},
        {"Edit_decl", ".", ".", "0", nullptr},
        {"Edit_decl", "1.2.3", "", "0", "not numeric, program makes field empty"},
    };
    for (const Case& c : cases) {
        platform.messages.clear();
        auto* field = test::Find<QLineEdit>(&graph2(), c.field);
        // A value valid in all three fields. It makes the next setText() a real change even for
        // the empty text, because a line edit signals only when its text differs.
        field->setText("1");
        field->setText(c.typed);
        EXPECT_EQ(field->text().toStdString(), c.changed) << c.field << " " << c.typed;
        // Leaving the field is played by calling its own completion. The messages are compared
        // after it, so a completion that reported something itself would fail.
        if (field == graph2().phiEdit) graph2().CompletePhi();
        if (field == graph2().inclEdit) graph2().CompleteIncl();
        if (field == graph2().declEdit) graph2().CompleteDecl();
        EXPECT_EQ(field->text().toStdString(), c.left) << c.field << " " << c.typed;
        EXPECT_EQ(platform.messages, c.message ? QStringList{c.message} : QStringList{}) << c.field << " " << c.typed;
    }
}

TEST_F(GraphWindowTest, OkChecksWhatReturnLeftUnchecked) {
    // Return presses OK while the focus is still in the field: the year is checked all the same.
    DrawEot("1800");
    // The order matters: the year is refused and put back to 2022 first, and the graph is then
    // drawn for 2022.
    EXPECT_EQ(platform.messages, (QStringList{"year out of range", kNoRelation}));
    EXPECT_EQ(form().WrittenTexts.back().text, "YEAR  2022");

    platform.messages.clear();
    DrawTimeLimit("-", "90", "");
    // A lone minus sign and an empty field are completed to 0 by OK without a message of their
    // own.
    EXPECT_EQ(platform.messages, QStringList{kNoRelation});
    ASSERT_EQ(form().WrittenTexts.size(), 51u);
    EXPECT_EQ(form().WrittenTexts[48].text, "0");
    EXPECT_EQ(form().WrittenTexts[50].text, "0");
}

TEST_F(GraphWindowTest, AYearThatIsNoWholeNumberDrawsNothing) {
    // A decimal within the range passes the check of the field, so it is the drawing that has to
    // refuse it, before anything is written.
    DrawEot("2026.5");
    EXPECT_EQ(platform.messages, QStringList{"'2026.5' is not a valid number"});
    EXPECT_FALSE(QFile::exists(Path("eot_decl.clt")));
    EXPECT_FALSE(app().drawing.DrawingLoaded);
    EXPECT_EQ(graph1().result(), QDialog::Accepted);  // the window closes all the same
}

TEST_F(GraphWindowTest, ANearlyHorizontalPlaneFacesNoDirection) {
    DrawTimeLimit("52.123", "0.0009", "45");
    // At an inclination of 0.0009 the plane counts as horizontal, so the declination of 45 typed
    // in is replaced by 0 in the field as well as on the graph. The latitude is written with two
    // decimals, 52.123 as 52.12.
    EXPECT_EQ(graph2().declEdit->text(), "0");
    const auto& t = form().WrittenTexts;
    ASSERT_EQ(t.size(), 51u);
    EXPECT_EQ(t[48].text, "52.12");
    EXPECT_EQ(t[49].text, "0");
    EXPECT_EQ(t[50].text, "0");
    // A horizontal plane is lit exactly while the sun is up: the blue curves cover the red ones.
    const QImage withTexts = form().Picture();
    // Rows from 440 down are left out because the red caption stands at row 452. A few red pixels
    // may stay visible where the two curves are not rounded alike, hence a limit of 20 instead of
    // 0.
    int redOutsideTexts = 0;
    for (int y = 0; y < withTexts.height(); ++y)
        for (int x = 0; x < withTexts.width(); ++x)
            if (withTexts.pixel(x, y) == kRed && y < 440) ++redOutsideTexts;
    EXPECT_LT(redOutsideTexts, 20);
}

TEST_F(GraphWindowTest, EveryOpeningResetsThePlaneButKeepsTheYear) {
    DrawTimeLimit("10", "20", "30");
    DrawEot("2030");
    // Uses show() instead of a queued script, to check that the window resets its fields by itself
    // when it opens.
    graph2().show();  // a real opening
    EXPECT_EQ(graph2().phiEdit->text(), "51.5");
    EXPECT_EQ(graph2().inclEdit->text(), "0");
    EXPECT_EQ(graph2().declEdit->text(), "0");
    graph2().hide();
    graph1().show();
    EXPECT_EQ(graph1().yearEdit->text(), "2030");
    EXPECT_EQ(graph1().fileNote->text(), "graph without text is available as file eot_decl.clt");
    graph1().hide();
    // Two graphs were drawn and two windows merely opened: opening gives no message.
    EXPECT_TRUE(platform.messages.count(kNoRelation) == 2) << platform.messages.join("|").toStdString();
}

// Stands for a dial maker who may not write into the folder: the file system's checks are made for
// another user while it lives (as root, the folder's permissions alone would not stop anything).
class NotAllowedToWrite {
public:
    explicit NotAllowedToWrite(const QString& folder) : folder_(folder) {
        // Reading and entering stay allowed for everyone, since a temporary folder is otherwise
        // closed to other users and files in it could not even be reached. This has to come before
        // the change of user, as only the owner or root may change permissions.
        QFile::setPermissions(folder_, QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                           QFileDevice::ExeOther | QFileDevice::ReadGroup | QFileDevice::ExeGroup);
        // Changes the user for file access of this thread only; the process stays root in all
        // else, so geteuid() still answers 0 in the destructor. On Linux, leaving 0 here also
        // drops root's right to pass over file permissions.
        if (::geteuid() == 0) ::setfsuid(65534);
    }
    ~NotAllowedToWrite() {
        // The user goes back first: the other one does not own the folder and could not give it
        // its permissions back. Write access is needed again to remove the folder.
        if (::geteuid() == 0) ::setfsuid(0);
        QFile::setPermissions(folder_, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

private:
    QString folder_;
};

TEST_F(GraphWindowTest, AStartFolderThatCannotBeWrittenKeepsTheEarlierGraph) {
    DrawEot("2026");
    QFile earlier(Path("eot_decl.clt"));
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    const QByteArray before = earlier.readAll();
    earlier.close();
    test::WriteRecords(dir, "sun.clt", {{0, 15, 1}, {9, 65, 0}, {1, 0, 0}, {2, 10, 0}});
    // Another drawing is loaded over the graph, so that the checks at the end can tell "the shown
    // drawing stays" from "the earlier graph is still there".
    app().drawing.CurrentFileName = Path("sun.clt").toStdString();
    ASSERT_TRUE(form().LoadLineFile());
    platform.messages.clear();
    {
        // The block bounds the time without write access; the checks after it run with the folder
        // restored.
        NotAllowedToWrite guard(dir.path());
        DrawEot("1990");
        DrawTimeLimit("52", "90", "-30");
    }
    // One message for each refused graph and nothing else: the note about drawing and data would
    // mean that a graph had been shown.
    ASSERT_EQ(platform.messages.size(), 2);
    EXPECT_TRUE(platform.messages[0].startsWith(Path("eot_decl.clt") + ": cannot create a file here"))
        << platform.messages[0].toStdString();
    EXPECT_TRUE(platform.messages[1].startsWith(Path("time_lim.clt") + ": cannot create a file here"))
        << platform.messages[1].toStdString();
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    EXPECT_EQ(earlier.readAll(), before);
    EXPECT_FALSE(QFile::exists(Path("time_lim.clt")));
    // No temporary file is left behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{"eot_decl.clt", "sun.clt"}));
    // The drawing shown stays, with its commands and colours.
    EXPECT_EQ(app().drawing.CurrentFileName, Path("sun.clt").toStdString());
    EXPECT_TRUE(form().WrittenTexts.empty());
    // The graph drawn at the start had switched this button off and loading sun.clt switched it
    // on; a refused graph must not switch it off again.
    EXPECT_TRUE(Enabled("Button9"));
}

TEST_F(GraphWindowTest, AGraphOfAnotherYearLeavesTheDialsYear) {
    // A reference to the program's own input, not a copy, so a graph that wrote its year into it
    // would show up below.
    DataInput& dial = app().dataInput;
    dial.SetDialDefaults();
    dial.SetLineDefaults();
    // All lines are switched off first, so that the result depends on the one family chosen next.
    for (int n = 1; n <= 23; ++n) dial.SetChecked(n, false);
    dial.SetFamilyChecked('B', true);  // local time with the analemma: it moves with the year
    dial.SetText("Edit_jaar", "2026");
    // Calculates the dial and returns its records from memory. The file goes into the same folder
    // at every call, so overwriting is allowed; otherwise the second calculation would have to
    // ask.
    const auto sundial = [&](const DataInput& in) {
        MemorySink records;
        CalculateOptions o;
        o.outDir = dir.path().toStdString();
        o.extraSink = &records;
        o.mayOverwrite = [](const std::string&) { return true; };
        EXPECT_TRUE(Calculate(in, o).written);
        return records.records;
    };
    const std::vector<LineRecord> before = sundial(dial);
    DrawEot("1901");
    EXPECT_EQ(dial.Text("Edit_jaar"), "2026");
    EXPECT_EQ(sundial(dial), before);
    // A copy, so the dial itself keeps 2026. Without this counter-check the equality above would
    // also hold for a dial that does not depend on the year.
    DataInput of1901 = dial;
    of1901.SetText("Edit_jaar", "1901");
    EXPECT_NE(sundial(of1901), before);  // the year does show in the dial
}

// A platform whose message boxes are real: they take the focus from the field being typed in.
struct RealMessagesPlatform : FakePlatform {
    // The text is noted before the box opens, because a real box returns only after it is closed.
    void ShowMessage(QWidget* parent, const QString& text) override {
        messages << text;
        QtPlatform().ShowMessage(parent, text);
    }
};

// Closes every real message box that appears, every 10 ms; gives up after five seconds so a
// step that fails cannot hang the test.
class MessageBoxCloser {
public:
    MessageBoxCloser() {
        // A modal box runs its own event loop inside the key press that caused it, and this timer
        // still fires there. Without it the key press would never return. Other modal windows are
        // left alone, as the cast gives null for them.
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                ++closed;
                box->done(QMessageBox::Ok);
            }
            if (++ticks_ > 500) timer_.stop();
        });
        timer_.start(10);
    }
    int closed = 0;

private:
    QTimer timer_;
    int ticks_ = 0;
};

TEST(GraphWindowRealMessages, AMessageWhileTypingIsNoExitFromTheField) {
    QTemporaryDir dir;
    const QString oldDir = QDir::currentPath();
    // The program is started in an empty temporary folder. The current folder belongs to the whole
    // process, so it is put back at the end for the tests that follow.
    QDir::setCurrent(dir.path());
    RealMessagesPlatform platform;
    Program program(platform);
    program.Create();
    program.StartupSettings();
    auto* g2 = qobject_cast<TimeLimitGraphWindow*>(program.App().windows.timeLimits);
    g2->show();
    g2->activateWindow();
    // Key focus is only given in an active window, and activation arrives later as an event, so
    // setFocus() has to wait for it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(g2));
    g2->phiEdit->setFocus();
    // With everything selected, the first key replaces the 51.5 the window opened with.
    g2->phiEdit->selectAll();
    {
        MessageBoxCloser closer;
        // "x" is no number: the field is emptied with a message, and the "5" typed after it is
        // the start of the new value, not appended to a reset value ("05").
        QTest::keyClicks(g2->phiEdit, "x5");
        // Exactly one box: a focus change counted as leaving the field would complete it to 0
        // between the two keys.
        EXPECT_EQ(closer.closed, 1);
    }
    EXPECT_EQ(g2->phiEdit->text(), "5");
    EXPECT_EQ(platform.messages, QStringList{"not numeric, program makes field empty"});
    g2->hide();

    auto* g1 = qobject_cast<EotGraphWindow*>(program.App().windows.equationOfTime);
    g1->show();
    g1->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(g1));
    g1->yearEdit->setFocus();
    g1->yearEdit->selectAll();
    platform.messages.clear();
    {
        MessageBoxCloser closer;
        // The four digits open no box; the Tab leaves the field and brings the single one. The
        // year then returns to 2022.
        QTest::keyClicks(g1->yearEdit, "1800");
        QTest::keyClick(g1->yearEdit, Qt::Key_Tab);
        EXPECT_EQ(closer.closed, 1);
    }
    EXPECT_EQ(g1->yearEdit->text(), "2022");
    EXPECT_EQ(platform.messages, QStringList{"year out of range"});
    g1->hide();
    QDir::setCurrent(oldDir);
}

}  // namespace
}  // namespace umbrix
