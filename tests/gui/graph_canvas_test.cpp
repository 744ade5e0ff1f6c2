// The graph windows draw on any window that offers the graph canvas, not only the main window:
// a recording canvas stands in for it and keeps every call in order.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <map>
#include <gtest/gtest.h>

#include "graphs/ui/graph_windows.h"
#include "windowkit/app_state.h"
#include "windowkit/fake_platform.h"
#include "windowkit/graph_canvas.h"

namespace umbrix {
namespace {

class RecordingCanvas : public QWidget, public GraphCanvas {
public:
    explicit RecordingCanvas(AppState& app) : app_(app) {}
    QWidget* CanvasWindow() override { return this; }
    AppState& CanvasApp() override { return app_; }
    bool ShowGraphFile() override {
        shownFiles.push_back(app_.drawing.CurrentFileName);
        colourOfXWhenShown = app_.layers.ColourOf('X');
        return showSucceeds;
    }
    void StartGraphTexts(double scaleX, double scaleY) override {
        ++starts;
        scale = {scaleX, scaleY};
        size = 7;
        colour = kBlack;
    }
    void SetGraphTextSize(int s) override { size = s; }
    void SetGraphTextColour(QRgb c) override { colour = c; }
    void WriteGraphText(const QString& text, double x, double y) override {
        texts.push_back({text, x, y, size, colour});
    }
    void GraphShown() override { ++graphsShown; }
    void NameGraphButton(GraphKind graph, const QString& caption) override { buttonNames[graph] = caption; }

    struct Text {
        QString text;
        double x, y;
        int size;
        QRgb colour;
    };
    bool showSucceeds = true;
    std::vector<std::string> shownFiles;
    Colour colourOfXWhenShown = Colour::black;
    int starts = 0;
    std::pair<double, double> scale{0, 0};
    int size = -1;
    QRgb colour = 0;
    std::vector<Text> texts;
    int graphsShown = 0;
    std::map<GraphKind, QString> buttonNames;

private:
    AppState& app_;
};

class GraphCanvasTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        app.StartDir = dir.path().toStdString();
    }
    QString GraphFile() const { return QDir(dir.path()).filePath("eot_decl.clt"); }

    QTemporaryDir dir;
    FakePlatform platform;
    AppState app{platform};
    RecordingCanvas canvas{app};
};

TEST_F(GraphCanvasTest, AGraphIsWrittenShownAndLabelledThroughTheCanvas) {
    ASSERT_TRUE(RunEotGraph(canvas, "2022"));

    EXPECT_TRUE(QFile::exists(GraphFile()));
    ASSERT_EQ(canvas.shownFiles.size(), 1u);
    EXPECT_EQ(QString::fromStdString(canvas.shownFiles[0]), GraphFile());
    // The graph is shown in its colours, and the layers are black again afterwards.
    EXPECT_EQ(canvas.colourOfXWhenShown, Colour::red);
    EXPECT_EQ(app.layers.ColourOf('X'), Colour::black);
    EXPECT_EQ(app.layers.ColourOf('Y'), Colour::black);

    // The texts are placed in paper millimetres scaled to the picture, in their own sizes and
    // colours; the font's size is back at 7 points after them.
    EXPECT_EQ(canvas.starts, 1);
    EXPECT_DOUBLE_EQ(canvas.scale.first, app.geometry.PaintWidth / app.geometry.PaperWidth);
    EXPECT_DOUBLE_EQ(canvas.scale.second, app.geometry.PaintHeight / app.geometry.PaperHeight);
    ASSERT_FALSE(canvas.texts.empty());
    EXPECT_TRUE(std::any_of(canvas.texts.begin(), canvas.texts.end(),
                            [](const auto& t) { return t.text.contains("2022"); }));
    EXPECT_TRUE(std::any_of(canvas.texts.begin(), canvas.texts.end(),
                            [](const auto& t) { return t.colour != kBlack; }));
    EXPECT_EQ(canvas.size, 7);

    // Settings, plot, Mult and DXF make no sense for a graph: the canvas is told it shows one.
    EXPECT_EQ(canvas.graphsShown, 1);
    EXPECT_TRUE(platform.messages.isEmpty());
}

TEST_F(GraphCanvasTest, NothingIsWrittenOnACanvasThatCouldNotShowTheGraph) {
    canvas.showSucceeds = false;
    EXPECT_FALSE(RunEotGraph(canvas, "2022"));
    EXPECT_EQ(canvas.shownFiles.size(), 1u);
    EXPECT_EQ(canvas.starts, 0);
    EXPECT_TRUE(canvas.texts.empty());
    EXPECT_EQ(canvas.graphsShown, 0);
    EXPECT_EQ(app.layers.ColourOf('X'), Colour::black);
}

TEST_F(GraphCanvasTest, AYearOutOfRangeIsSaidAndNeitherWrittenNorShown) {
    EXPECT_FALSE(RunEotGraph(canvas, "1899"));
    ASSERT_EQ(platform.messages.size(), 1);
    EXPECT_EQ(platform.messages[0].toStdString(), "year out of range");
    EXPECT_FALSE(QFile::exists(GraphFile()));
    EXPECT_TRUE(canvas.shownFiles.empty());
}

TEST_F(GraphCanvasTest, TheGraphWindowsLiveOnTheCanvasAndNameItsButtons) {
    EotGraphWindow eot(&canvas);
    TimeLimitGraphWindow timeLimit(&canvas);
    EXPECT_EQ(eot.parentWidget(), &canvas);
    EXPECT_EQ(timeLimit.parentWidget(), &canvas);
    EXPECT_EQ(canvas.buttonNames[GraphKind::EquationOfTime], eot.windowTitle());
    EXPECT_EQ(canvas.buttonNames[GraphKind::TimesOfSunlight], timeLimit.windowTitle());
    EXPECT_NE(eot.windowTitle(), timeLimit.windowTitle());
}

}  // namespace
}  // namespace umbrix
