#include "TQCustomSliderEditBox.h"

bool TQCustomSliderEditBox::Create(HWND parent, const RECT& rect, int id, bool visible,
                                   bool enabled) {
    DWORD style = WS_TABSTOP;
    if (visible) style |= WS_VISIBLE;
    if (!enabled) style |= WS_DISABLED;
    if (!TQCustomIntegerEditBox::Create(style, rect, parent, UINT(id))) return false;
    SetTextLayout(3, true);  // the value box: right-aligned, 3 pixels in
    return true;
}

void TQCustomSliderEditBox::ShowValue(int value) {
    shown_ = std::to_string(value);
    SetText(std::string(), true);
    SetText(shown_, true);
}

void TQCustomSliderEditBox::EndEdit() {
    if (Text() == shown_ || !IsWindow(slider_)) return;
    SendMessageA(slider_, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), kEditEnded),
                 reinterpret_cast<LPARAM>(m_hWnd));
}

void TQCustomSliderEditBox::OnKeyDown(UINT key, UINT previousState, UINT system) {
    if (key == VK_RETURN && !system) {
        EndEdit();
        return;
    }
    TQCustomIntegerEditBox::OnKeyDown(key, previousState, system);
}

bool TQCustomSliderEditBox::OnKillFocus(HWND next) {
    const bool handled = TQCustomIntegerEditBox::OnKillFocus(next);  // validates first
    EndEdit();
    return handled;
}

bool TQCustomSliderEditBox::OnGetDlgCode(const MSG* msg, UINT& code) {
    TQCustomIntegerEditBox::OnGetDlgCode(msg, code);
    // Enter ends the edit here instead of pressing the dialog's default button.
    if (msg && msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) code |= DLGC_WANTMESSAGE;
    return true;
}
