// The item grid's arithmetic: layout modes and the two-pass bars, cells and
// hit tests, sorted insertion, the selection and its scrolling, keys, the
// wheel and the drop-down list's height.
#include <gtest/gtest.h>

#include "GridItemCalls.h"
#include "ItemGridModel.h"

namespace {
// 16-pixel text rows, 60-pixel widest item, 17-pixel bars.
GridMeasures Measures(int widest = 60, int height = 16) {
    return GridMeasures{widest, height, 17, 17, true};
}

ItemGridModel Grid(int items, std::uint32_t style = kGridNotify) {
    ItemGridModel g;
    g.style = style;
    for (int i = 0; i < items; ++i) g.AddItem("item " + std::to_string(i));
    return g;
}
}  // namespace

// Each case sets the item count, the style, the row and column settings and the cell modes,
// settles one client size and checks the result. Worked through the cases: eight 16-pixel rows
// (128) overflow 100, so the 17-pixel vertical bar leaves 83 for the stretched cell. The
// fixed-cells case needs 2 x 70 = 140 of 100, so the horizontal bar leaves 83 in height. The
// column-major case first loses 17 in height, which leaves room for 33 / 16 = 2 rows, so 10 items
// take 5 columns.
TEST(ItemGridModel, LayoutModesAndBars) {
    struct Case {
        const char* name;
        int items;
        std::uint32_t style;
        int rowsSetting, columnsSetting, widthMode, fixedWidth, heightMode, fixedHeight;
        int width, height;
        int rows, columns, cellWidth, cellHeight;
        bool vertical, horizontal;
        int areaWidth, areaHeight;
    } cases[] = {
        {"three items fit a plain list", 3, 8, 1, 1, 4, -1, 2, -1, 100, 100, 3, 1, 100, 16, false,
         false, 100, 100},
        {"eight items bring the vertical bar", 8, 8, 1, 1, 4, -1, 2, -1, 100, 100, 8, 1, 83, 16,
         true, false, 83, 100},
        {"columns as many as fit", 7, 8, 1, -1, 2, -1, 2, -1, 200, 100, 3, 3, 60, 16, false, false,
         200, 100},
        {"fit columns stretch in mode 4", 7, 8, 1, -1, 4, -1, 2, -1, 200, 100, 3, 3, 66, 16, false,
         false, 200, 100},
        {"fixed width is a cap in mode 3", 4, 8, 1, 2, 3, 40, 2, -1, 200, 100, 2, 2, 40, 16, false,
         false, 200, 100},
        {"mode 1 divides the area", 6, 8, 1, 3, 1, -1, 2, -1, 90, 100, 2, 3, 30, 16, false, false,
         90, 100},
        {"fixed cells", 6, 8, 1, 2, 0, 70, 0, 20, 100, 100, 3, 2, 70, 20, false, true, 100, 83},
        {"column-major rows as many as fit", 10, 8 | 4, -1, 1, 2, -1, 2, -1, 100, 50, 2, 5, 60, 16,
         false, true, 100, 33},
        {"vertical bar brings the horizontal", 5, 8, 1, 1, 2, -1, 2, -1, 70, 70, 5, 1, 60, 16, true,
         true, 53, 53},
        {"horizontal bar brings the vertical", 4, 8, 1, 1, 2, -1, 2, -1, 50, 70, 4, 1, 60, 16, true,
         true, 33, 53},
        {"forced bars on an empty grid", 0, 8 | 16 | 32, 1, 1, 4, -1, 2, -1, 100, 100, 0, 0, 0, 16,
         true, true, 83, 83},
        {"no items and no font: no cells", 0, 8, 1, -1, 2, -1, 2, -1, 100, 100, 0, 0, 0, 0, false,
         false, 100, 100},
        {"zero setting counts as one", 3, 8, 1, 0, 1, -1, 2, -1, 100, 100, 3, 1, 100, 16, false,
         false, 100, 100},
    };
    // In the two-pass cases one bar brings the other. At 70 x 70, five rows (80) bring the
    // vertical bar, and the remaining 53 is narrower than the 60-pixel item, so the horizontal bar
    // follows. At 50 x 70 the order is reversed and the area ends at 33 x 53.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ItemGridModel g = Grid(c.items, c.style);
        g.rowsSetting = c.rowsSetting;
        g.columnsSetting = c.columnsSetting;
        g.cellWidthMode = c.widthMode;
        g.fixedCellWidth = c.fixedWidth;
        g.cellHeightMode = c.heightMode;
        g.fixedCellHeight = c.fixedHeight;
        // Empty grids get a widest item of 0. The text height stays 16 unless the case expects no
        // rows and a zero cell height, as in the no-font case.
        g.Settle(c.width, c.height,
                 c.items ? Measures() : Measures(0, c.rows == 0 && c.cellHeight == 0 ? 0 : 16));
        EXPECT_EQ(g.RowCount(), c.rows);
        EXPECT_EQ(g.ColumnCount(), c.columns);
        EXPECT_EQ(g.CellWidth(), c.cellWidth);
        EXPECT_EQ(g.CellHeight(), c.cellHeight);
        EXPECT_EQ(g.VerticalBar().shown, c.vertical);
        EXPECT_EQ(g.HorizontalBar().shown, c.horizontal);
        EXPECT_EQ(g.CellArea().Width(), c.areaWidth);
        EXPECT_EQ(g.CellArea().Height(), c.areaHeight);
        // The corner rectangle between the bars is non-empty only when both bars show.
        EXPECT_EQ(g.Corner().IsEmpty(), !(c.vertical && c.horizontal));
        // Settle leaves the grid clean.
        EXPECT_FALSE(g.Dirty());
        // No point of the client area divides by a zero cell or names a
        // missing item.
        for (int y = -1; y <= c.height; y += 7)
            for (int x = -1; x <= c.width; x += 7) EXPECT_LT(g.HitTest(x, y), std::max(1, c.items));
    }
}

// With eight items at 100 x 100, the bar's range runs 0..7 and the page is 6, the number of whole
// 16-pixel rows in 100. The bar rectangle is left, top, right, bottom, matching the form CellRect
// uses below.
TEST(ItemGridModel, BarRangesPagesAndEnabling) {
    ItemGridModel g = Grid(8);
    GridMeasures m = Measures();
    g.Settle(100, 100, m);
    const ScrollInfo& v = g.VerticalBar().bar.info;
    EXPECT_EQ(v.minimum, 0);
    EXPECT_EQ(v.maximum, 7);
    EXPECT_EQ(v.page, 6u);
    EXPECT_TRUE(g.VerticalBar().enabled);
    EXPECT_EQ(g.VerticalBar().rect, (TQRect{83, 0, 100, 100}));

    // The grid is marked dirty and settled again with measures whose enabled flag is false.
    m.enabled = false;  // a disabled grid disables its bars
    g.MarkDirty();
    g.Settle(100, 100, m);
    EXPECT_FALSE(g.VerticalBar().enabled);

    ItemGridModel forced = Grid(2, kGridNotify | kGridAlwaysVertical);
    forced.Settle(100, 100, Measures());
    EXPECT_TRUE(forced.VerticalBar().shown);
    EXPECT_FALSE(forced.VerticalBar().enabled);  // shown, but everything fits
    // A forced bar over two items that fit reports a maximum of 0, not the row count minus one.
    EXPECT_EQ(forced.VerticalBar().bar.info.maximum, 0);
}

// The 3 x 3 grid of 40 x 20 cells holds 8 items, so the last cell is empty. Row-major index 5 is
// row 5 / 3 = 1, column 5 % 3 = 2. Column-major swaps these, giving row 2, column 1.
TEST(ItemGridModel, CellsAndHitTests) {
    struct Case {
        const char* name;
        std::uint32_t style;
        int index, row, column;
    } cases[] = {{"row-major", 8, 5, 1, 2}, {"column-major", 8 | 4, 5, 2, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ItemGridModel g = Grid(8, c.style);  // 3 x 3, 40 x 20 cells, one empty
        g.rowsSetting = g.columnsSetting = 3;
        g.cellWidthMode = g.cellHeightMode = 0;
        g.fixedCellWidth = 40;
        g.fixedCellHeight = 20;
        g.Settle(120, 60, Measures());
        int row = -1, column = -1;
        g.CellOf(c.index, row, column);
        EXPECT_EQ(row, c.row);
        EXPECT_EQ(column, c.column);
        EXPECT_EQ(g.CellRect(c.index),
                  (TQRect{40 * c.column, 20 * c.row, 40 * c.column + 40, 20 * c.row + 20}));
        // The cell's rightmost pixel, x = 40 * column + 39, still hits the item.
        EXPECT_EQ(g.HitTest(40 * c.column + 39, 20 * c.row), c.index);
        // Pixel 119,59 lies in row 2, column 2, which is index 8 in both orders. No item has that
        // index.
        EXPECT_EQ(g.HitTest(119, 59), -1);  // the empty cell after the last item
        // Points just left of the grid (-1) and just right of it (120) hit nothing.
        EXPECT_EQ(g.HitTest(-1, 5), -1);
        EXPECT_EQ(g.HitTest(120, 5), -1);
    }
}

// InsertSorted keeps the texts in order and returns the new index. A duplicate goes before the
// equal item, so the existing "beta" carrying 42 moves from 1 to 2.
TEST(ItemGridModel, SortedInsertionAndTheSelectionFollowsItsItem) {
    ItemGridModel g;
    for (const char* t : {"beta", "Alpha", "gamma"}) g.InsertSorted(t);
    EXPECT_EQ(g.Item(0).text, "Alpha");
    EXPECT_EQ(g.Item(1).text, "beta");
    EXPECT_EQ(g.Item(2).text, "gamma");
    g.SetItemData(1, 42);
    EXPECT_EQ(g.InsertSorted("beta"), 1);  // before the first equal one
    EXPECT_EQ(g.Item(2).data, 42);
    EXPECT_EQ(g.Item(1).data, 0);

    // The selection tracks its item through insertions. Index 2 (the "beta" with 42) becomes 3
    // after an insert at 0. An index of 99 clamps to the end (5 of 6), which leaves the selection
    // alone. An index of -4 clamps to 0, moving the selection to 4, where data 42 still sits.
    g.SetSelection(2);
    EXPECT_EQ(g.InsertItem("first", 0), 0);
    EXPECT_EQ(g.Selection(), 3);
    EXPECT_EQ(g.InsertItem("last", 99), 5);  // clamped; after the selection
    EXPECT_EQ(g.InsertItem("x", -4), 0);
    EXPECT_EQ(g.Selection(), 4);
    EXPECT_EQ(g.Item(4).data, 42);
}

// The grid's item calls over a bare model, counting what the owner is told.
class CountingItems : public GridItemCalls {
public:
    // The model is public so the test can inspect it. The counter records each ItemsChanged call.
    ItemGridModel model;
    int changes = 0;

protected:
    const ItemGridModel& Items() const override { return model; }
    ItemGridModel& EditItems() override { return model; }
    void ItemsChanged() override { ++changes; }
};

// The three list edits each report a change once. InsertItem at 7 clamps to index 2. SetItemData
// changes nothing visible, so it reports nothing.
TEST(GridItemCalls, ListChangesTellTheOwnerAndStrayIndexesAreHarmless) {
    CountingItems items;
    EXPECT_EQ(items.AddItem("beta"), 0);
    EXPECT_EQ(items.InsertSorted("Alpha"), 0);
    EXPECT_EQ(items.InsertItem("gamma", 7), 2);
    EXPECT_EQ(items.changes, 3);
    items.SetItemData(1, 42);  // a value shows nowhere
    EXPECT_EQ(items.changes, 3);
    EXPECT_EQ(items.ItemCount(), 3);
    EXPECT_EQ(items.ItemText(1), "beta");
    EXPECT_EQ(items.GetItemData(1), 42);
    // Outside the items, as the platform list box answers: nothing stored.
    for (int stray : {-1, 3, 1000}) {
        SCOPED_TRACE(stray);
        items.SetItemData(stray, 7);
        EXPECT_EQ(items.ItemText(stray), "");
        EXPECT_EQ(items.GetItemData(stray), -1);
    }
    EXPECT_EQ(items.GetItemData(0), 0);
    EXPECT_EQ(items.GetItemData(2), 0);
    // RemoveAll counts as one change. Afterwards index 0 is itself out of range and reads -1.
    items.RemoveAll();
    EXPECT_EQ(items.ItemCount(), 0);
    EXPECT_EQ(items.changes, 4);
    EXPECT_EQ(items.GetItemData(0), -1);
}

// The stored index 4 stays but reads as -1 while it is at or past the item count. Adding two items
// does not bring it back, because 4 is still past 2. SetSelection rejects 7 and returns false.
TEST(ItemGridModel, SelectionPastTheEndReadsAsNone) {
    ItemGridModel g = Grid(5);
    g.SetSelection(4);
    g.RemoveAll();
    EXPECT_EQ(g.Selection(), -1);
    EXPECT_EQ(g.ArrowTarget(ItemGridModel::kKeyDown), -1);
    g.AddItem("a");  // a stale index does not move with insertions
    g.AddItem("b");
    EXPECT_EQ(g.Selection(), -1);
    g.Settle(100, 100, Measures());
    EXPECT_FALSE(g.SetSelection(7));
    EXPECT_EQ(g.Selection(), -1);
}

// Eight rows, six shown. Selecting 7 from row 0 scrolls so the last shown row is 7: first row 7 -
// 6 + 1 = 2. Selecting 0 above the view scrolls up to it. Item 4 already lies in rows 2..7.
// SetSelection returns true only when the first row moved, and the bar's position follows.
TEST(ItemGridModel, SelectionScrollsItsCellIntoView) {
    struct Case {
        const char* name;
        int start, select, firstRow;
    } cases[] = {{"last of eight in six rows", 0, 7, 2},
                 {"above the first row", 2, 0, 0},
                 {"already visible", 2, 4, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ItemGridModel g = Grid(8);
        g.Settle(100, 100, Measures());
        g.SetFirstRow(c.start);
        EXPECT_EQ(g.SetSelection(c.select), c.start != c.firstRow);
        EXPECT_EQ(g.FirstRow(), c.firstRow);
        EXPECT_EQ(g.VerticalBar().bar.info.position, c.firstRow);
    }
    ItemGridModel g = Grid(8);
    g.Settle(100, 100, Measures());
    // 9 clamps to 8 - 6 = 2. Then 5 also clamps to 2, which is no change, so the call returns
    // false.
    EXPECT_TRUE(g.SetFirstRow(9));  // the bar limits it: 8 rows, 6 shown
    EXPECT_EQ(g.FirstRow(), 2);
    EXPECT_FALSE(g.SetFirstRow(5));
    EXPECT_TRUE(g.ScrollToCell(0));
    EXPECT_EQ(g.FirstRow(), 0);
}

// On a 200-wide client with three columns, arrows move one cell and never wrap to another row. A
// move onto the empty cell, past an edge, or by a non-arrow key yields -1.
TEST(ItemGridModel, ArrowsStayInsideTheGrid) {
    // 3 columns, 7 items: 0 1 2 / 3 4 5 / 6
    struct Case {
        const char* name;
        int from;
        unsigned key;
        int to;
    } cases[] = {
        {"right", 0, ItemGridModel::kKeyRight, 1},
        {"down", 1, ItemGridModel::kKeyDown, 4},
        {"left off the row does not wrap", 3, ItemGridModel::kKeyLeft, -1},
        {"right off the row does not wrap", 2, ItemGridModel::kKeyRight, -1},
        {"down into the empty cell", 4, ItemGridModel::kKeyDown, -1},
        {"down from the last", 6, ItemGridModel::kKeyDown, -1},
        {"up from the top", 1, ItemGridModel::kKeyUp, -1},
        {"other keys", 4, 0x41, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ItemGridModel g = Grid(7);
        g.columnsSetting = 3;
        g.Settle(200, 100, Measures());
        g.SetSelection(c.from);
        EXPECT_EQ(g.ArrowTarget(c.key), c.to);
    }
    // An empty grid with zero-height text gives no arrow target and ignores the wheel.
    ItemGridModel empty;
    empty.Settle(100, 100, Measures(0, 0));
    EXPECT_EQ(empty.ArrowTarget(ItemGridModel::kKeyDown), -1);
    EXPECT_FALSE(empty.Wheel(-120));
}

// Twenty rows with 6 shown. Each 120 of delta is one row, and negative deltas move down: -240
// gives row 2. A remainder under 120 moves nothing. A huge delta stops at 20 - 6 = 14 on the way
// down and at 0 on the way up.
TEST(ItemGridModel, WheelScrollsWholeNotches) {
    ItemGridModel g = Grid(20);
    g.Settle(100, 100, Measures());
    EXPECT_TRUE(g.Wheel(-240));
    EXPECT_EQ(g.FirstRow(), 2);
    EXPECT_FALSE(g.Wheel(-60));  // less than a notch
    EXPECT_TRUE(g.Wheel(-120 * 50));
    EXPECT_EQ(g.FirstRow(), 14);  // 20 rows, 6 whole ones shown
    EXPECT_TRUE(g.Wheel(120 * 50));
    EXPECT_EQ(g.FirstRow(), 0);

    // Column-major at 100 x 40: 20 items overflow the width, and the horizontal bar leaves 23
    // pixels, which holds one row. The wheel therefore moves the first column.
    ItemGridModel across = Grid(20, kGridNotify | kGridColumnMajor);  // one row: the horizontal bar
    across.Settle(100, 40, Measures());
    ASSERT_TRUE(across.HorizontalBar().shown);
    EXPECT_TRUE(across.Wheel(-120));
    EXPECT_EQ(across.FirstColumn(), 1);
}

// The height counts 16-pixel items up to and including the first one whose bottom passes 200, then
// adds 2. Worked through the cases: 3 x 16 + 2 = 50; forty items stop at the 13th (208), giving
// 210; twelve end at 192, under the limit, giving 194; an empty grid gives 2.
TEST(ItemGridModel, DropDownListHeight) {
    struct Case {
        const char* name;
        int items, height;
    } cases[] = {{"three 16-pixel items", 3, 50},
                 {"forty: down to the cell crossing 200", 40, 210},
                 {"twelve end at 192", 12, 194},
                 {"empty", 0, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DropDownListHeight(Grid(c.items), 120, Measures(), 200, 2), c.height);
    }
}
