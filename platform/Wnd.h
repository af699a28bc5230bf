// CWnd: a C++ object bound to one HWND (Windows only).
//
// Every message for a bound window takes one path into C++:
//   window procedure thunk (StaticWindowProc, or CDialog's dialog procedure)
//     -> CWnd::DispatchMessageGuarded   catches every exception
//       -> virtual HandleMessage        decodes into small virtuals (OnCommand, ...)
// HandleMessage returns whether the message was handled; unhandled messages go
// to the window's previous procedure (subclassed items) or DefWindowProc.
//
// No exception crosses a Windows frame: one raised in a handler is kept as the
// pending failure of the running modal dialog, which ends its loop and raises
// it again once the loop has returned (see CDialog).
//
// The object does not own the HWND unless it created it; Detach or destruction
// unbinds it and gives back a subclassed item's original procedure.
#pragma once

#include <windows.h>

#include <exception>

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
    void EnableWindow(bool on) const { ::EnableWindow(m_hWnd, on ? TRUE : FALSE); }
    void ShowWindow(int how) const { ::ShowWindow(m_hWnd, how); }

    // Records a failure raised while handling a message; see the header note.
    static void SetPendingFailure(std::exception_ptr failure);

protected:
    // Decodes a message. Return true when handled, with `result` set.
    virtual bool HandleMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result);

    // WM_COMMAND from a control or menu. Return true when handled.
    virtual bool OnCommand(int /*id*/, int /*code*/, HWND /*control*/) { return false; }

    // The procedure that gets what HandleMessage leaves.
    LRESULT DefaultProc(UINT msg, WPARAM wp, LPARAM lp);

    // Runs HandleMessage behind the exception firewall.
    bool DispatchMessageGuarded(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) noexcept;

    void Bind(HWND hwnd);
    void Unbind();

    static LRESULT CALLBACK StaticWindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

    HWND m_hWnd = nullptr;
    WNDPROC previousProc_ = nullptr;  // set while the window is subclassed
};
