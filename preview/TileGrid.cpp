/*
 * Computes where the navigation pane's integer grid lines of blend space fall in client pixels.
 * TileGridLines builds one transform from blend coordinates to the pane and finds the blend point
 * under the placement's centre. From there it walks outward one integer at a time, in four runs.
 * Clip turns each mapped line into a segment where it crosses the client rectangle's border, and
 * the first line that misses ends its run.
 */
#include "TileGrid.h"

#include <cmath>

namespace {
// Intersects the whole line through p0 and p1, not just the segment between them, with the border.
// The side test keeps y within [t, b] inclusive, but the top and bottom test keeps x strictly
// inside (l, r), so a crossing at a corner is counted once. For example, p0 (0,0) and p1 (1,1)
// over client 0,0,10,10 cross the sides at (0,0) and (10,10), and the top and bottom tests add
// nothing.
bool Clip(BlendPoint p0, BlendPoint p1, const TQRect& client, GridSegment* out) {
    const double l = client.left, t = client.top, r = client.right, b = client.bottom;
    BlendPoint found[4];
    int n = 0;
    if (p1.x != p0.x) {
        for (double x : {l, r}) {
            const double y = p0.y + (x - p0.x) * (p1.y - p0.y) / (p1.x - p0.x);
            if (y >= t && y <= b) found[n++] = {x, y};
        }
    }
    if (p1.y != p0.y) {
        for (double y : {t, b}) {
            const double x = p0.x + (y - p0.y) * (p1.x - p0.x) / (p1.y - p0.y);
            if (x > l && x < r) found[n++] = {x, y};
        }
    }
    // A line that only grazes a corner gives one point, and a line outside gives none; both end
    // the caller's run.
    if (n != 2) return false;
    // Halves round up, toward plus infinity: 2.5 gives 3 and -2.5 gives -2.
    auto round = [](double v) { return std::int32_t(std::floor(v + 0.5)); };
    out->from = {round(found[0].x), round(found[0].y)};
    out->to = {round(found[1].x), round(found[1].y)};
    return true;
}
}  // namespace

std::vector<GridSegment> TileGridLines(const BlendTransform& live, const NavigationView& view,
                                       const TQRect& placement, const TQRect& client) {
    std::vector<GridSegment> lines;
    if (placement.IsEmpty() || client.IsEmpty() || view.uR <= view.uL || view.vB <= view.vT)
        return lines;
    BlendTransform inverse = live;
    if (!inverse.Invert()) return lines;
    BlendTransform toPane;
    toPane.RectToRect(view.InRegionUnits(), {double(placement.left), double(placement.top),
                                             double(placement.right), double(placement.bottom)});
    toPane.PostMultiply(inverse);
    bool ok = false;
    // The integer division truncates: for a placement from 10 to 21 the centre is at 15.
    const BlendPoint b = toPane.ApplyInverse({double((placement.left + placement.right) / 2),
                                              double((placement.top + placement.bottom) / 2)},
                                             &ok);
    // A non-finite centre would make floor and ceil meaningless, so no lines are returned.
    if (!ok || !std::isfinite(b.x) || !std::isfinite(b.y)) return lines;

    // More lines than pixels across cannot be told apart; the bound also
    // ends a run over a blend scaled down to almost nothing.
    const long maxRun = long(client.Width()) + client.Height() + 2;
    // Line k is mapped through its points at the other coordinate 0 and 1. Clip extends the line
    // through them, so any two distinct points on it would do.
    auto run = [&](bool vertical, double start, double step) {
        for (long i = 0; i < maxRun; ++i) {
            const double k = start + step * i;
            const BlendPoint p0 = toPane.Apply(vertical ? BlendPoint{k, 0} : BlendPoint{0, k});
            const BlendPoint p1 = toPane.Apply(vertical ? BlendPoint{k, 1} : BlendPoint{1, k});
            GridSegment s;
            if (!Clip(p0, p1, client, &s)) return;
            lines.push_back(s);
        }
    };
    // The lines are inverted onto the pane, so a line drawn twice vanishes:
    // when the centre lies on a line, the upward run starts past it.
    for (bool vertical : {true, false}) {
        const double c = vertical ? b.x : b.y;
        const double lo = std::floor(c), hi = std::ceil(c);
        run(vertical, lo, -1);
        // For c = 3.4 the downward run draws 3, 2, … and the upward run draws 4, 5, …. For c = 3
        // exactly, the downward run draws 3 and the upward run starts at 4.
        run(vertical, hi == lo ? hi + 1 : hi, 1);
    }
    return lines;
}
