// ItemGridModel: the state and arithmetic of the toolkit's item grid, without a
// window: the items with their data, the selection, the cell layout in its
// width and height modes, the two scroll bars' state, the mapping between
// items, cells and client pixels, and what the arrow keys and the wheel do.
//
// The window view measures the texts (widest item, item height) and the
// system's scroll bar sizes and hands them to Settle; everything else is
// decided here. Points and rectangles are client pixels, right and bottom
// exclusive. Indices are item indices; -1 means none.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ScrollBarModel.h"
#include "TQRect.h"

enum ItemGridStyle : std::uint32_t {
    kGridColumnMajor = 4,        // items run down the columns
    kGridNotify = 8,             // user changes of the selection are reported
    kGridAlwaysVertical = 16,    // the vertical bar is always shown
    kGridAlwaysHorizontal = 32,  // the horizontal bar is always shown
};

struct GridItem {
    std::string text;
    std::int32_t data = 0;
};

// What the view measures: the widest text and the text height (both with
// their padding), and the system's scroll bar thickness.
struct GridMeasures {
    std::int32_t widestItem = 0;
    std::int32_t itemHeight = 0;
    std::int32_t verticalBarWidth = 0;
    std::int32_t horizontalBarHeight = 0;
    bool enabled = true;
};

// One scroll bar as the layout wants it.
struct GridBar {
    bool shown = false;
    bool enabled = false;
    ScrollBarModel bar;  // range, page and position as the bar holds them
    TQRect rect;         // along its edge of the client rectangle
};

class ItemGridModel {
public:
    ItemGridModel();

    std::uint32_t style = kGridNotify;
    std::int32_t rowsSetting = 1;     // -1: as many as fit (column-major)
    std::int32_t columnsSetting = 1;  // -1: as many as fit (row-major)
    std::int32_t cellWidthMode = 4;
    std::int32_t fixedCellWidth = -1;
    std::int32_t cellHeightMode = 2;
    std::int32_t fixedCellHeight = -1;
    TQRect margins{2, 2, 2, 2};

    // Items. Insertions at or before the selected item move the selection
    // with it; every change marks the layout dirty.
    int ItemCount() const { return int(items_.size()); }
    const GridItem& Item(int index) const { return items_[size_t(index)]; }
    void SetItemData(int index, std::int32_t value) { items_[size_t(index)].data = value; }
    int AddItem(const std::string& text);
    int InsertItem(const std::string& text, int index);
    // Before the first item that compares greater or equal, ignoring case.
    int InsertSorted(const std::string& text);
    int SortedPosition(const std::string& text) const;
    // The stored selection is kept (the caller selects anew) but reads as
    // none while it does not name an item.
    void RemoveAll();

    // The selected item, or -1 (also when the stored index is past the end).
    int Selection() const;
    // Stores the selection; with a settled layout brings its cell into view
    // on each axis whose bar is shown. Returns whether the first row or
    // column changed.
    bool SetSelection(int index);

    void MarkDirty() { dirty_ = true; }
    bool Dirty() const { return dirty_; }
    // Lays out for a client area of `width` x `height`: cell sizes and counts,
    // then the bars, twice, so that one bar can bring the other.
    void Settle(int width, int height, const GridMeasures& m);
    // Settle in steps, for a view whose layout operations are overridable:
    // BeginSettle, then ComputeLayout and UpdateScrollBars twice, EndSettle.
    void BeginSettle(int width, int height);
    void EndSettle();
    // The cell sizes and counts for the current cell area; then the bars,
    // which the area loses from the client rectangle.
    void ComputeLayout(const GridMeasures& m);
    void UpdateScrollBars(const GridMeasures& m);

    int RowCount() const { return rows_; }
    int ColumnCount() const { return columns_; }
    int CellWidth() const { return cellWidth_; }
    int CellHeight() const { return cellHeight_; }
    const TQRect& CellArea() const { return area_; }
    const TQRect& Corner() const { return corner_; }
    int FirstRow() const { return firstRow_; }
    int FirstColumn() const { return firstColumn_; }
    const GridBar& VerticalBar() const { return vertical_; }
    const GridBar& HorizontalBar() const { return horizontal_; }

    // Sets the first row or column, limited by its bar when shown (0 when
    // not). Returns whether it changed.
    bool SetFirstRow(int row);
    bool SetFirstColumn(int column);
    // Makes the item's cell the top-left visible one (as far as the bars let).
    bool ScrollToCell(int index);

    // Row and column of an item, and the item at a cell (-1 outside).
    void CellOf(int index, int& row, int& column) const;
    int IndexAt(int row, int column) const;
    TQRect CellRect(int index) const;
    int HitTest(int x, int y) const;

    // The item an arrow key selects from the current selection (key codes
    // as the platform numbers them), or -1 when the key would leave the grid
    // or changes nothing.
    int ArrowTarget(unsigned key) const;
    // Whole wheel notches, positive downwards; moves the first row (vertical
    // bar shown) or column (horizontal bar shown). Returns whether it moved.
    bool Wheel(int delta);

    static constexpr unsigned kKeyLeft = 0x25, kKeyUp = 0x26, kKeyRight = 0x27, kKeyDown = 0x28;

private:
    void Inserted(int index);
    int Page(const GridBar& b) const;

    std::vector<GridItem> items_;
    int selected_ = -1;
    bool dirty_ = true;
    bool settled_ = false;  // laid out at least once: the selection may scroll
    int clientWidth_ = 0, clientHeight_ = 0;
    int rows_ = 0, columns_ = 0;
    int cellWidth_ = 0, cellHeight_ = 0;
    TQRect area_, corner_;
    int firstRow_ = 0, firstColumn_ = 0;
    GridBar vertical_, horizontal_;
};

// The height of the drop-down list window for a list settled at `width` x
// a height that shows everything: the bottom of the last item's cell plus the
// border, or, when that lies more than `limit` pixels down, the bottom of the
// cell at `limit` plus the border, so that a long list stops after the item
// that crosses the limit.
int DropDownListHeight(ItemGridModel model, int width, const GridMeasures& m, int limit,
                       int border);
