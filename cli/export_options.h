#pragma once
// Options shared by the export subcommands: the drawing scale, where the gnomon foot lies, the
// clip window, the drawing area's aspect, hidden layers and layer colours, and how targets are
// named and protected.
#include <memory>
#include <string>
#include <vector>

#include "files/export_view.h"
#include "files/label_file.h"

namespace CLI {
class App;
}

namespace umbrix::cli {

struct ViewArgs {
    std::string scale = "1";
    std::string shift;   // "X,Y" paper millimetres
    std::string pan;     // "DX,DY" pixels
    std::string clip = "220,160";
    std::string aspect = "1,1";
    std::string hide;    // letters
    std::vector<std::string> colours;  // "A=red"
};

enum ViewOption : unsigned {
    kScale = 1,
    kFoot = 2,  // --shift and --pan
    kClip = 4,
    kAspect = 8,
    kHide = 16,
    kColour = 32,
};

void AddViewOptions(CLI::App& cmd, ViewArgs& args, unsigned which);
// Checks the options and builds the view; the scale must lie in kMinDrawScale..kMaxDrawScale.
// Throws Failure with a clear message.
DrawingView BuildView(const ViewArgs& args);

// SOURCE with its extension replaced by `ext` (".dxf"), in the same folder.
std::string ReplaceExtension(const std::string& source, const std::string& ext);
// Refuses to overwrite an existing file unless `force`, to write over the source, and to replace
// anything but a regular file (CheckReplaceable), `force` or not. Every subcommand that writes a
// file checks its targets here. An empty `source`: the command reads no file.
void CheckTarget(const std::string& source, const std::string& target, bool force);
// Throws Failure unless the file can be opened as a line file.
void CheckSource(const std::string& source);

double ParseNumberArg(const std::string& what, const std::string& text);

// The numbers on the lines: by default the label file beside the source (LabelPathFor) goes
// into the export; --no-labels leaves it out.
struct LabelArgs {
    bool noLabels = false;
    std::string height;  // --label-height, paper millimetres; empty: from the gnomon
};
void AddLabelOptions(CLI::App& cmd, LabelArgs& args, bool withHeight);
// The labels of the source's label file, checked against the source. A label file that cannot
// be read, is damaged or belongs to another drawing is reported on stderr, naming the file and
// line, and the export goes on without labels. None without a label file or with --no-labels.
std::vector<Label> LabelsBeside(const std::string& source, const LabelArgs& args);
// --label-height as millimetres (0 when not given). Throws Failure.
double LabelHeightArg(const LabelArgs& args);

}  // namespace umbrix::cli
