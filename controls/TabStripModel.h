// TabStripModel: the state and arithmetic of the toolkit's tab strip, without
// a window: the tabs and the selection, the insets of each drawing style, the
// tab row and the body, the tab positions, the scroll arrows shown when the
// tabs do not fit, hit tests, drop positions and the move of a dragged tab.
//
// Geometry is kept in row coordinates: u runs along the tab row, v across it.
// For a strip whose tabs run along the top these are client x and y; for one
// whose tabs run down the left side (kTabsOnLeft) u is client y and v client x,
// and ToClient / ToRow exchange them. Rectangles are pixels, right and bottom
// exclusive. Text widths come from the window layer, which measures them in
// the control's font and hands them in with InsertTab and SetText.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "TQRect.h"

enum TabStripStyle : std::uint32_t {
    kTabDrawingMask = 0x0F,   // drawing style 0..3
    kTabRenameOnClick = 16,   // a click on the selected tab starts renaming
    kTabRenameOnDouble = 32,  // a double-click on a tab starts renaming
    kTabsOnLeft = 64,         // tabs down the left side, text turned by 90 degrees
};

// HitTest's answers besides a tab index.
enum TabStripHit : int { kTabHitNone = -1, kTabHitPrevious = -2, kTabHitNext = -3 };

// The scroll arrows' states.
enum TabArrowState : int {
    kArrowNormal = 0,
    kArrowPressed = 1,
    kArrowDisabled = 2,
    kArrowHidden = 3
};

struct TabPoint {
    std::int32_t x = 0, y = 0;
};

// The keys KeyTarget knows, by their platform codes.
enum TabStripKey : int {
    kTabKeyEnd = 0x23,
    kTabKeyHome = 0x24,
    kTabKeyLeft = 0x25,
    kTabKeyUp = 0x26,
    kTabKeyRight = 0x27,
    kTabKeyDown = 0x28,
};

struct StripTab {
    std::string text;
    std::int32_t data = -1;
    std::int32_t textWidth = 0;  // pixels, as measured by the window layer
    TQRect tab;                  // row coordinates
    TQRect textRect;             // the text's box: origin at its top left
};

class TabStripModel {
public:
    // Scroll arrow buttons: this long along the row each at 96 DPI; the
    // window layer sets the length for its display (SetArrowLength).
    static constexpr int kArrowLength = 16;
    static constexpr int kMargin = 2;  // around a tab's text, each side

    // Inserts a tab at `index` clamped into 0..count; the first tab inserted
    // into a strip without a selection becomes selected. Returns the index.
    int InsertTab(int index, const std::string& text, int textWidth);
    // Removes a tab; the selection stays on the same tab when it can, else
    // moves to the nearest one (none when the strip is empty).
    void RemoveTab(int index);
    void SetText(int index, const std::string& text, int textWidth);
    void SetData(int index, std::int32_t data);
    const std::vector<StripTab>& Tabs() const { return tabs_; }
    int TabCount() const { return int(tabs_.size()); }

    // Clamped into 0..count - 1; -1 when there are no tabs. Returns the index.
    int SetSelection(int index);
    int Selection() const { return selected_; }

    void SetStyle(std::uint32_t style);
    std::uint32_t Style() const { return style_; }
    int DrawingStyle() const { return int(style_ & kTabDrawingMask); }
    bool Vertical() const { return (style_ & kTabsOnLeft) != 0; }
    // -1: the whole client height (width for tabs on the left).
    void SetTabHeight(int height);
    int TabHeight() const { return tabHeight_; }
    void SetClientSize(int width, int height);
    void SetMargins(const TQRect& margins);
    void SetArrowLength(int length);
    int ArrowLength() const { return arrowLength_; }

    // The rectangles by style, then the tab positions. Every change of the
    // tabs, the selection, the style, the height or the size lays the strip
    // out again and scrolls the selected tab into view by itself, so the
    // model is always laid out.
    void Layout();

    // The tab a key moves the selection to (the arrows one tab, Home and End
    // to the ends), clamped; -1 for other keys or an empty strip.
    int KeyTarget(int key) const;

    // Style-dependent spacing: inset between a tab's edge and its text; how
    // far the selected tab is enlarged.
    const TQRect& Inset() const { return inset_; }
    const TQRect& SelectedInflation() const { return inflation_; }
    const TQRect& Margins() const { return margins_; }
    // Row coordinates.
    const TQRect& TabRow() const { return row_; }
    const TQRect& Body() const { return body_; }
    // Where tabs may show: the row less the arrows when they are shown.
    TQRect VisibleRow() const;

    // Scrolling: the first tab shown at the start of the row.
    bool ArrowsShown() const { return arrowState_[0] != kArrowHidden; }
    int ArrowState(int which) const { return arrowState_[which]; }  // 0 previous, 1 next
    void SetArrowPressed(int which, bool pressed);
    TQRect ArrowRect(int which) const;  // row coordinates
    int FirstVisible() const { return first_; }
    int LastFirstVisible() const;
    // Moves the first shown tab by `steps`; true when it moved.
    bool ScrollBy(int steps);
    // Scrolls so that tab `index` lies whole in the visible row (or starts
    // at its beginning when it is longer). True when it moved.
    bool ScrollIntoView(int index);

    // Client point in; -2 / -3 on a shown arrow, a tab index, or -1. Where
    // the enlarged selected tab overlaps a neighbour, the selected tab wins:
    // it is drawn over it.
    int HitTest(TabPoint client) const;
    // The index of the first tab whose middle lies beyond the point along the
    // row, or the count.
    int DropPosition(TabPoint client) const;
    // The index a tab moved from `from` to drop position `position` ends at.
    static int MovedIndex(int from, int position);
    // Moves the tab; the moved tab stays selected when it was. Returns its
    // new index, or -1 when nothing moved.
    int MoveTab(int from, int position);

    // Where the drop marker stands along the row for a drop position.
    int DropMarkerAt(int position) const;

    TQRect ToClient(const TQRect& r) const;
    TabPoint ToRow(TabPoint client) const;
    // Client point of a text origin: for tabs on the left the text runs
    // upwards, so it starts at the bottom of its box.
    TabPoint TextOrigin(int index) const;

private:
    // After a change: laid out again, the selected tab in view.
    void Relaid();
    void Rectangles();
    void Positions();
    int RowLength() const { return row_.right - row_.left; }
    int TabLength(int index) const;
    bool Fits() const;

    std::vector<StripTab> tabs_;
    int selected_ = -1;
    std::uint32_t style_ = 0;
    int tabHeight_ = -1;
    int clientWidth_ = 0, clientHeight_ = 0;
    TQRect margins_{kMargin, kMargin, kMargin, kMargin};
    int arrowLength_ = kArrowLength;
    TQRect inset_;
    TQRect inflation_;
    TQRect row_, body_;
    int first_ = 0;
    int arrowState_[2] = {kArrowHidden, kArrowHidden};
};
