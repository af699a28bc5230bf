#include "TQGridControlPopup.h"

#include "ControlDrawing.h"
#include "WindowDpi.h"

TQGridControlPopup::~TQGridControlPopup() {
    // The field first: closing it on the way out still finds the list.
    DestroyWindow();
}

bool TQGridControlPopup::Create(const ControlArgs& args) {
    // The list reports nothing: its owner window is the dialog, which must
    // hear only the field's codes.
    list_.SetStyle(list_.Style() & ~std::uint32_t(kGridNotify));
    return CreateEx(args.exStyle, ControlWindowClass(), "TQGridControlPopup", args.style | WS_CHILD,
                    args.rect, args.parent, UINT(args.id));
}

void TQGridControlPopup::SetColorScheme(const ColorScheme* scheme) {
    TQControlBase::SetColorScheme(scheme);
    list_.SetColorScheme(scheme);
}

void TQGridControlPopup::FieldChanged() {
    if (m_hWnd) Invalidate();
}

void TQGridControlPopup::ItemsChanged() {
    list_.ItemsChanged();
    FieldChanged();
}

void TQGridControlPopup::SetSelection(int index) {
    list_.SetSelection(index);
    FieldChanged();
}

HWND TQGridControlPopup::PopupWindow() {
    if (!list_.GetSafeHwnd() && m_hWnd) {
        RECT r{};
        GetWindowRect(m_hWnd, &r);
        // Owned by the field's window, so it goes with it and stays above it.
        list_.Create({.parent = m_hWnd,
                      .rect = RECT{0, 0, r.right - r.left, 2},
                      .style = WS_POPUP | WS_BORDER});
        if (HWND w = list_.GetSafeHwnd())
            SetWindowLongA(w, GWL_EXSTYLE, GetWindowLongA(w, GWL_EXSTYLE) | WS_EX_TOOLWINDOW);
    }
    return list_.GetSafeHwnd();
}

void TQGridControlPopup::PreparePopup() {
    choiceAtOpen_ = list_.GetSelection();
    RECT field{};
    GetWindowRect(m_hWnd, &field);
    const int width = field.right - field.left;
    // The list's border takes one pixel on each side.
    const int height = list_.DropDownHeight(width - 2, ScaleOfWindow(m_hWnd).Px(kListLimit), 2);
    SetWindowPos(list_, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    list_.ScrollToCell(0);
}

void TQGridControlPopup::RestoreChoice() {
    SetSelection(choiceAtOpen_);
}

void TQGridControlPopup::DrawSelection(HDC dc, const RECT& content) {
    const ColorScheme& s = Scheme();
    RECT r{content.left + 1, content.top + 1, content.right - 1, content.bottom - 1};
    if (r.right <= r.left || r.bottom <= r.top) return;
    const bool enabled = IsWindowEnabled(m_hWnd) != FALSE;
    const bool focus = enabled && GetFocus() == m_hWnd;
    const int selected = list_.GetSelection();
    if (!enabled) FillSolid(dc, r, s.face);
    if (selected < 0) return;
    const std::string text = list_.ItemText(selected);
    SetTextColor(dc, !enabled ? s.disabledText : focus ? s.selectedText : s.text);
    SetBkColor(dc, !enabled ? s.face : focus ? s.selection : s.window);
    SelectedObject font(dc, ControlFont());
    DrawCellText(dc, r, ScaleOfWindow(m_hWnd).Px(kCellIndent), text, focus);
}

void TQGridControlPopup::OnPopupMouseMove(POINT p, UINT) {
    // Hot tracking: only an item under the pointer changes the choice.
    const int hit = list_.HitTest(p);
    if (hit < 0 || hit == list_.GetSelection()) return;
    list_.SetSelection(hit);
    UpdateWindow(list_);
    Invalidate();
}

void TQGridControlPopup::OnPopupKey(UINT key) {
    SendMessageA(list_, WM_KEYDOWN, key, 1);
    Invalidate();
}

void TQGridControlPopup::OnLeftButtonDown(POINT p, UINT keys) {
    // A press on an item takes it even when no move went before it.
    if (IsOpen()) {
        POINT inList = p;
        MapWindowPoints(m_hWnd, list_, &inList, 1);
        OnPopupMouseMove(inList, keys);
    }
    TQControlPopup::OnLeftButtonDown(p, keys);
}

bool TQGridControlPopup::OnMouseWheel(UINT keys, int delta, POINT screen) {
    if (!IsOpen()) return TQControlPopup::OnMouseWheel(keys, delta, screen);
    SendMessageA(list_, WM_MOUSEWHEEL, MAKEWPARAM(keys, delta), MAKELPARAM(screen.x, screen.y));
    return true;
}
