#include "TQCustomSliderEditBox.h"

#include <vector>

TQCustomSliderEditBox::~TQCustomSliderEditBox() {
    // The box is a platform edit bound by subclassing: unbind, then destroy.
    HWND hwnd = m_hWnd;
    Detach();
    if (hwnd) ::DestroyWindow(hwnd);
}

bool TQCustomSliderEditBox::Create(HWND parent, const RECT& rect, int id, bool visible,
                                   bool enabled) {
    DWORD style = WS_CHILD | WS_TABSTOP | ES_RIGHT | ES_AUTOHSCROLL;
    if (visible) style |= WS_VISIBLE;
    if (!enabled) style |= WS_DISABLED;
    HWND hwnd = ::CreateWindowExA(WS_EX_CLIENTEDGE, "EDIT", "", style, rect.left, rect.top,
                                  rect.right - rect.left, rect.bottom - rect.top, parent,
                                  reinterpret_cast<HMENU>(INT_PTR(id)),
                                  reinterpret_cast<HINSTANCE>(::GetWindowLongPtrA(parent, GWLP_HINSTANCE)),
                                  nullptr);
    if (!hwnd) return false;
    if (!SubclassWindow(hwnd)) {
        ::DestroyWindow(hwnd);
        return false;
    }
    ::SendMessageA(hwnd, WM_SETFONT, WPARAM(::GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    ::SendMessageA(hwnd, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(3, 3));
    return true;
}

void TQCustomSliderEditBox::SetRange(int minimum, int maximum) {
    minimum_ = minimum;
    maximum_ = maximum;
}

void TQCustomSliderEditBox::ShowValue(int value) {
    if (!m_hWnd) return;
    ::SetWindowTextA(m_hWnd, "");
    ::SetWindowTextA(m_hWnd, std::to_string(value).c_str());
    ::SendMessageA(m_hWnd, EM_SETMODIFY, FALSE, 0);
}

std::string TQCustomSliderEditBox::Text() const {
    if (!m_hWnd) return std::string();
    const int length = ::GetWindowTextLengthA(m_hWnd);
    std::vector<char> buffer(std::size_t(length) + 1, '\0');
    ::GetWindowTextA(m_hWnd, buffer.data(), length + 1);
    return std::string(buffer.data());
}

void TQCustomSliderEditBox::EndEdit() {
    if (!::SendMessageA(m_hWnd, EM_GETMODIFY, 0, 0)) return;
    ::SendMessageA(m_hWnd, EM_SETMODIFY, FALSE, 0);
    ::SendMessageA(slider_, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), kEditEnded),
                   reinterpret_cast<LPARAM>(m_hWnd));
}

bool TQCustomSliderEditBox::HandleMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
    switch (msg) {
    case WM_GETDLGCODE:
        // Enter ends the edit here instead of pressing the dialog's default button.
        result = DefaultProc(msg, wp, lp);
        if (lp && reinterpret_cast<const MSG*>(lp)->message == WM_KEYDOWN &&
            reinterpret_cast<const MSG*>(lp)->wParam == VK_RETURN)
            result |= DLGC_WANTALLKEYS;
        return true;
    case WM_CHAR:
        if (wp == VK_RETURN) {
            EndEdit();
            result = 0;
            return true;
        }
        // Digits, a minus sign where the range allows one, and editing keys.
        if (wp >= 32 && !(wp >= '0' && wp <= '9') && !(wp == '-' && (minimum_ < 0 || maximum_ < 0))) {
            result = 0;
            return true;
        }
        return false;
    case WM_KILLFOCUS:
        result = DefaultProc(msg, wp, lp);
        EndEdit();
        return true;
    default: return CWnd::HandleMessage(msg, wp, lp, result);
    }
}
