/*
 * Every setter changes the tabs or a setting and then calls Relaid, which runs Rectangles (inset,
 * enlargement, row and body for the drawing style and size), then Positions (scroll state and each
 * tab's rectangle), then scrolls the selection into view. Tabs are laid end to end along u from
 * inflation_.left, shifted back by the tabs before first_. HitTest, DropPosition, DropMarkerAt and
 * TextOrigin only read the stored rectangles, so they answer for the last layout; they take client
 * points and turn them with ToRow.
 */
#include "TabStripModel.h"

#include <algorithm>

namespace {
// Left and top edges count as inside, right and bottom do not, as rectangles here are right and
// bottom exclusive.
bool Holds(const TQRect& r, int u, int v) {
    return u >= r.left && u < r.right && v >= r.top && v < r.bottom;
}
}  // namespace

int TabStripModel::InsertTab(int index, const std::string& text, int textWidth) {
    // An index past the end appends: with 3 tabs, 7 becomes 3; a negative one becomes 0.
    index = std::clamp(index, 0, TabCount());
    StripTab tab;
    tab.text = text;
    tab.textWidth = std::max(textWidth, 0);
    tabs_.insert(tabs_.begin() + index, tab);
    // The selection stays on the tab it named.
    if (selected_ < 0)
        selected_ = index;
    else if (index <= selected_)
        ++selected_;
    Relaid();
    return index;
}

void TabStripModel::RemoveTab(int index) {
    if (index < 0 || index >= TabCount()) return;
    tabs_.erase(tabs_.begin() + index);
    // Example: selection 2 of 3 tabs; removing tab 0 gives 1, removing tab 2 gives min(2, 1) = 1,
    // removing tab 1 leaves 1, the tab that slid into its place.
    if (index < selected_) --selected_;
    selected_ = tabs_.empty() ? -1 : std::min(selected_, TabCount() - 1);
    Relaid();
}

void TabStripModel::SetText(int index, const std::string& text, int textWidth) {
    if (index < 0 || index >= TabCount()) return;
    tabs_[std::size_t(index)].text = text;
    tabs_[std::size_t(index)].textWidth = std::max(textWidth, 0);
    Relaid();
}

void TabStripModel::SetData(int index, std::int32_t data) {
    if (index >= 0 && index < TabCount()) tabs_[std::size_t(index)].data = data;
}

int TabStripModel::SetSelection(int index) {
    selected_ = tabs_.empty() ? -1 : std::clamp(index, 0, TabCount() - 1);
    Relaid();
    return selected_;
}

void TabStripModel::SetStyle(std::uint32_t style) {
    style_ = style;
    Relaid();
}

void TabStripModel::SetTabHeight(int height) {
    tabHeight_ = height;
    Relaid();
}

void TabStripModel::SetClientSize(int width, int height) {
    clientWidth_ = std::max(width, 0);
    clientHeight_ = std::max(height, 0);
    Relaid();
}

void TabStripModel::SetArrowLength(int length) {
    // At least one pixel.
    arrowLength_ = std::max(length, 1);
    Relaid();
}

void TabStripModel::SetMargins(const TQRect& margins) {
    margins_ = margins;
    Relaid();
}

void TabStripModel::Layout() {
    Rectangles();
    Positions();
}

// ScrollIntoView reads the arrow state and first_ that Positions has just set, so it must come
// after Layout.
void TabStripModel::Relaid() {
    Layout();
    ScrollIntoView(selected_);
}

int TabStripModel::KeyTarget(int key) const {
    const int count = TabCount();
    if (count == 0) return -1;
    int target;
    switch (key) {
        case kTabKeyLeft:
        case kTabKeyUp: target = selected_ - 1; break;
        case kTabKeyRight:
        case kTabKeyDown: target = selected_ + 1; break;
        case kTabKeyHome: target = 0; break;
        case kTabKeyEnd: target = count - 1; break;
        default: return -1;
    }
    return std::clamp(target, 0, count - 1);
}

void TabStripModel::Rectangles() {
    switch (DrawingStyle()) {
        // The drawing style picks the inset; all but style 3 enlarge the selected tab by the
        // inset's sides and 1 below, style 3 not at all.
        case 2: inset_ = TQRect{2, 2, 2, 0}; break;
        case 3: inset_ = TQRect{3, 3, 3, 3}; break;
        default: inset_ = TQRect{1, 1, 1, 0}; break;
    }
    inflation_ = DrawingStyle() == 3 ? TQRect{} : TQRect{inset_.left, inset_.top, inset_.right, 1};
    const int length = Vertical() ? clientHeight_ : clientWidth_;
    const int thickness = Vertical() ? clientWidth_ : clientHeight_;
    // A negative height takes the whole thickness; otherwise it is capped to it, e.g. height 20 in
    // a 15 pixel tall client gives a 15 pixel row and an empty body.
    const int rowHeight = tabHeight_ < 0 ? thickness : std::min(tabHeight_, thickness);
    row_ = TQRect{0, 0, length, rowHeight};
    body_ = TQRect{0, rowHeight, length, thickness};
}

int TabStripModel::TabLength(int index) const {
    // Example: text 40 wide, style 0 (inset 1 each side), margins 2: 1 + 2 + 40 + 2 + 1 = 46.
    return inset_.left + margins_.left + tabs_[std::size_t(index)].textWidth + margins_.right +
           inset_.right;
}

bool TabStripModel::Fits() const {
    if (tabs_.empty()) return true;
    // Summed as long long and starting with the enlargement's sides, so the selected tab's
    // overhang must fit too; compared against the whole row, without arrows.
    long long sum = inflation_.left + inflation_.right;
    for (int i = 0; i < TabCount(); ++i) sum += TabLength(i);
    return sum <= RowLength();
}

TQRect TabStripModel::VisibleRow() const {
    TQRect r = row_;
    // Both arrows sit at the end of the row; max keeps right from passing left on a short row.
    if (ArrowsShown()) r.right = std::max(r.left, r.right - 2 * arrowLength_);
    return r;
}

TQRect TabStripModel::ArrowRect(int which) const {
    if (!ArrowsShown()) return TQRect{};
    // Arrow 1 (next) ends at the row's end and arrow 0 (previous) right before it: row 0..300,
    // length 16 gives 268..284 and 284..300. Both start at the unselected tabs' top.
    const int end = std::max(row_.left, row_.right - (which == 0 ? arrowLength_ : 0));
    return TQRect{std::max(row_.left, end - arrowLength_), row_.top + inflation_.top, end,
                  row_.bottom};
}

int TabStripModel::LastFirstVisible() const {
    // The smallest first tab from which all the rest fit before the arrows.
    const long long room = RowLength() - 2 * arrowLength_;
    long long sum = inflation_.left + inflation_.right;
    int first = TabCount();
    while (first > 0 && sum + TabLength(first - 1) <= room) sum += TabLength(--first);
    // Capped to the last tab, which stays reachable even when it alone is too long; 0 for no tabs.
    return std::min(first, std::max(TabCount() - 1, 0));
}

void TabStripModel::Positions() {
    const bool fits = Fits();
    if (fits) {
        first_ = 0;
        // ArrowsShown reads only arrow 0, so hiding both keeps it false.
        arrowState_[0] = arrowState_[1] = kArrowHidden;
    } else {
        // first_ may be too large after tabs were removed or the row grew.
        first_ = std::clamp(first_, 0, LastFirstVisible());
        for (int which = 0; which < 2; ++which) {
            const bool possible = which == 0 ? first_ > 0 : first_ < LastFirstVisible();
            if (!possible)
                arrowState_[which] = kArrowDisabled;
            else if (arrowState_[which] != kArrowPressed)
                arrowState_[which] = kArrowNormal;
        }
    }
    int u = inflation_.left;
    // Tabs before first_ get negative u and lie before the row: first_ 2, lengths 46 and 50,
    // enlargement 1 gives u = -95.
    for (int i = 0; i < first_; ++i) u -= TabLength(i);
    const int top = row_.top + inflation_.top;
    for (int i = 0; i < TabCount(); ++i) {
        StripTab& t = tabs_[std::size_t(i)];
        const int length = TabLength(i);
        t.tab = TQRect{u, top, u + length, row_.bottom};
        t.textRect = TQRect{u + inset_.left + margins_.left, top + inset_.top + margins_.top,
                            u + inset_.left + margins_.left + t.textWidth,
                            std::max(top + inset_.top + margins_.top,
                                     row_.bottom - inset_.bottom - margins_.bottom)};
        if (i == selected_) {
            // The selected tab grows by the enlargement on every side; its text moves up with its
            // top and keeps its height.
            t.tab.left -= inflation_.left;
            t.tab.top -= inflation_.top;
            t.tab.right += inflation_.right;
            t.tab.bottom += inflation_.bottom;
            t.textRect.top -= inflation_.top;
            t.textRect.bottom -= inflation_.top;
        }
        u += length;
    }
}

void TabStripModel::SetArrowPressed(int which, bool pressed) {
    // Only Normal and Pressed swap, so a disabled or hidden arrow cannot be pressed.
    if (which < 0 || which > 1 || arrowState_[which] == kArrowHidden) return;
    if (pressed && arrowState_[which] == kArrowNormal) arrowState_[which] = kArrowPressed;
    if (!pressed && arrowState_[which] == kArrowPressed) arrowState_[which] = kArrowNormal;
}

bool TabStripModel::ScrollBy(int steps) {
    // With arrows hidden everything fits and first_ stays 0.
    if (!ArrowsShown()) return false;
    const int before = first_;
    first_ = std::clamp(first_ + steps, 0, LastFirstVisible());
    Positions();
    return first_ != before;
}

bool TabStripModel::ScrollIntoView(int index) {
    if (!ArrowsShown() || index < 0 || index >= TabCount()) return false;
    const int before = first_;
    const long long room = RowLength() - 2 * arrowLength_;
    if (index < first_) first_ = index;
    auto span = [&] {
        long long sum = inflation_.left + inflation_.right;
        for (int i = first_; i <= index; ++i) sum += TabLength(i);
        return sum;
    };
    while (first_ < index && span() > room) ++first_;
    Positions();
    return first_ != before;
}

int TabStripModel::HitTest(TabPoint client) const {
    const TabPoint p = ToRow(client);
    // Arrows are tested first because tabs run on underneath them.
    if (ArrowsShown()) {
        if (Holds(ArrowRect(0), p.x, p.y)) return kTabHitPrevious;
        if (Holds(ArrowRect(1), p.x, p.y)) return kTabHitNext;
    }
    const TQRect visible = VisibleRow();
    if (p.x < visible.left || p.x >= visible.right) return kTabHitNone;
    // The selected tab is tested first because its enlargement overlaps its neighbours.
    if (selected_ >= 0 && Holds(tabs_[std::size_t(selected_)].tab, p.x, p.y)) return selected_;
    for (int i = 0; i < TabCount(); ++i)
        if (Holds(tabs_[std::size_t(i)].tab, p.x, p.y)) return i;
    return kTabHitNone;
}

int TabStripModel::DropPosition(TabPoint client) const {
    const TabPoint p = ToRow(client);
    for (int i = 0; i < TabCount(); ++i) {
        const TQRect& r = tabs_[std::size_t(i)].tab;
        // Example: tabs 0..46 and 46..96 have middles 23 and 71; x 50 gives 1, x 100 gives 2, the
        // count.
        if ((r.left + r.right) / 2 > p.x) return i;
    }
    return TabCount();
}

int TabStripModel::MovedIndex(int from, int position) {
    // Positions count gaps before the tab leaves: from 1, position 3 ends at 2, while positions 1
    // and 2 both leave it at 1.
    return position > from ? position - 1 : position;
}

int TabStripModel::MoveTab(int from, int position) {
    // A position may equal the count, a drop after the last tab.
    if (from < 0 || from >= TabCount() || position < 0 || position > TabCount()) return -1;
    const int to = MovedIndex(from, position);
    StripTab moving = std::move(tabs_[std::size_t(from)]);
    tabs_.erase(tabs_.begin() + from);
    // Example: four tabs, from 0 to position 3 gives 2; a selection at 2 becomes 1, one at 0
    // follows to 2.
    tabs_.insert(tabs_.begin() + to, std::move(moving));
    // The selection follows the tab it named.
    if (selected_ == from)
        selected_ = to;
    else if (from < selected_ && selected_ <= to)
        --selected_;
    else if (to <= selected_ && selected_ < from)
        ++selected_;
    Relaid();
    return to;
}

int TabStripModel::DropMarkerAt(int position) const {
    // With no tabs, where the first would begin.
    if (tabs_.empty()) return inflation_.left;
    if (position >= 0 && position < TabCount()) {
        int left = tabs_[std::size_t(position)].tab.left;
        if (position == selected_) left += inflation_.left;  // the tab's place, not its enlargement
        return left;
    }
    const StripTab& last = tabs_.back();
    // Any other position marks the end of the last tab, less its enlargement when it is selected.
    return last.tab.right - (TabCount() - 1 == selected_ ? inflation_.right : 0);
}

TQRect TabStripModel::ToClient(const TQRect& r) const {
    // Swapping the axes is its own inverse, so it turns client to row as well.
    return Vertical() ? TQRect{r.top, r.left, r.bottom, r.right} : r;
}

TabPoint TabStripModel::ToRow(TabPoint client) const {
    return Vertical() ? TabPoint{client.y, client.x} : client;
}

TabPoint TabStripModel::TextOrigin(int index) const {
    if (index < 0 || index >= TabCount()) return TabPoint{};
    const StripTab& t = tabs_[std::size_t(index)];
    if (!Vertical()) return TabPoint{t.textRect.left, t.textRect.top};
    // For tabs on the left, client x is the box's top across the row and client y its far end
    // along it.
    return TabPoint{t.textRect.top, t.textRect.left + t.textWidth};
}
