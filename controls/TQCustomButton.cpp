#include "TQCustomButton.h"

#include <string>
#include <vector>

#include "ButtonGeometry.h"
#include "ControlDrawing.h"

namespace {
// The platform's halftone brush: a checkerboard in the DC's text and
// background colours.
BrushOwner MakeHalftoneBrush(BitmapOwner& pattern) {
    static const WORD bits[8] = {0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA};
    pattern.Reset(CreateBitmap(8, 8, 1, 1, bits));
    return BrushOwner(pattern ? CreatePatternBrush(pattern.Get()) : nullptr);
}

UINT DrawTextFlags(const CaptionFormat& f) {
    UINT flags = 0;
    flags |= f.horizontal == CaptionAlign::Start ? DT_LEFT
             : f.horizontal == CaptionAlign::End ? DT_RIGHT
                                                 : DT_CENTER;
    if (f.wordWrap) return flags | DT_WORDBREAK;
    flags |= DT_SINGLELINE;
    flags |= f.vertical == CaptionAlign::Start ? DT_TOP
             : f.vertical == CaptionAlign::End ? DT_BOTTOM
                                               : DT_VCENTER;
    return flags;
}

std::string WindowText(HWND hwnd) {
    const int length = GetWindowTextLengthA(hwnd);
    if (length <= 0) return std::string();
    std::string text(std::size_t(length) + 1, '\0');
    text.resize(std::size_t(GetWindowTextA(hwnd, &text[0], length + 1)));
    return text;
}
}  // namespace

TQCustomButton::~TQCustomButton() {
    capture_.Release();
    tracking_ = false;
    DestroyOwnWindow();
    buffer_.Release();
}

bool TQCustomButton::Create(const char* text, DWORD style, const RECT& rect, HWND parent, UINT id,
                            DWORD exStyle) {
    return CreatePlatform("BUTTON", text, style, rect, parent, id, exStyle);
}

void TQCustomButton::SetCheck(bool on) {
    SendMessageA(m_hWnd, BM_SETCHECK, on ? 1 : 0, 0);
}

void TQCustomButton::SetPushed(bool on) {
    SendMessageA(m_hWnd, BM_SETSTATE, on ? 1 : 0, 0);
}

int TQCustomButton::GetCheck() const {
    return int(SendMessageA(m_hWnd, BM_GETCHECK, 0, 0));
}

bool TQCustomButton::IsPushed() const {
    return (PlatformState() & BST_PUSHED) != 0;
}

UINT TQCustomButton::PlatformState() const {
    return UINT(SendMessageA(m_hWnd, BM_GETSTATE, 0, 0));
}

bool TQCustomButton::Inside(POINT p) const {
    const RECT r = ClientRect();
    return PtInRect(&r, p) != FALSE;
}

void TQCustomButton::Redraw() {
    if (!m_hWnd) return;
    ClientDC screen(m_hWnd);
    if (!screen.Get()) return;
    const RECT r = ClientRect();
    buffer_.Paint(screen, r.right, r.bottom, [this](HDC dc) { Paint(dc); });
}

bool TQCustomButton::OnPaint() {
    PaintDC paint(m_hWnd);
    const RECT r = ClientRect();
    buffer_.Paint(paint, r.right, r.bottom, [this](HDC dc) { Paint(dc); });
    return true;
}

void TQCustomButton::Paint(HDC target) {
    const RECT client = ClientRect();
    const UINT state = PlatformState();
    const bool enabled = IsWindowEnabled(m_hWnd) != FALSE;
    const bool focused = GetFocus() == m_hWnd;
    switch (ButtonDrawingFor(Style())) {
        case ButtonDrawing::PushButton:
            DrawPushButton(target, client, state, enabled, focused, false);
            break;
        case ButtonDrawing::DefaultPushButton:
            DrawPushButton(target, client, state, enabled, focused, true);
            break;
        case ButtonDrawing::CheckBox: DrawCheckBox(target, client, state, enabled, focused); break;
        case ButtonDrawing::RadioButton:
            DrawRadioButton(target, client, state, enabled, focused);
            break;
        case ButtonDrawing::GroupBox: DrawGroupBox(target, client, enabled); break;
        case ButtonDrawing::None: break;
    }
}

RECT TQCustomButton::DrawPushFrame(HDC target, const RECT& rect, UINT state, bool isDefault) {
    const ColorScheme& s = Scheme();
    const RECT content = ToRECT(PushButtonContent(ToTQRect(rect), isDefault, false));
    const UINT check = state & 3;
    const bool pushed = (state & BST_PUSHED) != 0;
    if (check == BST_CHECKED || check == BST_INDETERMINATE) {
        BitmapOwner pattern;
        BrushOwner halftone = MakeHalftoneBrush(pattern);
        const COLORREF oldText = SetTextColor(target, s.highlight);
        const COLORREF oldBack = SetBkColor(target, s.face);
        if (halftone)
            FillRect(target, &rect, halftone.Get());
        else
            FillSolid(target, rect, s.face);
        SetTextColor(target, oldText);
        SetBkColor(target, oldBack);
    } else {
        FillSolid(target, content, s.face);
    }
    RECT frame = rect;
    if (isDefault) {
        FillAround(target, frame,
                   RECT{frame.left + 1, frame.top + 1, frame.right - 1, frame.bottom - 1}, s.text);
        InflateRect(&frame, -1, -1);
    }
    DrawBorder(target, pushed || check != 0 ? kBorderSunken : kBorderRaisedLightOuter, frame, s);
    return content;
}

void TQCustomButton::DrawPushButton(HDC target, const RECT& rect, UINT state, bool enabled,
                                    bool focused, bool isDefault) {
    RECT content = DrawPushFrame(target, rect, state, isDefault);
    if (state & BST_PUSHED) OffsetRect(&content, 1, 1);
    DrawCaption(target, content, true, enabled, focused);
}

void TQCustomButton::DrawCheckBox(HDC target, const RECT& rect, UINT state, bool enabled,
                                  bool focused) {
    const ColorScheme& s = Scheme();
    FillSolid(target, rect, s.face);
    const CheckBoxLayout layout = CheckBoxLayoutFor(ToTQRect(rect), Style());
    const RECT square = ToRECT(layout.square);
    if (enabled && !(state & BST_PUSHED))
        FillSolid(target,
                  RECT{square.left + 2, square.top + 2, square.right - 2, square.bottom - 2},
                  s.window);
    DrawBorder(target, kBorderSunken, square, s);
    if ((state & 3) == BST_CHECKED) {
        const TQRect inner{layout.square.left + 1, layout.square.top + 1, layout.square.right - 1,
                           layout.square.bottom - 1};
        const COLORREF mark = enabled ? s.text : s.disabledText;
        for (const TQRect& run : CheckMarkRuns(inner)) FillSolid(target, ToRECT(run), mark);
    }
    if (!layout.caption.IsEmpty())
        DrawCaption(target, ToRECT(layout.caption), false, enabled, focused);
}

void TQCustomButton::DrawCaption(HDC target, const RECT& area, bool pushButton, bool enabled,
                                 bool focused) {
    const ColorScheme& s = Scheme();
    const std::string text = WindowText(m_hWnd);
    const CaptionFormat format = CaptionFormatFor(Style(), pushButton);
    const UINT flags = DrawTextFlags(format);
    SelectedObject font(target, GetStockObject(DEFAULT_GUI_FONT));
    RECT place = area;
    if (format.wordWrap && !text.empty()) {
        // DrawText places only single lines vertically: measure and move.
        RECT measure = area;
        DrawTextA(target, text.c_str(), int(text.size()), &measure, flags | DT_CALCRECT);
        const int spare = (area.bottom - area.top) - (measure.bottom - measure.top);
        if (spare > 0 && format.vertical != CaptionAlign::Start)
            place.top += format.vertical == CaptionAlign::End ? spare : spare / 2;
    }
    // Everything stays inside the caption area.
    const int saved = SaveDC(target);
    IntersectClipRect(target, area.left, area.top, area.right, area.bottom);
    if (enabled) {
        SetBkMode(target, TRANSPARENT);
        SetTextColor(target, s.text);
        DrawTextA(target, text.c_str(), int(text.size()), &place, flags);
    } else {
        RECT raised = place;
        OffsetRect(&raised, 1, 1);
        SetBkMode(target, OPAQUE);
        SetBkColor(target, s.face);
        SetTextColor(target, s.highlight);
        DrawTextA(target, text.c_str(), int(text.size()), &raised, flags);
        SetBkMode(target, TRANSPARENT);
        SetTextColor(target, s.shadow);
        DrawTextA(target, text.c_str(), int(text.size()), &place, flags);
    }
    RestoreDC(target, saved);
    if (enabled && focused) {
        // DrawFocusRect inverts: keep the default text and background colours.
        SetTextColor(target, RGB(0, 0, 0));
        SetBkColor(target, RGB(255, 255, 255));
        DrawFocusRect(target, &area);
    }
}

void TQCustomButton::Press() {
    if (GetFocus() != m_hWnd) SetFocus(m_hWnd);
    capture_.Take(m_hWnd);
    tracking_ = true;
    SetPushed(true);
    OnPressed();
    Redraw();
}

bool TQCustomButton::OnMouseDown(MouseButton b, UINT, POINT) {
    if (b != MouseButton::Left) return false;
    Press();
    return true;
}

bool TQCustomButton::OnMouseDoubleClick(MouseButton b, UINT, POINT) {
    if (b != MouseButton::Left) return false;
    Press();
    return true;
}

bool TQCustomButton::OnMouseMove(UINT, POINT p) {
    if (!tracking_) return false;
    const bool inside = Inside(p);
    if (inside != IsPushed()) {
        SetPushed(inside);
        Redraw();
    }
    return true;
}

bool TQCustomButton::OnMouseUp(MouseButton b, UINT, POINT p) {
    if (b != MouseButton::Left) return false;
    // Only a press that began on this button clicks: a release that arrives
    // without one (the press was on another window) must not send a command.
    const bool pressedHere = tracking_;
    tracking_ = false;
    capture_.Release();
    SetPushed(false);
    if (pressedHere) {
        if (Inside(p)) {
            Clicked();
            OnReleasedInside();
        } else {
            OnReleasedOutside();
        }
    }
    if (m_hWnd) Redraw();
    return true;
}

bool TQCustomButton::OnCaptureChanged(HWND newCapture) {
    if (newCapture == m_hWnd) return false;
    capture_.Lost();
    // The press is over without a release (another window took the mouse):
    // the button must not stay pushed.
    if (tracking_) {
        tracking_ = false;
        SetPushed(false);
        OnReleasedOutside();
        Redraw();
    }
    return false;
}

void TQCustomButton::Clicked() {
    const UINT type = Style() & 0xF;
    const int check = GetCheck();
    if (type == BS_AUTOCHECKBOX) {
        SendMessageA(m_hWnd, BM_SETCHECK, check == 0 ? 1 : 0, 0);
    } else if (type == BS_AUTO3STATE) {
        // Unchecked, checked, indeterminate, and round again.
        SendMessageA(m_hWnd, BM_SETCHECK, check == 0 ? 1 : check == 1 ? 2 : 0, 0);
    } else if (type == BS_AUTORADIOBUTTON && check != BST_CHECKED) {
        CheckInGroup();
    }
    // The button may be gone once the parent has answered: nothing after this.
    SendMessageA(GetParent(), WM_COMMAND, WPARAM(GetDlgCtrlID()), reinterpret_cast<LPARAM>(m_hWnd));
}

void TQCustomButton::CheckInGroup() {
    const auto hasGroupStyle = [](HWND w) {
        return (GetWindowLongPtrA(w, GWL_STYLE) & WS_GROUP) != 0;
    };
    HWND parent = GetParent();
    HWND first = m_hWnd;
    while (!hasGroupStyle(first)) {
        HWND previous = ::GetWindow(first, GW_HWNDPREV);
        if (!previous || previous == parent) break;
        first = previous;
    }
    for (HWND w = first; w; w = ::GetWindow(w, GW_HWNDNEXT)) {
        if (w != first && hasGroupStyle(w)) break;
        if (w == m_hWnd)
            SetCheck(true);
        else if (SendMessageA(w, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON)
            SendMessageA(w, BM_SETCHECK, 0, 0);
    }
}

bool TQCustomButton::HandleMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
    switch (msg) {
        case BM_SETCHECK:
            // The same value changes nothing, and nothing is repainted.
            if (wp == WPARAM(DefaultProc(BM_GETCHECK, 0, 0))) {
                result = 0;
                return true;
            }
            result = StoreQuietly(msg, wp, lp);
            Redraw();
            return true;
        case BM_SETSTATE:
            if ((wp != 0) == ((DefaultProc(BM_GETSTATE, 0, 0) & BST_PUSHED) != 0)) {
                result = 0;
                return true;
            }
            result = StoreQuietly(msg, wp, lp);
            Redraw();
            return true;
        case WM_SETTEXT:
            result = StoreQuietly(msg, wp, lp);
            Redraw();
            return true;
        case WM_KEYDOWN:
            // Space presses; the platform's own Space handling would capture the
            // mouse behind our back, so it never sees the key.
            if (wp != VK_SPACE) break;
            if (!tracking_ && !IsPushed()) {
                SetPushed(true);
                OnPressed();
                Redraw();
            }
            result = 0;
            return true;
        case WM_KEYUP:
            if (wp != VK_SPACE) break;
            // Only a Space press on this button clicks: not a key that went down
            // while another window had the focus.
            if (!tracking_ && IsPushed()) {
                SetPushed(false);
                Clicked();
                if (!m_hWnd) return true;
                OnReleasedInside();
                Redraw();
            }
            result = 0;
            return true;
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
        case WM_ENABLE:
        case WM_UPDATEUISTATE:
            result = DefaultProc(msg, wp, lp);
            Redraw();
            return true;
        case WM_SYSCOLORCHANGE:
            result = DefaultProc(msg, wp, lp);
            Invalidate();
            return true;
        default: break;
    }
    return PlatformControl::HandleMessage(msg, wp, lp, result);
}
