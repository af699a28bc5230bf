/*
 * Places the handle frame and maps its glyphs and hit spots into pane pixels. The constructor
 * composes f_: a translation to the pane centre, a scaling by s (a fraction of the shorter client
 * side), then N, so the frame follows a drag in progress. ex_ and ey_ are the unit directions of
 * f_'s axes. Map adds the glyph offsets along these directions in DPI-scaled pixels, so glyphs
 * turn with the frame but keep their size. HitTest maps each spot the same way.
 */
#include "NavigationOverlay.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

// HitTest tries these spots in table order and returns the first that contains the point, so where
// boxes overlap the earlier entry takes the press.
const HandleSpot NavigationOverlay::kSpots[6] = {
    {6, 0, 0, 0, 0, kNavigateMove},
    {3, 0.6, -0.6, 0, 0, kNavigateScale},
    {5, 0.6, 0, 0, 0, kNavigateScaleHorizontally},
    {5, 0, -0.6, 0, 0, kNavigateScaleVertically},
    {5, 0.6, 0, 19, 0, kNavigateRotate},
    {5, 0, -0.6, 0, -19, kNavigateRotate},
};

const GlyphLine NavigationOverlay::kConnectors[8] = {
    {{0, 0, -15, 0}, {0, 0, -6, 0}},       {{0, 0, 6, 0}, {0.6, 0, -5, 0}},
    {{0.6, 0, 5, 0}, {0.6, 0, 14, 0}},     {{0, 0, 0, 15}, {0, 0, 0, 6}},
    {{0, 0, 0, -6}, {0, -0.6, 0, 5}},      {{0, -0.6, 0, -5}, {0, -0.6, 0, -14}},
    {{0, -0.6, 5, 0}, {0.6, -0.6, -3, 0}}, {{0.6, 0, 0, -5}, {0.6, -0.6, 0, 3}},
};

const HandleGlyph NavigationOverlay::kHandles[6] = {
    {0, 0, {{6, 0}, {0, 6}, {-6, 0}, {0, -6}}, {{5, 0}, {0, 5}, {-5, 0}, {0, -5}}},
    {0.6, 0, {{5, 0}, {0, 5}, {-5, 0}, {0, -5}}, {{4, 0}, {0, 4}, {-4, 0}, {0, -4}}},
    {0, -0.6, {{5, 0}, {0, 5}, {-5, 0}, {0, -5}}, {{4, 0}, {0, 4}, {-4, 0}, {0, -4}}},
    {0.6, -0.6, {{3, 3}, {-3, 3}, {-3, -3}, {3, -3}}, {{2, 2}, {-2, 2}, {-2, -2}, {2, -2}}},
    {0.6, 0, {{14, -1}, {24, -1}, {18, 5}, {14, 1}}, {{15, 0}, {22, 0}, {18, 4}, {15, 1}}},
    {0,
     -0.6,
     {{1, -14}, {1, -24}, {-5, -18}, {-1, -14}},
     {{0, -15}, {0, -22}, {-4, -18}, {-1, -15}}},
};

const GlyphLine NavigationOverlay::kCentreCross[2] = {
    {{0, 0, -2, 0}, {0, 0, 3, 0}},
    {{0, 0, 0, -2}, {0, 0, 0, 3}},
};

NavigationOverlay::NavigationOverlay(const TQRect& client, const BlendTransform& live,
                                     const BlendTransform& saved, const NavigationView& view,
                                     DisplayScale scale)
    : scale_(scale) {
    // The centre is truncated to an integer: a client of 0..101 gives 50.
    centre_ = {(client.left + client.right) / 2, (client.top + client.bottom) / 2};
    const double s = kUnitPerPaneSide * std::min(client.Width(), client.Height());
    const BlendPoint c = view.Centre();
    // N = Translation(-c) x live^-1 x saved x Translation(c): the identity
    // while no gesture runs. A singular live transform has no inverse; the
    // frame then stays upright.
    BlendTransform n = BlendTransform::Identity();
    BlendTransform inverse = live;
    if (inverse.Invert()) {
        n = BlendTransform::Translation(-c.x, -c.y);
        n.PostMultiply(inverse);
        n.PostMultiply(saved);
        n.PostMultiply(BlendTransform::Translation(c.x, c.y));
    }
    // Region units to frame units; without a pixel size the move is dropped.
    const double kx = s * view.UnitsPerPixelX(), ky = s * view.UnitsPerPixelY();
    // N's translation is in region units. Dividing by s times units per pixel gives frame units,
    // which f_ then scales by s back to pane pixels.
    n.m[0][2] = kx != 0 ? n.m[0][2] / kx : 0;
    n.m[1][2] = ky != 0 ? n.m[1][2] / ky : 0;
    f_ = BlendTransform::Translation(centre_.x, centre_.y);
    f_.PostMultiply(BlendTransform::Scaling(s, s));
    f_.PostMultiply(n);
    auto unit = [](double x, double y, double* out) {
        const double len = std::hypot(x, y);
        out[0] = len > 0 ? x / len : 0;
        out[1] = len > 0 ? y / len : 0;
    };
    // These are the columns of f_'s linear part, the images of the frame's x and y axes,
    // normalised so that offsets stay in pixels. A collapsed axis gives a zero direction and drops
    // its offsets.
    unit(f_.m[0][0], f_.m[1][0], ex_);
    unit(f_.m[0][1], f_.m[1][1], ey_);
}

PanePoint NavigationOverlay::Map(const GlyphPoint& p) const {
    const BlendPoint q = f_.Apply({p.x, p.y});
    const double dx = scale_.Px(p.dx), dy = scale_.Px(p.dy);
    const double x = q.x + dx * ex_[0] + dy * ey_[0];
    const double y = q.y + dx * ex_[1] + dy * ey_[1];
    auto round = [](double v) {
        // Rounds half up. NaN gives 0, and values beyond ±1e9 are clamped so the cast to int32
        // stays in range.
        const double r = std::floor(v + 0.5);
        if (std::isnan(r)) return std::int32_t(0);
        return std::int32_t(std::clamp(r, -1e9, 1e9));
    };
    return {round(x), round(y)};
}

NavigationMode NavigationOverlay::HitTest(PanePoint point) const {
    for (const HandleSpot& spot : kSpots) {
        const PanePoint at = Map({spot.x, spot.y, spot.dx, spot.dy});
        // The hit area is a square box whose half side is the spot's radius plus kHitSlack, in
        // DPI-scaled pixels; the differences are taken in 64 bits.
        const std::int64_t reach = scale_.Px(spot.radius + kHitSlack);
        if (std::llabs(std::int64_t(at.x) - point.x) <= reach &&
            std::llabs(std::int64_t(at.y) - point.y) <= reach)
            return spot.mode;
    }
    // No spot contains the point, so a drag from here changes nothing.
    return kNavigateNone;
}
