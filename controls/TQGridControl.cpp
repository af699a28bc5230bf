/*
 * Implements the grid control's window side: the setters only change settings in the model and
 * mark it dirty, and EnsureLayout rebuilds the layout lazily before any hit test, selection,
 * scroll or paint needs it. Measuring reads the window's scale and the text extents in the control
 * font, and ApplyBar turns the model's bar states into TQCustomScrollBar children that are
 * created, moved or hidden. Mouse, key, wheel and scroll-bar input goes to the model, and
 * AfterScroll brings the bars and the painting in line with it. The parent gets kSelectionChanged
 * only for user changes, and only with kGridNotify in the style.
 */
#include "TQGridControl.h"

#include <algorithm>

#include "ControlDrawing.h"
#include "ReplaceDialogItem.h"
#include "WindowDpi.h"

namespace {
RECT ToRect(const TQRect& r) {
    return RECT{r.left, r.top, r.right, r.bottom};
}
}  // namespace

TQGridControl::TQGridControl() {
    // With DLGC_WANTARROWS a dialog does not use the arrow keys to move focus, so they reach
    // OnKeyDown.
    SetDialogCode(DLGC_WANTARROWS);
}

TQGridControl::~TQGridControl() {
    // The bars go first: they are children and report to this object.
    vertical_.reset();
    horizontal_.reset();
    DestroyWindow();
}

bool TQGridControl::Create(const ControlArgs& args) {
    // WS_CLIPCHILDREN keeps the grid's painting off its scroll-bar children.
    DWORD style = args.style | WS_CLIPCHILDREN;
    // A window cannot be both pop-up and child; for a pop-up the id is passed as 0, since a child
    // id applies only to child windows.
    if (style & WS_POPUP)
        style &= ~WS_CHILD;
    else
        style |= WS_CHILD;
    // Marked dirty so the first EnsureLayout after creation lays out.
    model_.MarkDirty();
    return CreateEx(args.exStyle, ControlWindowClass(), "TQGridControl", style, args.rect,
                    args.parent, (style & WS_POPUP) ? 0 : UINT(args.id));
}

bool TQGridControl::ReplaceDialogItem(HWND parent, int id, bool destroyTemplate) {
    // The item's place, id, state bits and extended style: a bordered list
    // box becomes a grid with a sunken client edge.
    model_.MarkDirty();
    return ::ReplaceDialogItem(*this, parent, id, destroyTemplate, ControlWindowClass(),
                               "TQGridControl");
}

// Before the window exists this only sets the dirty flag, because EnsureLayout returns early
// without a window.
void TQGridControl::Changed() {
    model_.MarkDirty();
    if (m_hWnd) Invalidate();
}

void TQGridControl::SetStyle(std::uint32_t style) {
    model_.style = style;
    Changed();
}

void TQGridControl::SetRows(int rows) {
    model_.rowsSetting = rows;
    Changed();
}

void TQGridControl::SetColumns(int columns) {
    model_.columnsSetting = columns;
    Changed();
}

void TQGridControl::SetCellWidth(int mode, int fixed) {
    model_.cellWidthMode = mode;
    model_.fixedCellWidth = fixed;
    Changed();
}

void TQGridControl::SetCellHeight(int mode, int fixed) {
    model_.cellHeightMode = mode;
    model_.fixedCellHeight = fixed;
    Changed();
}

// The scale is read first because WidestItemWidth and ItemHeight use scale_.Px; a widest text of
// 50 pixels gives 50 + Px(6).
GridMeasures TQGridControl::Measure() {
    // Read once per measuring: the cells, the bars and the painting use it.
    scale_ = ScaleOfWindow(m_hWnd);
    GridMeasures m;
    m.widestItem = WidestItemWidth();
    m.itemHeight = ItemHeight();
    m.verticalBarWidth = SystemMetricAt(SM_CXVSCROLL, scale_);
    m.horizontalBarHeight = SystemMetricAt(SM_CYHSCROLL, scale_);
    m.enabled = IsWindowEnabled(m_hWnd) != FALSE;
    return m;
}

int TQGridControl::DropDownHeight(int clientWidth, int limit, int border) {
    // Without a window nothing can be measured, so only the frame counts.
    if (!m_hWnd) return border;
    return DropDownListHeight(model_, clientWidth, Measure(), limit, border);
}

void TQGridControl::EnsureLayout() {
    if (!m_hWnd || !model_.Dirty()) return;
    measures_ = Measure();
    const RECT client = ClientRect();
    model_.BeginSettle(client.right - client.left, client.bottom - client.top);
    // Two passes: bars shown by the first pass shrink the cell area, which can change the layout
    // and the need for the other bar, and the second pass settles that.
    for (int pass = 0; pass < 2; ++pass) {
        ComputeLayout();
        UpdateScrollBars();
    }
    model_.EndSettle();
}

void TQGridControl::ComputeLayout() {
    model_.ComputeLayout(measures_);
}

void TQGridControl::UpdateScrollBars() {
    model_.UpdateScrollBars(measures_);
    ApplyBar(vertical_, model_.VerticalBar(), kVerticalBarId, kScrollVertical | kScrollLive);
    ApplyBar(horizontal_, model_.HorizontalBar(), kHorizontalBarId, kScrollLive);
}

void TQGridControl::ApplyBar(std::unique_ptr<TQCustomScrollBar>& bar, const GridBar& state, UINT id,
                             std::uint32_t flags) {
    // A hidden bar is also disabled; a bar never created needs nothing.
    if (!state.shown) {
        if (bar && bar->GetSafeHwnd()) {
            ::ShowWindow(*bar, SW_HIDE);
            ::EnableWindow(*bar, FALSE);
        }
        return;
    }
    const RECT r = ToRect(state.rect);
    if (!bar) {
        bar = std::make_unique<TQCustomScrollBar>();
        bar->SetColorScheme(&Scheme());
        // When creation fails the pointer is left empty, so the next update tries again.
        if (!bar->Create({.parent = m_hWnd, .rect = r, .id = id}, flags)) {
            bar.reset();
            return;
        }
    } else {
        MoveWindow(*bar, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
    }
    ScrollInfo info = state.bar.info;
    info.mask = 1 | 2 | 4;
    bar->SetScrollInfo(info);
    ::EnableWindow(*bar, state.enabled ? TRUE : FALSE);
    ::ShowWindow(*bar, SW_SHOWNA);
}

int TQGridControl::TextHeight(const std::string& text) {
    ClientDC dc(m_hWnd);
    SelectedObject font(dc, ControlFont());
    SIZE size{};
    GetTextExtentPoint32A(dc, text.c_str(), int(text.size()), &size);
    return size.cy;
}

int TQGridControl::WidestItemWidth() {
    // With no items no DC is taken and the 6-pixel margin is not added.
    if (model_.ItemCount() == 0) return 0;
    ClientDC dc(m_hWnd);
    SelectedObject font(dc, ControlFont());
    int widest = 0;
    for (int i = 0; i < model_.ItemCount(); ++i) {
        const std::string& text = model_.Item(i).text;
        SIZE size{};
        GetTextExtentPoint32A(dc, text.c_str(), int(text.size()), &size);
        widest = std::max<int>(widest, size.cx);
    }
    return widest + scale_.Px(6);
}

int TQGridControl::ItemHeight() {
    // The height of one space in the control font plus 3 scaled pixels.
    return TextHeight(" ") + scale_.Px(3);
}

void TQGridControl::SetSelection(int index) {
    EnsureLayout();
    // The highlight moves even when nothing scrolled, so the repaint is unconditional.
    AfterScroll(model_.SetSelection(index));
    if (m_hWnd) Invalidate();
}

void TQGridControl::ScrollToCell(int index) {
    EnsureLayout();
    AfterScroll(model_.ScrollToCell(index));
}

void TQGridControl::AfterScroll(bool moved) {
    if (!moved) return;
    // The bars take the model's first row and column so their thumbs match what is drawn.
    if (vertical_) vertical_->SetPos(model_.FirstRow());
    if (horizontal_) horizontal_->SetPos(model_.FirstColumn());
    Scrolled();
    if (m_hWnd) Invalidate();
}

int TQGridControl::HitTest(POINT p) {
    EnsureLayout();
    return model_.HitTest(p.x, p.y);
}

RECT TQGridControl::CellRect(int index) {
    EnsureLayout();
    return ToRect(model_.CellRect(index));
}

void TQGridControl::UserSelect(int index, bool notify) {
    const int before = model_.Selection();
    SetSelection(index);
    // Painted at once so the new selection shows before the parent hears of it.
    UpdateWindow(m_hWnd);
    if (notify && model_.Selection() != before && (model_.style & kGridNotify))
        CommandParent(kSelectionChanged);
}

void TQGridControl::OnLeftButtonDown(POINT p, UINT) {
    SetFocus(m_hWnd);
    // Kept for OnLeftPressEnd: restored on cancel, compared on release.
    selectionAtPress_ = model_.Selection();
    const int hit = HitTest(p);
    // A press outside every item (hit -1) clears the selection unless the keep flag is set.
    if (hit != model_.Selection() && (hit >= 0 || !keepSelectionOutsideItems_))
        UserSelect(hit, false);
}

void TQGridControl::OnLeftDrag(POINT p, UINT) {
    const int hit = HitTest(p);
    if (hit != model_.Selection() && (hit >= 0 || !keepSelectionOutsideItems_))
        UserSelect(hit, false);
}

void TQGridControl::OnLeftPressEnd(POINT, UINT, bool cancelled) {
    // Presses and drags select without notifying, so the parent hears once, on release, of the net
    // change; a cancel restores silently.
    if (cancelled)
        UserSelect(selectionAtPress_, false);
    else if (model_.Selection() != selectionAtPress_ && (model_.style & kGridNotify))
        CommandParent(kSelectionChanged);
}

bool TQGridControl::OnMouseWheel(UINT, int delta, POINT) {
    EnsureLayout();
    AfterScroll(model_.Wheel(delta));
    if (m_hWnd) UpdateWindow(m_hWnd);
    return true;  // handled, even when there was nothing to scroll
}

void TQGridControl::OnKeyDown(UINT key, UINT previousState, UINT system) {
    TQControlBase::OnKeyDown(key, previousState, system);
    // Alt-key combinations and Escape do not move the selection.
    if (system || key == VK_ESCAPE) return;
    EnsureLayout();
    // With no selection the first key only selects item 0, whichever key it was, and does not
    // notify.
    if (model_.Selection() < 0) {
        if (model_.ItemCount() > 0) UserSelect(0, false);
        return;
    }
    const int target = model_.ArrowTarget(key);
    // A negative target means the key does not move the selection.
    if (target >= 0) UserSelect(target, true);
}

bool TQGridControl::OnSize(UINT, int, int) {
    Changed();
    return false;
}

bool TQGridControl::OnEnable(bool) {
    Changed();
    return false;
}

bool TQGridControl::OnVScroll(int code, int, HWND bar) {
    // Scroll messages from other bars are left unhandled.
    if (!vertical_ || bar != vertical_->GetSafeHwnd()) return false;
    // The bars are live: they have moved themselves (or follow the thumb);
    // the grid takes their position.
    if (code != kEndScroll) AfterScroll(model_.SetFirstRow(vertical_->GetPos()));
    return true;
}

bool TQGridControl::OnHScroll(int code, int, HWND bar) {
    if (!horizontal_ || bar != horizontal_->GetSafeHwnd()) return false;
    // kEndScroll is skipped because the position was already taken while scrolling.
    if (code != kEndScroll) AfterScroll(model_.SetFirstColumn(horizontal_->GetPos()));
    return true;
}

void TQGridControl::FillCellArea(HDC dc, const RECT& area) {
    FillSolid(dc, area, Scheme().window);
}

void TQGridControl::DrawItem(HDC dc, const RECT& cell, const std::string& text, bool disabled,
                             bool selected, bool focused) {
    const ColorScheme& s = Scheme();
    if (!disabled) {
        SetTextColor(dc, selected ? s.selectedText : s.text);
        SetBkColor(dc, selected ? s.selection : s.window);
    }
    DrawCellText(dc, cell, scale_.Px(kCellIndent), text, focused);
}

void TQGridControl::Draw(HDC dc) {
    EnsureLayout();
    const ColorScheme& s = Scheme();
    const RECT area = ToRect(model_.CellArea());
    FillCellArea(dc, area);
    // The corner where both bars meet is filled separately.
    if (!model_.Corner().IsEmpty()) FillSolid(dc, ToRect(model_.Corner()), s.window);
    const bool enabled = IsWindowEnabled(m_hWnd) != FALSE;
    const bool focus = GetFocus() == m_hWnd;
    // A disabled grid draws every item alike, in the disabled text colour.
    SetTextColor(dc, s.disabledText);
    SetBkColor(dc, s.window);
    SelectedObject font(dc, ControlFont());
    // SaveDC and RestoreDC undo the clip to the cell area; the font stays selected until
    // SelectedObject goes out of scope.
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
    const int selected = model_.Selection();
    for (int row = model_.FirstRow(); row < model_.RowCount(); ++row) {
        // Rows stop once a row's offset from the first row reaches area.bottom, computed in 64
        // bits; with cells 20 high and area.bottom 100, offsets 0 to 80 draw five rows and offset
        // 100 stops.
        if (std::int64_t(model_.CellHeight()) * (row - model_.FirstRow()) >= area.bottom) break;
        for (int column = model_.FirstColumn(); column < model_.ColumnCount(); ++column) {
            const int index = model_.IndexAt(row, column);
            // A negative index is an empty cell past the last item.
            if (index < 0) continue;
            const RECT cell = ToRect(model_.CellRect(index));
            // A cell starting past the right edge ends the row.
            if (cell.left >= area.right) break;
            // Only the selected item gets the focus look, and only while the grid has the keyboard
            // focus.
            DrawItem(dc, cell, model_.Item(index).text, !enabled, index == selected,
                     index == selected && focus);
        }
    }
    RestoreDC(dc, saved);
}
