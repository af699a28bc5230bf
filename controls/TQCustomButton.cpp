/*
 * An owner-painted button built on the platform BUTTON class. The check and pushed states stay in
 * the platform control and are read back with BM_GETCHECK and BM_GETSTATE. The press itself is
 * tracked by press_: every mouse, Space or cancel event goes to press_, which returns an Effect.
 * Apply carries out that Effect in a fixed order: focus, capture, pushed state, press callback,
 * click, end callback, repaint. HandleMessage intercepts state changes, text and Space, so the
 * platform never paints or captures on its own; changes are stored quietly and repainted through
 * the off-screen buffer.
 */
#include "TQCustomButton.h"

#include <string>
#include <vector>

#include "ButtonGeometry.h"
#include "ControlDrawing.h"
#include "GestureEnd.h"
#include "WindowDpi.h"

namespace {

UINT DrawTextFlags(const CaptionFormat& f) {
    UINT flags = 0;
    // For example, Start maps to DT_LEFT and End to DT_RIGHT; any other value centres the text.
    flags |= f.horizontal == CaptionAlign::Start ? DT_LEFT
             : f.horizontal == CaptionAlign::End ? DT_RIGHT
                                                 : DT_CENTER;
    // Wrapped text returns before the vertical flags, because those work only together with
    // DT_SINGLELINE. DrawCaption places wrapped text vertically itself.
    if (f.wordWrap) return flags | DT_WORDBREAK;
    flags |= DT_SINGLELINE;
    flags |= f.vertical == CaptionAlign::Start ? DT_TOP
             : f.vertical == CaptionAlign::End ? DT_BOTTOM
                                               : DT_VCENTER;
    return flags;
}

std::string WindowText(HWND hwnd) {
    const int length = GetWindowTextLengthA(hwnd);
    // Zero or negative lengths give an empty string without calling GetWindowTextA.
    if (length <= 0) return std::string();
    std::string text(std::size_t(length) + 1, '\0');
    // The buffer has room for the terminator. The string is then cut to the count actually copied,
    // which drops the terminator and handles text that has shrunk.
    text.resize(std::size_t(GetWindowTextA(hwnd, &text[0], length + 1)));
    return text;
}
}  // namespace

TQCustomButton::~TQCustomButton() {
    // Ends any press with no callbacks and gives back the capture before the window and the buffer
    // go.
    press_.Abandon();
    capture_.Release();
    DestroyOwnWindow();
    buffer_.Release();
}

bool TQCustomButton::Create(const ControlArgs& args) {
    return CreatePlatform("BUTTON", args);
}

void TQCustomButton::SetCheck(bool on) {
    // Sent as a message, so it passes through HandleMessage's quiet store and repaint.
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
    // Paints now through the buffer, not later as Invalidate would.
    buffer_.RedrawWindowNow(m_hWnd, [this](HDC dc) { Paint(dc); });
}

bool TQCustomButton::OnPaint() {
    buffer_.PaintWindow(m_hWnd, [this](HDC dc) { Paint(dc); });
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
    // The low two bits of the state are the check state (0 unchecked, 1 checked, 2 indeterminate).
    // A checked or indeterminate button gets a halftone over its whole rectangle; otherwise only
    // the content area is filled.
    const UINT check = state & 3;
    const bool pushed = (state & BST_PUSHED) != 0;
    if (check == BST_CHECKED || check == BST_INDETERMINATE) {
        FillHalftone(target, rect, s.highlight, s.face);
    } else {
        FillSolid(target, content, s.face);
    }
    RECT frame = rect;
    // A default button gets a one-pixel ring in the text colour, and its border is drawn one pixel
    // inside that ring.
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
    // A pushed caption moves one pixel right and down, matching the sunken border.
    if (state & BST_PUSHED) OffsetRect(&content, 1, 1);
    DrawCaption(target, content, true, enabled, focused);
}

void TQCustomButton::DrawCheckBox(HDC target, const RECT& rect, UINT state, bool enabled,
                                  bool focused) {
    const ColorScheme& s = Scheme();
    FillSolid(target, rect, s.face);
    const CheckBoxLayout layout = CheckBoxLayoutFor(ToTQRect(rect), Style(), ScaleOfWindow(m_hWnd));
    const RECT square = ToRECT(layout.square);
    // The white interior of the square is filled only when enabled and not pushed; otherwise the
    // square shows the face colour.
    if (enabled && !(state & BST_PUSHED))
        FillSolid(target,
                  RECT{square.left + 2, square.top + 2, square.right - 2, square.bottom - 2},
                  s.window);
    DrawBorder(target, kBorderSunken, square, s);
    // Only the checked state draws a mark; indeterminate leaves the square without one.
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
    SelectedObject font(target, ControlFont());
    RECT place = area;
    // For example, an area 40 high with text measured at 24 leaves a spare of 16. End moves the
    // text down by 16 and centre by 8; Start leaves it in place.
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
        // Disabled text is embossed: a highlight copy one pixel down-right on the face colour,
        // then the shadow copy on top of it.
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

void TQCustomButton::Apply(const ButtonPressModel::Effect& e) {
    // The order matters: focus and capture come before the pushed state, and the click comes
    // before the end callbacks.
    if (e.takeFocus) ::SetFocus(m_hWnd);
    if (e.captureMouse) capture_.Take(m_hWnd);
    if (e.releaseMouse) capture_.Release();
    if (e.pushedChanged) SetPushed(e.showPushed);
    if (e.pressed) OnPressed();
    if (e.click) {
        Clicked();
        // The button may be gone once the parent has answered.
        if (!m_hWnd) return;
    }
    if (e.ended) {
        if (e.click)
            OnReleasedInside();
        else
            OnReleasedOutside();
    }
    // Repaints only at the start and end of a press; pushed changes during a move repaint through
    // SetPushed.
    if (m_hWnd && (e.pressed || e.ended)) Redraw();
}

bool TQCustomButton::OnMouseDown(MouseButton b, UINT, POINT) {
    // Other buttons return false and get the default handling.
    if (b != MouseButton::Left) return false;
    Apply(press_.MouseDown(GetFocus() == m_hWnd));
    return true;
}

bool TQCustomButton::OnMouseDoubleClick(MouseButton b, UINT, POINT) {
    // A double-click counts as another press, so each of two fast clicks can click the button.
    if (b != MouseButton::Left) return false;
    Apply(press_.MouseDown(GetFocus() == m_hWnd));
    return true;
}

bool TQCustomButton::OnMouseMove(UINT, POINT p) {
    // Moves are ignored unless a press is being tracked. After Apply, OnPointerOver reports each
    // change of the pushed look.
    if (!Tracking()) return false;
    const ButtonPressModel::Effect e = press_.MouseMove(Inside(p));
    Apply(e);
    if (e.pushedChanged) OnPointerOver(e.showPushed);
    return true;
}

bool TQCustomButton::OnMouseUp(MouseButton b, UINT, POINT p) {
    if (b != MouseButton::Left) return false;
    Apply(press_.MouseUp(Inside(p)));
    return true;
}

bool TQCustomButton::OnCaptureChanged(HWND newCapture) {
    if (newCapture == m_hWnd) return false;
    capture_.Lost();
    // The press is over without a release (another window took the mouse):
    // the button must not stay pushed.
    if (Tracking()) Apply(press_.Cancel());
    return false;
}

bool TQCustomButton::OnGetDlgCode(const MSG* msg, UINT& code) {
    // Escape while pressed ends the press, not the dialog.
    code = GestureDialogCode(m_hWnd, UINT(DefaultProc(WM_GETDLGCODE, 0, LPARAM(msg))), msg,
                             GestureRunning());
    return true;
}

void TQCustomButton::CancelGesture() {
    Apply(press_.Cancel());
}

void TQCustomButton::Clicked() {
    // The low four bits are the button type. An auto radio button acts only when it is not yet
    // checked; other types set the check CheckAfterClick returns, and only when that check
    // differs.
    const UINT type = Style() & 0xF;
    const int check = GetCheck();
    if (type == BS_AUTORADIOBUTTON) {
        if (check != BST_CHECKED) CheckInGroup();
    } else if (CheckAfterClick(type, check) != check) {
        SendMessageA(m_hWnd, BM_SETCHECK, WPARAM(CheckAfterClick(type, check)), 0);
    }
    // The button may be gone once the parent has answered: nothing after this.
    SendMessageA(GetParent(), WM_COMMAND, WPARAM(GetDlgCtrlID()), reinterpret_cast<LPARAM>(m_hWnd));
}

void TQCustomButton::CheckInGroup() {
    HWND parent = GetParent();
    std::vector<HWND> windows;
    std::vector<RadioSibling> siblings;
    int self = -1;
    // Walks the parent's children in window order. For each it records whether it starts a group
    // and whether it is another radio button, with this button's own entry never counted as one;
    // self is this button's index.
    for (HWND w = parent ? ::GetWindow(parent, GW_CHILD) : nullptr; w;
         w = ::GetWindow(w, GW_HWNDNEXT)) {
        if (w == m_hWnd) self = int(windows.size());
        windows.push_back(w);
        siblings.push_back(
            {(GetWindowLongPtrA(w, GWL_STYLE) & WS_GROUP) != 0,
             w != m_hWnd && (SendMessageA(w, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) != 0});
    }
    // This button's own check is set before the others in its group are cleared.
    SetCheck(true);
    for (int i : RadioButtonsToClear(siblings, self))
        SendMessageA(windows[std::size_t(i)], BM_SETCHECK, 0, 0);
}

bool TQCustomButton::HandleMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
    switch (msg) {
        case BM_SETCHECK:
        case BM_SETSTATE:
        case WM_SETTEXT: {
            // The same check or pushed state changes nothing, and nothing is
            // repainted; a change is stored without the platform's own look.
            const bool same =
                msg == BM_SETCHECK ? wp == WPARAM(DefaultProc(BM_GETCHECK, 0, 0))
                : msg == BM_SETSTATE
                    ? (wp != 0) == ((DefaultProc(BM_GETSTATE, 0, 0) & BST_PUSHED) != 0)
                    : false;
            result = same ? 0 : StoreQuietly(msg, wp, lp);
            if (!same) Redraw();
            return true;
        }
        case WM_KEYDOWN:
            // Space presses; the platform's own Space handling would capture the
            // mouse behind our back, so it never sees the key. Escape ends a press.
            if (wp == VK_ESCAPE && GestureRunning()) {
                CancelGesture();
                result = 0;
                return true;
            }
            // Keys other than Space and Escape go on to the platform handling.
            if (wp != VK_SPACE) break;
            Apply(press_.SpaceDown());
            result = 0;
            return true;
        case WM_KEYUP:
            if (wp != VK_SPACE) break;
            Apply(press_.SpaceUp());
            result = 0;
            return true;
        case WM_CANCELMODE:
            CancelGesture();
            result = 0;
            return true;
        case WM_DESTROY:
            // A press still running at destruction is dropped with no click, the capture goes
            // back, and OnPressAbandoned runs. The message then continues to the platform.
            if (press_.Pressing()) {
                press_.Abandon();
                capture_.Release();
                OnPressAbandoned();
            }
            break;
        case WM_KILLFOCUS:
        case WM_ENABLE:
            // Losing the focus or being disabled ends a press without a click.
            if (msg == WM_KILLFOCUS || !wp) CancelGesture();
            [[fallthrough]];
        case WM_SETFOCUS:
        case WM_UPDATEUISTATE:
            // The default result is kept, then the focus or disabled look is repainted at once.
            result = DefaultProc(msg, wp, lp);
            Redraw();
            return true;
        case WM_SYSCOLORCHANGE:
            result = DefaultProc(msg, wp, lp);
            // The system colours changed, so the whole button is repainted later.
            Invalidate();
            return true;
        default: break;
    }
    return PlatformControl::HandleMessage(msg, wp, lp, result);
}
