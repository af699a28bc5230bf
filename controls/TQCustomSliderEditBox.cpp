#include "TQCustomSliderEditBox.h"

bool TQCustomSliderEditBox::Create(const ControlArgs& args) {
    SetTextMargin(3);
    return TQCustomIntegerEditBox::Create(args);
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

bool TQCustomSliderEditBox::OnKeyDownMessage(UINT vk, int repeat, UINT flags) {
    if (vk == VK_RETURN && !(flags & KF_ALTDOWN)) {
        EndEdit();
        return true;
    }
    return TQCustomIntegerEditBox::OnKeyDownMessage(vk, repeat, flags);
}

bool TQCustomSliderEditBox::OnKillFocus(HWND next) {
    const bool handled = TQCustomIntegerEditBox::OnKillFocus(next);  // validates first
    EndEdit();
    return handled;
}

bool TQCustomSliderEditBox::OnGetDlgCode(const MSG* msg, UINT& code) {
    TQCustomIntegerEditBox::OnGetDlgCode(msg, code);  // the system's
    // Enter ends the edit here instead of pressing the dialog's default button.
    if (msg && msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) code |= DLGC_WANTMESSAGE;
    return true;
}
