/*
 * Paints a STATIC window itself: the face colour over the whole client area, then the window text
 * word-wrapped from the top left. Redraw and OnPaint both go through Paint, and a WM_SETTEXT
 * repaints at once.
 */
#include "TQCustomStatic.h"

#include <string>

#include "ControlDrawing.h"
#include "GdiOwners.h"

TQCustomStatic::~TQCustomStatic() {
    DestroyOwnWindow();
}

bool TQCustomStatic::Create(const ControlArgs& args) {
    return CreatePlatform("STATIC", args);
}

void TQCustomStatic::Redraw() {
    // Without a window, or when no client DC can be had, nothing is painted.
    if (!m_hWnd) return;
    ClientDC dc(m_hWnd);
    if (dc.Get()) Paint(dc);
}

void TQCustomStatic::Paint(HDC target) {
    const RECT client = ClientRect();
    FillSolid(target, client, Scheme().face);
    const int length = GetWindowTextLengthA(m_hWnd);
    // An empty text leaves only the filled background.
    if (length <= 0) return;
    // One extra character leaves room for the terminator GetWindowTextA writes. The string is then
    // cut to the count it returns.
    std::string text(std::size_t(length) + 1, '\0');
    text.resize(std::size_t(GetWindowTextA(m_hWnd, &text[0], length + 1)));
    SelectedObject font(target, ControlFont());
    SetBkMode(target, TRANSPARENT);
    SetTextColor(target, Scheme().text);
    RECT area = client;
    DrawTextA(target, text.c_str(), int(text.size()), &area, DT_LEFT | DT_TOP | DT_WORDBREAK);
}

bool TQCustomStatic::OnPaint() {
    PaintDC paint(m_hWnd);
    if (paint.Get()) Paint(paint);
    return true;
}

bool TQCustomStatic::HandleMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
    if (msg == WM_SETTEXT) {
        // The text is stored through StoreQuietly, whose result is the message's answer, and then
        // painted directly. Other messages go to PlatformControl.
        result = StoreQuietly(msg, wp, lp);
        Redraw();
        return true;
    }
    return PlatformControl::HandleMessage(msg, wp, lp, result);
}
