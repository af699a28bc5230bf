#include "ItemGridModel.h"

#include <algorithm>
#include <cctype>

namespace {
// Case-insensitive order of the item texts, byte by byte.
int CompareNoCase(const std::string& a, const std::string& b) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const int x = std::tolower(static_cast<unsigned char>(a[i]));
        const int y = std::tolower(static_cast<unsigned char>(b[i]));
        if (x != y) return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

int CeilDiv(int a, int b) {
    return b > 0 ? (a + b - 1) / b : 0;
}

// A count setting: -1 asks for as many cells as fit; anything else below 1
// would leave no cells at all and counts as 1.
int CountFor(int setting, int areaLength, int cellLength) {
    if (setting == -1) return std::max(1, cellLength > 0 ? areaLength / cellLength : 1);
    return std::max(1, setting);
}

// A cell length by its mode; a measured length is capped by a fixed one
// only when the fixed one is set (not negative).
int CellLength(int mode, int fixed, int measured, int areaLength, int countSetting) {
    switch (mode) {
        case 1: return areaLength / std::max(1, countSetting);
        case 2:
        case 4: return measured;
        case 3:
        case 5: return fixed >= 0 ? std::min(measured, fixed) : measured;
        default: return std::max(0, fixed);
    }
}

bool Stretches(int mode) {
    return mode == 4 || mode == 5;
}
}  // namespace

ItemGridModel::ItemGridModel() = default;

void ItemGridModel::Inserted(int index) {
    // Only a selection that names an item follows it; a stale index left by
    // RemoveAll stays where it was.
    if (selected_ >= 0 && selected_ < ItemCount() - 1 && index <= selected_) ++selected_;
    dirty_ = true;
}

int ItemGridModel::AddItem(const std::string& text) {
    return InsertItem(text, ItemCount());
}

int ItemGridModel::InsertItem(const std::string& text, int index) {
    index = std::clamp(index, 0, ItemCount());
    items_.insert(items_.begin() + index, GridItem{text, 0});
    Inserted(index);
    return index;
}

int ItemGridModel::SortedPosition(const std::string& text) const {
    int low = 0, high = ItemCount();
    while (low < high) {
        const int mid = low + (high - low) / 2;
        if (CompareNoCase(items_[size_t(mid)].text, text) < 0)
            low = mid + 1;
        else
            high = mid;
    }
    return low;
}

int ItemGridModel::InsertSorted(const std::string& text) {
    return InsertItem(text, SortedPosition(text));
}

void ItemGridModel::RemoveAll() {
    items_.clear();
    dirty_ = true;
}

int ItemGridModel::Selection() const {
    return selected_ >= 0 && selected_ < ItemCount() ? selected_ : -1;
}

bool ItemGridModel::SetSelection(int index) {
    selected_ = std::max(-1, index);
    if (!settled_ || Selection() < 0) return false;
    int row = 0, column = 0;
    CellOf(selected_, row, column);
    // Per axis: the first row (column) moves just far enough to show the cell.
    auto bringIn = [this](const GridBar& bar, int cell, int first) {
        if (!bar.shown) return first;
        const int page = Page(bar);
        return cell < first ? cell : cell >= first + page ? cell - page + 1 : first;
    };
    const int first = bringIn(vertical_, row, firstRow_);
    const int firstColumn = bringIn(horizontal_, column, firstColumn_);
    const bool a = SetFirstRow(first);
    const bool b = SetFirstColumn(firstColumn);
    return a || b;
}

int ItemGridModel::Page(const GridBar& b) const {
    return std::max<int>(1, int(b.bar.info.page));
}

void ItemGridModel::BeginSettle(int width, int height) {
    clientWidth_ = std::max(0, width);
    clientHeight_ = std::max(0, height);
    area_ = TQRect{0, 0, clientWidth_, clientHeight_};
    vertical_.shown = horizontal_.shown = false;
}

void ItemGridModel::EndSettle() {
    dirty_ = false;
    settled_ = true;
}

void ItemGridModel::Settle(int width, int height, const GridMeasures& m) {
    BeginSettle(width, height);
    for (int pass = 0; pass < 2; ++pass) {
        ComputeLayout(m);
        UpdateScrollBars(m);
    }
    EndSettle();
}

void ItemGridModel::ComputeLayout(const GridMeasures& m) {
    const int width = std::max(0, area_.Width()), height = std::max(0, area_.Height());
    const int n = ItemCount();
    cellWidth_ =
        std::max(0, CellLength(cellWidthMode, fixedCellWidth, m.widestItem, width, columnsSetting));
    cellHeight_ =
        std::max(0, CellLength(cellHeightMode, fixedCellHeight, m.itemHeight, height, rowsSetting));
    if (style & kGridColumnMajor) {
        rows_ = std::min(CountFor(rowsSetting, height, cellHeight_), n);
        columns_ = CeilDiv(n, rows_);
    } else {
        columns_ = std::min(CountFor(columnsSetting, width, cellWidth_), n);
        rows_ = CeilDiv(n, columns_);
    }
    if (Stretches(cellWidthMode) && columns_ > 0 && std::int64_t(columns_) * cellWidth_ < width)
        cellWidth_ = width / columns_;
    if (Stretches(cellHeightMode) && rows_ > 0 && std::int64_t(rows_) * cellHeight_ < height)
        cellHeight_ = height / rows_;
}

void ItemGridModel::UpdateScrollBars(const GridMeasures& m) {
    // The width the horizontal bar is judged against is what the vertical
    // bar of the previous pass left; so the second pass lets a vertical bar
    // bring a horizontal one, as the first lets a horizontal bring a vertical.
    const int widthLeft = std::max(0, clientWidth_ - (vertical_.shown ? m.verticalBarWidth : 0));
    area_ = TQRect{0, 0, clientWidth_, clientHeight_};
    const bool wide = widthLeft < std::int64_t(columns_) * cellWidth_;
    horizontal_.shown = wide || (style & kGridAlwaysHorizontal);
    if (horizontal_.shown) area_.bottom = std::max(area_.top, area_.bottom - m.horizontalBarHeight);
    const bool tall = area_.Height() < std::int64_t(rows_) * cellHeight_;
    vertical_.shown = tall || (style & kGridAlwaysVertical);
    if (vertical_.shown) area_.right = std::max(area_.left, area_.right - m.verticalBarWidth);
    corner_ = horizontal_.shown && vertical_.shown
                  ? TQRect{area_.right, area_.bottom, clientWidth_, clientHeight_}
                  : TQRect{};
    horizontal_.rect = TQRect{0, area_.bottom, area_.right, clientHeight_};
    vertical_.rect = TQRect{area_.right, 0, clientWidth_, area_.bottom};

    // Each bar carries the first row or column and limits it as the bar
    // would; a hidden bar leaves its axis at the start.
    auto settle = [&](GridBar& b, bool overflow, int count, int areaLength, int cellLength,
                      int& first) {
        if (!b.shown) {
            b.enabled = false;
            first = 0;
            return;
        }
        b.enabled = overflow && m.enabled;
        const int whole = cellLength > 0 ? areaLength / cellLength : 0;
        // A cell longer than the area still scrolls one cell per page.
        ScrollInfo info{
            1 | 2 | 4, 0, overflow ? count - 1 : 0, unsigned(overflow ? std::max(1, whole) : whole),
            first,     0};
        b.bar.flags = (&b == &vertical_ ? std::uint32_t(kScrollVertical) : 0u) | kScrollLive;
        b.bar.SetScrollInfo(info);
        first = b.bar.info.position;
    };
    settle(horizontal_, wide, columns_, area_.Width(), cellWidth_, firstColumn_);
    settle(vertical_, tall, rows_, area_.Height(), cellHeight_, firstRow_);
}

bool ItemGridModel::SetFirstRow(int row) {
    const int before = firstRow_;
    firstRow_ = vertical_.shown ? vertical_.bar.SetPos(row) : 0;
    return firstRow_ != before;
}

bool ItemGridModel::SetFirstColumn(int column) {
    const int before = firstColumn_;
    firstColumn_ = horizontal_.shown ? horizontal_.bar.SetPos(column) : 0;
    return firstColumn_ != before;
}

bool ItemGridModel::ScrollToCell(int index) {
    if (index < 0 || index >= ItemCount()) return false;
    int row = 0, column = 0;
    CellOf(index, row, column);
    const bool a = SetFirstRow(row);
    const bool b = SetFirstColumn(column);
    return a || b;
}

void ItemGridModel::CellOf(int index, int& row, int& column) const {
    row = column = 0;
    if (style & kGridColumnMajor) {
        if (rows_ <= 0) return;
        column = index / rows_;
        row = index % rows_;
    } else {
        if (columns_ <= 0) return;
        row = index / columns_;
        column = index % columns_;
    }
}

int ItemGridModel::IndexAt(int row, int column) const {
    if (row < 0 || column < 0 || row >= rows_ || column >= columns_) return -1;
    const std::int64_t index = (style & kGridColumnMajor) ? std::int64_t(column) * rows_ + row
                                                          : std::int64_t(row) * columns_ + column;
    return index < ItemCount() ? int(index) : -1;
}

TQRect ItemGridModel::CellRect(int index) const {
    int row = 0, column = 0;
    CellOf(index, row, column);
    const int left = cellWidth_ * (column - firstColumn_), top = cellHeight_ * (row - firstRow_);
    return TQRect{left, top, left + cellWidth_, top + cellHeight_};
}

int ItemGridModel::HitTest(int x, int y) const {
    // The bars and the corner hold no items; cells of no size hold no points.
    if (x < area_.left || y < area_.top || x >= area_.right || y >= area_.bottom) return -1;
    if (cellWidth_ <= 0 || cellHeight_ <= 0) return -1;
    return IndexAt(y / cellHeight_ + firstRow_, x / cellWidth_ + firstColumn_);
}

int ItemGridModel::ArrowTarget(unsigned key) const {
    const int selected = Selection();
    if (selected < 0) return -1;
    int row = 0, column = 0;
    CellOf(selected, row, column);
    switch (key) {
        case kKeyLeft: --column; break;
        case kKeyRight: ++column; break;
        case kKeyUp: --row; break;
        case kKeyDown: ++row; break;
        default: return -1;
    }
    const int target = IndexAt(row, column);
    return target == selected ? -1 : target;
}

bool ItemGridModel::Wheel(int delta) {
    const int notches = delta / -120;
    if (vertical_.shown) return SetFirstRow(firstRow_ + notches);
    if (horizontal_.shown) return SetFirstColumn(firstColumn_ + notches);
    return false;
}

int DropDownListHeight(ItemGridModel model, int width, const GridMeasures& m, int limit,
                       int border) {
    const int n = model.ItemCount();
    if (n == 0) return border;
    // Tall enough that every item fits: only the cells' own heights count.
    model.Settle(width, 1 << 20, m);
    model.ScrollToCell(0);
    const int lastBottom = model.CellRect(n - 1).bottom;
    const int cell = model.CellHeight();
    if (lastBottom <= limit || cell <= 0) return lastBottom + border;
    return (limit / cell + 1) * cell + border;
}
