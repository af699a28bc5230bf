/*
 * Turns raw window messages into the control's virtual operations. Mouse messages go to router_,
 * which returns a list of MouseAction values. Perform walks that list in order: it applies capture
 * and auto-scroll steps itself and sends every other step through a table of per-button
 * operations. HandleMessage sends each early end of a gesture (Escape, WM_CANCELMODE, focus loss,
 * disabling, destruction) to CancelGesture or to the router's abandon list. Only after that does
 * it split key and wheel messages into virtual calls. Painting runs Draw into the off-screen
 * buffer.
 */
#include "TQControlBase.h"

#include <cstring>

#include "ControlDrawing.h"
#include "GestureEnd.h"

const char* ControlWindowClass() {
    // CS_DBLCLKS makes the system send double-click messages, which OnMouseDoubleClick passes on
    // to the router.
    return OwnWindowClass("Control", CS_DBLCLKS);
}

// scheme_ is never null: it starts at the system default, and SetColorScheme replaces null with a
// default.
TQControlBase::TQControlBase() : scheme_(&SystemDefaultColorScheme()) {}

// Stops the auto-scroll first, then destroys the window, and only then frees the buffer that
// OnPaint draws into.
TQControlBase::~TQControlBase() {
    Stop();
    DestroyWindow();
    buffer_.Release();
}

bool TQControlBase::Create(const ControlArgs& args) {
    // WS_CHILD is always added, so the control is always a child of args.parent. The id given here
    // is what GetDlgCtrlID later returns to the parent notifications.
    return CreateEx(args.exStyle, ControlWindowClass(), "", args.style | WS_CHILD, args.rect,
                    args.parent, UINT(args.id));
}

void TQControlBase::SetColorScheme(const ColorScheme* scheme) {
    // A repaint is asked for only once a window exists, so a scheme may be set before Create.
    scheme_ = scheme ? scheme : &DefaultColorScheme();
    if (m_hWnd) Invalidate();
}

void TQControlBase::NotifyParent(int code) {
    // The header lives on the stack; this is enough because SendMessageA returns only after the
    // parent has handled it.
    NMHDR header{m_hWnd, UINT_PTR(GetDlgCtrlID()), UINT(code)};
    SendMessageA(GetParent(), WM_NOTIFY, WPARAM(header.idFrom), reinterpret_cast<LPARAM>(&header));
}

void TQControlBase::CommandParent(int code) {
    // Standard WM_COMMAND layout: the id in the low word, the code in the high word, and this
    // window as lParam.
    SendMessageA(GetParent(), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), code),
                 reinterpret_cast<LPARAM>(m_hWnd));
}

void TQControlBase::ClickParent() {
    // The high word is zero, which is the notification code of a plain button click.
    SendMessageA(GetParent(), WM_COMMAND, WPARAM(GetDlgCtrlID()), reinterpret_cast<LPARAM>(m_hWnd));
}

void TQControlBase::AcquireCapture() {
    // capture_ takes the mouse only when the router's counter says so, and ReleaseCaptureCounted
    // gives it back only when the counter's Release does. This lets nested users share one
    // capture.
    if (router_.Capture().Acquire()) capture_.Take(m_hWnd);
}

void TQControlBase::ReleaseCaptureCounted() {
    if (router_.Capture().Release()) capture_.Release();
}

bool TQControlBase::GestureRunning() const {
    // Its own press, or one of a window inside it (the capture is there).
    return router_.Active() != MouseButton::None ||
           (m_hWnd && GetCapture() != m_hWnd && CaptureInside(m_hWnd));
}

void TQControlBase::CancelGesture() {
    // Windows inside the control are cancelled first. Then the router's cancel list runs with no
    // key flags, which also carries its capture and auto-scroll steps.
    if (m_hWnd) CancelGestureInside(m_hWnd);
    Perform(router_.Cancel(), 0);
}

bool TQControlBase::OnMouseWheel(UINT keys, int delta, POINT screen) {
    // Rebuilds the original wParam and lParam for the default handling; a non-zero result counts
    // as handled.
    return DefWindowProcA(m_hWnd, WM_MOUSEWHEEL, MAKEWPARAM(keys, delta),
                          MAKELPARAM(screen.x, screen.y)) != 0;
}

void TQControlBase::OnKeyDown(UINT, UINT, UINT) {}

void TQControlBase::Draw(HDC dc) {
    // A visible placeholder for derived controls that do not override Draw.
    const RECT r = ClientRect();
    FillSolid(dc, r, GetSysColor(COLOR_BTNFACE));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    const char text[] = "Override TQControlBase::Draw()";
    TextOutA(dc, 0, 0, text, int(std::strlen(text)));
}

void TQControlBase::Perform(const std::vector<MouseAction>& actions, UINT keys) {
    // Actions run in the order the router gives them. Capture and auto-scroll steps are applied
    // here; any other step becomes a virtual call with the same key flags.
    for (const MouseAction& a : actions) {
        switch (a.op) {
            case MouseOp::CaptureMouse: capture_.Take(m_hWnd); break;
            case MouseOp::ReleaseMouse: capture_.Release(); break;
            case MouseOp::StartAutoScroll: Start(); break;
            case MouseOp::StopAutoScroll: Stop(); break;
            default: CallOperation(a, keys); break;
        }
    }
}

void TQControlBase::CallOperation(const MouseAction& a, UINT keys) {
    const POINT p{a.x, a.y};
    using Op = void (TQControlBase::*)(POINT, UINT);
    // Rows: press, click, double-click, drag start, drag, drag end, cancel.
    static const Op table[3][7] = {
        {&TQControlBase::OnLeftButtonDown, &TQControlBase::OnLeftClick,
         &TQControlBase::OnLeftDoubleClick, &TQControlBase::OnLeftDragStart,
         &TQControlBase::OnLeftDrag, &TQControlBase::OnLeftDragEnd,
         &TQControlBase::OnLeftDragCancel},
        {&TQControlBase::OnMiddleButtonDown, &TQControlBase::OnMiddleClick,
         &TQControlBase::OnMiddleDoubleClick, &TQControlBase::OnMiddleDragStart,
         &TQControlBase::OnMiddleDrag, &TQControlBase::OnMiddleDragEnd,
         &TQControlBase::OnMiddleDragCancel},
        {&TQControlBase::OnRightButtonDown, &TQControlBase::OnRightClick,
         &TQControlBase::OnRightDoubleClick, &TQControlBase::OnRightDragStart,
         &TQControlBase::OnRightDrag, &TQControlBase::OnRightDragEnd,
         &TQControlBase::OnRightDragCancel}};
    // Hover carries no button, so it is dispatched before the button check.
    if (a.op == MouseOp::Hover) {
        OnMouseHover(p, keys);
        return;
    }
    // The row is the button value minus one. For example, an action whose button value is 1 with
    // op Drag reaches table[0][4], which is OnLeftDrag.
    const int button = int(a.button) - 1;
    // Button values outside 1 to 3 are dropped with no call.
    if (button < 0 || button > 2) return;
    int column = -1;
    switch (a.op) {
        case MouseOp::Press: column = 0; break;
        case MouseOp::Click: column = 1; break;
        case MouseOp::DoubleClick: column = 2; break;
        case MouseOp::DragStart: column = 3; break;
        case MouseOp::Drag: column = 4; break;
        case MouseOp::DragEnd: column = 5; break;
        case MouseOp::DragCancel: column = 6; break;
        // Ops with no column, such as the capture steps Perform handles itself, are dropped.
        default: return;
    }
    (this->*table[button][column])(p, keys);
}

bool TQControlBase::OnMouseDown(MouseButton b, UINT keys, POINT p) {
    // The focus is taken before the router sees the press, so Escape and other keys reach this
    // control during the drag.
    if (takesFocusOnPress_ && ::GetFocus() != m_hWnd) ::SetFocus(m_hWnd);
    Perform(router_.Press(b, p.x, p.y), keys);
    return true;
}

bool TQControlBase::OnMouseUp(MouseButton b, UINT keys, POINT p) {
    Perform(router_.Release(b, p.x, p.y), keys);
    return true;
}

bool TQControlBase::OnMouseDoubleClick(MouseButton b, UINT keys, POINT p) {
    Perform(router_.DoubleClick(b, p.x, p.y), keys);
    return true;
}

bool TQControlBase::OnMouseMove(UINT keys, POINT p) {
    // The system drag rectangle is passed on every move. The router uses it to decide when a press
    // turns into a drag.
    Perform(router_.Move(p.x, p.y, GetSystemMetrics(SM_CXDRAG), GetSystemMetrics(SM_CYDRAG)), keys);
    return true;
}

bool TQControlBase::OnCaptureChanged(HWND newCapture) {
    // A change to this window itself is not a loss of the mouse.
    if (newCapture == m_hWnd) return false;
    // Someone else has the mouse: nothing is held any more, and a running
    // drag is cancelled; then the default handling.
    capture_.Lost();
    Stop();
    Perform(router_.CaptureLost(), 0);
    // A gesture of the derived control's own (an open drop-down) ends too.
    if (GestureRunning()) CancelGesture();
    // Returning false still lets the default handling see the message.
    return false;
}

bool TQControlBase::OnPaint() {
    // Draw gets the buffer's device context, not the window's.
    buffer_.PaintWindow(m_hWnd, [this](HDC dc) { Draw(dc); });
    return true;
}

bool TQControlBase::OnNcPaint() {
    return DrawNonClientBorder(m_hWnd, Scheme());
}

bool TQControlBase::OnGetDlgCode(const MSG* msg, UINT& code) {
    // The stored dialog code is adjusted for a running gesture by GestureDialogCode.
    code = GestureDialogCode(m_hWnd, dialogCode_, msg, GestureRunning());
    return true;
}

bool TQControlBase::OnTimer(UINT_PTR id) {
    // Other timer ids return false so other handling can take them.
    if (id != kTimerId) return false;
    Tick();
    return true;
}

bool TQControlBase::HandleMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
    // Keys: the operation once per repeat, the previous-state flag (bit 14 of
    // the high word) only with the first.
    using KeyOp = void (TQControlBase::*)(UINT, UINT, UINT);
    KeyOp op = nullptr;
    UINT system = 0;
    // Answered before anything else, so WM_GETFONT never reaches the default handling.
    if (msg == WM_GETFONT) {
        // The font the control's text is painted in.
        result = reinterpret_cast<LRESULT>(ControlFont());
        return true;
    }
    // Every way a gesture ends before its release, written once here.
    switch (msg) {
        case WM_KEYDOWN:
            // Escape is consumed only during a gesture; otherwise it goes on to OnKeyDown like any
            // other key.
            if (wp == VK_ESCAPE && GestureRunning()) {
                CancelGesture();
                result = 0;
                return true;
            }
            break;
        // Handled completely here, so the default handling never sees WM_CANCELMODE.
        case WM_CANCELMODE:
            CancelGesture();
            result = 0;
            return true;
        case WM_KILLFOCUS: CancelGesture(); [[fallthrough]];
        // Every control here draws its focus and its disabled state, so a
        // change of either repaints it; derived controls need not.
        case WM_SETFOCUS: InvalidateRect(m_hWnd, nullptr, FALSE); break;
        // A zero wParam means the window is being disabled; enabling only repaints.
        case WM_ENABLE:
            if (!wp) CancelGesture();
            InvalidateRect(m_hWnd, nullptr, FALSE);
            break;
        case WM_DESTROY:
            // Past answering: the capture and auto-scroll are given back, no
            // operation is called.
            Perform(router_.Abandon(), 0);
            break;
        default: break;
    }
    // Messages that only broke out of the first switch (focus, enable, destroy) reach the default
    // branch here and so still get CWnd handling.
    switch (msg) {
        case WM_SYSKEYDOWN: system = 1; [[fallthrough]];
        case WM_KEYDOWN: op = &TQControlBase::OnKeyDown; break;
        case WM_SYSKEYUP: system = 1; [[fallthrough]];
        case WM_KEYUP: op = &TQControlBase::OnKeyUp; break;
        case WM_SYSCHAR: system = 1; [[fallthrough]];
        case WM_CHAR: op = &TQControlBase::OnChar; break;
        // The delta and the screen coordinates are cast to short, because they are signed:
        // coordinates can be negative on monitors left of or above the primary one.
        case WM_MOUSEWHEEL:
            result = OnMouseWheel(LOWORD(wp), short(HIWORD(wp)),
                                  POINT{short(LOWORD(lp)), short(HIWORD(lp))})
                         ? 1
                         : 0;
            return true;
        default: return CWnd::HandleMessage(msg, wp, lp, result);
    }
    // The repeat count is the low word of lParam, and zero is treated as one. Bit 30 of lParam is
    // the previous-state flag. For example, a count of 3 with bit 30 set gives three calls with
    // the flag 1, 0, 0.
    const int repeat = LOWORD(lp) > 0 ? LOWORD(lp) : 1;
    UINT previous = (HIWORD(lp) >> 14) & 1;
    for (int i = 0; i < repeat; ++i, previous = 0) (this->*op)(UINT(wp), previous, system);
    result = 0;
    // System keys still reach the default handling (Alt+F4, menus).
    return system == 0;
}
