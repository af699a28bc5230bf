// The thumbnail list's arithmetic: item metrics, thumbnail and caption
// placement, caption cutting, tooltip areas and its horizontal scroll bar.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "ImageListLayout.h"

namespace {
// Measures a string as one pixel per character, so every caption width in the cases below equals
// its character count.
int OnePixelEach(std::string_view s) {
    return int(s.size());
}

TEST(ImageListLayout, MetricsFollowTheRowsAndTheClientHeight) {
    // Expected values trace as item height = (client height - bar height) / rows, cell = item
    // height - margin 5 - text height, column = cell + twice the margin; rows -1 gives a fixed 60
    // cell, 60 + 5 + 13 = 78. Two rows in 150 with a 16 bar: 134 / 2 = 67, 67 - 5 - 13 = 49, 49 +
    // 10 = 59. With too little height the cell stays 0, and an area lower than the bar still gives
    // an item height of 1.
    struct Case {
        const char* name;
        int rows, clientHeight, barHeight, textHeight;
        int itemHeight, thumb, column;
    } cases[] = {
        {"fixed metrics", -1, 150, 16, 13, 78, 60, 70},
        {"two rows in 150 pixels", 2, 150, 16, 13, 67, 49, 59},
        {"one row", 1, 100, 17, 16, 83, 62, 72},
        {"three rows, remainder dropped", 3, 100, 16, 13, 28, 10, 20},
        {"too low for a caption", 2, 20, 16, 13, 2, 0, 10},
        {"lower than the bar", 2, 10, 16, 13, 1, 0, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ImageListMetrics m =
            ComputeImageListMetrics(c.rows, c.clientHeight, c.barHeight, c.textHeight);
        EXPECT_EQ(m.itemHeight, c.itemHeight);
        EXPECT_EQ(m.thumbWidth, c.thumb);
        EXPECT_EQ(m.thumbHeight, c.thumb);
        EXPECT_EQ(m.columnWidth, c.column);
        EXPECT_EQ(m.margin, 5);
    }
}

TEST(ImageListLayout, FixedMetricsGrowWithTheDisplayAndKeepTheCaptionLine) {
    // The caption line comes from the font (its height here as the display's
    // font would have it); the cell and margins scale; the caption band is
    // still one line high and the column holds the cell with its margins.
    struct Case {
        // At each display the fixed item height is the scaled margin, the cell and one caption
        // line: at 144 dpi 8 + 90 + 20 = 118, and the column is 90 + 2 × 8 = 106.
        int dpi, textHeight;
        int margin, thumb, column, itemHeight;
    } cases[] = {
        {96, 13, 5, 60, 70, 78},
        {120, 16, 6, 75, 87, 97},
        {144, 20, 8, 90, 106, 118},
        {192, 26, 10, 120, 140, 156},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dpi);
        const ImageListMeasures measures = ImageListMeasures::At(DisplayScale::FromDpi(c.dpi));
        const ImageListMetrics m = ComputeImageListMetrics(-1, 400, 17, c.textHeight, measures);
        EXPECT_EQ(m.margin, c.margin);
        EXPECT_EQ(m.thumbWidth, c.thumb);
        EXPECT_EQ(m.thumbHeight, c.thumb);
        EXPECT_EQ(m.columnWidth, c.column);
        EXPECT_EQ(m.itemHeight, c.itemHeight);
        // An item at the origin lets the placement be checked against the margin alone: the
        // thumbnail starts margin pixels in from the left and the top.
        const TQRect item{0, 0, m.columnWidth, m.itemHeight};
        EXPECT_EQ(CaptionRect(item, m).Height(), c.textHeight);
        EXPECT_EQ(ThumbnailPlacement(item, m, m.thumbWidth, m.thumbHeight),
                  (TQRect{c.margin, c.margin, c.margin + c.thumb, c.margin + c.thumb}));
    }
    // With rows set, the scaled margin is what the cell leaves around itself.
    const ImageListMetrics rows =
        ComputeImageListMetrics(2, 225, 26, 20, ImageListMeasures::At(DisplayScale::FromDpi(144)));
    // (225 - 26) / 2 drops the odd pixel to leave 99; the cell is what remains after the scaled
    // margin of 8 and the 20-pixel caption line, and the column adds that margin on both sides.
    EXPECT_EQ(rows.itemHeight, 99);
    EXPECT_EQ(rows.thumbWidth, 99 - 8 - 20);
    EXPECT_EQ(rows.columnWidth, rows.thumbWidth + 16);
}

TEST(ImageListLayout, ThumbnailsSitInTheirCellAndCaptionsBelowIt) {
    const ImageListMetrics m = ComputeImageListMetrics(2, 150, 16, 13);  // 49 x 49 cells
    // Read as left, top, right, bottom: the item in the second column and second row for 59-wide,
    // 67-high items.
    const TQRect item{59, 67, 118, 134};
    // A full-size picture fills the cell offset by the 5-pixel margin, 59 + 5 = 64 and 67 + 5 =
    // 72; a 29 × 9 picture moves in by half the spare room, (49 - 29) / 2 = 10 and (49 - 9) / 2 =
    // 20.
    EXPECT_EQ(ThumbnailPlacement(item, m, 49, 49), (TQRect{64, 72, 113, 121}));
    // A smaller picture is centred in the cell.
    EXPECT_EQ(ThumbnailPlacement(item, m, 29, 9), (TQRect{74, 92, 103, 101}));
    // The caption band runs from the cell's bottom, 72 + 49 = 121, to the item's bottom: the
    // 13-pixel text height.
    EXPECT_EQ(CaptionRect(item, m), (TQRect{59, 121, 118, 134}));
}

TEST(ImageListLayout, WideCaptionsAreCutWithAnEllipsis) {
    struct Case {
        const char* text;
        int width;
        const char* shown;
        bool centred;
    } cases[] = {
        {"short", 10, "short", true},
        {"exactly10!", 10, "exactly10!", true},
        {"eleven long", 10, "eleven ...", false},
        {"abcdef", 3, "...", false},  // no room beside the ellipsis
        {"abcdef", 1, "...", false},
    };
    // At one pixel a character, a caption no wider than the width stays whole and centred; a
    // longer one keeps the leading characters that fit beside the three-character ellipsis
    // ("eleven " is 7, plus "..." is 10) and is no longer centred. Below the ellipsis's own width
    // the ellipsis alone is still returned.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const CaptionFit fit = FitCaption(c.text, c.width, &OnePixelEach);
        EXPECT_EQ(fit.text, c.shown);
        EXPECT_EQ(fit.centred, c.centred);
    }
}

TEST(ImageListLayout, OnlyNamesWiderThanTheColumnGetATooltip) {
    const ImageListMetrics m = ComputeImageListMetrics(2, 150, 16, 13);
    const std::vector<TQRect> items{{0, 0, 59, 67}, {0, 67, 59, 134}, {59, 0, 118, 67}};
    // Caption widths 59, 60 and 200 are set against the 59-pixel column: 59 only equals it and
    // gets no tool, so items 1 and 2 get tools, here each id equal to its item index. The tool
    // covers the item's caption band, from the cell's bottom (67 + 49) to the item's bottom.
    const std::vector<CaptionTool> tools = CaptionTools(items, {59, 60, 200}, m);
    ASSERT_EQ(tools.size(), 2u);
    EXPECT_EQ(tools[0].id, 1);
    EXPECT_EQ(tools[0].item, 1);
    EXPECT_EQ(tools[0].rect, (TQRect{0, 67 + 49, 59, 134}));
    EXPECT_EQ(tools[1].id, 2);
    EXPECT_EQ(tools[1].item, 2);
}

TEST(ImageListLayout, TheScrollBarShowsOnlyWhenColumnsAreHidden) {
    const ImageListMetrics m = ComputeImageListMetrics(2, 150, 16, 13);  // columns of 59
    struct Case {
        const char* name;
        int clientWidth, items, top;
        bool shown;
        int maximum, page, position;
    } cases[] = {
        {"every column fits", 200, 6, 0, false, 0, 0, 0},
        {"one column hidden", 200, 8, 0, true, 3, 3, 0},
        {"scrolled to the second column", 200, 8, 2, true, 3, 3, 1},
        {"an odd item starts a column", 100, 5, 4, true, 2, 1, 2},
        {"empty", 200, 0, 0, false, 0, 0, 0},
    };
    // With two rows and 59-pixel columns, 200 pixels show 3 whole columns: 6 items are 3 columns
    // and fit, 8 items are 4 columns, range 0 .. 3 with a page of 3, and first item 2 lies in
    // column 1. At 100 pixels one column shows; 5 items need 3 columns and item 4 opens the third.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ImageListBar bar = ImageListBarState(c.clientWidth, 150, m, c.items, c.top);
        EXPECT_EQ(bar.shown, c.shown);
        // A hidden bar's range is not checked.
        if (!c.shown) continue;
        EXPECT_EQ(bar.minimum, 0);
        EXPECT_EQ(bar.maximum, c.maximum);
        EXPECT_EQ(bar.page, c.page);
        EXPECT_EQ(bar.position, c.position);
    }
}

TEST(ImageListLayout, ScrollCodesMoveTheBarWithinItsRange) {
    ImageListBar bar;
    bar.shown = true;
    bar.maximum = 9;  // ten columns, three visible: positions 0 .. 7
    bar.page = 3;
    bar.position = 4;
    // By effect: codes 0 and 1 step one column back and forward, 2 and 3 a page, 4 and 5 take the
    // thumb value with 5 clamped to 0 .. 7, 6 and 7 go to the ends, and 8 leaves the position as
    // it is.
    struct Case {
        int code, thumb, expected;
    } cases[] = {
        {0, 0, 3},  {1, 0, 5},  {2, 0, 1}, {3, 0, 7}, {4, 6, 6},
        {5, 99, 7}, {5, -3, 0}, {6, 0, 0}, {7, 0, 7}, {8, 0, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(ScrolledBarPosition(bar, c.code, c.thumb), c.expected);
    }
    // A page right from 7 would be 10, but the last position is 9 - 3 + 1 = 7.
    bar.position = 7;
    EXPECT_EQ(ScrolledBarPosition(bar, 3, 0), 7);  // a page right at the end stays
}
}  // namespace
