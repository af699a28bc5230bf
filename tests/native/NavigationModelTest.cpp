// The navigation pane's models: the handle frame and its hit tests, the
// gestures and edits of the blend transform, the tile grid, the locator
// popup's geometry and the navigation buttons' repeat reports.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>

#include "LocatorGeometry.h"
#include "NavigationEdits.h"
#include "NavigationGesture.h"
#include "NavigationHover.h"
#include "NavigationOverlay.h"
#include "NavigationRepeat.h"
#include "NavigationView.h"
#include "TileGrid.h"

namespace {
constexpr double kPi = 3.14159265358979323846;
const TQRect kClient{0, 0, 200, 200};

// The whole region drawn over the whole 200 x 200 pane: one pane pixel is
// 1/200 region unit and the view centre is the pane centre.
NavigationView WholeView() {
    return NavigationView::Make({0, 0, 1000, 1000}, {0, 0, 1000, 1000}, kClient);
}

// The region position under a pane point of WholeView().
BlendPoint RegionAt(PanePoint p) {
    return {p.x / 200.0, p.y / 200.0};
}

void ExpectNear(const BlendTransform& a, const BlendTransform& b, double eps = 1e-12) {
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) EXPECT_NEAR(a.m[i][j], b.m[i][j], eps) << i << "," << j;
}

void ExpectPoint(BlendPoint a, BlendPoint b, double eps = 1e-9) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
}

// A start transform that is not the identity, so the edits are seen to
// post-multiply.
BlendTransform Start() {
    BlendTransform t = BlendTransform::Rotation(0.3);
    t.PreMultiply(BlendTransform::Translation(0.2, -0.1));
    t.PostMultiply(BlendTransform::Scaling(1.5, 0.8));
    return t;
}
}  // namespace

static std::ostream& operator<<(std::ostream& os, const TQRect& r) {
    return os << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}
static std::ostream& operator<<(std::ostream& os, PanePoint p) {
    return os << "(" << p.x << ", " << p.y << ")";
}

TEST(NavigationOverlay, HitTestsEveryHandle) {
    // Upright frame: one frame unit is 60 pixels, the centre (100, 100).
    const BlendTransform id = BlendTransform::Identity();
    const NavigationOverlay overlay(kClient, id, id, WholeView());
    struct Case {
        const char* name;
        PanePoint point;
        NavigationMode mode;
    } cases[] = {
        {"centre", {100, 100}, kNavigateMove},
        {"centre, edge of its box", {108, 92}, kNavigateMove},
        {"corner", {136, 64}, kNavigateScale},
        {"corner, edge of its box", {141, 59}, kNavigateScale},
        {"right", {136, 100}, kNavigateScaleHorizontally},
        {"right, edge of its 15 x 15 box", {143, 107}, kNavigateScaleHorizontally},
        {"between right and its arrow", {144, 100}, kNavigateNone},
        {"top", {100, 64}, kNavigateScaleVertically},
        {"right arrow", {155, 100}, kNavigateRotate},
        {"top arrow", {100, 45}, kNavigateRotate},
        {"top arrow, edge of its box", {93, 38}, kNavigateRotate},
        {"away from every spot", {170, 170}, kNavigateNone},
        {"just outside the centre", {109, 100}, kNavigateNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(overlay.HitTest(c.point), c.mode);
    }
    // The drawn figure lines up with the spots: the connector from the centre
    // handle to the right one, and the right arrow's tip.
    EXPECT_EQ(overlay.Map(NavigationOverlay::kConnectors[1].from), (PanePoint{106, 100}));
    EXPECT_EQ(overlay.Map(NavigationOverlay::kConnectors[1].to), (PanePoint{131, 100}));
    EXPECT_EQ(overlay.Map({0.6, 0, 24, -1}), (PanePoint{160, 99}));
    // The right handle sits 0.18 x min(width, height) right of the centre.
    const NavigationOverlay wide({0, 0, 300, 200}, id, id, WholeView());
    EXPECT_EQ(wide.Map({0.6, 0, 0, 0}), (PanePoint{186, 100}));
    EXPECT_EQ(wide.HitTest({186 + 7, 100 - 7}), kNavigateScaleHorizontally);
    EXPECT_EQ(wide.HitTest({186 + 8, 100}), kNavigateNone);
}

TEST(NavigationOverlay, FigureAndHitBoxesGrowWithTheDisplay) {
    // The pane grows with the dialog: a 200-pixel design pane, scaled. Each
    // spot must still be the one hit at its own drawn position, and the
    // centre's box (6 + 2 design pixels) grows to its scaled reach and no
    // further.
    const BlendTransform id = BlendTransform::Identity();
    struct Case {
        int dpi;
        std::int32_t reach;  // of the centre spot
        PanePoint arrowTip;  // the right arrow's tip, 24 design pixels out, 1 up
    } cases[] = {
        {96, 8, {160, 99}},
        {120, 10, {200, 124}},
        {144, 12, {240, 148}},
        {192, 16, {320, 198}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dpi);
        const DisplayScale scale = DisplayScale::FromDpi(c.dpi);
        const TQRect client{0, 0, scale.Px(200), scale.Px(200)};
        const NavigationView view =
            NavigationView::Make({0, 0, 1000, 1000}, {0, 0, 1000, 1000}, client);
        const NavigationOverlay overlay(client, id, id, view, scale);
        const PanePoint centre = overlay.PaneCentre();
        EXPECT_EQ(overlay.HitTest({centre.x + c.reach, centre.y - c.reach}), kNavigateMove);
        EXPECT_EQ(overlay.HitTest({centre.x + c.reach + 1, centre.y}), kNavigateNone);
        EXPECT_EQ(overlay.Map({0.6, 0, 24, -1}), c.arrowTip);
        for (const HandleSpot& spot : NavigationOverlay::kSpots) {
            SCOPED_TRACE(spot.mode);
            EXPECT_EQ(overlay.HitTest(overlay.Map({spot.x, spot.y, spot.dx, spot.dy})), spot.mode);
        }
    }
}

TEST(NavigationGesture, TheGrabbedBlendPointFollowsThePointer) {
    // Each gesture maps the pointer's region position to the blend position
    // the press point had: the blend follows the mouse. The frame follows it
    // too: the grabbed handle is found under the pointer afterwards.
    const NavigationView view = WholeView();
    const PanePoint p{100, 100};
    struct Case {
        const char* name;
        PanePoint press, current;
        NavigationMode mode;
        bool handleFollows;
    } cases[] = {
        {"move", {100, 100}, {130, 110}, kNavigateMove, true},
        {"scale the corner out", {136, 64}, {172, 28}, kNavigateScale, true},
        {"scale the corner in", {136, 64}, {118, 82}, kNavigateScale, true},
        {"mirror across the centre", {136, 64}, {64, 136}, kNavigateScale, false},
        {"scale horizontally", {136, 100}, {160, 100}, kNavigateScaleHorizontally, true},
        {"scale vertically", {100, 64}, {100, 40}, kNavigateScaleVertically, true},
        {"rotate a quarter clockwise", {155, 100}, {100, 155}, kNavigateRotate, true},
        {"rotate back a little", {155, 100}, {153, 90}, kNavigateRotate, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NavigationGesture g;
        const BlendTransform start = Start();
        g.Begin(c.mode, c.press, start);
        BlendTransform live = start;
        ASSERT_TRUE(g.Move(c.current, p, view, &live));
        if (c.mode == kNavigateRotate) {
            // Same radius not required: the direction is what turns.
            const double ax = c.press.x - 100.0, ay = c.press.y - 100.0;
            const double mx = c.current.x - 100.0, my = c.current.y - 100.0;
            const double r = std::hypot(ax, ay) / std::hypot(mx, my);
            const PanePoint onRay{int(std::lround(100 + mx * r)), int(std::lround(100 + my * r))};
            ExpectPoint(live.Apply(RegionAt(onRay)), start.Apply(RegionAt(c.press)), 1e-2);
        } else {
            ExpectPoint(live.Apply(RegionAt(c.current)), start.Apply(RegionAt(c.press)));
        }
        // The view centre stays put for every gesture but the move.
        if (c.mode != kNavigateMove) ExpectPoint(live.Apply({0.5, 0.5}), start.Apply({0.5, 0.5}));
        if (c.handleFollows) {
            const NavigationOverlay overlay(kClient, live, g.Saved(), view);
            EXPECT_EQ(overlay.HitTest(c.current), c.mode);
        }
        g.End(live);
        EXPECT_EQ(g.Mode(), kNavigateNone);
        ExpectNear(g.Saved(), live, 0);
    }
}

TEST(NavigationGesture, ScaleFactorsAndTheirDegenerateCases) {
    const NavigationView view = WholeView();
    const PanePoint p{100, 100};
    const BlendTransform start = Start();
    struct Case {
        const char* name;
        NavigationMode mode;
        PanePoint press, current;
        double sx, sy;
    } cases[] = {
        {"onto the centre column: denominator 1", kNavigateScale, {136, 64}, {100, 82}, 36, 2},
        {"onto the centre: both denominators 1", kNavigateScale, {136, 64}, {100, 100}, 36, -36},
        {"horizontal keeps y", kNavigateScaleHorizontally, {136, 104}, {118, 130}, 2, 1},
        {"vertical keeps x", kNavigateScaleVertically, {104, 64}, {130, 82}, 1, 2},
        // Pressed on the centre's row (only in a pane too small for the
        // frame): a factor of 0 would flatten the blend for good.
        {"press on the centre row keeps that axis", kNavigateScale, {136, 100}, {172, 130}, 0.5, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BlendTransform live;
        ASSERT_TRUE(NavigationGesture::Apply(c.mode, start, c.press, c.current, p, view, &live));
        BlendTransform expected = start;
        view.ScaleAboutView(expected, c.sx, c.sy);
        ExpectNear(live, expected);
    }
    BlendTransform untouched = start;
    EXPECT_FALSE(
        NavigationGesture::Apply(kNavigateNone, start, {1, 1}, {50, 50}, p, view, &untouched));
    ExpectNear(untouched, start, 0);
    // A rotate pointer on the centre has no direction: no turn.
    BlendTransform still;
    ASSERT_TRUE(NavigationGesture::Apply(kNavigateRotate, start, {155, 100}, p, p, view, &still));
    ExpectNear(still, start);
}

TEST(NavigationEdits, AmountsWheelAndButtons) {
    const NavigationView view = WholeView();
    const double notch = std::pow(2.0, -0.1);  // about 0.933
    struct Case {
        const char* name;
        void (*edit)(BlendTransform&, const NavigationView&);
        void (*expected)(BlendTransform&, const NavigationView&);
    } cases[] = {
        {"move 50 ms right: 2.5 pixels",
         [](BlendTransform& t, const NavigationView& v) {
             navigation::MoveBlend(t, v, 50, 0, false);
         },
         [](BlendTransform& t, const NavigationView& v) { v.TranslateByPixels(t, 2.5, 0); }},
        {"move with Alt: ten times slower",
         [](BlendTransform& t, const NavigationView& v) {
             navigation::MoveBlend(t, v, 0, -50, true);
         },
         [](BlendTransform& t, const NavigationView& v) { v.TranslateByPixels(t, 0, -0.25); }},
        {"move at 144 DPI: half as far again",
         [](BlendTransform& t, const NavigationView& v) {
             navigation::MoveBlend(t, v, 50, -20, false, DisplayScale::FromDpi(144));
         },
         [](BlendTransform& t, const NavigationView& v) { v.TranslateByPixels(t, 3.75, -1.5); }},
        {"move at 120 DPI with Alt: not rounded to pixels",
         [](BlendTransform& t, const NavigationView& v) {
             navigation::MoveBlend(t, v, 50, 0, true, DisplayScale::FromDpi(120));
         },
         [](BlendTransform& t, const NavigationView& v) { v.TranslateByPixels(t, 0.3125, 0); }},
        {"scale 1200: factor one half",
         [](BlendTransform& t, const NavigationView& v) {
             navigation::ScaleBlend(t, v, 1200, 0, false);
         },
         [](BlendTransform& t, const NavigationView& v) { v.ScaleAboutView(t, 0.5, 1); }},
        {"rotate 1200: one radian",
         [](BlendTransform& t, const NavigationView& v) {
             navigation::RotateBlend(t, v, -1200, false);
         },
         [](BlendTransform& t, const NavigationView& v) { v.RotateAboutView(t, -1); }},
        {"wheel notch: both axes",
         [](BlendTransform& t, const NavigationView& v) {
             navigation::WheelStep(t, v, 120, false, false, false);
         },
         [](BlendTransform& t, const NavigationView& v) {
             v.ScaleAboutView(t, std::pow(2.0, -0.1), std::pow(2.0, -0.1));
         }},
        {"wheel with Shift: 0.1 radian",
         [](BlendTransform& t, const NavigationView& v) {
             navigation::WheelStep(t, v, 120, true, false, false);
         },
         [](BlendTransform& t, const NavigationView& v) { v.RotateAboutView(t, 0.1); }},
        {"wheel with Ctrl: vertical",
         [](BlendTransform& t, const NavigationView& v) {
             navigation::WheelStep(t, v, 120, false, true, false);
         },
         [](BlendTransform& t, const NavigationView& v) {
             v.ScaleAboutView(t, 1, std::pow(2.0, -0.1));
         }},
        {"wheel with Shift and Ctrl: horizontal",
         [](BlendTransform& t, const NavigationView& v) {
             navigation::WheelStep(t, v, 120, true, true, false);
         },
         [](BlendTransform& t, const NavigationView& v) {
             v.ScaleAboutView(t, std::pow(2.0, -0.1), 1);
         }},
        {"wheel with Alt: 12 instead of 120",
         [](BlendTransform& t, const NavigationView& v) {
             navigation::WheelStep(t, v, -120, false, false, true);
         },
         [](BlendTransform& t, const NavigationView& v) {
             v.ScaleAboutView(t, std::pow(2.0, 0.01), std::pow(2.0, 0.01));
         }},
        {"wheel with Alt, Shift: 0.01 radian",
         [](BlendTransform& t, const NavigationView& v) {
             navigation::WheelStep(t, v, 120, true, false, true);
         },
         [](BlendTransform& t, const NavigationView& v) { v.RotateAboutView(t, 0.01); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BlendTransform got = Start(), want = Start();
        c.edit(got, view);
        c.expected(want, view);
        ExpectNear(got, want);
    }
    BlendTransform id = BlendTransform::Identity();
    navigation::WheelStep(id, view, 120, false, false, false);
    EXPECT_NEAR(id.m[0][0], notch, 1e-15);
    EXPECT_NEAR(notch, 0.933, 1e-3);

    // Holding "Zoom In to the Blend" for a second in 50 ms repeats enlarges
    // the blend about 1.78 times.
    BlendTransform held = BlendTransform::Identity();
    for (int i = 0; i < 20; ++i) navigation::NavigationButtonStep(held, view, 3045, 50, false);
    EXPECT_NEAR(1 / held.m[0][0], std::pow(2.0, 1000.0 / 1200), 1e-12);
    EXPECT_NEAR(1 / held.m[0][0], 1.78, 1e-2);
}

TEST(NavigationEdits, EachButtonCallsItsEdit) {
    const NavigationView view = WholeView();
    const int t = 40;
    struct Case {
        int id;
        void (*edit)(BlendTransform&, const NavigationView&, double);
    } cases[] = {
        {3039, [](BlendTransform& m, const NavigationView& v,
                  double t) { navigation::MoveBlend(m, v, -t, 0, false); }},
        {3040, [](BlendTransform& m, const NavigationView& v,
                  double t) { navigation::MoveBlend(m, v, t, 0, false); }},
        {3041, [](BlendTransform& m, const NavigationView& v,
                  double t) { navigation::MoveBlend(m, v, 0, -t, false); }},
        {3042, [](BlendTransform& m, const NavigationView& v,
                  double t) { navigation::MoveBlend(m, v, 0, t, false); }},
        {3043, [](BlendTransform& m, const NavigationView& v,
                  double t) { navigation::RotateBlend(m, v, -t, false); }},
        {3044, [](BlendTransform& m, const NavigationView& v,
                  double t) { navigation::RotateBlend(m, v, t, false); }},
        {3045, [](BlendTransform& m, const NavigationView& v,
                  double t) { navigation::ScaleBlend(m, v, t, t, false); }},
        {3046, [](BlendTransform& m, const NavigationView& v,
                  double t) { navigation::ScaleBlend(m, v, -t, -t, false); }},
        {3047, [](BlendTransform& m, const NavigationView& v,
                  double t) { navigation::ScaleBlend(m, v, -t, 0, false); }},
        {3048, [](BlendTransform& m, const NavigationView& v,
                  double t) { navigation::ScaleBlend(m, v, t, 0, false); }},
        {3049, [](BlendTransform& m, const NavigationView& v,
                  double t) { navigation::ScaleBlend(m, v, 0, -t, false); }},
        {3050, [](BlendTransform& m, const NavigationView& v,
                  double t) { navigation::ScaleBlend(m, v, 0, t, false); }},
    };
    std::set<std::pair<double, double>> seen;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        BlendTransform got = Start(), want = Start();
        ASSERT_TRUE(navigation::NavigationButtonStep(got, view, c.id, t, false));
        c.edit(want, view, t);
        ExpectNear(got, want, 0);
        // Each button does something different.
        const BlendPoint q = got.Apply({0.3, 0.7});
        EXPECT_TRUE(seen.insert({q.x, q.y}).second);
    }
    BlendTransform same = Start();
    EXPECT_FALSE(navigation::NavigationButtonStep(same, view, 3022, t, false));
    ExpectNear(same, Start(), 0);
}

TEST(NavigationView, NoPlacementMovesNothing) {
    const NavigationView view = NavigationView::Make({0, 0, 10, 10}, {0, 0, 10, 10}, {5, 5, 5, 5});
    BlendTransform t = Start();
    view.TranslateByPixels(t, 30, 30);
    ExpectNear(t, Start(), 0);
    // A singular live transform leaves the frame upright instead of failing.
    const BlendTransform flat = BlendTransform::Scaling(0, 1);
    const NavigationOverlay overlay(kClient, flat, Start(), WholeView());
    EXPECT_EQ(overlay.HitTest({136, 100}), kNavigateScaleHorizontally);
    EXPECT_TRUE(TileGridLines(flat, WholeView(), kClient, kClient).empty());
}

TEST(TileGrid, LinesOfIntegerBlendCoordinate) {
    // A 50 x 50 region at natural size in the middle of a 200 x 200 pane.
    const TQRect placement{75, 75, 125, 125};
    const NavigationView view = NavigationView::Make({0, 0, 50, 50}, {0, 0, 50, 50}, placement);
    std::vector<GridSegment> lines =
        TileGridLines(BlendTransform::Identity(), view, placement, kClient);
    // After a reset the lines 0 and 1 lie on the region's edges; the runs go
    // outward until a line leaves the pane.
    const int xs[] = {75, 25, 125, 175};
    ASSERT_EQ(lines.size(), 8u);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(lines[i].from, (PanePoint{xs[i], 0}));  // top crossing to bottom
        EXPECT_EQ(lines[i].to, (PanePoint{xs[i], 200}));
        EXPECT_EQ(lines[4 + i].from, (PanePoint{0, xs[i]}));
        EXPECT_EQ(lines[4 + i].to, (PanePoint{200, xs[i]}));
    }

    // The centre on a line: inverted drawing would erase a line drawn twice,
    // so each line comes once.
    const NavigationView whole = WholeView();
    lines = TileGridLines(BlendTransform::Translation(-0.5, -0.5), whole, kClient, kClient);
    std::set<std::pair<int, int>> seen;
    for (const GridSegment& s : lines) EXPECT_TRUE(seen.insert({s.from.x, s.from.y}).second);
    ASSERT_EQ(lines.size(), 2u);  // 100 on each axis; the ones at 0 and 200 are the border
    EXPECT_EQ(lines[0].from, (PanePoint{100, 0}));
    EXPECT_EQ(lines[1].from, (PanePoint{0, 100}));

    // Turned by 45 degrees, the lines are diagonals clipped at the border.
    BlendTransform turned = BlendTransform::Identity();
    whole.RotateAboutView(turned, kPi / 4);
    lines = TileGridLines(turned, whole, kClient, kClient);
    ASSERT_FALSE(lines.empty());
    for (const GridSegment& s : lines) {
        EXPECT_NE(s.from.x, s.to.x);
        EXPECT_NE(s.from.y, s.to.y);
    }

    // A blend shrunk to almost nothing gives dense lines, but never more than
    // the pane has pixels.
    BlendTransform tiny = BlendTransform::Scaling(1e6, 1e6);
    lines = TileGridLines(tiny, whole, kClient, kClient);
    EXPECT_LE(lines.size(), 4u * (200 + 200 + 2));
}

TEST(LocatorGeometry, PopupAndCandidateView) {
    EXPECT_EQ(LocatorGeometry::PopupRect({500, 400}, 200, 60, 3, 3), (TQRect{397, 367, 603, 433}));

    // A 1000 x 500 region shown in a 200 x 100 thumbnail; a 300 x 200 view.
    const TQRect region{0, 0, 1000, 500};
    const LocatorGeometry g(region, {0, 0, 200, 100});
    const TQRect view{100, 100, 400, 300};
    EXPECT_EQ(g.ToPopup(view), (TQRect{20, 20, 80, 60}));
    EXPECT_EQ(g.ToImage(g.ToPopup(view)), view);
    struct Case {
        const char* name;
        PanePoint pointer;
        TQRect candidate;
    } cases[] = {
        {"released without moving", {50, 40}, {100, 100, 400, 300}},
        {"moved", {100, 50}, {350, 150, 650, 350}},
        {"beyond the bottom-right corner pins there", {400, 300}, {700, 300, 1000, 500}},
        {"beyond the top-left corner pins there", {-50, -80}, {0, 0, 300, 200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(g.Candidate(view, c.pointer), c.candidate);
    }
    // A view as wide as R cannot move horizontally; one wider is cut to R.
    EXPECT_EQ(g.Candidate({0, 100, 1000, 300}, {10, 80}), (TQRect{0, 300, 1000, 500}));
    EXPECT_EQ(g.Candidate({-10, 0, 1100, 600}, {100, 50}), (TQRect{0, 0, 1000, 500}));
    // No client area: the view stays.
    EXPECT_EQ(LocatorGeometry(region, {0, 0, 0, 0}).Candidate(view, {3, 3}), view);

    // A 400 x 300 region at half size: frame edges round, the view's size does
    // not, so both far corners pin exactly.
    const LocatorGeometry half({0, 0, 400, 300}, {0, 0, 200, 150});
    const TQRect small{150, 113, 250, 188};
    EXPECT_EQ(half.Candidate(small, {260, 190}), (TQRect{300, 225, 400, 300}));
    EXPECT_EQ(half.Candidate(small, {-60, -40}), (TQRect{0, 0, 100, 75}));
    EXPECT_EQ(half.Candidate(small, {100, 75}), (TQRect{150, 112, 250, 187}));
}

TEST(NavigationHover, OverlayWhileThePointerIsOverThePane) {
    NavigationHover h;
    EXPECT_FALSE(h.OverlayShown(false));
    EXPECT_TRUE(h.OverlayShown(true));
    EXPECT_TRUE(h.MouseMoved());  // enters: start the timer
    EXPECT_FALSE(h.MouseMoved());
    EXPECT_TRUE(h.OverlayShown(false));
    EXPECT_FALSE(h.Tick(true, false));  // still inside
    EXPECT_FALSE(h.Tick(false, true));  // outside, but a drag runs
    EXPECT_TRUE(h.OverlayShown(false));
    EXPECT_TRUE(h.Tick(false, false));  // left: stop the timer
    EXPECT_FALSE(h.OverlayShown(false));
    EXPECT_FALSE(h.Tick(false, false));  // a stray tick after the stop
}

TEST(NavigationRepeat, ReportsWhatWasHeldAndWhen) {
    NavigationRepeat r;
    RepeatReport report{};
    RepeatReport two[2]{};
    EXPECT_FALSE(r.Tick(10, &report));
    EXPECT_EQ(r.Release(10, two), 0);

    r.Press(1000);
    ASSERT_TRUE(r.Tick(1050, &report));
    EXPECT_EQ(report.code, 100);
    EXPECT_EQ(report.elapsed, 50);
    ASSERT_TRUE(r.Tick(1101, &report));
    EXPECT_EQ(report.elapsed, 51);
    ASSERT_EQ(r.Release(1120, two), 2);
    EXPECT_EQ(two[0].code, 100);
    EXPECT_EQ(two[0].elapsed, 19);
    EXPECT_EQ(two[1].code, 101);
    EXPECT_FALSE(r.Held());

    // A click shorter than a period: one 100, one 101.
    r.Press(5);
    ASSERT_EQ(r.Release(30, two), 2);
    EXPECT_EQ(two[0].elapsed, 25);
    EXPECT_EQ(two[1].code, 101);

    // Held across the wrap of the millisecond clock.
    r.Press(0xFFFFFFF0u);
    ASSERT_TRUE(r.Tick(0x20u, &report));
    EXPECT_EQ(report.elapsed, 48);
    r.Release(0x20u, two);

    // Off the button and back: the time away moves nothing.
    r.Press(0);
    ASSERT_TRUE(r.Pause(30, &report));
    EXPECT_EQ(report.elapsed, 30);
    EXPECT_FALSE(r.Tick(50, &report)) << "no reports while paused";
    r.Resume(500);
    ASSERT_TRUE(r.Tick(520, &report));
    EXPECT_EQ(report.elapsed, 20);
    // Released while off: only the release.
    ASSERT_TRUE(r.Pause(530, &report));
    EXPECT_EQ(report.elapsed, 10);
    ASSERT_EQ(r.Release(900, two), 1);
    EXPECT_EQ(two[0].code, 101);
}
