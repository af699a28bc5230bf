/*
 * Shows the slider's position and reports edits back to the slider. ShowValue records the text it
 * puts in, and EndEdit compares the box's text against that record. Enter, or losing the focus,
 * sends the slider a WM_COMMAND only when the user has changed that text.
 */
#include "TQCustomSliderEditBox.h"

bool TQCustomSliderEditBox::Create(HWND parent, const RECT& rect, int id, bool visible,
                                   bool enabled) {
    DWORD style = WS_TABSTOP | ES_RIGHT;  // the value box: right-aligned, 3 pixels in
    if (visible) style |= WS_VISIBLE;
    if (!enabled) style |= WS_DISABLED;
    SetTextMargin(3);
    return TQCustomIntegerEditBox::Create(style, rect, parent, UINT(id));
}

void TQCustomSliderEditBox::ShowValue(int value) {
    // Recorded before the text is set, so EndEdit sees the program's own value as no edit.
    shown_ = std::to_string(value);
    SetText(std::string(), true);
    SetText(shown_, true);
}

void TQCustomSliderEditBox::EndEdit() {
    // Nothing is sent while the text still matches the last shown value, or when the slider's
    // window no longer exists.
    if (Text() == shown_ || !IsWindow(slider_)) return;
    // The low word carries the box's own control id and the high word carries kEditEnded; lParam
    // is the box's window.
    SendMessageA(slider_, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), kEditEnded),
                 reinterpret_cast<LPARAM>(m_hWnd));
}

bool TQCustomSliderEditBox::OnKeyDownMessage(UINT vk, int repeat, UINT flags) {
    // Enter with Alt up is consumed here. Every other key goes to the integer box.
    if (vk == VK_RETURN && !(flags & KF_ALTDOWN)) {
        EndEdit();
        return true;
    }
    return TQCustomIntegerEditBox::OnKeyDownMessage(vk, repeat, flags);
}

bool TQCustomSliderEditBox::OnKillFocus(HWND next) {
    const bool handled = TQCustomIntegerEditBox::OnKillFocus(next);  // validates first
    // Leaving the box after a change reports the edit, just as Enter does.
    EndEdit();
    return handled;
}

bool TQCustomSliderEditBox::OnGetDlgCode(const MSG* msg, UINT& code) {
    TQCustomIntegerEditBox::OnGetDlgCode(msg, code);  // the system's
    // Enter ends the edit here instead of pressing the dialog's default button.
    if (msg && msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) code |= DLGC_WANTMESSAGE;
    // Always reports the code as handled, with DLGC_WANTMESSAGE added only for an Enter key-down.
    return true;
}
