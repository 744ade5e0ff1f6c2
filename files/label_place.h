#pragma once
// Where a label goes along its line: keeping the numbers of one layer from covering each other,
// and finding the line a label was put on. The calculation places the labels of a new dial with
// these, and the clipped export places them again where the lines leave the clip window.
#include <array>
#include <span>
#include <string>
#include <vector>

#include "engine/formules.h"
#include "files/label_file.h"

namespace umbrix {

// Degrees counter-clockwise from +x of the direction from `from` to `to`.
double DirectionDegrees(PlanePoint from, PlanePoint to);

// The text boxes (LabelTextBox at one height) of the labels placed so far, layer by layer. A label
// whose text would cover an earlier one of its layer slides inward along its own line to the
// first place where it stands free; when there is none it stays where it was put.
class LabelSpacing {
public:
    // `height`: the text height in the drawing's millimetres. A height that is not a positive
    // number leaves every label where it is.
    explicit LabelSpacing(double height);

    // Takes the label's text as it stands: later labels keep clear of it.
    void Keep(const Label& label);
    // Puts `label` at the first free place on `path`, which runs from the label's anchor
    // (path[0]) inward along its line, trying places every half text height; then keeps it.
    void Place(Label& label, std::span<const PlanePoint> path);

private:
    // The text boxes placed in one layer, in the order of their centres' x.
    struct LayerBoxes {
        std::vector<LabelBox> boxes;
        double widest = 0;
    };
    bool Crowded(const LayerBoxes& layer, const LabelBox& box) const;
    void Keep(LayerBoxes& layer, const LabelBox& box);

    double height_;
    std::array<LayerBoxes, 26> layers_;
};

// For each label, the line of its own layer in the line file `source` that its anchor lies on
// (within `tolerance` millimetres; the nearest when several do), as a path from the anchor inward:
// the anchor itself, then the line's points in the direction opposite to the label's. Empty for a
// label that lies on no line. Lines are the file's polylines (codes 1 and 2); arc groups carry no
// labels. Throws IoError when the file cannot be read.
std::vector<std::vector<PlanePoint>> LabelPathsInward(const std::string& source,
                                                      const std::vector<Label>& labels,
                                                      double tolerance = 0.5);

}  // namespace umbrix
