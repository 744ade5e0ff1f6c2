// The numbers on the lines never mislead: computed, clipped and exported as the dial maker does
// it, and checked from the written files alone — no two texts touch, and each date of lines that
// lie on each other is still there, once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <map>
#include <sstream>

#include "files/label_file.h"
#include "files/label_place.h"
#include "input/calculate.h"
#include "input/data_input.h"
#include "settings/messages.h"
#include "tests/support/temp_dir.h"

namespace umbrix {
namespace {

struct Family {
    char letter;
    const char *begin, *end, *step;
};

struct Dial {
    const char* name;
    int kind;  // RadioGroup3's item: 0 flat, 1 bifilar, ...
    double phi, incl, decl, gnomon;
    std::vector<Family> families;
    int datePreset;  // 0 "1/ month", 1 "1,16/ month", 2 none
    int declPreset;  // 0 "3 lines", 1 "7 lines", 2 none
    const char* clip;  // the clip's options
};

// The two dials of the report that showed the numbers running together.
const Dial kWall{"wall", 0, 50, 90, -20, 40, {{'A', "5", "19", "1"}, {'K', "0", "0", "1"}, {'P', "10", "22", "1"}},
                 0, 2, "--scale 2 --shift 0,40 --clip 200,150"};
const Dial kGarden{"garden", 0, 52, 0, 0, 40,
                   {{'A', "4", "20", "1"}, {'K', "0", "0", "1"}, {'L', "0", "0", "1"},
                    {'M', "10", "60", "10"}, {'N', "-180", "180", "22.5"}},
                   1, 1, "--scale 2 --clip 200,150"};

// Two boxes of texts share a point.
bool Touch(const LabelBox& a, const LabelBox& b) {
    return std::fabs(a.cx - b.cx) <= (a.width + b.width) / 2 && std::fabs(a.cy - b.cy) <= (a.height + b.height) / 2;
}

std::string Describe(const Label& l) {
    std::ostringstream s;
    s << l.layer << " \"" << l.text << "\" at " << l.x << "," << l.y;
    return s.str();
}

// Every pair of texts that touch, at Courier's 0.6 heights a character, the width the label
// file is placed for.
std::vector<std::string> TouchingPairs(const std::vector<Label>& labels, double height) {
    std::vector<std::string> pairs;
    for (std::size_t i = 0; i < labels.size(); ++i)
        for (std::size_t j = i + 1; j < labels.size(); ++j)
            if (Touch(LabelTextBox(labels[i], height), LabelTextBox(labels[j], height)))
                pairs.push_back(Describe(labels[i]) + " and " + Describe(labels[j]));
    return pairs;
}

// Whether the segment a-b passes through the box (its edge included).
bool Crosses(PlanePoint a, PlanePoint b, const LabelBox& box) {
    const double x0 = box.cx - box.width / 2, x1 = box.cx + box.width / 2;
    const double y0 = box.cy - box.height / 2, y1 = box.cy + box.height / 2;
    if (std::max(a.x, b.x) < x0 || std::min(a.x, b.x) > x1 || std::max(a.y, b.y) < y0 || std::min(a.y, b.y) > y1)
        return false;
    const double dx = b.x - a.x, dy = b.y - a.y;
    int above = 0, below = 0;
    for (const PlanePoint c : {PlanePoint{x0, y0}, {x1, y0}, {x0, y1}, {x1, y1}}) {
        const double side = dx * (c.y - a.y) - dy * (c.x - a.x);
        above += side > 0;
        below += side < 0;
    }
    return above < 4 && below < 4;
}

// The texts of a drawing whose box some line other than their own passes through: the lines
// read back from the line file, each label's own one found as the clip finds it.
std::vector<std::string> TextsOnOtherLines(const std::string& drawing, const std::vector<Label>& labels,
                                           double height) {
    std::vector<std::vector<PlanePoint>> polylines;  // by their number among the file's code-1 records
    LineFileReader reader(drawing);
    LineRecord r;
    bool inLine = false;
    int groupRest = 0;  // the two records of an arc group that follow its first
    while (reader.Next(r)) {
        if (groupRest > 0) {
            --groupRest;
            continue;
        }
        if (r.code == kStart) polylines.emplace_back();
        if (r.code == kArc || r.code == kCircle) groupRest = 2;
        inLine = r.code == kStart || (inLine && r.code == kNext);
        if (inLine) polylines.back().push_back({r.x, r.y});
    }
    std::vector<std::size_t> own;
    LabelLinesFromEnd(drawing, labels, 0.5, &own);
    std::vector<std::string> crossed;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const LabelBox box = LabelTextBox(labels[i], height);
        bool crosses = false;
        for (std::size_t k = 0; k < polylines.size() && !crosses; ++k)
            for (std::size_t j = 0; k != own[i] && j + 1 < polylines[k].size() && !crosses; ++j)
                crosses = Crosses(polylines[k][j], polylines[k][j + 1], box);
        if (crosses) crossed.push_back(Describe(labels[i]));
    }
    return crossed;
}

// How often each text stands among the labels of a layer, a joint label counting for each of its
// texts.
std::map<std::string, int> TextCount(const std::vector<Label>& labels, char layer) {
    std::map<std::string, int> count;
    for (const Label& l : labels) {
        if (l.layer != layer) continue;
        std::string rest = l.text;
        for (std::size_t dot; (dot = rest.find(" \xC2\xB7 ")) != std::string::npos; rest.erase(0, dot + 4))
            ++count[rest.substr(0, dot)];
        ++count[rest];
    }
    return count;
}

class LabelPlacementCli : public testing::TempDirTest {
protected:
    Run Cli(const std::string& args) const { return Shell("cd '" + dir.string() + "' && '" UMBRIX_CLI "' " + args); }

    // Computes the dial with its labels; returns the sundial file's path.
    std::string Compute(const Dial& d) {
        DataInput in;
        in.SetDialDefaults();
        in.SetLineDefaults();
        in.dialKind = d.kind;
        in.datePreset = d.datePreset;
        in.declPreset = d.declPreset;
        in.language = kEnglish;
        in.SetText(kFileNameField, d.name);
        in.SetText("Edit_phi", Fixed(d.phi));
        in.SetText("Edit_incl", Fixed(d.incl));
        in.SetText("Edit_decl", Fixed(d.decl));
        in.SetText("Edit_gnomon", Fixed(d.gnomon));
        in.SetText("Edit_xdraad", Fixed(d.gnomon));
        in.SetText("Edit_ydraad", Fixed(d.gnomon * 0.8));
        for (const Family& f : d.families) {
            in.SetFamilyChecked(f.letter, true);
            if (f.letter == 'K' || f.letter == 'L') continue;
            in.SetText(BeginField(f.letter), f.begin);
            in.SetText(EndField(f.letter), f.end);
            in.SetText(StepField(f.letter), f.step);
        }
        CalculateOptions options;
        options.outDir = dir.string();
        options.writeLabels = true;
        const CalculateResult r = Calculate(in, options);
        EXPECT_TRUE(r.written);
        return r.sundialPath;
    }
    static std::string Fixed(double v) {
        std::ostringstream s;
        s << v;
        return s.str();
    }

    // The TEXT entities of a DXF drawing as ezdxf reads them, with the width its font gives each
    // text at the entity's height and width factor: "text|cx|cy|width|height" a line.
    std::vector<std::pair<std::string, LabelBox>> DxfTexts(const std::string& dxf) const {
        const Run r = Shell(
            "/usr/bin/python3 -c \"import ezdxf,sys\nfrom ezdxf.tools.text import plain_text\n"
            "from ezdxf.tools import fonts\n"
            "from ezdxf.lldxf.encoding import decode_dxf_unicode as u\n"
            "d=ezdxf.readfile(sys.argv[1])\n"
            "for t in d.modelspace().query('TEXT'):\n"
            "  s=plain_text(u(t.dxf.text)); h=t.dxf.height\n"
            "  f=fonts.make_font(fonts.map_shx_to_ttf(d.styles.get(t.dxf.style).dxf.font), h, t.dxf.width)\n"
            "  p=t.dxf.align_point; print(s, p.x, p.y, f.text_width(s), h, sep='|')\" " +
            dxf + " 2>/dev/null");
        EXPECT_EQ(r.status, 0) << r.err;
        std::vector<std::pair<std::string, LabelBox>> out;
        std::istringstream lines(r.out);
        for (std::string line; std::getline(lines, line);) {
            std::vector<std::string> f;
            std::istringstream fields(line);
            for (std::string x; std::getline(fields, x, '|');) f.push_back(x);
            if (f.size() != 5) continue;
            out.push_back({f[0], {std::stod(f[1]), std::stod(f[2]), std::stod(f[3]), std::stod(f[4])}});
        }
        return out;
    }

    bool HaveEzdxf() const {
        return testing::HaveProgram("/usr/bin/python3") &&
               Shell("/usr/bin/python3 -c 'import ezdxf, matplotlib'").status == 0;
    }

    // Computes, clips and exports the dial, checking every file on the way. Returns how many
    // texts of the label file, then of the clipped one, lie across a line not their own.
    std::pair<std::size_t, std::size_t> CheckDial(const Dial& d) {
        std::pair<std::size_t, std::size_t> across{SIZE_MAX, SIZE_MAX};
        SCOPED_TRACE(d.name);
        const std::string sun = Compute(d);
        const std::string rll = LabelPathFor(sun);
        const std::vector<Label> dialLabels = ReadLabelFile(rll);
        EXPECT_FALSE(dialLabels.empty());
        if (dialLabels.empty()) return across;
        const double h = LabelHeightFor(d.gnomon);
        across.first = TextsOnOtherLines(sun, dialLabels, h).size();
        for (const std::string& pair : TouchingPairs(dialLabels, h)) ADD_FAILURE() << rll << ": " << pair;
        // Each date of K stands once, alone or in a joint label.
        for (const auto& [text, n] : TextCount(dialLabels, 'K')) EXPECT_EQ(n, 1) << rll << ": " << text;

        const std::string base = std::string(d.name);
        const Run clip = Cli("clip " + base + ".rlt " + d.clip);
        EXPECT_EQ(clip.status, 0) << clip.err;
        if (clip.status != 0) return across;
        // Numbers left out are told; nothing else is said.
        if (!clip.err.empty()) {
            EXPECT_EQ(clip.err.find(base + ".cll: "), 0u) << clip.err;
        }
        const std::vector<Label> clipped = ReadLabelFile(P(base + ".cll"));
        EXPECT_GT(clipped.size(), 10u);
        const double scale = 2;
        for (const std::string& pair : TouchingPairs(clipped, LabelHeightFor(d.gnomon / scale)))
            ADD_FAILURE() << base << ".cll: " << pair;
        for (const auto& [text, n] : TextCount(clipped, 'K')) EXPECT_EQ(n, 1) << base << ".cll: " << text;
        across.second = TextsOnOtherLines(P(base + ".clt"), clipped, LabelHeightFor(d.gnomon / scale)).size();

        EXPECT_EQ(Cli("dxf " + base + ".clt").status, 0);
        if (!HaveEzdxf()) return across;  // the caller skips
        const auto texts = DxfTexts(P(base + ".dxf"));
        EXPECT_EQ(texts.size(), clipped.size()) << "every label of the clipped file is in its drawing";
        for (std::size_t i = 0; i < texts.size(); ++i)
            for (std::size_t j = i + 1; j < texts.size(); ++j)
                EXPECT_FALSE(Touch(texts[i].second, texts[j].second))
                    << base << ".dxf: \"" << texts[i].first << "\" and \"" << texts[j].first << "\" touch";
        return across;
    }
};

TEST_F(LabelPlacementCli, TheWallDialsNumbersStandApartInEveryFile) {
    const auto across = CheckDial(kWall);
    std::cout << "wall: texts across other lines " << across.first << " in wall.rll, " << across.second << " in wall.cll\n";
    // 9 and 12 while the numbers were kept clear of each other only.
    EXPECT_LE(across.first, 8u);
    EXPECT_LE(across.second, 10u);
    // 1/1 and 1/12 lie on each other across the whole window: both dates are still read, each
    // once, and never run together into "1/11/12".
    const std::map<std::string, int> dates = TextCount(ReadLabelFile(P("wall.cll")), 'K');
    EXPECT_EQ(dates.count("1/1"), 1u);
    EXPECT_EQ(dates.count("1/12"), 1u);
    if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf and python3-matplotlib are not installed";
}

TEST_F(LabelPlacementCli, TheGardenDialsNumbersStandApartInEveryFile) {
    const auto across = CheckDial(kGarden);
    std::cout << "garden: texts across other lines " << across.first << " in garden.rll, " << across.second << " in garden.cll\n";
    // 21 and 28 while the numbers were kept clear of each other only.
    EXPECT_LE(across.first, 21u);
    EXPECT_LE(across.second, 27u);
    if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf and python3-matplotlib are not installed";
}

// Other kinds of dial and latitudes, with hours, dates and altitudes on one face.
TEST_F(LabelPlacementCli, DialKindsAndLatitudesKeepTheirNumbersApart) {
    const std::vector<Family> families = {{'A', "4", "20", "1"}, {'K', "0", "0", "1"}, {'M', "10", "60", "10"}};
    const Dial dials[] = {
        {"polar66", 0, 66, 0, 0, 30, families, 1, 2, "--scale 2 --clip 200,150"},
        {"south45", 0, -45, 90, 10, 30, families, 0, 1, "--scale 2 --clip 200,150"},
        {"bifilar", 1, 40, 0, 0, 30, families, 0, 2, "--scale 2 --clip 200,150"},
        {"east", 0, 52, 90, -90, 30, families, 0, 0, "--scale 1 --clip 200,150"},
    };
    for (const Dial& d : dials) CheckDial(d);
    if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf and python3-matplotlib are not installed";
}

// A label file edited by hand so that two numbers stand on each other: the drawing never sets
// them over each other, but leaves the later one out and says so.
TEST_F(LabelPlacementCli, AnExportLeavesOutANumberThatWouldCoverAnotherAndSaysSo) {
    Write("sun.rlt", {{0, 20, 0}, {9, 'A', 0}, {1, 0, 0}, {2, 0, 50}, {9, 'K', 0}, {1, -10, 50}, {2, 10, 50}});
    WriteLabelFile(P("sun.rll"), {{'A', "12", 0, 50, 90}, {'K', "21/6", 0, 50, 90}});
    // Every drawing of it says so, naming the file it wrote; the clipped file's plot as well.
    ASSERT_EQ(Cli("clip sun.rlt --scale 1 --clip 200,150").status, 0);
    WriteLabelFile(P("sun.cll"), {{'A', "12", 0, 50, 90}, {'K', "21/6", 0, 50, 90}});
    for (const char* command : {"dxf sun.rlt", "svg sun.rlt", "pdf sun.rlt", "tiles sun.rlt sheets.pdf", "plot sun.clt"}) {
        // Without the numbers nothing is left out, and nothing is said.
        const Run bare = Cli(std::string(command) + " --no-labels");
        ASSERT_EQ(bare.status, 0) << command << ": " << bare.err;
        EXPECT_EQ(bare.err, "") << command;
        const Run r = Cli(std::string(command) + " --force");
        ASSERT_EQ(r.status, 0) << command << ": " << r.err;
        const std::string target = std::string(command).find("tiles") == 0 ? "sheets.pdf"
                                   : std::string(command).find("plot") == 0 ? "sun.plt"
                                                                            : "sun." + std::string(command, 3);
        EXPECT_NE(r.err.find(target + ": 1 labels left out for want of room"), std::string::npos)
            << command << ": " << r.err;
    }
    const std::string dxf = ReadText(P("sun.dxf"));
    EXPECT_NE(dxf.find("  1\r\n12\r\n"), std::string::npos);
    EXPECT_EQ(dxf.find("21/6"), std::string::npos);
}

}  // namespace
}  // namespace umbrix
