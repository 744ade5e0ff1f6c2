/*
 * Cuts a true-scale drawing into overlapping sheets and draws them on a page canvas. RecordDrawing
 * runs the source once through WalkTrueScale and keeps paths, texts and bounds in a TileDrawing.
 * PlanTiles checks the layout, centres a grid on those bounds and marks the cells that a segment
 * or a label box reaches. DrawTilePages turns the same drawing and its plan into pages, so the
 * plan must come from the drawing it is passed with. Rows count downwards while y grows upwards,
 * which is why the row arithmetic is measured from the grid's top.
 */
#include "files/tiling.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/numeric.h"
#include "files/label_text.h"

namespace umbrix {

namespace {

// Rounding of the part sizes must not add a column of paper for a micrometre of drawing.
constexpr double kSlackMm = 1e-6;
constexpr double kLeastStepMm = 1;
// Furniture: text sizes, the cross's arm and the thin lines of marks and frames.
constexpr double kNameSize = 4.5;
constexpr double kTextSize = 3;
constexpr double kCrossArm = 4;
constexpr double kThinLine = 0.1;
constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kFrameGrey{150, 150, 150};
constexpr Rgb kGridBlue{0, 0, 200};
constexpr Rgb kEmptyGrey{190, 190, 190};

bool Meets(const TileGrid::Rect& r, double xmin, double ymin, double xmax, double ymax) {
    return xmin <= r.x1 && xmax >= r.x0 && ymin <= r.y1 && ymax >= r.y0;
}

// Whether the segment a-b passes through the rectangle (Liang-Barsky).
bool SegmentMeets(PlanePoint a, PlanePoint b, const TileGrid::Rect& r) {
    // t0 and t1 bound the stretch of a-b still inside, as fractions of its length. A negative p is
    // an edge where the segment enters and raises t0; a positive one lowers t1. For a rectangle
    // from 0 to 10 and the segment (-5, 5) to (5, 5), the left edge gives t0 = -5 / -10 = 0.5, the
    // right edge 15 / 10 leaves t1 at 1, and they meet.
    double t0 = 0, t1 = 1;
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x - r.x0, r.x1 - a.x, a.y - r.y0, r.y1 - a.y};
    for (int i = 0; i < 4; ++i) {
        // Parallel to this edge: there is no crossing to divide for, so the side it lies on
        // decides. A segment of no length comes here four times and is tested as a point.
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0) t0 = std::max(t0, t);
        else t1 = std::min(t1, t);
        if (t0 > t1) return false;
    }
    return true;
}

// Records what the walker draws, in paper millimetres.
class RecordingCanvas : public TrueScaleCanvas {
public:
    // Circle and Arc are not overridden, so the base class breaks them into MoveTo and LineTo and
    // PlanTiles has straight segments alone to test. `d` must outlive the canvas.
    explicit RecordingCanvas(TileDrawing& d) : d_(d) {}
    void BeginLayer(const TrueScaleLayer& layer) override { colour_ = ColourRgb(layer.colour); }
    void EndLayer() override {}
    void MoveTo(PlanePoint p) override {
        EndPath();
        path_.colour = colour_;
        path_.points.assign(1, p);
        path_.xmin = path_.xmax = p.x;
        path_.ymin = path_.ymax = p.y;
    }
    void LineTo(PlanePoint p) override {
        path_.points.push_back(p);
        path_.xmin = std::min(path_.xmin, p.x);
        path_.xmax = std::max(path_.xmax, p.x);
        path_.ymin = std::min(path_.ymin, p.y);
        path_.ymax = std::max(path_.ymax, p.y);
    }
    void EndPath() override {
        // A lone point is dropped and stays out of the bounds too, so it cannot add sheets. The
        // bounds are fed before the move empties the points.
        if (path_.points.size() >= 2) {
            for (const PlanePoint& p : path_.points) d_.bounds.Add(p);
            d_.paths.push_back(std::move(path_));
        }
        path_ = {};
    }
    void Text(const LabelBox& box, std::string_view text) override {
        d_.bounds.Text(box, text);
        d_.texts.push_back({colour_, box, std::string(text)});
    }

private:
    TileDrawing& d_;
    TileDrawing::Path path_;
    Rgb colour_;
};

// The number of sheets along one side of the drawing.
std::int64_t SheetsAlong(double length, double part, double step) {
    if (length <= part + kSlackMm) return 1;
    // Beyond this no grid is looked at anyway; the cap keeps the count a whole number.
    constexpr double kMostSheets = 1e12;
    // The first sheet covers part and each further one adds step. With part 176 and step 166, a
    // length of 500 gives 324 / 166 = 1.95, rounded up to 2, plus the first: 3 sheets. A length of
    // 342 gives exactly 1, and the slack keeps rounding noise from making that 2.
    return static_cast<std::int64_t>(std::min(kMostSheets, std::ceil((length - part) / step - kSlackMm))) + 1;
}

}  // namespace

TileGrid::Rect TileGrid::Part(int row, int col) const {
    const double x0 = left + col * stepX, y1 = top - row * stepY;
    return {x0, y1 - partHeight, x0 + partWidth, y1};
}

TileGrid::Rect TileGrid::PartOnPage() const {
    const double m = sheet.marginMm + kTileFrameMm;
    return {m, m, m + partWidth, m + partHeight};
}

PlanePoint TileGrid::OnPage(int row, int col, PlanePoint p) const {
    // A shift without scaling, which keeps the print at true size. Points outside the part land
    // outside the frame, where the clip in Sheet cuts them.
    const Rect part = Part(row, col), page = PartOnPage();
    return {page.x0 + (p.x - part.x0), page.y0 + (p.y - part.y0)};
}

std::string TileRowName(int row) {
    std::string name;
    // The letters have no zero, hence n - 1 in both places. Row 27 starts with n = 28: 27 % 26 = 1
    // gives B, then n = 27 / 26 = 1 puts A in front: AB.
    for (int n = row + 1; n > 0; n = (n - 1) / 26) name.insert(name.begin(), char('A' + (n - 1) % 26));
    return name;
}

std::string TileName(int row, int col) { return TileRowName(row) + std::to_string(col + 1); }

TileDrawing RecordDrawing(const std::string& source, const DrawingView& view, TrueScaleLabels labels) {
    TileDrawing d;
    RecordingCanvas canvas(d);
    // The caller's own counter takes precedence; d.labelsLeftOut then stays 0.
    if (!labels.leftOut) labels.leftOut = &d.labelsLeftOut;
    WalkTrueScale(source, view, canvas, labels);
    return d;
}

bool TilePlan::Printed(int row, int col) const {
    // Places beyond the grid count as not printed, so Neighbours can ask about row -1 or one past
    // the last column without a check of its own.
    if (row < 0 || col < 0 || row >= grid.rows || col >= grid.cols) return false;
    return printed[static_cast<std::size_t>(row) * static_cast<std::size_t>(grid.cols) +
                   static_cast<std::size_t>(col)];
}

TileProblem CheckSheetLayout(const SheetLayout& s) {
    // The comparisons here are negated so that NaN is refused as well.
    if (!(s.paperWidthMm >= kMinPaperMm && s.paperHeightMm >= kMinPaperMm)) return TileProblem::paperTooSmall;
    // The shorter side decides for both directions. Paper 50 mm wide with a margin of 5 leaves 50
    // - 2 * 17 = 16 mm, which allows an overlap of up to 15.
    const double part = std::min(s.paperWidthMm, s.paperHeightMm) - 2 * (s.marginMm + kTileFrameMm);
    if (!(part > 0)) return TileProblem::paperTooSmall;
    // Sheets must advance by at least a millimetre, or a metre of dial takes a thousand of them.
    if (!(s.overlapMm >= 0 && s.overlapMm <= part - kLeastStepMm)) return TileProblem::overlapTooLarge;
    return TileProblem::none;
}

namespace {

TileGrid LayGrid(const BoundsCanvas& b, const SheetLayout& s, std::int64_t& rows, std::int64_t& cols) {
    TileGrid g;
    g.sheet = s;
    g.partWidth = s.paperWidthMm - 2 * (s.marginMm + kTileFrameMm);
    g.partHeight = s.paperHeightMm - 2 * (s.marginMm + kTileFrameMm);
    g.stepX = g.partWidth - s.overlapMm;
    g.stepY = g.partHeight - s.overlapMm;
    const double w = b.xmax - b.xmin, h = b.ymax - b.ymin;
    cols = SheetsAlong(w, g.partWidth, g.stepX);
    rows = SheetsAlong(h, g.partHeight, g.stepY);
    // The grid is centred on the drawing, so the paper left over is shared by both sides.
    const double coveredW = static_cast<double>(cols - 1) * g.stepX + g.partWidth;
    const double coveredH = static_cast<double>(rows - 1) * g.stepY + g.partHeight;
    // A width of 500 in three columns of part 176 and step 166 is covered by 2 * 166 + 176 = 508,
    // so the grid begins 4 mm left of the drawing and ends 4 mm right of it.
    g.left = b.xmin - (coveredW - w) / 2;
    g.top = b.ymax + (coveredH - h) / 2;
    return g;
}

void MarkCells(TilePlan& plan, double xmin, double ymin, double xmax, double ymax,
               const std::function<bool(const TileGrid::Rect&)>& meets) {
    const TileGrid& g = plan.grid;
    // From the first column whose right edge reaches xmin to the last whose left edge is not
    // beyond xmax. With part 176 and step 166, a box from 170 to 172 past the grid's left gives
    // ceil(-6 / 166) = 0 and floor(172 / 166) = 1: it lies in the overlap, and both sheets carry
    // it. The clamps keep the index into printed inside the grid.
    const int c0 = std::max(0, static_cast<int>(std::ceil((xmin - g.left - g.partWidth) / g.stepX)));
    const int c1 = std::min(g.cols - 1, static_cast<int>(std::floor((xmax - g.left) / g.stepX)));
    const int r0 = std::max(0, static_cast<int>(std::ceil((g.top - ymax - g.partHeight) / g.stepY)));
    const int r1 = std::min(g.rows - 1, static_cast<int>(std::floor((g.top - ymin) / g.stepY)));
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c) {
            const std::size_t i = static_cast<std::size_t>(r) * static_cast<std::size_t>(g.cols) +
                                  static_cast<std::size_t>(c);
            if (!plan.printed[i] && meets(g.Part(r, c))) plan.printed[i] = true;
        }
}

// The scale a dial maker would choose: the next of 1, 2, 2.5 and 5 times a power of ten.
double RoundScale(double n) {
    // For n = 37 the decade is 10; 10, 20 and 25 fall short, so 50 is taken. The factor 10 serves
    // values such as 70, which becomes 100. The tolerance keeps an already round scale from
    // jumping a step through rounding.
    const double decade = std::pow(10.0, std::floor(std::log10(n)));
    for (double f : {1.0, 2.0, 2.5, 5.0, 10.0})
        if (f * decade >= n * (1 - 1e-12)) return f * decade;
    return n;
}

// The smallest multiple of the scale, rounded as RoundScale, at which the drawing's grid has at most
// kMaxTilePages sheets; 0 when none up to the largest scale does.
double SuggestScale(const BoundsCanvas& b, const SheetLayout& s, double scale) {
    // k goes from 2 to 10 by ones, then by about a tenth (11, 13, 15, 17), which keeps the search
    // short for huge drawings.
    for (double k = 2; scale * k <= kMaxDrawScale; k = k < 10 ? k + 1 : std::ceil(k * 1.1)) {
        BoundsCanvas smaller;
        smaller.Add({b.xmin / k, b.ymin / k});
        smaller.Add({b.xmax / k, b.ymax / k});
        std::int64_t rows, cols;
        LayGrid(smaller, s, rows, cols);
        // One page is kept back for the overview. Empty cells are counted too, as nothing has been
        // marked at this scale, so the suggestion errs towards the smaller drawing.
        if (rows * cols <= kMaxTilePages - 1) return RoundScale(scale * k);
    }
    return 0;
}

}  // namespace

TilePlan PlanTiles(const TileDrawing& d, const SheetLayout& s, double scale) {
    // Must come before LayGrid: it guarantees steps of a millimetre or more to divide by.
    switch (CheckSheetLayout(s)) {
        case TileProblem::paperTooSmall:
            throw TileError(TileProblem::paperTooSmall,
                            "the paper must be at least " + FormatReal(kMinPaperMm) +
                                " mm on each side and leave room inside its margins");
        case TileProblem::overlapTooLarge:
            throw TileError(TileProblem::overlapTooLarge,
                            "the overlap of " + FormatReal(s.overlapMm) +
                                " mm is not smaller than the part of the drawing a sheet carries");
        default:
            break;
    }
    if (d.paths.empty() && d.texts.empty())
        throw TileError(TileProblem::emptyDrawing, "the drawing is empty: there is nothing to print");
    TilePlan plan;
    std::int64_t rows, cols;
    plan.grid = LayGrid(d.bounds, s, rows, cols);
    const auto tooMany = [&](std::int64_t pages) {
        const double suggested = SuggestScale(d.bounds, s, scale);
        std::string message = "the drawing needs " + std::to_string(pages) + " pages at " + TileScaleText(scale) +
                              ", more than " + std::to_string(kMaxTilePages);
        if (suggested > 0) message += "; at " + TileScaleText(suggested) + " it fits";
        throw TileError(TileProblem::tooManyPages, message, pages, suggested);
    };
    // A grid of more cells than this is refused before its cells are looked at one by one.
    constexpr std::int64_t kCellsLooked = 1000000;
    // Nothing is marked yet, so the number reported is the whole grid plus the overview. A grid
    // over the page limit but within kCellsLooked goes on, because its empty cells may bring it
    // down: 40 by 40 cells are 1600, yet a ring across them may need far fewer.
    if (rows * cols + 1 > kMaxTilePages && (rows > kCellsLooked || cols > kCellsLooked || rows * cols > kCellsLooked))
        tooMany(rows * cols + 1);
    plan.grid.rows = static_cast<int>(rows);
    plan.grid.cols = static_cast<int>(cols);
    plan.printed.assign(static_cast<std::size_t>(rows * cols), false);
    // Segments are tested one by one, not by the path's box: the box of a large circle also covers
    // the sheets in its middle, which the line does not reach.
    for (const TileDrawing::Path& p : d.paths)
        for (std::size_t i = 1; i < p.points.size(); ++i) {
            const PlanePoint a = p.points[i - 1], b = p.points[i];
            MarkCells(plan, std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y),
                      [&](const TileGrid::Rect& r) { return SegmentMeets(a, b, r); });
        }
    for (const TileDrawing::Text& t : d.texts) {
        const LabelBox& b = t.box;
        MarkCells(plan, b.cx - b.width / 2, b.cy - b.height / 2, b.cx + b.width / 2, b.cy + b.height / 2,
                  [](const TileGrid::Rect&) { return true; });
    }
    for (int r = 0; r < plan.grid.rows; ++r)
        for (int c = 0; c < plan.grid.cols; ++c)
            if (plan.Printed(r, c)) plan.sheets.push_back({r, c});
    // Now the marked sheets are counted, with the overview, so at most 999 of them pass.
    if (plan.PageCount() > kMaxTilePages) tooMany(plan.PageCount());
    return plan;
}

double TileTextWidth(std::string_view utf8, double size) {
    double w = 0;
    // Counts code points, not bytes, as an arrow takes three bytes. "A2", a space and a right
    // arrow at size 3 make (3 * 0.6 + 0.987) * 3 = 8.361 mm.
    for (char32_t c : CodePoints(utf8)) {
        if (c == U'\u2190' || c == U'\u2192') w += 0.987;
        else if (c == U'\u2191' || c == U'\u2193') w += 0.603;
        else w += 0.6;
    }
    return w * size;
}

std::string PageOfText(int k, int n) { return "page " + std::to_string(k) + " of " + std::to_string(n); }

std::string TileScaleText(double scale) { return "1 : " + FormatReal(scale); }

namespace {

class PageDrawer {
public:
    // Keeps references, so the arguments must outlive the drawer. W_, H_ and m_ are read through
    // g_, which has to stay declared before them.
    PageDrawer(const TileDrawing& d, const TilePlan& plan, const TileDocument& doc, TilePageCanvas& canvas)
        : d_(d), plan_(plan), g_(plan.grid), doc_(doc), canvas_(canvas),
          W_(g_.sheet.paperWidthMm), H_(g_.sheet.paperHeightMm), m_(g_.sheet.marginMm) {}

    void Overview() {
        canvas_.BeginPage(W_, H_);
        Header("overview", 1);
        const TileGrid::Rect page = g_.PartOnPage();
        const double coveredW = (g_.cols - 1) * g_.stepX + g_.partWidth;
        const double coveredH = (g_.rows - 1) * g_.stepY + g_.partHeight;
        // The whole grid is fitted into the frame and the tighter direction sets the factor: three
        // columns covering 508 mm on a part of 176 allow at most 176 / 508 = 0.346.
        const double k = std::min((page.x1 - page.x0) / coveredW, (page.y1 - page.y0) / coveredH);
        const double ox = page.x0 + ((page.x1 - page.x0) - coveredW * k) / 2;
        const double oy = page.y1 - ((page.y1 - page.y0) - coveredH * k) / 2;
        const auto map = [&](PlanePoint p) { return PlanePoint{ox + (p.x - g_.left) * k, oy + (p.y - g_.top) * k}; };
        std::vector<PlanePoint> pts;
        for (const TileDrawing::Path& p : d_.paths) {
            pts.clear();
            for (const PlanePoint& q : p.points) pts.push_back(map(q));
            canvas_.Stroke(pts, p.colour, kThinLine);
        }
        // Each sheet's cell runs to the middle of its overlaps, so the cells tile the drawing.
        const double half = g_.sheet.overlapMm / 2;
        for (int r = 0; r < g_.rows; ++r)
            for (int c = 0; c < g_.cols; ++c) {
                const TileGrid::Rect part = g_.Part(r, c);
                // With part 176, step 166 and overlap 10, the first cell ends at 176 - 5 = 171 and
                // the second begins at 166 + 5 = 171. The outer sides have no neighbour and keep
                // their full extent.
                const double x0 = c == 0 ? part.x0 : part.x0 + half;
                const double x1 = c == g_.cols - 1 ? part.x1 : part.x1 - half;
                const double y1 = r == 0 ? part.y1 : part.y1 - half;
                const double y0 = r == g_.rows - 1 ? part.y0 : part.y0 + half;
                const bool printed = plan_.Printed(r, c);
                const Rgb colour = printed ? kGridBlue : kEmptyGrey;
                const PlanePoint a = map({x0, y0}), b = map({x1, y1});
                canvas_.Stroke({a, {b.x, a.y}, b, {a.x, b.y}, a}, colour, printed ? 0.25 : kThinLine);
                const double size = std::min(kNameSize, std::min(b.x - a.x, b.y - a.y) / 2.5);
                if (size >= 1)
                    canvas_.Text({(a.x + b.x) / 2, (a.y + b.y) / 2 - 0.35 * size}, size, TilePageCanvas::Align::centre,
                                 printed, TileName(r, c), colour);
            }
        const std::string note = std::to_string(plan_.sheets.size()) + " sheets of " + doc_.paperName + ", overlap " +
                                 FormatReal(g_.sheet.overlapMm) + " mm; grey sheets are empty and not printed";
        // On narrow paper the note gets smaller rather than run off the sheet.
        const double noteSize = std::min(kTextSize, g_.partWidth / TileTextWidth(note, 1));
        canvas_.Text({m_ + kTileFrameMm, m_ + 4}, noteSize, TilePageCanvas::Align::left, false, note, kBlack);
        canvas_.EndPage();
    }

    void Sheet(int row, int col, int pageNumber) {
        canvas_.BeginPage(W_, H_);
        const TileGrid::Rect part = g_.Part(row, col), page = g_.PartOnPage();
        // The clip is for the drawing alone and must end before the frame and the furniture, which
        // lie on or outside its edge.
        canvas_.BeginClip(page);
        std::vector<PlanePoint> run;
        for (const TileDrawing::Path& p : d_.paths) {
            if (!Meets(part, p.xmin, p.ymin, p.xmax, p.ymax)) continue;
            // Only the segments that reach the sheet, in runs of neighbours.
            run.clear();
            for (std::size_t i = 1; i < p.points.size(); ++i) {
                const PlanePoint a = p.points[i - 1], b = p.points[i];
                // This box test is coarser than SegmentMeets and may let a diagonal near a corner
                // through; the clip removes it. If segments 1-2 and 2-3 of a path reach the sheet
                // and 3-4 does not, the run 1, 2, 3 goes out as one stroke.
                if (Meets(part, std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y))) {
                    if (run.empty()) run.push_back(g_.OnPage(row, col, a));
                    run.push_back(g_.OnPage(row, col, b));
                } else if (!run.empty()) {
                    canvas_.Stroke(run, p.colour, doc_.lineWidthMm);
                    run.clear();
                }
            }
            if (!run.empty()) canvas_.Stroke(run, p.colour, doc_.lineWidthMm);
        }
        for (const TileDrawing::Text& t : d_.texts) {
            const LabelBox& b = t.box;
            // The same box as in PlanTiles, so a sheet marked for a label also draws it. A label
            // across an edge goes to both sheets, cut by each clip.
            if (!Meets(part, b.cx - b.width / 2, b.cy - b.height / 2, b.cx + b.width / 2, b.cy + b.height / 2))
                continue;
            LabelBox onPage = b;
            const PlanePoint c = g_.OnPage(row, col, {b.cx, b.cy});
            onPage.cx = c.x;
            onPage.cy = c.y;
            canvas_.Label(onPage, t.text, t.colour);
        }
        canvas_.EndClip();
        canvas_.Stroke({{page.x0, page.y0}, {page.x1, page.y0}, {page.x1, page.y1}, {page.x0, page.y1}, {page.x0, page.y0}},
                       kFrameGrey, kThinLine);
        Header(TileName(row, col), pageNumber);
        Neighbours(row, col);
        ScaleBar();
        canvas_.EndPage();
    }

private:
    // The sheet's name, the dial and its scale, and the page number along the top.
    void Header(const std::string& name, int pageNumber) {
        const double y = H_ - m_ - 5;
        const double x0 = m_ + kTileFrameMm, x1 = W_ - m_ - kTileFrameMm;
        canvas_.Text({x0, y}, kNameSize, TilePageCanvas::Align::left, true, name, kBlack);
        const std::string pageText = PageOfText(pageNumber, plan_.PageCount());
        canvas_.Text({x1, y}, kTextSize, TilePageCanvas::Align::right, false, pageText, kBlack);
        const std::string title = doc_.dialName + "   " + TileScaleText(doc_.scale);
        // The title gives way between the name and the page number rather than run over them.
        const double room = (x1 - x0) - 2 * std::max(TileTextWidth(name, kNameSize), TileTextWidth(pageText, kTextSize)) - 4;
        // The title is centred, so the wider of its neighbours counts twice, plus 2 mm of air a
        // side. Between x0 and x1 176 mm apart, "page 2 of 12" takes 12 * 0.6 * 3 = 21.6 and
        // leaves 176 - 43.2 - 4 = 128.8, enough for 71 characters at size 3. Longer titles shrink
        // and are left out below size 1.
        const double size = std::min(kTextSize, room / std::max(1e-9, TileTextWidth(title, 1)));
        if (size >= 1) canvas_.Text({W_ / 2, y}, size, TilePageCanvas::Align::centre, false, title, kBlack);
    }

    // The names of the printed neighbours at the edges where they join, and the crosses at the
    // corners of each overlap, placed from the drawing so both sheets carry them at one spot.
    void Neighbours(int row, int col) {
        const TileGrid::Rect page = g_.PartOnPage();
        const double midY = (page.y0 + page.y1) / 2, midX = (page.x0 + page.x1) / 2;
        struct Side {
            int dr, dc;
            const char* before;
            const char* after;
            PlanePoint at;
            TilePageCanvas::Align align;
        };
        const Side sides[] = {
            {-1, 0, "", " \u2191", {midX, H_ - m_ - kTileFrameMm + 1.5}, TilePageCanvas::Align::centre},
            {1, 0, "", " \u2193", {midX, m_ + kTileFrameMm - 4}, TilePageCanvas::Align::centre},
            {0, -1, "\u2190 ", "", {m_ + 0.5, midY}, TilePageCanvas::Align::left},
            {0, 1, "", " \u2192", {W_ - m_ - 0.5, midY}, TilePageCanvas::Align::right},
        };
        for (const Side& s : sides) {
            const int r = row + s.dr, c = col + s.dc;
            if (!plan_.Printed(r, c)) continue;
            const std::string text = s.before + TileName(r, c) + s.after;
            // Names at the sides must fit across the band: a left arrow, a space and AA10 measure
            // 3.987 at size 1, so 11 / 3.987 gives 2.76. Above and below they run along the edge.
            const double size = s.dc == 0 ? kTextSize
                                          : std::min(kTextSize, (kTileFrameMm - 1) / TileTextWidth(text, 1));
            canvas_.Text(s.at, size, s.align, true, text, kBlack);
            const TileGrid::Rect mine = g_.Part(row, col), theirs = g_.Part(r, c);
            // The shared rectangle is found in drawing coordinates, then shifted for this sheet.
            // With part 176, step 166 and margin 5, A1 has its crosses at 17 + 166 = 183 and at
            // 193 across, A2 at 17 and 27: the same points of the drawing.
            const double x0 = std::max(mine.x0, theirs.x0), x1 = std::min(mine.x1, theirs.x1);
            const double y0 = std::max(mine.y0, theirs.y0), y1 = std::min(mine.y1, theirs.y1);
            for (PlanePoint corner : {PlanePoint{x0, y0}, PlanePoint{x1, y0}, PlanePoint{x0, y1}, PlanePoint{x1, y1}})
                Cross(g_.OnPage(row, col, corner));
        }
    }

    void Cross(PlanePoint p) {
        canvas_.Stroke({{p.x - kCrossArm, p.y}, {p.x + kCrossArm, p.y}}, kBlack, kThinLine);
        canvas_.Stroke({{p.x, p.y - kCrossArm}, {p.x, p.y + kCrossArm}}, kBlack, kThinLine);
    }

    // Exactly kScaleBarMm long with end ticks, along the bottom where the paper is wide enough,
    // else up the left side.
    void ScaleBar() {
        const double x0 = m_ + kTileFrameMm;
        const double label = TileTextWidth("100 mm", kTextSize);
        // A4 portrait offers 210 - 10 = 200 against 100 + 10.8 + 12 + 2 = 124.8 and takes the
        // bottom; paper 130 wide has 120 and takes the side. The caption is fixed text, so a
        // change of kScaleBarMm must be made there too.
        if (W_ - 2 * m_ >= kScaleBarMm + label + kTileFrameMm + 2) {
            const double y = m_ + 2.5;
            canvas_.Stroke({{x0, y + 2}, {x0, y}, {x0 + kScaleBarMm, y}, {x0 + kScaleBarMm, y + 2}}, kBlack, kThinLine);
            canvas_.Text({x0 + kScaleBarMm + 2, y - 1}, kTextSize, TilePageCanvas::Align::left, false, "100 mm", kBlack);
        } else {
            const double x = m_ + 2.5, y0 = m_ + kTileFrameMm;
            canvas_.Stroke({{x + 2, y0}, {x, y0}, {x, y0 + kScaleBarMm}, {x + 2, y0 + kScaleBarMm}}, kBlack, kThinLine);
            canvas_.Text({m_ + 0.5, y0 + kScaleBarMm + 1.5}, 2, TilePageCanvas::Align::left, false, "100 mm", kBlack);
        }
    }

    const TileDrawing& d_;
    const TilePlan& plan_;
    const TileGrid& g_;
    const TileDocument& doc_;
    TilePageCanvas& canvas_;
    double W_, H_, m_;
};

}  // namespace

void DrawTilePages(const TileDrawing& d, const TilePlan& plan, const TileDocument& doc, TilePageCanvas& canvas) {
    PageDrawer drawer(d, plan, doc, canvas);
    drawer.Overview();
    // The overview was page 1, so the last sheet's number equals PageCount, the total in the
    // headers.
    int page = 2;
    for (const TilePlan::Sheet& s : plan.sheets) drawer.Sheet(s.row, s.col, page++);
}

void DrawTileOverview(const TileDrawing& d, const TilePlan& plan, const TileDocument& doc, TilePageCanvas& canvas) {
    PageDrawer(d, plan, doc, canvas).Overview();
}

}  // namespace umbrix
