// umbrix-cli render FILE OUT.png: the picture the drawing window shows for a line file, with the
// same scale, foot shift, aspect factors and clip window the window would use.
#include <CLI/CLI.hpp>
#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <memory>
#include <string>
#include <vector>

#include "app/render/drawing.h"
#include "cli/command.h"
#include "engine/numeric.h"
#include "files/atomic_file.h"
#include "settings/messages.h"

namespace umbrix::cli {
namespace {

struct RenderOptions {
    std::string file, out;
    double scale = 1;
    std::vector<double> shift{0, 0};
    std::vector<double> aspect{1, 1};
    std::vector<double> clip{220, 160};
    bool clipVisible = false;
    std::string hide;
    std::vector<std::string> colours;
};

QRgb ColourByName(const std::string& name) {
    static const std::pair<const char*, QRgb> names[] = {
        {"black", kBlack}, {"red", kRed},   {"fuchsia", kFuchsia},
        {"blue", kBlue},   {"lime", kLime}, {"yellow", kYellow}};
    for (const auto& [n, c] : names)
        if (name == n) return c;
    throw Failure{"unknown colour '" + name + "' (black, red, fuchsia, blue, lime or yellow)"};
}

void Render(const RenderOptions& o) {
    if (o.scale < 0.001) throw Failure{"the scale must be at least 0.001"};
    if (o.aspect[0] < 0.5 || o.aspect[0] > 2 || o.aspect[1] < 0.5 || o.aspect[1] > 2)
        throw Failure{"aspect factors lie in 0.5 .. 2"};
    const ViewGeometry g = ViewGeometry::FromAspect(o.aspect[0], o.aspect[1]);

    DrawingState s;
    s.CurrentFileName = o.file;
    s.RecordList = ReadRecordList(o.file);
    s.DrawingLoaded = true;
    s.ClippedFlag = s.RecordList.front().code == 0 && s.RecordList.front().y == 1.0;
    if (!s.ClippedFlag) {
        s.DrawScale = o.scale;
        s.PanDelta = {SaturatingAdd(0, Trunc(o.shift[0] * g.PaintWidth / g.PaperWidth)),
                      SaturatingAdd(0, -Trunc(o.shift[1] * g.PaintHeight / g.PaperHeight))};
    }

    // As after a load: every layer present in the file is shown, unless asked to hide it.
    RenderStyle style;
    for (const DrawRecord& r : s.RecordList) {
        const auto L = Trunc(r.x);
        if (r.code == 9 && L >= 65 && L <= 90) style.LayerVisibility[std::size_t(L - 65)] = '+';
    }
    for (char c : o.hide) {
        if (c < 'A' || c > 'Z') throw Failure{std::string("--hide takes layer letters A..Z, not '") + c + "'"};
        style.LayerVisibility[std::size_t(c - 'A')] = '-';
    }
    for (const std::string& kv : o.colours) {
        if (kv.size() < 3 || kv[1] != '=' || kv[0] < 'A' || kv[0] > 'Z')
            throw Failure{"--colour takes LETTER=colour, for example A=red"};
        style.LayerColour[std::size_t(kv[0] - 'A')] = ColourByName(kv.substr(2));
    }
    style.ClipWidth = o.clip[0];
    style.ClipHeight = o.clip[1];
    style.ClipWindowVisible = o.clipVisible;

    QImage picture = NewDrawingPicture(g);
    RenderRecords(s, g, style, MessageText(Msg::msgThread, kEnglish), picture);

    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.save(&buffer, "PNG")) throw Failure{"cannot encode the picture as PNG"};
    WriteFileAtomically(o.out, std::string_view(png.constData(), std::size_t(png.size())));
}

const RegisterCommand reg([](CLI::App& app) {
    auto o = std::make_shared<RenderOptions>();
    auto* cmd = app.add_subcommand("render", "Draw a sundial, clipped or graph file into a PNG picture");
    cmd->add_option("FILE", o->file, "line file (.rlt, .clt)")->required();
    cmd->add_option("OUT", o->out, "PNG file to write")->required();
    cmd->add_option("--scale", o->scale, "drawing scale n of 1 : n (sundial files)");
    cmd->add_option("--shift", o->shift, "gnomon foot X Y in paper millimetres from the centre")
        ->expected(2);
    cmd->add_option("--aspect", o->aspect, "aspect factors X Y of the drawing area (0.5 .. 2)")
        ->expected(2);
    cmd->add_option("--clip", o->clip, "clip window WIDTH HEIGHT in paper millimetres")->expected(2);
    cmd->add_flag("--clip-visible", o->clipVisible, "draw the clip window");
    cmd->add_option("--hide", o->hide, "layer letters to hide, for example AK");
    cmd->add_option("--colour", o->colours, "layer colour, for example A=red (repeatable)");
    cmd->callback([o] { Render(*o); });
});

}  // namespace
}  // namespace umbrix::cli
