// CWnd: a C++ object bound to one HWND (Windows only).
//
// Every message for a bound window takes one path into C++:
//   window procedure thunk (StaticWindowProc, or CDialog's dialog procedure)
//     -> CWnd::DispatchMessageGuarded   catches every exception
//       -> virtual HandleMessage        decodes into small typed virtuals
// Each typed virtual returns whether it handled the message; unhandled
// messages go to the window's previous procedure (subclassed items) or
// DefWindowProc.
//
// Windows of our own classes (CreateEx with a class from OwnWindowClass) are
// bound at WM_NCCREATE, so WM_NCCREATE, WM_CREATE and WM_NCCALCSIZE reach the
// object too. The object owns a window it created: destroying the object
// destroys the window. A derived class whose handlers use its members calls
// DestroyWindow in its own destructor, so that the last messages (capture
// lost, focus lost) still find them. Other windows are only bound (Attach, subclassing);
// Detach or destruction unbinds them and gives back a subclassed item's
// original procedure.
//
// Notifications a child sends its parent (WM_COMMAND, WM_NOTIFY, WM_DRAWITEM,
// scroll messages) are first offered to the child's object, when it has one,
// through the OnReflected... virtuals, so an owner-drawn control can handle
// its own notifications.
//
// No exception crosses a Windows frame: one raised in a handler goes to the
// current failure sink (the running modal dialog registers itself), which ends
// its loop and raises it again once the loop has returned.
#pragma once

#include <windows.h>

#include <exception>

#include "MouseButton.h"

// Receives failures raised while handling messages.
class FailureSink {
public:
    virtual void Fail(std::exception_ptr failure) = 0;

protected:
    ~FailureSink() = default;
};

class CWnd {
public:
    CWnd() = default;
    virtual ~CWnd();
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    HWND GetSafeHwnd() const { return m_hWnd; }
    operator HWND() const { return m_hWnd; }

    // The object bound to a window, or null.
    static CWnd* FromHandle(HWND hwnd);

    // Creates a window of `className` (one of ours, see OwnWindowClass) bound
    // to this object from its first message on. `rect` is in the parent's
    // client coordinates. False when the window could not be created or this
    // object already has one.
    bool CreateEx(DWORD exStyle, const char* className, const char* title, DWORD style,
                  const RECT& rect, HWND parent, UINT id);
    // Creates a window of a system class (a list box, say) and subclasses it;
    // the object owns it as one of its own.
    bool CreateSystemWindow(DWORD exStyle, const char* systemClass, const char* title, DWORD style,
                            const RECT& rect, HWND parent, UINT id);
    // Destroys a window this object created; only unbinds one it did not.
    void DestroyWindow();

    // Binds an existing window without changing its procedure (messages keep
    // going where they went). Fails when either side is already bound.
    bool Attach(HWND hwnd);
    HWND Detach();

    // Binds dialog item `id` of `parent` and routes its messages through this
    // object, keeping the item's own procedure for what is not handled.
    bool SubclassDlgItem(int id, HWND parent);
    bool SubclassWindow(HWND hwnd);

    // Thin helpers used by dialogs and controls.
    HWND GetDlgItem(int id) const { return ::GetDlgItem(m_hWnd, id); }
    HWND GetParent() const { return ::GetParent(m_hWnd); }
    int GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
    void EnableWindow(bool on) const { ::EnableWindow(m_hWnd, on ? TRUE : FALSE); }
    void ShowWindow(int how) const { ::ShowWindow(m_hWnd, how); }
    void Invalidate(bool erase = false) const { ::InvalidateRect(m_hWnd, nullptr, erase); }
    RECT ClientRect() const;

    // Where failures raised in handlers go; returns the previous sink.
    static FailureSink* SetFailureSink(FailureSink* sink);
    // Hands a failure to the current sink; without one it is dropped.
    static void SetPendingFailure(std::exception_ptr failure);

    // The window procedure of our own classes and of subclassed windows.
    static LRESULT CALLBACK StaticWindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

protected:
    // Decodes a message into the typed virtuals below. Return true when
    // handled, with `result` set. Override for messages without a virtual.
    virtual bool HandleMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result);

    // Creation and the non-client area. OnCreate returning false fails the creation.
    virtual bool OnCreate(const CREATESTRUCTA& /*cs*/) { return true; }
    // The client rectangle inside the window rectangle `r` (window coordinates
    // of the parent); shrink it to make room for a border.
    virtual bool OnNcCalcSize(RECT& /*r*/) { return false; }
    virtual bool OnNcPaint() { return false; }

    // Painting. OnEraseBackground handled means "erased" (the result is 1).
    virtual bool OnPaint() { return false; }
    virtual bool OnEraseBackground(HDC /*dc*/) { return false; }

    // The mouse. Points are client coordinates but for the wheel, whose point
    // is in screen coordinates; `keys` are the MK_ flags.
    virtual bool OnMouseDown(MouseButton /*b*/, UINT /*keys*/, POINT /*p*/) { return false; }
    virtual bool OnMouseUp(MouseButton /*b*/, UINT /*keys*/, POINT /*p*/) { return false; }
    virtual bool OnMouseDoubleClick(MouseButton /*b*/, UINT /*keys*/, POINT /*p*/) { return false; }
    virtual bool OnMouseMove(UINT /*keys*/, POINT /*p*/) { return false; }
    virtual bool OnMouseWheelMessage(int /*delta*/, UINT /*keys*/, POINT /*screen*/) {
        return false;
    }
    virtual bool OnMouseLeave() { return false; }
    virtual bool OnCaptureChanged(HWND /*newCapture*/) { return false; }
    virtual bool OnSetCursor(HWND /*over*/, int /*hitTest*/) { return false; }

    // The keyboard; `repeat` is the message's repeat count.
    virtual bool OnKeyDownMessage(UINT /*vk*/, int /*repeat*/, UINT /*flags*/) { return false; }
    virtual bool OnKeyUpMessage(UINT /*vk*/, int /*repeat*/, UINT /*flags*/) { return false; }
    virtual bool OnCharMessage(UINT /*ch*/, int /*repeat*/, UINT /*flags*/) { return false; }
    // Which keys a control wants in a dialog (DLGC_ flags); `msg` may be null.
    virtual bool OnGetDlgCode(const MSG* /*msg*/, UINT& /*code*/) { return false; }
    virtual bool OnSetFocus(HWND /*previous*/) { return false; }
    virtual bool OnKillFocus(HWND /*next*/) { return false; }

    virtual bool OnTimer(UINT_PTR /*id*/) { return false; }
    virtual bool OnSize(UINT /*type*/, int /*width*/, int /*height*/) { return false; }
    virtual bool OnEnable(bool /*on*/) { return false; }

    // Notifications from children, after the child's own object declined them.
    virtual bool OnCommand(int /*id*/, int /*code*/, HWND /*control*/) { return false; }
    virtual bool OnNotify(const NMHDR& /*header*/, LRESULT& /*result*/) { return false; }
    virtual bool OnHScroll(int /*code*/, int /*position*/, HWND /*bar*/) { return false; }
    virtual bool OnVScroll(int /*code*/, int /*position*/, HWND /*bar*/) { return false; }
    virtual bool OnDrawItem(int /*id*/, const DRAWITEMSTRUCT& /*item*/) { return false; }

    // The same notifications offered to the child that sent them.
    virtual bool OnReflectedCommand(int /*code*/) { return false; }
    virtual bool OnReflectedNotify(const NMHDR& /*header*/, LRESULT& /*result*/) { return false; }
    virtual bool OnReflectedScroll(int /*code*/, int /*position*/) { return false; }
    virtual bool OnReflectedDrawItem(const DRAWITEMSTRUCT& /*item*/) { return false; }

    // The procedure that gets what HandleMessage leaves.
    LRESULT DefaultProc(UINT msg, WPARAM wp, LPARAM lp);

    // Runs HandleMessage behind the exception firewall.
    bool DispatchMessageGuarded(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) noexcept;

    void Bind(HWND hwnd);
    void Unbind();

    HWND m_hWnd = nullptr;
    WNDPROC previousProc_ = nullptr;  // set while the window is subclassed

private:
    bool DecodeMouse(UINT msg, WPARAM wp, LPARAM lp, bool& handled);
    bool DecodeChildNotification(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result, bool& handled);

    bool ownsWindow_ = false;  // created by CreateEx: counted, destroyed with the object
};

// The name of one of our window classes, registered on first use with the
// thunk as its procedure and this module's instance. The name carries the
// module's address, so two copies of the library in one process (different
// versions, say) never share a class. Every class is unregistered when the
// module unloads.
const char* OwnWindowClass(const char* baseName, UINT style = CS_DBLCLKS,
                           const char* cursor = IDC_ARROW);
