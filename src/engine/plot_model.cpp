// The plot model of the plot views and the plot report pages.
#include "plot_model.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/number_format.h"

namespace norvessa {

namespace {

// Arrowhead barbs stand 30 degrees off their axis.
constexpr double Sin30 = 0.5;
const double Cos30 = std::sqrt(3.0) / 2;

// Grid lines and labels of the screen at i * gridStep, i = -100 .. 150.
constexpr int GridFirst = -100;
constexpr int GridLast = 150;
// Ticks of a page, 1..20 steps each way from the wellhead.
constexpr int TickLast = 20;

// Screen: gap between an axis name and its arrow tip, as a share of the span,
// and between the horizontal name and the picture's right edge, pixels.
constexpr double NameGap = 0.02;
constexpr double NameInset = 2;
// Screen: the depth axis gives way where the path runs this close to it,
// pixels.
constexpr double AxisClearance = 2;

bool finite(PlotPoint p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}

bool finite(const ProjectionWindow& w)
{
    return std::isfinite(w.plotSpan) && std::isfinite(w.plotLeft) && std::isfinite(w.plotRight) &&
           std::isfinite(w.plotTop) && std::isfinite(w.plotBottom);
}

// The low and high ends of one axis of a box.
void endsOf(double start, double extent, double& low, double& high)
{
    low = start;
    high = start;
    if (extent < 0)
        low += extent;
    else
        high += extent;
}

bool fuzzyEqual(double a, double b)
{
    if (a == 0 || b == 0)
        return std::abs(a - b) <= 1e-12;
    return std::abs(a - b) * 1e12 <= std::min(std::abs(a), std::abs(b));
}

void addLine(PlotModel& model, PlotPoint from, PlotPoint to, PlotInk ink)
{
    model.marks.push_back({from, to, ink, {}});
}

void addText(PlotModel& model, PlotPoint topLeft, std::string text)
{
    model.marks.push_back({topLeft, topLeft, PlotInk::Black, std::move(text)});
}

bool meetsAny(const PlotBox& box, const std::vector<PlotBox>& boxes)
{
    return std::any_of(boxes.begin(), boxes.end(),
                       [&](const PlotBox& other) { return box.intersects(other); });
}

void keepPoints(std::vector<PlotPoint>& points)
{
    points.erase(
        std::remove_if(points.begin(), points.end(), [](PlotPoint p) { return !finite(p); }),
        points.end());
}

// The path from `start` through every station that is a point.
void setPath(PlotModel& model, std::vector<PlotPoint> stations, PlotPoint start)
{
    model.path = std::move(stations);
    keepPoints(model.path);
    model.path.insert(model.path.begin(), start);
}

// The overlay's targets and plan, `map` taking the plot's metres to the
// model's units and `radiusScale` a length along x. Each target gets its
// circle (discs) or bar (bars), a centre mark of `arm` either way and its
// name above-right of the mark, `up` the direction in which a text's top
// lies from its foot (-1 on the screen, y down; +1 on a page).
template <class Map>
void addOverlay(PlotModel& model, const PlotOverlay& overlay, const Map& map, double radiusScale,
                double arm, double gap, double textHeight, double up)
{
    for (const PlotTarget& target : overlay.targets) {
        if (!finite(target.centre) || !std::isfinite(target.radius))
            continue;
        const PlotPoint c = map(target.centre.x, target.centre.y);
        const auto line = [&](PlotPoint from, PlotPoint to) {
            model.targetMarks.push_back({from, to, PlotInk::Design, {}});
        };
        if (overlay.targetsAsDiscs) {
            model.targetCircles.push_back({c, target.radius * radiusScale});
            line({c.x - arm, c.y}, {c.x + arm, c.y});
            line({c.x, c.y - arm}, {c.x, c.y + arm});
        } else {
            line(map(target.centre.x - target.radius, target.centre.y),
                 map(target.centre.x + target.radius, target.centre.y));
            line({c.x, c.y - arm}, {c.x, c.y + arm});
        }
        if (!target.name.empty()) {
            const PlotPoint topLeft{c.x + arm + gap, c.y + up * (arm + gap + textHeight)};
            model.targetMarks.push_back({topLeft, topLeft, PlotInk::Design, target.name});
        }
    }
    model.plan.reserve(overlay.plan.size());
    for (const PlotPoint p : overlay.plan)
        if (finite(p))
            model.plan.push_back(map(p.x, p.y));
}

// The stretches of the vertical line x = axisX, from y = top to y = bottom
// (top < bottom), that `path` does not pass within `clearance` of.
std::vector<std::pair<double, double>> stretchesClearOf(const std::vector<PlotPoint>& path,
                                                        double axisX, double clearance, double top,
                                                        double bottom)
{
    // Where each segment runs within the clearance, as a y interval.
    std::vector<std::pair<double, double>> near;
    for (std::size_t i = 1; i < path.size(); ++i) {
        const PlotPoint p = path[i - 1];
        const PlotPoint q = path[i];
        const double dx = q.x - p.x;
        double t1 = 0;
        double t2 = 1;
        if (dx == 0) {
            if (std::abs(p.x - axisX) > clearance)
                continue;
        } else {
            t1 = (axisX - clearance - p.x) / dx;
            t2 = (axisX + clearance - p.x) / dx;
            if (t1 > t2)
                std::swap(t1, t2);
            t1 = std::max(t1, 0.0);
            t2 = std::min(t2, 1.0);
            if (t1 > t2)
                continue;
        }
        const double y1 = p.y + t1 * (q.y - p.y);
        const double y2 = p.y + t2 * (q.y - p.y);
        near.emplace_back(std::min(y1, y2), std::max(y1, y2));
    }
    std::sort(near.begin(), near.end());
    std::vector<std::pair<double, double>> stretches;
    double from = top;
    for (const auto& [low, high] : near) {
        if (low > from)
            stretches.emplace_back(from, std::min(low, bottom));
        from = std::max(from, high);
        if (from >= bottom)
            break;
    }
    if (from < bottom)
        stretches.emplace_back(from, bottom);
    return stretches;
}
} // namespace

bool PlotBox::intersects(const PlotBox& other) const
{
    double l1, r1, l2, r2;
    endsOf(x, width, l1, r1);
    endsOf(other.x, other.width, l2, r2);
    if (l1 == r1 || l2 == r2 || l1 >= r2 || l2 >= r1)
        return false;
    double t1, b1, t2, b2;
    endsOf(y, height, t1, b1);
    endsOf(other.y, other.height, t2, b2);
    return t1 != b1 && t2 != b2 && t1 < b2 && t2 < b1;
}

bool PlotBox::contains(const PlotBox& other) const
{
    double l1, r1, l2, r2;
    endsOf(x, width, l1, r1);
    endsOf(other.x, other.width, l2, r2);
    if (l1 == r1 || l2 == r2 || l2 < l1 || r2 > r1)
        return false;
    double t1, b1, t2, b2;
    endsOf(y, height, t1, b1);
    endsOf(other.y, other.height, t2, b2);
    return t1 != b1 && t2 != b2 && t2 >= t1 && b2 <= b1;
}

bool PlotBox::sameAs(const PlotBox& other) const
{
    return fuzzyEqual(x, other.x) && fuzzyEqual(y, other.y) && fuzzyEqual(width, other.width) &&
           fuzzyEqual(height, other.height);
}

void PlotBox::adjust(double dx1, double dy1, double dx2, double dy2)
{
    x += dx1;
    y += dy1;
    width += dx2 - dx1;
    height += dy2 - dy1;
}

PlotScale viewPlotScale(const ProjectionWindow& w, double width, double height)
{
    PlotScale s;
    s.originX = w.plotLeft;
    s.originY = w.plotTop;
    s.scaleX = width / (w.plotRight - w.plotLeft);
    s.scaleY = -(height / (w.plotTop - w.plotBottom));
    return s;
}

PlotModel viewPlotModel(const PlotKind& kind, const ProjectionWindow& w,
                        std::vector<PlotPoint> stations, double width, double height,
                        const PlotTextMetrics& metrics, const PlotOverlay& overlay)
{
    PlotModel model;
    model.window = w;
    if (!finite(w))
        return model;
    const PlotScale m = viewPlotScale(w, width, height);
    const auto map = [&m](double across, double up) { return PlotPoint{m.x(across), m.y(up)}; };
    const double step = plotGridStep(w.plotSpan);
    const double textHeight = metrics.height;
    model.labelArea = {0, 0, width, height};

    // The axis names and where they stand: the vertical one right of its
    // tip (the top or bottom edge), the horizontal one above the right tip.
    const double a = w.arrowLen;
    const double tipY = kind.depthDown ? w.plotBottom : w.plotTop;
    const PlotBox verticalNameBox{m.x(NameGap * w.plotSpan),
                                  kind.depthDown ? m.y(tipY) - textHeight : m.y(tipY),
                                  metrics.width(kind.verticalName), textHeight};
    const double horizontalNameWidth = metrics.width(kind.horizontalName);
    const PlotBox horizontalNameBox{width - horizontalNameWidth - NameInset,
                                    m.y(a * Sin30 + NameGap * w.plotSpan) - textHeight,
                                    horizontalNameWidth, textHeight};
    if (!kind.verticalName.empty())
        model.keepOut.push_back(verticalNameBox);
    if (!kind.horizontalName.empty())
        model.keepOut.push_back(horizontalNameBox);

    // Labels are placed by their top-left corner; their box holds their
    // characters, the printed form's blanks aside.
    std::vector<PlotBox> drawn;
    const double blank = metrics.width(" ");
    const auto label = [&](PlotPoint topLeft, double value) {
        const double lead = value >= 0 ? blank : 0;
        const PlotBox box{topLeft.x + lead, topLeft.y, metrics.width(formatPlain(value)),
                          textHeight};
        if (!finite(topLeft) || !model.labelArea.contains(box) || meetsAny(box, model.keepOut) ||
            meetsAny(box, drawn))
            return;
        drawn.push_back(box);
        addText(model, topLeft, formatPrinted(value));
    };
    const double originX = m.x(0);
    const double originY = m.y(0);
    for (int i = GridFirst; i <= GridLast; ++i) {
        const double v = plotGridValue(i, step);
        // A depth axis is labelled with the depth, which grows downwards.
        const double upLabel = kind.depthDown && v != 0 ? -v : v;
        const double y = m.y(v);
        if (y >= -1 && y <= height + 1)
            addLine(model, {0, y}, {width, y}, PlotInk::Grid);
        // A negative label starts one blank right of the vertical axis, where
        // the digits of the others start, so that its minus sign is not
        // under the axis.
        label({upLabel < 0 ? originX + blank : originX, y}, upLabel);
        const double x = m.x(v);
        if (x >= -1 && x <= width + 1)
            addLine(model, {x, 0}, {x, height}, PlotInk::Grid);
        label({x, originY}, v);
    }

    // The path in pixels, each station carrying a circle of 0.0064 * plotSpan.
    for (PlotPoint& p : stations)
        p = map(p.x, p.y);
    setPath(model, std::move(stations), map(overlay.start.x, overlay.start.y));
    model.stationRadius = w.plotSpan * 1.6 / 25 / 10 * m.scaleX;
    addOverlay(model, overlay, map, m.scaleX, TargetMarkPixels, 2, textHeight, -1);

    // The vertical axis points up (north) or down (depth); the horizontal
    // one to the right. A section's path runs down the depth axis wherever
    // the well is near vertical, as every well is at its top: there the
    // axis gives way, so that the path is seen and not a red line beside it.
    const double barbY = kind.depthDown ? tipY + a * Cos30 : tipY - a * Cos30;
    const PlotPoint verticalTip = map(0, tipY);
    const PlotPoint axisTop = map(0, w.plotTop);
    const PlotPoint axisBottom = map(0, w.plotBottom);
    if (kind.depthDown) {
        for (const auto& [from, to] :
             stretchesClearOf(model.path, axisTop.x, AxisClearance, axisTop.y, axisBottom.y))
            addLine(model, {axisTop.x, from}, {axisTop.x, to}, PlotInk::Red);
    } else {
        addLine(model, axisTop, axisBottom, PlotInk::Red);
    }
    addLine(model, verticalTip, map(a * Sin30, barbY), PlotInk::Red);
    addLine(model, verticalTip, map(-a * Sin30, barbY), PlotInk::Red);
    const PlotPoint rightTip = map(w.plotRight, 0);
    addLine(model, map(w.plotLeft, 0), rightTip, PlotInk::Red);
    addLine(model, rightTip, map(w.plotRight - a * Cos30, a * Sin30), PlotInk::Red);
    addLine(model, rightTip, map(w.plotRight - a * Cos30, -a * Sin30), PlotInk::Red);
    if (!kind.verticalName.empty())
        addText(model, {verticalNameBox.left(), verticalNameBox.top()}, kind.verticalName);
    if (!kind.horizontalName.empty())
        addText(model, {horizontalNameBox.left(), horizontalNameBox.top()}, kind.horizontalName);

    return model;
}

PlotModel pagePlotModel(const PlotKind& kind, const ProjectionWindow& w,
                        std::vector<PlotPoint> stations, const PlotBox& labelArea,
                        const PlotTextMetrics& metrics, const PlotOverlay& overlay)
{
    PlotModel model;
    model.window = w;
    model.labelArea = labelArea;
    const bool section = kind.depthDown;
    const double step = plotGridStep(w.plotSpan);
    const double textHeight = metrics.height;
    const double a = w.arrowLen;

    // The names: the plan's "N" right of the north tip, below the top edge,
    // and its "E" above the east barb, ending at the tip; the section's
    // depth name right of the depth tip, above the bottom edge, and its VS
    // name above the VS axis, ending at its tip. Labels keep clear of them
    // and of the arrowheads; on the section page by a further 0.005 * span,
    // so that boxes that only touch count as running into each other.
    const double verticalNameWidth = metrics.width(kind.verticalName);
    const double horizontalNameWidth = metrics.width(kind.horizontalName);
    const PlotBox horizontalArrow =
        PlotBox::fromCorners({w.plotRight - a * Cos30, -a * Sin30}, {w.plotRight, a * Sin30});
    PlotPoint verticalNameAt;
    PlotPoint horizontalNameAt;
    if (section) {
        const PlotBox horizontalNameBox{w.plotRight - horizontalNameWidth, 0.01 * w.plotSpan,
                                        horizontalNameWidth, textHeight};
        const PlotBox verticalNameBox{0.02 * w.plotSpan, w.plotBottom, verticalNameWidth,
                                      textHeight};
        horizontalNameAt = {horizontalNameBox.left(), horizontalNameBox.bottom()};
        verticalNameAt = {verticalNameBox.left(), verticalNameBox.bottom()};
        model.keepOut = {
            horizontalArrow,
            PlotBox::fromCorners({-a * Sin30, w.plotBottom}, {a * Sin30, w.plotBottom + a * Cos30}),
            horizontalNameBox, verticalNameBox};
        const double gap = 0.005 * w.plotSpan;
        for (PlotBox& box : model.keepOut)
            box.adjust(-gap, -gap, gap, gap);
    } else {
        verticalNameAt = {0.02 * w.plotSpan, w.plotTop};
        horizontalNameAt = {w.plotRight - horizontalNameWidth,
                            a * Sin30 + 0.01 * w.plotSpan + textHeight};
        model.keepOut = {
            PlotBox::fromCorners({verticalNameAt.x, w.plotTop - textHeight},
                                 {verticalNameAt.x + verticalNameWidth, w.plotTop}),
            PlotBox::fromCorners({horizontalNameAt.x, horizontalNameAt.y - textHeight},
                                 {w.plotRight, horizontalNameAt.y}),
            PlotBox::fromCorners({-a * Sin30, w.plotTop - a * Cos30}, {a * Sin30, w.plotTop}),
            horizontalArrow};
    }

    // A label written with its top-left corner at (x, y) covers y -
    // textHeight .. y; across, the plan page counts its digits, the section
    // page its whole printed form with a blank after it.
    std::vector<PlotBox> drawn;
    const double blank = metrics.width(" ");
    const auto label = [&](double x, double y, double value) {
        PlotBox box;
        if (section) {
            box = {x, y - textHeight, metrics.width(formatPrinted(value) + ' '), textHeight};
        } else {
            const double lead = value >= 0 ? blank : 0;
            const double digits = metrics.width(formatPlain(value));
            box = PlotBox::fromCorners({x + lead, y - textHeight}, {x + lead + digits, y});
        }
        if (!labelArea.contains(box) || meetsAny(box, model.keepOut))
            return;
        // The plan page writes the origin's label twice, once for each side.
        for (const PlotBox& other : drawn)
            if (box.intersects(other) && (section || !box.sameAs(other)))
                return;
        drawn.push_back(box);
        addText(model, {x, y}, formatPrinted(value));
    };

    // Ticks on the vertical axis, 1..20 steps each way inside the window;
    // the section's none where its arrowhead stands. A depth axis is
    // labelled with the depth.
    const double tickLen = 0.015 * w.plotSpan;
    const double lowest = section ? w.plotBottom + a : w.plotBottom;
    for (int n = 1; n <= TickLast; ++n) {
        const double v = plotGridValue(n, step);
        if (-v >= lowest) {
            addLine(model, {0, -v}, {tickLen, -v}, PlotInk::Black);
            label(0.01 * w.plotSpan, -v, section ? v : -v);
        }
        if (v <= w.plotTop) {
            addLine(model, {0, v}, {tickLen, v}, PlotInk::Black);
            label(0.01 * w.plotSpan, v, section ? -v : v);
        }
    }
    // Ticks on the horizontal axis, 0..20 steps each way strictly inside; the
    // section's none where its arrowhead stands and the origin once.
    const double rightmost = section ? w.plotRight - a : w.plotRight;
    for (int n = 0; n <= TickLast; ++n) {
        const double v = plotGridValue(n, step);
        if ((!section || n > 0) && -v > w.plotLeft) {
            addLine(model, {-v, 0}, {-v, tickLen}, PlotInk::Black);
            label(-v, 0, -v == 0 ? 0.0 : -v);
        }
        if (v < rightmost) {
            addLine(model, {v, 0}, {v, tickLen}, PlotInk::Black);
            label(v, 0, v);
        }
    }

    // The red axes through the wellhead with their arrowheads (the plan's
    // east one black), and the names.
    const PlotInk horizontalBarbs = section ? PlotInk::Red : PlotInk::Black;
    const auto verticalAxis = [&] {
        const double tip = section ? w.plotBottom : w.plotTop;
        const double barb = section ? tip + a * Cos30 : tip - a * Cos30;
        addLine(model, {0, w.plotTop}, {0, w.plotBottom}, PlotInk::Red);
        addLine(model, {0, tip}, {a * Sin30, barb}, PlotInk::Red);
        addLine(model, {0, tip}, {-a * Sin30, barb}, PlotInk::Red);
    };
    const auto horizontalAxis = [&] {
        addLine(model, {w.plotLeft, 0}, {w.plotRight, 0}, PlotInk::Red);
        addLine(model, {w.plotRight, 0}, {w.plotRight - a * Cos30, a * Sin30}, horizontalBarbs);
        addLine(model, {w.plotRight, 0}, {w.plotRight - a * Cos30, -a * Sin30}, horizontalBarbs);
    };
    if (section) {
        horizontalAxis();
        verticalAxis();
        addText(model, horizontalNameAt, kind.horizontalName);
        addText(model, verticalNameAt, kind.verticalName);
    } else {
        verticalAxis();
        addText(model, verticalNameAt, kind.verticalName);
        horizontalAxis();
        addText(model, horizontalNameAt, kind.horizontalName);
    }

    setPath(model, std::move(stations), overlay.start);
    addOverlay(
        model, overlay,
        [](double x, double y) {
            return PlotPoint{x, y};
        },
        1, TargetMarkShare * w.plotSpan, 0.005 * w.plotSpan, textHeight, 1);
    return model;
}

} // namespace norvessa
