#include "Wnd.h"

#include "Dialog.h"

namespace {
// The window property that holds the bound object.
const char kObjectProperty[] = "VelmoraCWnd";
}  // namespace

CWnd::~CWnd() { Detach(); }

CWnd* CWnd::FromHandle(HWND hwnd) {
    return hwnd ? static_cast<CWnd*>(GetPropA(hwnd, kObjectProperty)) : nullptr;
}

void CWnd::Bind(HWND hwnd) {
    m_hWnd = hwnd;
    SetPropA(hwnd, kObjectProperty, this);
}

void CWnd::Unbind() {
    if (m_hWnd && FromHandle(m_hWnd) == this) RemovePropA(m_hWnd, kObjectProperty);
    m_hWnd = nullptr;
}

bool CWnd::Attach(HWND hwnd) {
    if (!hwnd || m_hWnd || FromHandle(hwnd)) return false;
    Bind(hwnd);
    return true;
}

HWND CWnd::Detach() {
    HWND hwnd = m_hWnd;
    if (hwnd && previousProc_ && IsWindow(hwnd))
        SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previousProc_));
    previousProc_ = nullptr;
    Unbind();
    return hwnd;
}

bool CWnd::SubclassDlgItem(int id, HWND parent) {
    return SubclassWindow(::GetDlgItem(parent, id));
}

bool CWnd::SubclassWindow(HWND hwnd) {
    if (!Attach(hwnd)) return false;
    previousProc_ = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(
        hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CWnd::StaticWindowProc)));
    return true;
}

bool CWnd::HandleMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
    if (msg == WM_COMMAND) {
        if (OnCommand(LOWORD(wp), HIWORD(wp), reinterpret_cast<HWND>(lp))) {
            result = 0;
            return true;
        }
    }
    return false;
}

LRESULT CWnd::DefaultProc(UINT msg, WPARAM wp, LPARAM lp) {
    if (previousProc_) return CallWindowProcA(previousProc_, m_hWnd, msg, wp, lp);
    return DefWindowProcA(m_hWnd, msg, wp, lp);
}

bool CWnd::DispatchMessageGuarded(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) noexcept {
    try {
        return HandleMessage(msg, wp, lp, result);
    } catch (...) {
        SetPendingFailure(std::current_exception());
        result = 0;
        return true;
    }
}

void CWnd::SetPendingFailure(std::exception_ptr failure) {
    CDialog::FailRunningModal(std::move(failure));
}

LRESULT CALLBACK CWnd::StaticWindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    CWnd* self = FromHandle(hwnd);
    if (!self) return DefWindowProcA(hwnd, msg, wp, lp);
    LRESULT result = 0;
    const bool handled = self->DispatchMessageGuarded(msg, wp, lp, result);
    WNDPROC previous = self->previousProc_;
    if (msg == WM_NCDESTROY) self->Detach();  // the window is going: unbind, however handled
    if (handled) return result;
    return previous ? CallWindowProcA(previous, hwnd, msg, wp, lp)
                    : DefWindowProcA(hwnd, msg, wp, lp);
}
