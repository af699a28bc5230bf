// The display scale: lengths, line widths and the picture size per DPI.
#include <gtest/gtest.h>

#include "DisplayScale.h"

// Every row expects design x dpi / 96 rounded half away from zero: 120 dpi turns 21 into 26.25, so
// 26, and 2 into 2.5, so 3; -2 becomes -3, the same size mirrored.
TEST(DisplayScale, LengthsScaleByDpiOver96Rounded) {
    struct Row {
        int dpi, design, expected;
    };
    const Row rows[] = {
        {96, 20, 20},  {96, 1, 1},    {120, 20, 25}, {120, 21, 26},  // 26.25
        {144, 21, 32}, {144, 1, 2},   {144, -1, -2}, {192, 16, 32},  // 1.5 rounds away
        {120, 2, 3},   {120, -2, -3}, {168, 3, 5},   {96, 0, 0},     // 2.5, 5.25
    };
    for (const Row& r : rows)
        EXPECT_EQ(DisplayScale::FromDpi(r.dpi).Px(r.design), r.expected)
            << r.dpi << " dpi, " << r.design << " px";
}

// Px(1) at 72 dpi is 0.75, which rounds to 1, and Line(1) at 48 dpi still expects 1, so a line
// never vanishes; zero and negative readings expect the 96 dpi default, and a default-built scale
// counts as unscaled.
TEST(DisplayScale, LinesStayVisibleAndBadReadingsFallBackTo96) {
    EXPECT_EQ(DisplayScale::FromDpi(72).Line(1), 1);
    EXPECT_EQ(DisplayScale::FromDpi(72).Px(1), 1);
    EXPECT_EQ(DisplayScale::FromDpi(48).Line(1), 1);
    EXPECT_EQ(DisplayScale::FromDpi(192).Line(1), 2);
    EXPECT_EQ(DisplayScale::FromDpi(0).dpi, 96);
    EXPECT_EQ(DisplayScale::FromDpi(-5).dpi, 96);
    EXPECT_TRUE(DisplayScale{}.Unscaled());
}

// Ratios halfway between two sizes round up: 120 dpi is 125%, exactly between 100 and 150, and
// gets 150; 168 dpi is 175% and gets 200, while 160 dpi at 166.7% stays at 150.
TEST(DisplayScale, PicturesComeInTheNearestOfThreeSizes) {
    struct Row {
        int dpi, percent;
    };
    const Row rows[] = {{72, 100},  {96, 100},  {110, 100}, {120, 150}, {144, 150},
                        {160, 150}, {168, 200}, {192, 200}, {288, 200}};
    for (const Row& r : rows)
        EXPECT_EQ(DisplayScale::FromDpi(r.dpi).PicturePercent(), r.percent) << r.dpi;
}
