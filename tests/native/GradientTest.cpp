// Gradient editing and its opacity table.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

#include "Gradient.h"

namespace {
Gradient Make(std::initializer_list<GradientHandle> handles) {
    Gradient g{};
    g.handleCount = int(handles.size());
    int i = 0;
    for (const auto& h : handles) g.handles[i++] = h;
    return g;
}

std::unique_ptr<std::uint8_t[]> Table(const Gradient& g, int n = 1000, double gain = 1,
                                      double offset = 0) {
    std::unique_ptr<std::uint8_t[]> t;
    g.BuildOpacityTable(t, n, gain, offset);
    return t;
}

TEST(Gradient, DefaultRampFadesFromOpaqueToClear) {
    Gradient g{};
    g.ResetGradient();
    const auto t = Table(g);
    EXPECT_EQ(t[0], 255);
    EXPECT_EQ(t[999], 0);
    // Built by repeated addition of -1/1000 from 1.0.
    double v = 1.0;
    for (int k = 0; k < 1000; ++k, v += -1.0 / 1000) ASSERT_EQ(t[k], int(v * 255)) << k;
}

TEST(Gradient, TableShapes) {
    const auto single = Table(Make({{0.3, 0.8}}));
    for (int k : {0, 299, 300, 999}) EXPECT_EQ(single[k], 204) << k;

    const auto ramp = Table(Make({{0.25, 0.0}, {0.75, 1.0}}));
    EXPECT_EQ(ramp[0], 0);
    EXPECT_EQ(ramp[249], 0);
    EXPECT_EQ(ramp[250], 0);
    EXPECT_EQ(ramp[500], 127);
    EXPECT_EQ(ramp[749], 254);
    EXPECT_EQ(ramp[750], 255);
    EXPECT_EQ(ramp[999], 255);

    const auto step = Table(Make({{0.0, 0.0}, {0.5, 0.0}, {0.5, 1.0}, {1.0, 1.0}}));
    EXPECT_EQ(step[499], 0);
    EXPECT_EQ(step[500], 255);  // the segment between equal positions is empty

    const auto empty = Table(Gradient{});
    for (int k : {0, 500, 999}) EXPECT_EQ(empty[k], 0);

    // Contrast 255: a gain of 255 makes a hard threshold around 0.5.
    const auto hard =
        Table(Make({{0.0, 0.497}, {0.5, 0.497}, {0.5, 0.503}, {1.0, 0.503}}), 1000, 255);
    EXPECT_EQ(hard[10], 0);
    EXPECT_EQ(hard[990], 255);
    // Strength +-1 (offset +-1) saturates every entry.
    Gradient g{};
    g.ResetGradient();
    EXPECT_EQ(Table(g, 1000, 1, 1.0)[999], 255);
    EXPECT_EQ(Table(g, 1000, 1, -1.0)[0], 0);
}

TEST(Gradient, StoredRecordsWithBadValuesStayInBounds) {
    // Counts out of range act on the handles in use, at most 16 (ASan checks
    // that nothing past them is read), and every edit leaves a count in range.
    struct Case {
        int count;
        int used, afterEdits;  // after Reverse, RemoveHandle(3), SetHandle(15), AddHandle
    } cases[] = {{-5, 0, 1}, {17, 16, 16}, {1 << 30, 16, 16}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        Gradient g = Make({{0.0, 1.0}, {1.0, 0.0}});
        g.handleCount = c.count;
        EXPECT_EQ(g.UsedHandles(), c.used);
        Table(g);
        g.Reverse();
        g.RemoveHandle(3);
        g.SetHandle(15, {0.5, 0.5});
        g.AddHandle();
        EXPECT_EQ(g.handleCount, c.afterEdits);
    }
    // NaN and infinities give defined bytes: a NaN gain makes every entry 0;
    // positions of NaN and infinity end their segments at the table's ends.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const auto t = Table(Make({{nan, nan}, {-inf, inf}, {inf, 0.5}}), 1000, nan, inf);
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(t[i], 0) << i;
    const auto ramp = Table(Make({{nan, 0.2}, {inf, 0.8}}));
    EXPECT_EQ(ramp[0], 51);
    EXPECT_EQ(ramp[500], 127);
    EXPECT_EQ(ramp[999], 203);
}

TEST(Gradient, AddHandleSplitsTheWidestGap) {
    Gradient g{};
    g.ResetGradient();
    EXPECT_EQ(g.AddHandle(), 1);
    EXPECT_EQ(g.handleCount, 3);
    EXPECT_EQ(g.handles[1].position, 0.5);
    EXPECT_EQ(g.handles[1].opacity, 0.5);
    // Equal gaps: the first wins.
    EXPECT_EQ(g.AddHandle(), 1);
    EXPECT_EQ(g.handles[1].position, 0.25);

    Gradient empty{};
    EXPECT_EQ(empty.AddHandle(), 0);
    EXPECT_EQ(empty.handleCount, 1);
    EXPECT_EQ(empty.handles[0].position, 0.0);
    EXPECT_EQ(empty.handles[0].opacity, 0.0);

    Gradient end = Make({{0.2, 0.4}});  // gaps 0.2 before, 0.8 after: after wins
    EXPECT_EQ(end.AddHandle(), 1);
    EXPECT_DOUBLE_EQ(end.handles[1].position, 0.6);
    EXPECT_DOUBLE_EQ(end.handles[1].opacity, 0.4);

    Gradient full{};
    for (int i = 0; i < 16; ++i) full.handles[i] = {i / 15.0, 0.5};
    full.handleCount = 16;
    const Gradient before = full;
    EXPECT_EQ(full.AddHandle(), 0);
    EXPECT_EQ(0, std::memcmp(&full, &before, sizeof full));
}

TEST(Gradient, SetHandleClampsAndResorts) {
    Gradient g = Make({{0.0, 1.0}, {0.4, 0.5}, {0.9, 0.0}});
    EXPECT_EQ(g.SetHandle(1, {-0.2, 2.0}), 1);  // 0.0 stays after the handle already at 0.0
    EXPECT_EQ(g.handles[1].position, 0.0);
    EXPECT_EQ(g.handles[1].opacity, 1.0);
    EXPECT_EQ(g.SetHandle(0, {1.5, 0.3}), 2);
    EXPECT_EQ(g.handles[2].position, 1.0);
    EXPECT_EQ(g.handles[2].opacity, 0.3);
    EXPECT_EQ(g.SetHandle(7, {0.5, 0.5}), 0);  // not in use: no change
    EXPECT_EQ(g.handleCount, 3);
    g.RemoveHandle(0);
    EXPECT_EQ(g.handleCount, 2);
    g.RemoveHandle(5);
    EXPECT_EQ(g.handleCount, 2);
}

TEST(Gradient, ReverseMirrorsAndRestores) {
    Gradient g{};
    g.ResetGradient();
    g.Reverse();
    EXPECT_EQ(g.handles[0].position, 0.0);
    EXPECT_EQ(g.handles[0].opacity, 0.0);
    EXPECT_EQ(g.handles[1].position, 1.0);
    EXPECT_EQ(g.handles[1].opacity, 1.0);

    Gradient three = Make({{0.1, 0.1}, {0.2, 0.2}, {0.5, 0.5}});
    const Gradient before = three;
    three.Reverse();
    EXPECT_DOUBLE_EQ(three.handles[0].position, 0.5);
    EXPECT_DOUBLE_EQ(three.handles[1].position, 0.8);
    EXPECT_DOUBLE_EQ(three.handles[2].position, 0.9);
    EXPECT_EQ(three.handles[0].opacity, 0.5);
    EXPECT_EQ(three.handles[2].opacity, 0.1);
    three.Reverse();
    for (int i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(three.handles[i].position, before.handles[i].position);
        EXPECT_EQ(three.handles[i].opacity, before.handles[i].opacity);
    }
}
}  // namespace
