// The preview viewport (fit, zoom, view rectangle, scrolling, placement,
// locator thumbnail), the zoom ratio text, and the reduction of
// full-resolution bands for hosts that cannot sample.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "CheckerboardComposite.h"
#include "FullResolutionFetch.h"
#include "PreviewAreaLayout.h"
#include "PreviewViewport.h"
#include "ZoomRatioText.h"

namespace {
// Builds a viewport for a source region and a pane of the given size; every test starts from it,
// so the viewport begins at the fit level that this region and pane produce.
PreviewViewport Viewport(TQRect region, int paneWidth, int paneHeight) {
    PreviewViewport v;
    v.SetPreviewRegion(region);
    v.SetPreviewSize(paneWidth, paneHeight);
    return v;
}

// Steps one level at a time, because ZoomIn lowers the level and ZoomOut raises it. Each loop ends
// at the target or when a step is refused at a limit, and the final assert then records the
// failure. That assert only returns from this helper, so the calling test keeps running.
void ZoomTo(PreviewViewport& v, int level) {
    while (v.GetZoomLevel() > level && v.ZoomIn()) {
    }
    while (v.GetZoomLevel() < level && v.ZoomOut()) {
    }
    ASSERT_EQ(v.GetZoomLevel(), level);
}

}  // namespace

// Found by argument lookup in the global namespace, where TQRect lives.
static std::ostream& operator<<(std::ostream& os, const TQRect& r) {
    // Lets gtest print a TQRect as (left, top, right, bottom) in failure messages, both for
    // mismatched EXPECT_EQ values and for the extra `<<` text that several checks add.
    return os << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}

// A level n of 1 or more shows 1:n, and a level n of 0 or less magnifies (2 - n):1. The fit level
// is the lowest one at which the whole region fits the pane. For example, 1000 x 300 in a 200 pane
// needs 1:5, and 50 x 50 needs 4:1, which is level -2.
TEST(PreviewViewport, FitsTheRegionIntoThePane) {
    struct Case {
        const char* name;
        TQRect region;
        int paneW, paneH;
        // The minimum level is -5 unless the fit level is already lower. The 10 x 10 region needs
        // 20:1 (level -18) to fill 200 pixels, so its minimum falls to -18 as well.
        int fit, minimum;
        // The view rectangle divided by the level's rate. For the offset region at rate 2, (30,
        // 40, 430, 240) becomes (15, 20, 215, 120).
        TQRect source;     // the preview image at the fit level, reduced coordinates
        TQRect placement;  // in a client rectangle of the pane's size
    } cases[] = {
        {"small region magnified 4:1",
         {0, 0, 50, 50},
         200,
         200,
         -2,
         -5,
         {0, 0, 50, 50},
         {75, 75, 125, 125}},
        {"wide region reduced 1:5",
         {0, 0, 1000, 300},
         200,
         200,
         5,
         -5,
         {0, 0, 200, 60},
         {0, 70, 200, 130}},
        {"region as large as the pane",
         {0, 0, 200, 200},
         200,
         200,
         1,
         -5,
         {0, 0, 200, 200},
         {0, 0, 200, 200}},
        {"one pixel more than the pane",
         {0, 0, 201, 100},
         200,
         200,
         2,
         -5,
         {0, 0, 100, 50},
         {50, 75, 150, 125}},
        {"tiny region: fit below -5",
         {0, 0, 10, 10},
         200,
         200,
         -18,
         -18,
         {0, 0, 10, 10},
         {95, 95, 105, 105}},
        {"offset region",
         {30, 40, 430, 240},
         200,
         100,
         2,
         -5,
         {15, 20, 215, 120},
         {0, 0, 200, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PreviewViewport v = Viewport(c.region, c.paneW, c.paneH);
        EXPECT_TRUE(v.HasPreview());
        EXPECT_EQ(v.GetFitLevel(), c.fit);
        EXPECT_EQ(v.GetZoomLevel(), c.fit);
        EXPECT_EQ(v.GetMinimumLevel(), c.minimum);
        EXPECT_EQ(v.GetViewRect(), c.region);
        EXPECT_EQ(v.GetSourceRect(), c.source) << v.GetSourceRect();
        // The fit level is the most reduced level a view can take, so a new viewport can never
        // zoom out. It can zoom in only while the fit level is above the minimum.
        EXPECT_FALSE(v.CanZoomOut());
        EXPECT_EQ(v.CanZoomIn(), c.fit > c.minimum);
        const TQRect s = v.GetSourceRect();
        // At the fit level the source image is placed at its natural size and centred. The 200 x
        // 60 image sits at top (200 - 60) / 2 = 70.
        EXPECT_EQ(v.Placement({0, 0, c.paneW, c.paneH}, s.Width(), s.Height()), c.placement)
            << v.Placement({0, 0, c.paneW, c.paneH}, s.Width(), s.Height());
    }
}

// Each level's view covers the pane size times the reduction, clamped to the region. The rate is 1
// whenever the view is magnified.
TEST(PreviewViewport, ViewExtentAndRatePerLevel) {
    struct Case {
        int level;
        int width, height, rate;
    } cases[] = {
        {-5, 28, 14, 1},                                           // 7:1: 200 / 7, 100 / 7
        {-1, 66, 33, 1},                                           // 3:1
        {0, 100, 50, 1},                                           // 2:1
        {1, 200, 100, 1}, {3, 600, 300, 3}, {40, 4000, 4000, 40},  // never more than the region
    };
    // 4000 / 200 = 20 for the width and 4000 / 100 = 40 for the height, so the taller ratio sets
    // the fit level.
    PreviewViewport v = Viewport({0, 0, 4000, 4000}, 200, 100);
    ASSERT_EQ(v.GetFitLevel(), 40);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        ZoomTo(v, c.level);
        EXPECT_EQ(v.GetViewExtent().width, c.width);
        EXPECT_EQ(v.GetViewExtent().height, c.height);
        EXPECT_EQ(v.GetViewRect().Width(), c.width);
        EXPECT_EQ(v.GetViewRect().Height(), c.height);
        EXPECT_EQ(v.GetAcquisitionRate(), c.rate);
    }
}

// Zooming keeps the view's centre where it can, and the view then moves back inside the region.
TEST(PreviewViewport, ZoomStopsAtItsLimitsAndRecentresInsideTheRegion) {
    PreviewViewport v = Viewport({0, 0, 1000, 1000}, 100, 100);
    ASSERT_EQ(v.GetFitLevel(), 10);
    EXPECT_FALSE(v.ZoomOut());  // at the fit level
    EXPECT_EQ(v.GetZoomLevel(), 10);

    // Re-centred on the old centre: (0 + 1000) / 2 - 900 / 2.
    EXPECT_TRUE(v.ZoomIn());
    EXPECT_EQ(v.GetViewRect(), (TQRect{50, 50, 950, 950}));

    // Near the right edge the re-centred larger view sticks out by 50 and is
    // shifted back by its excess.
    ZoomTo(v, 2);
    // Only left and top are taken from the request. The width and height come from the current
    // level, here 200 x 200 at level 2.
    v.SetViewRect({800, 0, 0, 0});
    EXPECT_EQ(v.GetViewRect(), (TQRect{800, 0, 1000, 200}));
    // Level 3 is 300 x 300 around the centre (900, 100), which gives left 750 and top -50. The
    // right side overshoots by 50, so left becomes 700, and the top is pulled to 0.
    EXPECT_TRUE(v.ZoomOut());
    EXPECT_EQ(v.GetViewRect(), (TQRect{700, 0, 1000, 300}));
    // Zooming in there stays inside.
    EXPECT_TRUE(v.ZoomIn());
    EXPECT_EQ(v.GetViewRect(), (TQRect{750, 50, 950, 250}));

    ZoomTo(v, -5);
    EXPECT_FALSE(v.CanZoomIn());
    EXPECT_FALSE(v.ZoomIn());
    EXPECT_EQ(v.GetZoomLevel(), -5);
    // At 7:1 a 100-pixel pane holds 100 / 7 = 14 image pixels, with the division truncated.
    EXPECT_EQ(v.GetViewExtent().width, 14);  // 100 / 7
}

// A 1000 x 1000 region at level 3 in a 100-pixel pane gives a 300 x 300 view. Requests are clamped
// so that the view keeps that size and stays within the region.
TEST(PreviewViewport, SetViewRectMovesBackInsideTheRegion) {
    struct Case {
        const char* name;
        TQRect asked, expected;
    } cases[] = {
        {"inside", {100, 200, 1, 1}, {100, 200, 400, 500}},
        {"past the right and bottom", {900, 950, 0, 0}, {700, 700, 1000, 1000}},
        {"before the left and top", {-50, -70, 0, 0}, {0, 0, 300, 300}},
        {"far outside", {INT32_MAX - 5, INT32_MIN + 5, 0, 0}, {700, 0, 1000, 300}},
    };
    PreviewViewport v = Viewport({0, 0, 1000, 1000}, 100, 100);
    ZoomTo(v, 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        v.SetViewRect(c.asked);
        EXPECT_EQ(v.GetViewRect(), c.expected) << v.GetViewRect();
    }
}

// At level 3 the scroll amounts come out as whole multiples of the rate 3, rounded away from zero:
// 1 and 2 both move 3, 4 moves 6, and 600 stays 600. Each move reports its shift and the strip of
// image that it uncovers.
TEST(PreviewViewport, ScrollStepsAtLevelThreeAndStopsAtTheEdge) {
    PreviewViewport v = Viewport({0, 0, 3000, 3000}, 100, 100);
    ZoomTo(v, 3);
    // A 100-pixel pane at level 3 holds 300 image pixels, which makes the view 1000..1300 on both
    // axes.
    v.SetViewRect({1000, 1000, 0, 0});
    ASSERT_EQ(v.GetViewRect(), (TQRect{1000, 1000, 1300, 1300}));

    struct Case {
        const char* name;
        int dx, dy;
        int count;
        ScrollMove first, second;
        TQRect view;
    } cases[] = {
        {"1 pixel right moves 3",
         1,
         0,
         1,
         {3, 0, {1300, 1000, 1303, 1300}},
         {},
         {1003, 1000, 1303, 1300}},
        {"1 pixel up moves 3",
         0,
         -1,
         1,
         {0, -3, {1003, 997, 1303, 1000}},
         {},
         {1003, 997, 1303, 1297}},
        {"4 pixels down moves 6",
         0,
         4,
         1,
         {0, 6, {1003, 1297, 1303, 1303}},
         {},
         {1003, 1003, 1303, 1303}},
        {"vertical first, then horizontal",
         -2,
         2,
         2,
         {0, 3, {1003, 1303, 1303, 1306}},
         {-3, 0, {1000, 1006, 1003, 1306}},
         {1000, 1006, 1300, 1306}},
        {"a jump exposes the whole new view",
         600,
         0,
         1,
         {600, 0, {1600, 1006, 1900, 1306}},
         {},
         {1600, 1006, 1900, 1306}},
        {"stops at the right edge",
         5000,
         0,
         1,
         {1100, 0, {2700, 1006, 3000, 1306}},
         {},
         {2700, 1006, 3000, 1306}},
        {"at the edge a move of zero still counts",
         1,
         0,
         1,
         {0, 0, {}},
         {},
         {2700, 1006, 3000, 1306}},
        {"stops at the top edge",
         0,
         INT32_MIN,
         1,
         {0, -1006, {2700, 0, 3000, 300}},
         {},
         {2700, 0, 3000, 300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ScrollResult r = v.ScrollView(c.dx, c.dy);
        ASSERT_EQ(r.count, c.count);
        // Single-move cases leave `second` empty. The loop reads only as many moves as the result
        // reports, so that entry is never compared.
        const ScrollMove* want[2] = {&c.first, &c.second};
        for (int i = 0; i < r.count; ++i) {
            EXPECT_EQ(r.moves[i].dx, want[i]->dx);
            EXPECT_EQ(r.moves[i].dy, want[i]->dy);
            EXPECT_EQ(r.moves[i].exposed, want[i]->exposed) << r.moves[i].exposed;
        }
        EXPECT_EQ(v.GetViewRect(), c.view) << v.GetViewRect();
    }
    // A zero request produces no moves at all, unlike the zero move that was clamped at the edge.
    EXPECT_EQ(v.ScrollView(0, 0).count, 0);
}

// DragDelta turns the mouse offset from the drag's start point into the shift needed from the
// current view. Each step is therefore measured from the remembered view and does not add up
// across steps.
TEST(PreviewViewport, DragFollowsTheMousePinsAtTheEdgeAndResumes) {
    PreviewViewport v = Viewport({0, 0, 3000, 3000}, 100, 100);
    ZoomTo(v, 3);  // 300 image pixels over 100 pane pixels
    v.SetViewRect({2400, 1200, 0, 0});
    const TQRect remembered = v.GetViewRect();
    struct Step {
        int x, y;
        int left, top;
    } steps[] = {
        {40, 50, 2430, 1200},  // 10 pane pixels left: 30 image pixels right
        {30, 47, 2460, 1209},   {-200, 50, 2700, 1200},  // far past the right edge: pinned
        {-300, 50, 2700, 1200}, {40, 50, 2430, 1200},  // back: resumes from where the drag started
        {50, 50, 2400, 1200},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.x);
        int dx = 0, dy = 0;
        // The start point is always (50, 50). Pane offsets are multiples that map to multiples of
        // 3 (x 40 gives 30, y 47 gives 9), so ScrollView applies them without rounding.
        v.DragDelta(remembered, 50, 50, s.x, s.y, &dx, &dy);
        v.ScrollView(dx, dy);
        EXPECT_EQ(v.GetViewRect().left, s.left);
        EXPECT_EQ(v.GetViewRect().top, s.top);
    }
}

// Below the fit level the image no longer fits at natural size, so placement scales it into the
// client and keeps its aspect ratio.
TEST(PreviewViewport, PlacementFitsBelowTheFitLevel) {
    PreviewViewport v = Viewport({0, 0, 1000, 300}, 200, 200);
    ZoomTo(v, 4);  // 800 x 300 shown as a 200 x 75 image, stretched to the pane's width
    const TQRect s = v.GetSourceRect();
    EXPECT_EQ(s.Width(), 200);
    EXPECT_EQ(s.Height(), 75);
    // The 200 x 75 image already spans the width. It is centred with top 62 from (200 - 75) / 2
    // truncated, and it ends at 62 + 75 = 137.
    EXPECT_EQ(v.Placement({0, 0, 200, 200}, s.Width(), s.Height()), (TQRect{0, 62, 200, 137}));
    // A tall image fills the height.
    EXPECT_EQ(PreviewViewport::PlaceImage({10, 10, 210, 110}, 20, 50, true),
              (TQRect{90, 10, 130, 110}));
    // At natural size an image is centred.
    EXPECT_EQ(PreviewViewport::PlaceImage({0, 0, 200, 200}, 50, 60, false),
              (TQRect{75, 70, 125, 130}));
    // No image: nothing placed, the whole pane is face.
    EXPECT_TRUE(PreviewViewport::PlaceImage({0, 0, 200, 200}, 0, 60, true).IsEmpty());
}

// The face is the pane minus the placement. The top and bottom bands run the full width, and the
// left and right bands cover only the placement's rows, so no two bands overlap.
TEST(PreviewViewport, FaceBandsSurroundThePlacement) {
    TQRect b[4];
    PreviewViewport::FaceBands({0, 0, 200, 200}, {75, 70, 125, 130}, b);
    EXPECT_EQ(b[0], (TQRect{0, 0, 200, 70}));
    EXPECT_EQ(b[1], (TQRect{0, 130, 200, 200}));
    EXPECT_EQ(b[2], (TQRect{0, 70, 75, 130}));
    EXPECT_EQ(b[3], (TQRect{125, 70, 200, 130}));
    // No image: the whole pane is face.
    PreviewViewport::FaceBands({0, 0, 200, 200}, {0, 0, 0, 0}, b);
    EXPECT_EQ(b[0], (TQRect{0, 0, 200, 200}));
    for (int i = 1; i < 4; ++i) EXPECT_TRUE(b[i].IsEmpty()) << i;
}

TEST(CheckerboardComposite, TransparentPixelsShowTheSquares) {
    // 24 x 12 RGBA: row 0 opaque, row 1 half transparent, the rest clear.
    const int w = 24, h = 12;
    // Three bytes per output pixel, plus five guard bytes left at 0xAB to catch a write past the
    // last row.
    std::vector<std::uint8_t> src(std::size_t(w) * h * 4, 0), dst(std::size_t(w) * h * 3 + 5, 0xAB);
    for (int x = 0; x < w; ++x) {
        std::uint8_t* p = &src[std::size_t(x) * 4];
        p[0] = 10, p[1] = 20, p[2] = 30, p[3] = 255;
        std::uint8_t* q = &src[(std::size_t(w) + x) * 4];
        q[0] = q[1] = q[2] = 100, q[3] = 128;
    }
    // Source stride is four bytes per pixel and destination stride three, so alpha is dropped
    // after blending.
    checkerboard::Compose(src.data(), w * 4, dst.data(), w * 3, w, h);
    auto at = [&](int x, int y, int c) {
        return int(dst[std::size_t(y) * w * 3 + std::size_t(x) * 3 + c]);
    };
    EXPECT_EQ(at(13, 0, 0), 10);
    EXPECT_EQ(at(13, 0, 2), 30);
    // Blending weighs the colour by alpha and the square by 255 minus alpha, then truncates: (100
    // * 128 + 255 * 127) / 255. Column 9 is still inside the first 10-pixel square.
    EXPECT_EQ(at(9, 1, 1), (100 * 128 + 255 * 127) / 255);   // white square
    EXPECT_EQ(at(10, 1, 1), (100 * 128 + 192 * 127) / 255);  // grey square
    struct Case {
        int x, y, value;
    } clear[] = {{0, 2, 255},  {9, 9, 255},  {10, 9, 192}, {19, 5, 192},
                 {20, 5, 255}, {0, 10, 192}, {10, 11, 255}};
    for (const Case& c : clear) {
        SCOPED_TRACE(c.x * 100 + c.y);
        for (int ch = 0; ch < 3; ++ch) EXPECT_EQ(at(c.x, c.y, ch), c.value);
    }
    EXPECT_EQ(dst.back(), 0xAB);  // nothing written past the image
}

// Square size scales with the display: 10 pixels at 96 dpi, 13 at 120 (from 12.5), 15 at 144 and
// 20 at 192.
TEST(CheckerboardComposite, SquaresGrowWithTheDisplay) {
    // A clear row three squares wide: the first grey pixel is where the
    // second square starts.
    struct Case {
        int dpi, square;
    } cases[] = {{96, 10}, {120, 13}, {144, 15}, {192, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dpi);
        const CheckerMeasures m = CheckerMeasures::At(DisplayScale::FromDpi(c.dpi));
        ASSERT_EQ(m.square, c.square);
        const int w = 3 * m.square;
        const std::vector<std::uint8_t> src(std::size_t(w) * 4, 0);
        std::vector<std::uint8_t> dst(std::size_t(w) * 3, 0);
        // The source is all zero, so every pixel is fully clear and shows only the checkerboard in
        // this explicitly passed measure.
        checkerboard::Compose(src.data(), w * 4, dst.data(), w * 3, w, 1, m);
        EXPECT_EQ(dst[std::size_t(m.square - 1) * 3], checkerboard::kLight);
        EXPECT_EQ(dst[std::size_t(m.square) * 3], checkerboard::kDark);
        EXPECT_EQ(dst[std::size_t(2 * m.square) * 3], checkerboard::kLight);
    }
}

// A region or a pane with no area leaves nothing to show. Every query then returns the inert
// answer, and no zoom, scroll or drag has any effect.
TEST(PreviewViewport, EmptyRegionOrPaneHasNoPreview) {
    struct Case {
        const char* name;
        TQRect region;
        int paneW, paneH;
    } cases[] = {
        {"selection that selects nothing", {0, 0, 0, 0}, 200, 200},
        {"zero-width filter rectangle", {5, 5, 5, 300}, 200, 200},
        {"zero-height filter rectangle", {5, 5, 300, 5}, 200, 200},
        {"pane of width 0", {0, 0, 100, 100}, 0, 200},
        {"pane of height 0", {0, 0, 100, 100}, 200, 0},
        {"negative pane", {0, 0, 100, 100}, -3, -3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PreviewViewport v = Viewport(c.region, c.paneW, c.paneH);
        EXPECT_FALSE(v.HasPreview());
        EXPECT_FALSE(v.CanZoomIn());
        EXPECT_FALSE(v.CanZoomOut());
        EXPECT_FALSE(v.ZoomIn());
        EXPECT_FALSE(v.ZoomOut());
        EXPECT_TRUE(v.GetSourceRect().IsEmpty());
        EXPECT_EQ(v.ScrollView(5, 5).count, 0);
        v.SetViewRect({1, 1, 2, 2});
        // The outputs start at 1 so the check shows that DragDelta writes zeros and does not just
        // leave them untouched.
        int dx = 1, dy = 1;
        v.DragDelta(v.GetViewRect(), 0, 0, 10, 10, &dx, &dy);
        EXPECT_EQ(dx, 0);
        EXPECT_EQ(dy, 0);
        // With no preview the ratio text falls back to 1:1.
        EXPECT_EQ(ZoomRatioText(v, true), "Zoom 1:1");
    }
    // A tiny pane at a high magnification still shows one image pixel.
    PreviewViewport tiny = Viewport({0, 0, 1000, 1000}, 3, 3);
    ZoomTo(tiny, -5);
    EXPECT_EQ(tiny.GetViewExtent().width, 1);
    EXPECT_FALSE(tiny.GetSourceRect().IsEmpty());
}

// The thumbnail divides the region by a whole factor from the larger side's ratio to the thumbnail
// size, truncated and at least 1. For example, 800 x 400 into 200 gives 4, and 399 into 200 gives
// 1.
TEST(PreviewViewport, LocatorThumbnailGeometry) {
    struct Case {
        const char* name;
        TQRect region;
        int w, h;
        int factor;
        TQRect source;
    } cases[] = {
        {"reduced by the wider axis", {0, 0, 1000, 300}, 200, 200, 5, {0, 0, 200, 60}},
        {"small region at full size", {0, 0, 50, 50}, 200, 200, 1, {0, 0, 50, 50}},
        {"up to about twice the size", {0, 0, 399, 399}, 200, 200, 1, {0, 0, 399, 399}},
        {"offset region", {100, 60, 900, 460}, 200, 200, 4, {25, 15, 225, 115}},
        {"no pane", {0, 0, 100, 100}, 0, 200, 0, {}},
        {"no region", {0, 0, 0, 0}, 200, 200, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The viewport's pane stays 200 x 200. Only the size passed to LocatorThumbnail changes
        // between cases, and a zero size or an empty region gives factor 0 with an empty source.
        PreviewViewport v = Viewport(c.region, 200, 200);
        const ThumbnailGeometry t = v.LocatorThumbnail(c.w, c.h);
        EXPECT_EQ(t.factor, c.factor);
        EXPECT_EQ(t.source, c.source) << t.source;
    }
}

// Only the fit level shows one decimal, and only when exactFit is set. Any other level, or a
// cleared flag, shows the level's whole ratio.
TEST(ZoomRatioText, ShowsTheLevelOrTheExactFit) {
    PreviewViewport v = Viewport({0, 0, 1000, 300}, 200, 200);
    struct Case {
        int level;
        bool exactFit;
        const char* text;
    } cases[] = {
        {5, true, "Zoom 1:5.0"},  // at the fit level: 1000 / 200 beats 300 / 200
        {5, false, "Zoom 1:5"},  {3, true, "Zoom 1:3"},  {1, false, "Zoom 1:1"},
        {0, false, "Zoom 2:1"},  {-5, true, "Zoom 7:1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ZoomTo(v, c.level);
        EXPECT_EQ(ZoomRatioText(v, c.exactFit), c.text);
    }
    // 950 / 200 = 4.75 shows as 4.8. The third argument replaces the default "Zoom " prefix, so an
    // empty one leaves only the ratio.
    PreviewViewport odd = Viewport({0, 0, 950, 100}, 200, 200);
    EXPECT_EQ(ZoomRatioText(odd, true, ""), "1:4.8");
}

namespace {
// A flat test image whose every byte tells its position and plane.
struct TestImage {
    int width, height, planes;
    std::vector<std::uint8_t> bytes;
    TestImage(int w, int h, int p) : width(w), height(h), planes(p), bytes(std::size_t(w) * h * p) {
        // Each byte is x * 7 + y * 13 + i * 101 truncated to 8 bits. Neighbouring pixels and
        // planes therefore differ, and a shifted or swapped read shows up in the comparison.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                for (int i = 0; i < p; ++i)
                    bytes[(std::size_t(y) * w + x) * p + i] =
                        std::uint8_t(x * 7 + y * 13 + i * 101);
    }
    const std::uint8_t* At(int x, int y) const {
        return &bytes[(std::size_t(y) * width + x) * planes];
    }
};

// What a host that samples at whole rate k serves for a reduced rectangle:
// every k-th pixel, clamped to the image's last row and column.
std::vector<std::uint8_t> SamplingHost(const TestImage& img, const TQRect& r, int k) {
    std::vector<std::uint8_t> out;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) {
            // Reduced pixel (x, y) reads full pixel (x * k, y * k), pulled back to the last column
            // or row when it falls past the image.
            const std::uint8_t* p =
                img.At(std::min(x * k, img.width - 1), std::min(y * k, img.height - 1));
            out.insert(out.end(), p, p + img.planes);
        }
    return out;
}

// A host that ignores the rate: full-resolution pixels of the rectangle,
// rows padded by `pad` bytes as a host may do.
std::vector<std::uint8_t> FullResolutionHost(const TestImage& img, const TQRect& r, int pad) {
    std::vector<std::uint8_t> out;
    for (int y = r.top; y < r.bottom; ++y) {
        out.insert(out.end(), img.At(r.left, y),
                   img.At(r.left, y) + std::size_t(r.Width()) * img.planes);
        // Pad bytes follow each row, so the row stride is the width times the planes plus pad. The
        // reducer must step by that stride and must never read the pad bytes as pixels.
        out.insert(out.end(), std::size_t(pad), std::uint8_t(0xEE));
    }
    return out;
}
}  // namespace

// A band lists its reduced rows and the full-resolution rectangle they need. Reducing every band
// into one buffer must give the same pixels as a host that samples at the rate.
TEST(FullResolutionFetch, ReducesToTheSamplingHostsPixels) {
    struct Case {
        const char* name;
        int width, height, planes;
        TQRect reduced;
        int rate;
        std::size_t budget;
    } cases[] = {
        {"whole image at rate 3", 31, 29, 4, {0, 0, 11, 10}, 3, 1 << 20},
        {"inner view at rate 5, one row per band", 100, 90, 3, {3, 4, 15, 17}, 5, 1},
        {"bands of several rows", 64, 64, 3, {0, 0, 32, 32}, 2, 64 * 3 * 7},
        {"rate 1 copies", 12, 9, 4, {2, 1, 10, 8}, 1, 12 * 4 * 3},
        {"past the last column and row clamp", 10, 10, 3, {1, 1, 5, 5}, 3, 1 << 20},
        {"mask plane", 40, 40, 1, {1, 2, 9, 13}, 4, 17},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TestImage img(c.width, c.height, c.planes);
        // The budget caps a band's full-resolution bytes. With a budget of 1, each band still
        // holds one reduced row, since a single row cannot be split.
        const FullResolutionFetch fetch(c.reduced, c.rate, c.width, c.height, c.planes, c.budget);
        std::vector<std::uint8_t> reduced(
            std::size_t(c.reduced.Width()) * c.reduced.Height() * c.planes, 0);
        const std::ptrdiff_t outRowBytes = std::ptrdiff_t(c.reduced.Width()) * c.planes;
        int nextRow = c.reduced.top;
        for (int i = 0; i < fetch.BandCount(); ++i) {
            const FetchBand band = fetch.Band(i);
            EXPECT_EQ(band.firstRow, nextRow);  // every reduced row once, in order
            nextRow += band.rows;
            ASSERT_GE(band.fullRect.left, 0);
            ASSERT_GE(band.fullRect.top, 0);
            ASSERT_LE(band.fullRect.right, c.width);
            ASSERT_LE(band.fullRect.bottom, c.height);
            const std::size_t bytes =
                std::size_t(band.fullRect.Width()) * band.fullRect.Height() * c.planes;
            // A single-row band may exceed the budget, so only bands of several rows are held to
            // it.
            if (band.rows > 1) {
                EXPECT_LE(bytes, c.budget);
            }
            const int pad = 3;
            const std::vector<std::uint8_t> served = FullResolutionHost(img, band.fullRect, pad);
            // The output pointer is the whole reduced buffer, so ReduceBand places each band by
            // its own first row.
            fetch.ReduceBand(band, served.data(),
                             std::ptrdiff_t(band.fullRect.Width()) * c.planes + pad, c.planes,
                             reduced.data(), outRowBytes);
        }
        EXPECT_EQ(nextRow, c.reduced.bottom);
        EXPECT_EQ(reduced, SamplingHost(img, c.reduced, c.rate));
    }
}

// 30000 / 400 = 75 gives the fit level. At rate 75 the bands fetch only the full rows and columns
// that sampling touches.
TEST(FullResolutionFetch, AHugeLayerAtItsFitLevelNeedsBoundedMemory) {
    // A 30000 x 30000 RGBA layer with its mask in a 400 x 400 pane.
    PreviewViewport v = Viewport({0, 0, 30000, 30000}, 400, 400);
    ASSERT_EQ(v.GetFitLevel(), 75);
    const TQRect source = v.GetSourceRect();
    // Own reduction is needed only when the first argument is 0 and the rate is above 1.
    EXPECT_TRUE(FullResolutionFetch::NeedsOwnReduction(0, v.GetAcquisitionRate()));
    EXPECT_FALSE(FullResolutionFetch::NeedsOwnReduction(1, v.GetAcquisitionRate()));
    EXPECT_FALSE(FullResolutionFetch::NeedsOwnReduction(0, 1));
    // The fetch is built without a budget argument, and the test expects its largest band to stay
    // within kMaxBandBytes.
    const FullResolutionFetch fetch(source, v.GetAcquisitionRate(), 30000, 30000, 5);
    EXPECT_EQ(fetch.BandCount(), 400);  // one chosen row per band
    EXPECT_LE(fetch.MaxBandBytes(), FullResolutionFetch::kMaxBandBytes);
    const FetchBand last = fetch.Band(fetch.BandCount() - 1);
    // Reduced row 399 needs full row 399 * 75 = 29925, and the last chosen column is also 29925.
    // That makes the rectangle one row by 29926 columns, about 150 KB with 5 planes.
    EXPECT_EQ(last.fullRect, (TQRect{0, 29925, 29926, 29926}));
    // The whole view at full resolution would be 4.5 GB.
    EXPECT_LT(fetch.MaxBandBytes(), std::size_t(1) << 20);

    // At a small rate a band holds several chosen rows, still within the bound.
    const FullResolutionFetch dense({0, 0, 15000, 100}, 2, 30000, 30000, 5);
    EXPECT_GT(dense.Band(0).rows, 1);
    EXPECT_LE(dense.MaxBandBytes(), FullResolutionFetch::kMaxBandBytes);
}

TEST(PreviewAreaLayout, PanesStripsAndButtonsBesideThem) {
    // A tab control from x = 10 to 485 and the pane's top at 60: c = 193, M = 240.
    const PreviewAreaLayout a = PreviewAreaLayout::Compute(10, 485, 60);
    EXPECT_EQ(a.originalPane, (TQRect{36, 60, 229, 240}));
    EXPECT_EQ(a.previewPane, (TQRect{266, 60, 459, 240}));  // ends 26 before the right edge
    EXPECT_EQ(a.strips[0], (TQRect{10, 60, 36, 240}));
    EXPECT_EQ(a.strips[1], (TQRect{240, 60, 266, 240}));
    EXPECT_EQ(a.strips[2], (TQRect{459, 60, 485, 240}));
    struct Expected {
        int id;
        std::int32_t left, top;
    } expected[] = {
        {7010, 12, 62},   {7004, 12, 84},   {7027, 12, 106},  {7012, 12, 128},  {3045, 242, 62},
        {3046, 242, 84},  {3043, 242, 106}, {3044, 242, 128}, {3022, 242, 216}, {11014, 242, 194},
        {3047, 461, 62},  {3048, 461, 84},  {3049, 461, 106}, {3050, 461, 128}, {3039, 461, 150},
        {3040, 461, 172}, {3041, 461, 194}, {3042, 461, 216},
    };
    // Compares by position, so an extra, missing or reordered control fails here before any
    // rectangle is checked.
    ASSERT_EQ(a.controls.size(), std::size(expected));
    for (std::size_t k = 0; k < std::size(expected); ++k) {
        SCOPED_TRACE(expected[k].id);
        EXPECT_EQ(a.controls[k].id, expected[k].id);
        EXPECT_EQ(a.controls[k].rect, (TQRect{expected[k].left, expected[k].top,
                                              expected[k].left + 22, expected[k].top + 22}));
    }
    // Eight buttons of the right strip reach down to T + 178.
    EXPECT_EQ(a.controls.back().rect.bottom, 60 + 178);
}

TEST(PreviewAreaLayout, ScaledMeasuresKeepEveryButtonInsideItsStrip) {
    // The template grows with the display, so the tab edges and the pane's
    // top come scaled too; every button must stay inside its strip with the
    // inset on all sides, and the strips beside the panes, at every scale.
    struct Case {
        int dpi;
        PreviewAreaMeasures measures;
    } cases[] = {
        {96, {180, 26, 22, 2, 10}},
        // Rounded alone the button would be 28 in a 33-pixel strip: 27 fits.
        {120, {225, 33, 27, 3, 13}},
        {144, {270, 39, 33, 3, 15}},
        {192, {360, 52, 44, 4, 20}},
    };
    auto overlap = [](const TQRect& a, const TQRect& b) {
        return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
    };
    auto within = [](const TQRect& inner, const TQRect& outer) {
        return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
               inner.bottom <= outer.bottom;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dpi);
        const DisplayScale scale = DisplayScale::FromDpi(c.dpi);
        const PreviewAreaMeasures m = PreviewAreaMeasures::At(scale);
        EXPECT_EQ(m.paneHeight, c.measures.paneHeight);
        EXPECT_EQ(m.stripWidth, c.measures.stripWidth);
        EXPECT_EQ(m.buttonSize, c.measures.buttonSize);
        EXPECT_EQ(m.buttonInset, c.measures.buttonInset);
        EXPECT_EQ(m.paneGap, c.measures.paneGap);

        // The tab edges and the pane's top are scaled the same way as the measures, so the layout
        // is checked under the conditions it meets at that scale.
        const std::int32_t left = scale.Px(10), right = scale.Px(485), top = scale.Px(60);
        const PreviewAreaLayout a = PreviewAreaLayout::Compute(left, right, top, m);
        EXPECT_EQ(a.originalPane.Width(), a.previewPane.Width());
        EXPECT_GT(a.originalPane.Width(), 0);
        EXPECT_LE(a.strips[0].right, a.originalPane.left);
        // The gap takes the odd pixel the halving leaves.
        EXPECT_GE(a.strips[1].left - a.originalPane.right, m.paneGap);
        EXPECT_LE(a.strips[1].left - a.originalPane.right, m.paneGap + 1);
        EXPECT_EQ(a.strips[1].right, a.previewPane.left);
        EXPECT_EQ(a.previewPane.right, a.strips[2].left);
        EXPECT_EQ(a.strips[2].right, right);
        for (const PlacedControl& p : a.controls) {
            SCOPED_TRACE(p.id);
            EXPECT_EQ(p.rect.Width(), m.buttonSize);
            EXPECT_EQ(p.rect.Height(), m.buttonSize);
            bool inside = false;
            for (const TQRect& strip : a.strips) {
                const TQRect room{strip.left + m.buttonInset, strip.top + m.buttonInset,
                                  strip.right - m.buttonInset, strip.bottom - m.buttonInset};
                // A button passes if it sits inside any strip shrunk by the inset on all four
                // sides.
                inside = inside || within(p.rect, room);
            }
            EXPECT_TRUE(inside);
            // Two buttons must not overlap, whatever strip they belong to.
            for (const PlacedControl& q : a.controls) {
                if (q.id == p.id) continue;
                EXPECT_FALSE(overlap(p.rect, q.rect)) << q.id;
            }
        }
    }
}
