// One placement for all the numbers of a drawing: true widths, the gnomon bar, lines that lie on
// each other, and what cannot be placed.
#include "files/label_place.h"

#include <gtest/gtest.h>

#include <cmath>

namespace umbrix {
namespace {

bool Meet(const LabelBox& a, const LabelBox& b, double gap = 0) {
    return std::fabs(a.cx - b.cx) < (a.width + b.width) / 2 + gap && std::fabs(a.cy - b.cy) < (a.height + b.height) / 2 + gap;
}

LabelLine Line(char layer, std::string text, std::vector<PlanePoint> path) {
    LabelLine l;
    l.label.layer = layer;
    l.label.text = std::move(text);
    l.label.x = path[0].x;
    l.label.y = path[0].y;
    l.label.direction = DirectionDegrees(path[1], path[0]);
    l.path = std::move(path);
    return l;
}

// An output whose font is twice as wide as Courier.
class Wide : public TextWidths {
public:
    double Width(std::string_view text) const override { return 1.2 * static_cast<double>(text.size()); }
};

// Two date lines a fraction of a text height apart are one curve to the eye: one date goes to
// each end. With room at one end only, the two share one joint label there; with none, both are
// left out and counted.
TEST(PlaceLabels, LinesOnEachOtherShareTheirEnds) {
    const double h = 2;
    const std::vector<LabelLine> pair = {
        Line('K', "1/1", {{100, 10}, {50, 10.2}, {0, 10}}),
        Line('K', "1/12", {{100, 10.4}, {50, 10.6}, {0, 10.4}}),
    };
    LabelRoom room;
    room.height = h;
    PlacedLabels both = PlaceLabels(pair, room);
    ASSERT_EQ(both.labels.size(), 2u);
    EXPECT_EQ(both.leftOut, 0u);
    EXPECT_EQ(both.labels[0].text, "1/1");
    EXPECT_EQ(both.labels[0].x, 100);
    EXPECT_EQ(both.labels[1].text, "1/12");
    EXPECT_EQ(both.labels[1].x, 0);
    EXPECT_NEAR(both.labels[1].direction, std::atan2(-0.2, -50) / (Pi / 180), 1e-9);

    // Texts already all along the far half: the only end left carries both dates.
    room.keepClear = {{-5, 10.4, 110, 6}};
    PlacedLabels joint = PlaceLabels(pair, room);
    ASSERT_EQ(joint.labels.size(), 1u);
    EXPECT_EQ(joint.leftOut, 0u);
    EXPECT_EQ(joint.labels[0].text, "1/1 \xC2\xB7 1/12");

    // The middle of the curve is as crowded as the ends: no room anywhere.
    room.keepClear = {{50, 10, 200, 30}};
    PlacedLabels none = PlaceLabels(pair, room);
    EXPECT_TRUE(none.labels.empty());
    EXPECT_EQ(none.leftOut, 2u);

    EXPECT_EQ(JointLabelText({"21/5", "24/7", "21/5"}), "21/5 \xC2\xB7 24/7");
}

// Every label keeps 0.3 text heights from every other, of any layer, measured with the output's
// own widths, and stays off the gnomon bar.
TEST(PlaceLabels, TrueWidthsAndTheGnomonBarKeepTextsApart) {
    const double h = 3;
    std::vector<LabelLine> lines;
    // A fan of lines of three layers, all ending near one point under the gnomon bar.
    for (int k = 0; k < 12; ++k) {
        const double a = (60 + 5 * k) * Pi / 180;
        lines.push_back(Line("AKM"[k % 3], std::to_string(k + 6), {{80 * std::cos(a), 80 * std::sin(a)}, {0, 0}}));
    }
    for (const TextWidths* widths : std::initializer_list<const TextWidths*>{nullptr, new Wide}) {
        LabelRoom room;
        room.height = h;
        room.widths = widths;
        room.keepClear = GnomonBarBoxes(40, 0);
        const PlacedLabels placed = PlaceLabels(lines, room);
        EXPECT_EQ(placed.labels.size() + placed.leftOut, lines.size());
        EXPECT_GE(placed.labels.size(), 8u);
        std::vector<LabelBox> boxes;
        for (const Label& l : placed.labels) {
            const double w = (widths ? widths->Width(l.text) : 0.6 * static_cast<double>(l.text.size())) * h;
            boxes.push_back(LabelTextBox(l, h, w));
            EXPECT_FALSE(Meet(boxes.back(), room.keepClear[0])) << l.text << " covers the gnomon bar";
        }
        for (std::size_t i = 0; i < boxes.size(); ++i)
            for (std::size_t j = 0; j < i; ++j)
                EXPECT_FALSE(Meet(boxes[i], boxes[j], 0.3 * h - 1e-9))
                    << placed.labels[i].text << " and " << placed.labels[j].text;
        delete widths;
    }
}

// A number whose end place another line runs through walks in, or goes to its line's other
// end, until its box keeps the texts' clearance from every line but its own; where no place
// near either end has that, it stands where it would without the other lines.
TEST(PlaceLabels, ANumberMovesOffAnotherLineWhereItCan) {
    const double h = 2, gap = 0.3 * h;
    const std::vector<LabelLine> line = {Line('A', "15", {{100, 0}, {50, 0}, {0, 0}})};
    const std::vector<PlanePoint> own = line[0].path;
    struct Case {
        const char* what;
        std::vector<PlanePoint> other;  // a line with no number
        double x;                       // where the number's anchor stands
    };
    const Case cases[] = {
        // Across the end: two half-height steps in, the box is clear of it by the gap.
        {"a line across the end", {{102, -20}, {102, 20}}, 98},
        // Along the near end further than the walk looks for a clear place: the far end.
        {"a line along the near end", {{80, 0.8}, {110, 0.8}}, 0},
        // Along the whole line: nowhere clear, so the end, as with no lines given.
        {"a line along all of it", {{-10, 0.8}, {110, 0.8}}, 100},
        // Its own line never counts, even where it passes through the box.
        {"only its own line", {}, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LabelRoom room;
        room.height = h;
        // The line itself, and a piece of it running on past the end through the box.
        const std::vector<PlanePoint> beyond = {{100, 0}, {110, 0}};
        room.drawn = {{own, 0}, {beyond, 0}};
        if (!c.other.empty()) room.drawn.push_back({c.other, DrawnPiece::kNoOwner});
        const PlacedLabels placed = PlaceLabels(line, room);
        ASSERT_EQ(placed.labels.size(), 1u);
        EXPECT_EQ(placed.labels[0].x, c.x);
        EXPECT_EQ(placed.labels[0].y, 0);
        if (c.x != 100 && !c.other.empty()) {
            const LabelBox b = LabelTextBox(placed.labels[0], h, 0.6 * 2 * h);
            const double x0 = b.cx - b.width / 2 - gap, x1 = b.cx + b.width / 2 + gap;
            const double y0 = b.cy - b.height / 2 - gap, y1 = b.cy + b.height / 2 + gap;
            // Both cases' lines run straight up or along: clear when wholly beside the grown box.
            EXPECT_TRUE(std::min(c.other[0].x, c.other[1].x) > x1 || std::max(c.other[0].x, c.other[1].x) < x0 ||
                        std::min(c.other[0].y, c.other[1].y) > y1 || std::max(c.other[0].y, c.other[1].y) < y0)
                << "the box meets the line";
        }
    }
}

// An output that draws a placement keeps it whole, but drops a later label rather than set two
// texts over each other when its font is wider.
TEST(PlaceLabels, AnOutputDropsWhatItsFontWouldSetOverAnother) {
    const std::vector<Label> labels = {{'A', "10", 0, 0, 90}, {'K', "21/6", 3.9, 0, 90}, {'M', "30", 0, 30, 90}};
    LabelRoom room;
    room.height = 2;
    room.clearance = 0.05;
    EXPECT_EQ(LabelsClear(labels, room), (std::vector<bool>{true, true, true}));
    const Wide wide;
    room.widths = &wide;
    EXPECT_EQ(LabelsClear(labels, room), (std::vector<bool>{true, false, true}));
}

// A text too wide for the cells the placed texts are kept in (a joint label of very many lines
// on each other), or placed too far out for their numbers, is still kept off every text.
TEST(PlaceLabels, ATextTooLargeOrTooFarOutForTheCellsIsStillKeptOffTheOthers) {
    LabelRoom room;
    room.height = 2;
    for (const double at : {0.0, 1e13}) {
        SCOPED_TRACE(at);
        const Label wide{'K', std::string(600, '1'), at, 0, 0};
        const LabelBox box = LabelTextBox(wide, room.height, 0.6 * 600 * room.height);
        const std::vector<Label> labels = {{'A', "10", box.cx, box.cy, 90}, wide, {'M', "30", at, 1000, 90}};
        EXPECT_EQ(LabelsClear(labels, room), (std::vector<bool>{true, false, true}));
    }
}

}  // namespace
}  // namespace umbrix
