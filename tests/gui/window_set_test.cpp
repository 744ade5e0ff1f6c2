// The drawing window's elements and the small view windows: class, title, element names and the
// exact captions and hints the dial maker sees.
#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <gtest/gtest.h>

#include "app/ui/drawing_window.h"
#include "app/ui/multiply_window.h"
#include "app/ui/view_windows.h"
#include "gui_helpers.h"
#include "windowkit/fake_platform.h"

namespace umbrix {
namespace {

// One expected widget, looked up by its Qt object name. An empty string is a real expectation,
// unlike nullptr: SpeedButton1 with "" must have no caption at all, while PaintBox1 with nullptr
// only has to exist.
struct Element {
    const char* name;
    const char* caption;  // nullptr: not checked
    const char* hint;     // nullptr: not checked
};

// The lookup goes through all descendants of w, so an element may sit in any nested container. The
// function returns void because the ASSERT macro needs that. A missing element ends this call and
// skips the rest of its list, but the calling test runs on.
void CheckElements(QWidget* w, const std::vector<Element>& elements) {
    for (const Element& e : elements) {
        QWidget* el = w->findChild<QWidget*>(e.name);
        ASSERT_TRUE(el) << w->metaObject()->className() << ": element '" << e.name << "' does not exist";
        if (e.caption) {
            QString text;
            // Only buttons and labels supply a text. For a widget of another type the text stays
            // empty, so its row should carry nullptr as caption. Button texts keep their mnemonic
            // sign, hence "E&xit" in the table.
            if (auto* b = qobject_cast<QAbstractButton*>(el)) text = b->text();
            else if (auto* l = qobject_cast<QLabel*>(el)) text = l->text();
            EXPECT_EQ(text.toStdString(), e.caption) << e.name;
        }
        // The braces keep the if/else inside the macro from pairing with this if.
        if (e.hint) { EXPECT_EQ(el->toolTip().toStdString(), e.hint) << e.name; }
    }
}

TEST(WindowSet, DrawingWindowElementsCaptionsAndHints) {
    // Declared first so that it is destroyed last, after the state and the window built on it.
    FakePlatform platform;
    AppState app(platform);
    DrawingWindow w(app);
    EXPECT_EQ(w.windowTitle(), "Umbrix");
    CheckElements(&w, {
        {"Button1", "&Load File", "Load a file *.rlt or *.clt"},
        {"OpenSpeedButton1", nullptr, "Load a file *.rlt or *.clt"},
        {"Button2", "E&xit", "Exit program"},
        {"Button5", "&Scale 1 :", "Scale the drawing"},
        {"Button12", "S&hift", "Move footpoint gnomon to x, y"},
        {"Button7", "Se&ttings", "Choose colors and layers"},
        {"Button4", "&Clipboard", "Copy drawing to clipboard"},
        {"Button10", "&New Sundial", "Start calculation of a new Sundial"},
        {"Button3", "&About", "About this program"},
        {"Button8", "Cl&ip", "Save entire file as clipped file *.clt"},
        {"Button9", "&Plot", "Save drawing as plot file *.plt"},
        {"Button11", "&Mult", "Output data for real sundial"},
        {"Button6", "&DXF", "Copy entire file to *.dxf"},
        {"Button14", "P&ref", "Set preferences"},
        {"SpeedButton1", "", nullptr},
        {"SpeedButton2", "", nullptr},
        {"statusbalk", nullptr, nullptr},
        {"Label1", "", nullptr},
        {"Label4", "Oldest existing and dated sundial with pole style in The Netherlands. (Utrecht 1463, Jacobikerk)", nullptr},
        {"Label5", "      Umbrix      ", nullptr},
        {"Label6", "Umbrix v2.0", nullptr},
        {"Image2", nullptr, nullptr},
        {"PaintBox1", nullptr, nullptr},
    });
    // The drawing area lies right of the command column and below the top bar, which grow to
    // their captions; the start picture and its title keep their places over the drawing area
    // (client positions (204, 150) and 316 with the area at (59, 40)).
    w.show();
    // Positions are read after show(), since Qt may not have laid out the children before then.
    // mapTo gives the area's corner in the central widget's coordinates, however deeply the area
    // is nested.
    QWidget* area = w.findChild<QWidget*>("PaintBox1");
    const QPoint areaAt = area->mapTo(w.centralWidget(), QPoint(0, 0));
    // QRect's bottom is the last row inside the rectangle: a button at y 0 with height 30 has
    // bottom 29, so an area starting at 30 passes the strict comparison.
    const QPoint open = w.findChild<QWidget*>("OpenSpeedButton1")->geometry().bottomLeft();
    EXPECT_GT(areaAt.y(), open.y());
    for (const char* b : {"Button1", "Button10", "Button14"})
        EXPECT_GT(areaAt.x(), w.findChild<QWidget*>(b)->geometry().right()) << b;
    // pos() is relative to the parent widget, so the area's offset is subtracted: the picture is
    // expected at (145, 110).
    EXPECT_EQ(w.findChild<QWidget*>("Image2")->pos(), QPoint(204 - 59, 150 - 40));
    EXPECT_EQ(w.findChild<QWidget*>("Label5")->x(), 316 - 59);
    w.hide();
}

// The windows are never shown, so titles and captions must be in place once the constructor
// returns. Names such as Label1 and BitBtn1 recur without clashing because each search starts at
// its own window.
TEST(WindowSet, ViewWindowsTitlesAndElements) {
    FakePlatform platform;
    AppState app(platform);
    AboutWindow about;
    EXPECT_EQ(about.windowTitle(), "About Umbrix");
    CheckElements(&about, {{"ProductName", "Umbrix", nullptr}, {"Version", "version 2.0", nullptr}});

    FootpointWindow shift(platform);
    EXPECT_EQ(shift.windowTitle(), "Move footpoint gnomon");
    CheckElements(&shift, {{"Label1", "x coord", nullptr}, {"Label2", "y coord", nullptr},
                           {"MaskEdit1", nullptr, nullptr}, {"MaskEdit2", nullptr, nullptr},
                           {"BitBtn1", "OK", nullptr}});

    AspectRatioWindow aspect(app);
    EXPECT_EQ(aspect.windowTitle(), "Aspectratio");
    CheckElements(&aspect, {{"Label1", "Old value", nullptr}, {"Label2", "New value", nullptr},
                            {"Label3", "x-value", nullptr}, {"Label6", "y-value", nullptr},
                            {"Label7", "Accept", nullptr}, {"Label4", nullptr, nullptr},
                            {"Label5", nullptr, nullptr}, {"MaskEdit1", nullptr, nullptr},
                            {"MaskEdit2", nullptr, nullptr}, {"BitBtn1", "&Yes", nullptr},
                            {"BitBtn2", "&No", nullptr}});

    ScreenResolutionWindow resolution(app);
    EXPECT_EQ(resolution.windowTitle(), "Screen resolution");
    // Leading and trailing spaces count, as the comparison is exact: " % " does not match "%".
    CheckElements(&resolution, {{"Label1", "Change drawing window to ", nullptr},
                                {"Label3", " % ", nullptr},
                                {"Label4", " You really want to change the setting ? ", nullptr},
                                {"Label5", "If so, the program is halted and restart the program.", nullptr},
                                {"BitBtn1", "&Yes", nullptr}, {"BitBtn2", "&No", nullptr}});

    MultiplyWindow multiply(platform);
    EXPECT_EQ(multiply.windowTitle(), "Multiply");
    // "Factor = 1" is the caption before any click.
    CheckElements(&multiply, {{"ListBox1", nullptr, nullptr}, {"Button1", "Factor = 1", nullptr},
                              {"Button2", "TXT", nullptr}, {"BitBtn1", "Close", nullptr}});
}

}  // namespace
}  // namespace umbrix
