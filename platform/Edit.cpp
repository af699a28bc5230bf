#include "Edit.h"

#include <vector>

CEdit::~CEdit() {
    // Handlers of derived edits are gone by now; the window goes unanswered.
    if (HWND h = GetSafeHwnd(); h && IsWindow(h)) ::DestroyWindow(h);
}

bool CEdit::Create(DWORD style, const RECT& rect, HWND parent, UINT id, DWORD exStyle,
                   const std::string& text) {
    const DWORD hidden = (style | WS_CHILD) & ~DWORD(WS_VISIBLE);
    if (!CreateSystemWindow(exStyle, "EDIT", text.c_str(), hidden, rect, parent, id)) return false;
    AfterCreate();
    if ((style & WS_VISIBLE) && m_hWnd)
        SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                     SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return m_hWnd != nullptr;
}

std::string CEdit::GetText() const {
    if (!m_hWnd) return {};
    const int length = GetWindowTextLengthA(m_hWnd);
    if (length <= 0) return {};
    std::vector<char> text(std::size_t(length) + 1, '\0');
    const int copied = GetWindowTextA(m_hWnd, text.data(), length + 1);
    return std::string(text.data(), std::size_t(copied > 0 ? copied : 0));
}

void CEdit::GetSel(DWORD& start, DWORD& end) const {
    start = end = 0;
    if (m_hWnd)
        SendMessageA(m_hWnd, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                     reinterpret_cast<LPARAM>(&end));
}

void CEdit::SetSel(int anchor, int caret) {
    SendMessageA(m_hWnd, EM_SETSEL, WPARAM(anchor), LPARAM(caret));
}

void CEdit::ReplaceSel(const std::string& text, bool canUndo) {
    SendMessageA(m_hWnd, EM_REPLACESEL, canUndo ? TRUE : FALSE,
                 reinterpret_cast<LPARAM>(text.c_str()));
}

void CEdit::ScrollCaret() {
    SendMessageA(m_hWnd, EM_SCROLLCARET, 0, 0);
}

bool CEdit::CanUndo() const {
    return m_hWnd && SendMessageA(m_hWnd, EM_CANUNDO, 0, 0) != 0;
}

bool CEdit::PosFromChar(int index, POINT& at) const {
    if (!m_hWnd || index < 0) return false;
    const LRESULT p = SendMessageA(m_hWnd, EM_POSFROMCHAR, WPARAM(index), 0);
    if (p == -1) return false;
    at = POINT{short(LOWORD(p)), short(HIWORD(p))};
    return true;
}

int CEdit::CharFromPos(POINT p) const {
    if (!m_hWnd) return -1;
    const LRESULT r = SendMessageA(m_hWnd, EM_CHARFROMPOS, 0, MAKELPARAM(p.x, p.y));
    const WORD index = LOWORD(r);
    return index == 0xFFFF ? -1 : int(index);
}

RECT CEdit::GetFormatRect() const {
    RECT r{};
    if (m_hWnd) SendMessageA(m_hWnd, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&r));
    return r;
}

void CEdit::SetMargins(int left, int right) {
    SendMessageA(m_hWnd, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN,
                 MAKELPARAM(WORD(left), WORD(right)));
}

void CEdit::SetFont(HFONT font, bool redraw) {
    SendMessageA(m_hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), redraw ? TRUE : FALSE);
}
