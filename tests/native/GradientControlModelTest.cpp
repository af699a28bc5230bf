// The gradient strip's arithmetic without a window: handle placement and
// picking, dragging, reversing with the selection, and the strip image.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <limits>
#include <memory>
#include <vector>

#include "GradientControlModel.h"
#include "TQImage2.h"

namespace {
Gradient Handles(std::initializer_list<GradientHandle> handles) {
    Gradient g{};
    for (const GradientHandle& h : handles) g.handles[g.handleCount++] = h;
    return g;
}

GradientControlModel Model(const Gradient& g, int width = 400, int height = 60) {
    GradientControlModel m;
    m.SetClientSize(width, height);
    m.SetGradient(g);
    return m;
}

void ExpectHandles(const Gradient& actual, std::initializer_list<GradientHandle> expected) {
    ASSERT_EQ(actual.handleCount, int(expected.size()));
    int i = 0;
    for (const GradientHandle& h : expected) {
        EXPECT_NEAR(actual.handles[i].position, h.position, 1e-12) << "handle " << i;
        EXPECT_NEAR(actual.handles[i].opacity, h.opacity, 1e-12) << "handle " << i;
        ++i;
    }
}
}  // namespace

TEST(GradientControlModel, StartsWithTwoHandlesRisingToOpaque) {
    const GradientControlModel m;
    ExpectHandles(m.GetGradient(), {{0.0, 0.0}, {1.0, 1.0}});
    EXPECT_EQ(m.SelectedHandle(), 0);
    EXPECT_FALSE(m.Dragging());
}

TEST(GradientControlModel, HandlesMapIntoTheAreaInsideTheMargins) {
    // 400 x 60: the handle area is (8, 8) - (392, 52), 384 x 44 pixels.
    const GradientControlModel m = Model(Handles({{0.0, 1.0}, {1.0, 0.0}}));
    EXPECT_EQ(m.HandleArea(), (TQRect{8, 8, 392, 52}));
    struct Case {
        const char* name;
        GradientHandle handle;
        GradientPoint point;
    } cases[] = {
        {"start, opaque", {0.0, 1.0}, {8, 8}},
        {"end, clear", {1.0, 0.0}, {392, 52}},
        {"a quarter, half", {0.25, 0.5}, {104, 30}},  // 8 + trunc(96.5), 52 - trunc(22.5)
        {"rounds half up", {1.0 / 768.0, 0.0}, {9, 52}},
        {"NaN from a stored record", {std::numeric_limits<double>::quiet_NaN(), 0.0}, {8, 52}},
        {"huge from a stored record", {1e300, -1e300}, {8 + 1000000, 52 + 1000000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(m.HandleToPoint(c.handle), c.point);
    }
    // Back from pixels, unclamped: left of the area is below 0, above it over 1.
    const GradientHandle inside = m.PointToHandle({104, 30});
    EXPECT_DOUBLE_EQ(inside.position, 96.0 / 384.0);
    EXPECT_DOUBLE_EQ(inside.opacity, 22.0 / 44.0);
    const GradientHandle outside = m.PointToHandle({0, 0});
    EXPECT_DOUBLE_EQ(outside.position, -8.0 / 384.0);
    EXPECT_DOUBLE_EQ(outside.opacity, 52.0 / 44.0);
    // A control too small for an area maps to 0 rather than dividing by zero.
    const GradientHandle flat = Model(Handles({{0.5, 0.5}}), 16, 16).PointToHandle({30, 30});
    EXPECT_EQ(flat.position, 0.0);
    EXPECT_EQ(flat.opacity, 0.0);
}

TEST(GradientControlModel, PickingUsesAHalfOpenSquareAndTheLowerIndexWins) {
    // Handles 1 and 2 overlap at (200, 30); handle 0 sits at (8, 52).
    GradientControlModel m = Model(Handles({{0.0, 0.0}, {0.5, 0.5}, {0.5, 0.5}, {1.0, 1.0}}));
    ASSERT_EQ(m.HandleToPoint(m.GetGradient().handles[1]), (GradientPoint{200, 30}));
    struct Case {
        GradientPoint p;
        int expected;
    } cases[] = {{{200, 30}, 1},  {{196, 26}, 1},  {{203, 33}, 1}, {{204, 30}, -1},
                 {{200, 34}, -1}, {{195, 30}, -1}, {{4, 48}, 0},   {{100, 40}, -1}};
    for (const Case& c : cases) EXPECT_EQ(m.HandleAt(c.p), c.expected) << c.p.x << "," << c.p.y;

    // A press on a handle selects it; a press on empty space changes nothing.
    EXPECT_EQ(m.Press({201, 31}), 1);
    EXPECT_EQ(m.SelectedHandle(), 1);
    EXPECT_EQ(m.Press({100, 40}), -1);
    EXPECT_EQ(m.SelectedHandle(), 1);
    // Only a move over a handle, and no drag, shows the move cursor.
    EXPECT_TRUE(m.ShowsMoveCursor({200, 30}));
    EXPECT_FALSE(m.ShowsMoveCursor({100, 40}));
    ASSERT_TRUE(m.BeginDrag({200, 30}));
    EXPECT_FALSE(m.ShowsMoveCursor({200, 30}));
}

TEST(GradientControlModel, DraggingClampsAndKeepsTheDraggedHandleAcrossNeighbours) {
    const Gradient start = Handles({{0.25, 0.5}, {0.5, 0.5}, {1.0, 0.0}});
    {
        SCOPED_TRACE("past the top and the left edge");
        GradientControlModel m = Model(start);
        // Pressed 2 pixels off the handle's point at (104, 30).
        ASSERT_TRUE(m.BeginDrag({106, 31}));
        ASSERT_TRUE(m.DragTo({6, -100}));
        ExpectHandles(m.GetGradient(), {{0.0, 1.0}, {0.5, 0.5}, {1.0, 0.0}});
        EXPECT_EQ(m.DragIndex(), 0);
    }
    {
        SCOPED_TRACE("the first past the second");
        GradientControlModel m = Model(start);
        ASSERT_TRUE(m.BeginDrag({104, 30}));
        // 104 + 192 = 296: position 288 / 384 = 0.75, past the handle at 0.5.
        ASSERT_TRUE(m.DragTo({296, 30}));
        ExpectHandles(m.GetGradient(), {{0.5, 0.5}, {0.75, 0.5}, {1.0, 0.0}});
        EXPECT_EQ(m.DragIndex(), 1);
        EXPECT_EQ(m.SelectedHandle(), 0);  // the selection stays on its index
        // It keeps following the pointer under its new index.
        ASSERT_TRUE(m.DragTo({200, 52}));
        ExpectHandles(m.GetGradient(), {{0.5, 0.5}, {0.5, 0.0}, {1.0, 0.0}});
        m.EndDrag();
        EXPECT_FALSE(m.DragTo({300, 30}));
    }
    {
        SCOPED_TRACE("a drag that starts away from every handle");
        GradientControlModel m = Model(start);
        EXPECT_FALSE(m.BeginDrag({150, 10}));
        EXPECT_FALSE(m.DragTo({300, 30}));
        ExpectHandles(m.GetGradient(), {{0.25, 0.5}, {0.5, 0.5}, {1.0, 0.0}});
    }
}

TEST(GradientControlModel, ReverseMirrorsAndTheSelectionFollowsItsHandle) {
    struct Case {
        const char* name;
        Gradient before;
        int selected;
        std::initializer_list<GradientHandle> after;
        int selectedAfter;
    } cases[] = {
        {"three with the ends",
         Handles({{0.0, 1.0}, {0.25, 0.5}, {1.0, 0.0}}),
         0,
         {{0.0, 0.0}, {0.75, 0.5}, {1.0, 1.0}},
         2},
        {"three inside",
         Handles({{0.1, 0.1}, {0.2, 0.2}, {0.3, 0.3}}),
         1,
         {{0.7, 0.3}, {0.8, 0.2}, {0.9, 0.1}},
         1},
        {"the default pair", Handles({{0.0, 1.0}, {1.0, 0.0}}), 1, {{0.0, 0.0}, {1.0, 1.0}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GradientControlModel m = Model(c.before);
        m.SetSelectedHandle(c.selected);
        m.ReverseGradient();
        ExpectHandles(m.GetGradient(), c.after);
        EXPECT_EQ(m.SelectedHandle(), c.selectedAfter);
    }
}

TEST(GradientControlModel, SelectionStaysInRange) {
    GradientControlModel m = Model(Handles({{0.0, 0.0}, {0.5, 0.5}, {1.0, 1.0}}));
    m.SetSelectedHandle(7);
    EXPECT_EQ(m.SelectedHandle(), 2);
    m.SetSelectedHandle(-3);
    EXPECT_EQ(m.SelectedHandle(), 0);
    // Removing the last handle pulls the selection to the new last one.
    m.SetSelectedHandle(2);
    Gradient fewer = m.GetGradient();
    fewer.RemoveHandle(2);
    m.SetGradient(fewer);
    EXPECT_EQ(m.SelectedHandle(), 1);
    // Adding keeps the index even when the new handle goes before it.
    Gradient more = m.GetGradient();
    EXPECT_EQ(more.AddHandle(), 1);
    m.SetGradient(more);
    EXPECT_EQ(m.SelectedHandle(), 1);
    // A stored count beyond 16 is read as 16.
    Gradient stored = Handles({{0.0, 0.0}});
    stored.handleCount = 40;
    m.SetGradient(stored);
    m.SetSelectedHandle(99);
    EXPECT_EQ(m.SelectedHandle(), 15);
}

TEST(GradientControlModel, PolylineRunsFromEdgeToEdgeThroughEveryHandle) {
    const GradientControlModel m = Model(Handles({{0.25, 1.0}, {0.5, 0.5}, {0.75, 0.0}}));
    const std::vector<GradientPoint> expected = {{8, 8}, {104, 8}, {200, 30}, {296, 52}, {392, 52}};
    EXPECT_EQ(m.Polyline(), expected);
    EXPECT_TRUE(Model(Handles({})).Polyline().empty());
}

TEST(GradientControlModel, StripIsBlackByOpacityOverTheCheckerboard) {
    // Opaque up to a quarter, then fading out: the strip reaches the
    // handle's opacity at x = trunc(400 x 0.25) = 100, while the handle is
    // drawn at x = 104.
    const Gradient g = Handles({{0.25, 1.0}, {1.0, 0.0}});
    const GradientControlModel m = Model(g, 400, 30);
    TQImage2 strip;
    ASSERT_TRUE(m.BuildStrip(strip));
    ASSERT_EQ(strip.Width(), 400);
    ASSERT_EQ(strip.Rows(), 30);
    ASSERT_EQ(strip.BitCount(), 32);
    EXPECT_EQ(m.HandleToPoint(g.handles[0]).x, 104);

    std::unique_ptr<std::uint8_t[]> table;
    g.BuildOpacityTable(table, 400, 1.0, 0.0);
    EXPECT_EQ(table[100], 255);
    EXPECT_LT(table[101], 255);
    int mismatches = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 400; ++x) {
            const int background = (x / 10 + y / 10) % 2 == 0 ? 255 : 192;
            const int expected = (255 - table[x]) * background / 255;
            const unsigned char* p = strip.RowAddress(y) + x * 4;
            if (p[0] != expected || p[1] != expected || p[2] != expected) ++mismatches;
        }
    EXPECT_EQ(mismatches, 0);

    // Rebuilt at a new size; nothing for an empty client area.
    GradientControlModel resized = m;
    resized.SetClientSize(50, 20);
    ASSERT_TRUE(resized.BuildStrip(strip));
    EXPECT_EQ(strip.Width(), 50);
    resized.SetClientSize(0, 20);
    EXPECT_FALSE(resized.BuildStrip(strip));
    EXPECT_TRUE(strip.IsEmpty());
}
