// umbrix-cli render FILE OUT.png: the picture the drawing window shows for a line file, with the
// same scale, foot position, aspect factors, layers and clip window the window would use.
#include <CLI/CLI.hpp>
#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "cli/command.h"
#include "cli/export_options.h"
#include "files/atomic_file.h"
#include "render/drawing.h"
#include "settings/messages.h"

namespace umbrix::cli {
namespace {

struct RenderArgs {
    std::string file, out;
    ViewArgs view;
    bool clipVisible = false;
    bool force = false;
    bool fit = false;
    int size = -1;  // -1: the drawing window's own size
};

// A file manager's thumbnails are at most a few hundred pixels; the bound keeps a typing error
// from asking for gigabytes.
constexpr int kMaxPictureSize = 4096;

// The scale and foot position at which the whole drawing fills the picture: every point of its
// lines and the gnomon foot of a sundial file, or every point and the clip window of a clipped
// file, centred, with a twentieth of the picture free around them. A drawing of one point (or
// one too wide for a double) keeps the 1 : 1 view.
struct WholeView {
    double scale = 1;
    PixelPoint pan;
};

WholeView FitWhole(const std::vector<DrawRecord>& records, bool clipped, const RenderStyle& style,
                   const ViewGeometry& g) {
    double x0 = 0, x1 = 0, y0 = 0, y1 = 0;  // the foot, or the clip window's centre
    if (clipped) {
        x1 = style.ClipWidth / 2;
        y1 = style.ClipHeight / 2;
        x0 = -x1;
        y0 = -y1;
    }
    for (const DrawRecord& r : records) {
        if (r.code != 1 && r.code != 2) continue;
        x0 = std::min(x0, r.x);
        x1 = std::max(x1, r.x);
        y0 = std::min(y0, r.y);
        y1 = std::max(y1, r.y);
    }
    constexpr double kFilled = 0.9;
    const double scale = std::max((x1 - x0) * g.kx() / (g.PaintWidth * kFilled),
                                  (y1 - y0) * g.ky() / (g.PaintHeight * kFilled));
    WholeView w;
    if (!(scale > 0) || !std::isfinite(scale)) return w;
    w.scale = scale;
    // Halves first: the sum of two far coordinates may not fit in a double.
    const double cx = x0 / 2 + x1 / 2, cy = y0 / 2 + y1 / 2;
    w.pan = {static_cast<std::int32_t>(std::lround(-cx * g.kx() / scale)),
             static_cast<std::int32_t>(std::lround(cy * g.ky() / scale))};
    return w;
}

void Render(const RenderArgs& a) {
    if (a.size != -1 && (a.size < 1 || a.size > kMaxPictureSize))
        throw Failure{"--size " + std::to_string(a.size) + " is outside 1.." + std::to_string(kMaxPictureSize)};
    const DrawingView v = BuildView(a.view);
    CheckTarget(a.file, a.out, a.force);
    CheckSource(a.file);
    ViewGeometry g;
    g.PaintWidth = v.PaintWidth;
    g.PaintHeight = v.PaintHeight;

    DrawingState s;
    s.CurrentFileName = a.file;
    s.RecordList = ReadRecordList(a.file);
    s.DrawingLoaded = true;
    const LineRecord& first = s.RecordList.front();
    s.ClippedFlag = first.code == 0 && first.y == 1.0;
    const bool placed = v.DrawScale != 1 || v.PanOffset.dx != 0 || v.PanOffset.dy != 0;
    if (a.fit && placed)
        throw Failure{"--fit chooses the scale and the foot's place itself, so --scale, --shift and "
                      "--pan do not apply"};
    if (s.ClippedFlag && placed)
        throw Failure{a.file + " is a clipped file: it is drawn at its own scale and place, so "
                      "--scale, --shift and --pan do not apply"};
    s.DrawScale = v.DrawScale;
    // As the drawing window after a shift: the foot lies where the pan offset puts it.
    s.PanDelta = {v.PanOffset.dx, v.PanOffset.dy};

    RenderStyle style;
    for (std::size_t i = 0; i < style.LayerColour.size(); ++i) {
        const Rgb c = ColourRgb(v.LayerColour[i]);
        style.LayerColour[i] = qRgb(c.r, c.g, c.b);
    }
    style.LayerVisibility = v.LayerVisibility;
    style.ClipWidth = v.ClipWidth;
    style.ClipHeight = v.ClipHeight;
    style.ClipWindowVisible = a.clipVisible;
    if (a.fit) {
        const WholeView whole = FitWhole(s.RecordList, s.ClippedFlag, style, g);
        s.DrawScale = whole.scale;
        s.PanDelta = whole.pan;
    }

    QImage picture = NewDrawingPicture(g);
    RenderRecords(s, g, style, MessageText(Msg::msgThread, kEnglish), picture);

    // Fitted into size x size, the drawing's proportions kept, as a thumbnail wants it.
    if (a.size > 0)
        picture = picture.scaled(a.size, a.size, Qt::KeepAspectRatio, Qt::SmoothTransformation);

    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.save(&buffer, "PNG")) throw Failure{"cannot encode the picture as PNG"};
    WriteFileAtomically(a.out, std::string_view(png.constData(), std::size_t(png.size())));
}

const RegisterCommand reg([](CLI::App& app) {
    auto a = std::make_shared<RenderArgs>();
    auto* cmd = app.add_subcommand("render", "Draw a sundial, clipped or graph file into a PNG picture as the drawing window shows it");
    cmd->add_option("FILE", a->file, "line file (.rlt, .clt)")->required();
    cmd->add_option("OUT", a->out, "PNG file to write")->required();
    AddViewOptions(*cmd, a->view, kScale | kFoot | kClip | kAspect | kHide | kColour);
    cmd->add_flag("--clip-visible", a->clipVisible, "draw the clip window");
    cmd->add_flag("--force", a->force, "replace an existing picture");
    cmd->add_flag("--fit", a->fit,
                  "draw the whole drawing (a clipped file with its clip window) filling the picture, "
                  "whatever its size (thumbnails)");
    cmd->add_option("--size", a->size, "fit the picture into N x N pixels, proportions kept (thumbnails)")
        ->type_name("N");
    cmd->callback([a] { Render(*a); });
});

}  // namespace
}  // namespace umbrix::cli
