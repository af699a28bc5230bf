/*
 * Wraps the system LISTBOX class. Create makes the window through CreateSystemWindow, which
 * subclasses it so the object is bound, and each member then forwards one LB_ message to that
 * window. Queries check for a window first and answer 0, or LB_ERR for the selection, when there
 * is none; the setters send without checking.
 */
#include "ListBox.h"

#include <vector>

CListBox::~CListBox() {
    // Handlers of derived lists are gone by now; the window goes unanswered.
    if (HWND h = GetSafeHwnd(); h && IsWindow(h)) ::DestroyWindow(h);
}

bool CListBox::Create(const ControlArgs& args) {
    DWORD style = args.style, exStyle = args.exStyle;
    // Runs before the window exists so a derived list can change its styles, for example to
    // owner-drawn; WS_CHILD is added afterwards whatever PreCreate did.
    PreCreate(style, exStyle);
    if (!CreateSystemWindow(exStyle, "LISTBOX", nullptr, style | WS_CHILD, args.rect, args.parent,
                            args.id))
        return false;
    // Runs only once the object is bound, which is why owner-drawn lists set their item height
    // here: the parent's WM_MEASUREITEM came before binding.
    AfterCreate();
    return true;
}

int CListBox::AddString(const std::string& text) {
    // The control's answer passes through: the zero-based index of the new item, or a negative
    // code such as LB_ERR or LB_ERRSPACE.
    return int(SendMessageA(m_hWnd, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str())));
}

void CListBox::ResetContent() {
    SendMessageA(m_hWnd, LB_RESETCONTENT, 0, 0);
}

int CListBox::GetCount() const {
    return m_hWnd ? int(SendMessageA(m_hWnd, LB_GETCOUNT, 0, 0)) : 0;
}

int CListBox::GetCurSel() const {
    return m_hWnd ? int(SendMessageA(m_hWnd, LB_GETCURSEL, 0, 0)) : LB_ERR;
}

void CListBox::SetCurSel(int index) {
    SendMessageA(m_hWnd, LB_SETCURSEL, WPARAM(index), 0);
}

int CListBox::GetTopIndex() const {
    return m_hWnd ? int(SendMessageA(m_hWnd, LB_GETTOPINDEX, 0, 0)) : 0;
}

std::string CListBox::GetText(int index) const {
    const LRESULT length = m_hWnd ? SendMessageA(m_hWnd, LB_GETTEXTLEN, WPARAM(index), 0) : LB_ERR;
    // An index out of range answers LB_ERR, and so does a missing window; either gives the empty
    // string.
    if (length == LB_ERR || length < 0) return {};
    // The length excludes the terminating zero, so one more byte is allocated; a length of 5 gives
    // 6 bytes.
    std::vector<char> text(std::size_t(length) + 1, '\0');
    SendMessageA(m_hWnd, LB_GETTEXT, WPARAM(index), reinterpret_cast<LPARAM>(text.data()));
    return text.data();
}

RECT CListBox::GetItemRect(int index) const {
    RECT r{};
    // With no window the rectangle stays all zero.
    if (m_hWnd) SendMessageA(m_hWnd, LB_GETITEMRECT, WPARAM(index), reinterpret_cast<LPARAM>(&r));
    return r;
}

void CListBox::SetItemHeight(int height) {
    SendMessageA(m_hWnd, LB_SETITEMHEIGHT, 0, MAKELPARAM(height, 0));
}

void CListBox::SetColumnWidth(int width) {
    SendMessageA(m_hWnd, LB_SETCOLUMNWIDTH, WPARAM(width), 0);
}
