/*
 * Binds objects to windows through a window property and routes every message of a bound window
 * through StaticWindowProc. Windows of our own classes are bound at WM_NCCREATE from the creation
 * parameter; system windows are bound by SubclassWindow, which keeps the previous window procedure
 * for DefaultProc and Detach. HandleMessage decodes each message into a virtual handler, offering
 * child notifications to the child's object first; an exception from a handler goes to the failure
 * sink instead of unwinding through the system. Owned windows are counted in LiveCounts.windows
 * from binding to WM_NCDESTROY, where the object is detached.
 */
#include "Wnd.h"

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "LiveCounts.h"
#include "WinApp.h"

namespace {
// The window property that holds the bound object.
const char kObjectProperty[] = "VelmoraCWnd";

// The one sink for handler failures, swapped by SetFailureSink; while null, failures are dropped.
FailureSink* failureSink = nullptr;

// Our registered classes, unregistered when the module unloads (this object's
// destructor runs then).
class ClassRegistry {
public:
    ~ClassRegistry() {
        for (const auto& name : names_)
            UnregisterClassA(name.c_str(), static_cast<HINSTANCE>(CurrentModuleHandle()));
    }
    const char* Find(const std::string& name) const {
        for (const auto& n : names_)
            if (n == name) return n.c_str();
        return nullptr;
    }
    const char* Add(std::string name) {
        names_.push_back(std::move(name));
        // The pointer handed out stays valid only while names_ does not reallocate, which the
        // reserve below provides for.
        return names_.back().c_str();
    }

private:
    // Never reallocated while a name is handed out: reserve covers every class we have.
    std::vector<std::string> names_ = [] {
        std::vector<std::string> v;
        v.reserve(64);
        return v;
    }();
};

ClassRegistry& Registry() {
    static ClassRegistry registry;
    return registry;
}
}  // namespace

const char* OwnWindowClass(const char* baseName, UINT style, const char* cursor) {
    HINSTANCE module = static_cast<HINSTANCE>(CurrentModuleHandle());
    char name[128];
    // The module handle in the name gives each loaded module its own class, whose procedure lives
    // in that module.
    std::snprintf(name, sizeof name, "Velmora.%s.%p", baseName, static_cast<void*>(module));
    // Already registered: the stored name is returned and nothing is registered again.
    if (const char* known = Registry().Find(name)) return known;
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.style = style;
    wc.lpfnWndProc = &CWnd::StaticWindowProc;
    wc.hInstance = module;
    wc.hCursor = cursor ? LoadCursorA(nullptr, cursor) : nullptr;
    wc.lpszClassName = name;
    // A class that already exists under this name counts as success and is recorded, so it is
    // reused and unregistered at unload.
    if (!RegisterClassExA(&wc) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) return nullptr;
    return Registry().Add(name);
}

CWnd::~CWnd() {
    // Only owned windows are destroyed; the WM_NCDESTROY this sends leaves m_hWnd null, so the
    // Detach below then has nothing to do.
    if (ownsWindow_ && m_hWnd && IsWindow(m_hWnd)) {
        ::DestroyWindow(m_hWnd);  // WM_NCDESTROY unbinds and uncounts
    }
    // For a window not owned, restores its previous procedure and removes the property, leaving
    // the window alive.
    Detach();
}

CWnd* CWnd::FromHandle(HWND hwnd) {
    // Null for a null handle and for a window no object is bound to.
    return hwnd ? static_cast<CWnd*>(GetPropA(hwnd, kObjectProperty)) : nullptr;
}

void CWnd::Bind(HWND hwnd) {
    m_hWnd = hwnd;
    // The property holds the raw object pointer, so the object must be unbound before it goes
    // away.
    SetPropA(hwnd, kObjectProperty, this);
}

void CWnd::Unbind() {
    // The property is removed only if it still names this object, so a binding by another object
    // stays.
    if (m_hWnd && FromHandle(m_hWnd) == this) RemovePropA(m_hWnd, kObjectProperty);
    m_hWnd = nullptr;
}

bool CWnd::CreateEx(DWORD exStyle, const char* className, const char* title, DWORD style,
                    const RECT& rect, HWND parent, UINT id) {
    // An object binds at most one window; a second creation fails at once.
    if (m_hWnd || !className) return false;
    // For a child window the menu argument carries the control id.
    const HMENU menu =
        (style & WS_CHILD) ? reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)) : nullptr;
    HWND hwnd = CreateWindowExA(exStyle, className, title ? title : "", style, rect.left, rect.top,
                                rect.right - rect.left, rect.bottom - rect.top, parent, menu,
                                static_cast<HINSTANCE>(CurrentModuleHandle()), this);
    if (!hwnd) {
        Unbind();  // a creation refused after WM_NCCREATE leaves nothing bound
        return false;
    }
    // Ownership and the window count were already taken at WM_NCCREATE.
    return true;
}

bool CWnd::CreateSystemWindow(DWORD exStyle, const char* systemClass, const char* title,
                              DWORD style, const RECT& rect, HWND parent, UINT id) {
    if (m_hWnd || !systemClass) return false;
    const HMENU menu =
        (style & WS_CHILD) ? reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)) : nullptr;
    HWND hwnd = CreateWindowExA(exStyle, systemClass, title ? title : "", style, rect.left,
                                rect.top, rect.right - rect.left, rect.bottom - rect.top, parent,
                                menu, static_cast<HINSTANCE>(CurrentModuleHandle()), nullptr);
    if (!hwnd) return false;
    // Fails when another object already holds the handle; the window is then destroyed rather than
    // left without an owner.
    if (!SubclassWindow(hwnd)) {
        ::DestroyWindow(hwnd);
        return false;
    }
    // Only now owned and counted; WM_NCDESTROY takes both back.
    ownsWindow_ = true;
    ++CurrentLiveCounts().windows;
    return true;
}

void CWnd::DestroyWindow() {
    if (!m_hWnd) return;
    // An owned window is destroyed and detaches itself at WM_NCDESTROY; any other is only
    // released, and lives on.
    if (ownsWindow_)
        ::DestroyWindow(m_hWnd);
    else
        Detach();
}

bool CWnd::Attach(HWND hwnd) {
    // Refuses a null handle, a second window for this object, or a window another object already
    // holds.
    if (!hwnd || m_hWnd || FromHandle(hwnd)) return false;
    Bind(hwnd);
    return true;
}

HWND CWnd::Detach() {
    HWND hwnd = m_hWnd;
    // The previous procedure is put back only while the window still exists.
    if (hwnd && previousProc_ && IsWindow(hwnd))
        SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previousProc_));
    previousProc_ = nullptr;
    Unbind();
    return hwnd;
}

bool CWnd::SubclassDlgItem(int id, HWND parent) {
    // A missing id gives a null handle, which Attach refuses.
    return SubclassWindow(::GetDlgItem(parent, id));
}

bool CWnd::SubclassWindow(HWND hwnd) {
    if (!Attach(hwnd)) return false;
    // Binding comes before the procedure is replaced, so the first message through
    // StaticWindowProc finds the object; the call's return value is the old procedure.
    previousProc_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CWnd::StaticWindowProc)));
    return true;
}

RECT CWnd::ClientRect() const {
    RECT r{};
    if (m_hWnd) GetClientRect(m_hWnd, &r);
    return r;
}

bool CWnd::DecodeMouse(UINT msg, WPARAM wp, LPARAM lp, bool& handled) {
    // A client x of 0xFFF6 becomes -10, left of the window.
    const POINT p{short(LOWORD(lp)), short(HIWORD(lp))};  // signed: captured moves go negative
    const UINT keys = UINT(wp);
    switch (msg) {
        case WM_LBUTTONDOWN: handled = OnMouseDown(MouseButton::Left, keys, p); return true;
        case WM_MBUTTONDOWN: handled = OnMouseDown(MouseButton::Middle, keys, p); return true;
        case WM_RBUTTONDOWN: handled = OnMouseDown(MouseButton::Right, keys, p); return true;
        case WM_LBUTTONUP: handled = OnMouseUp(MouseButton::Left, keys, p); return true;
        case WM_MBUTTONUP: handled = OnMouseUp(MouseButton::Middle, keys, p); return true;
        case WM_RBUTTONUP: handled = OnMouseUp(MouseButton::Right, keys, p); return true;
        case WM_LBUTTONDBLCLK:
            handled = OnMouseDoubleClick(MouseButton::Left, keys, p);
            return true;
        case WM_MBUTTONDBLCLK:
            handled = OnMouseDoubleClick(MouseButton::Middle, keys, p);
            return true;
        case WM_RBUTTONDBLCLK:
            handled = OnMouseDoubleClick(MouseButton::Right, keys, p);
            return true;
        case WM_MOUSEMOVE: handled = OnMouseMove(keys, p); return true;
        case WM_MOUSEWHEEL:
            // The wheel delta is the signed high word, 120 or -120 per notch, with key states in
            // the low word; the point comes in screen coordinates.
            handled = OnMouseWheelMessage(short(HIWORD(wp)), LOWORD(wp), p);
            return true;
        default: return false;
    }
}

bool CWnd::DecodeChildNotification(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result, bool& handled) {
    switch (msg) {
        case WM_COMMAND: {
            HWND control = reinterpret_cast<HWND>(lp);
            CWnd* child = control ? FromHandle(control) : nullptr;
            // The child's own handler is asked first, and the parent's OnCommand only if the child
            // declines or is unbound; child != this keeps a window from getting its own command
            // twice.
            handled = (child && child != this && child->OnReflectedCommand(HIWORD(wp))) ||
                      OnCommand(LOWORD(wp), HIWORD(wp), control);
            result = 0;
            return true;
        }
        case WM_NOTIFY: {
            const NMHDR* header = reinterpret_cast<const NMHDR*>(lp);
            // No header: decoded but unhandled, so the default procedure gets it.
            if (!header) return true;
            CWnd* child = FromHandle(header->hwndFrom);
            handled = (child && child != this && child->OnReflectedNotify(*header, result)) ||
                      OnNotify(*header, result);
            return true;
        }
        case WM_HSCROLL:
        case WM_VSCROLL: {
            HWND bar = reinterpret_cast<HWND>(lp);
            CWnd* child = bar ? FromHandle(bar) : nullptr;
            // The position is the signed high word.
            const int code = LOWORD(wp), position = short(HIWORD(wp));
            handled = (child && child != this && child->OnReflectedScroll(code, position)) ||
                      (msg == WM_HSCROLL ? OnHScroll(code, position, bar)
                                         : OnVScroll(code, position, bar));
            result = 0;
            return true;
        }
        case WM_DRAWITEM: {
            const DRAWITEMSTRUCT* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lp);
            if (!item) return true;
            // Menu items have no window in hwndItem, so no child is looked up.
            CWnd* child = item->CtlType == ODT_MENU ? nullptr : FromHandle(item->hwndItem);
            handled = (child && child != this && child->OnReflectedDrawItem(*item)) ||
                      OnDrawItem(int(wp), *item);
            // TRUE tells the sender the item was drawn; it reaches the sender only if handled.
            result = TRUE;
            return true;
        }
        default: return false;
    }
}

bool CWnd::HandleMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
    bool handled = false;
    if (DecodeMouse(msg, wp, lp, handled)) {
        // Mouse messages answer 0 whether handled or not.
        result = 0;
        return handled;
    }
    if (DecodeChildNotification(msg, wp, lp, result, handled)) return handled;
    switch (msg) {
        case WM_CREATE:
            // Answering -1 makes CreateWindowEx fail, which CreateEx then reports as false.
            result = OnCreate(*reinterpret_cast<const CREATESTRUCTA*>(lp)) ? 0 : -1;
            return true;
        case WM_NCCALCSIZE: {
            // A non-zero wp means NCCALCSIZE_PARAMS, whose first rectangle is adjusted in place;
            // zero means a plain RECT.
            RECT& r = wp ? reinterpret_cast<NCCALCSIZE_PARAMS*>(lp)->rgrc[0]
                         : *reinterpret_cast<RECT*>(lp);
            result = 0;
            return OnNcCalcSize(r);
        }
        case WM_NCPAINT: result = 0; return OnNcPaint();
        case WM_PAINT: result = 0; return OnPaint();
        case WM_ERASEBKGND: result = 1; return OnEraseBackground(reinterpret_cast<HDC>(wp));
        case WM_MOUSELEAVE: result = 0; return OnMouseLeave();
        case WM_CAPTURECHANGED: result = 0; return OnCaptureChanged(reinterpret_cast<HWND>(lp));
        case WM_SETCURSOR:
            result = TRUE;
            return OnSetCursor(reinterpret_cast<HWND>(wp), short(LOWORD(lp)));
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN: result = 0; return OnKeyDownMessage(UINT(wp), LOWORD(lp), HIWORD(lp));
        case WM_KEYUP:
        case WM_SYSKEYUP: result = 0; return OnKeyUpMessage(UINT(wp), LOWORD(lp), HIWORD(lp));
        case WM_CHAR: result = 0; return OnCharMessage(UINT(wp), LOWORD(lp), HIWORD(lp));
        case WM_GETDLGCODE: {
            UINT code = 0;
            // When OnGetDlgCode declines, the previous or default procedure decides the code.
            if (!OnGetDlgCode(reinterpret_cast<const MSG*>(lp), code)) return false;
            result = code;
            return true;
        }
        case WM_SETFOCUS: result = 0; return OnSetFocus(reinterpret_cast<HWND>(wp));
        case WM_KILLFOCUS: result = 0; return OnKillFocus(reinterpret_cast<HWND>(wp));
        case WM_TIMER: result = 0; return OnTimer(UINT_PTR(wp));
        case WM_SIZE: result = 0; return OnSize(UINT(wp), LOWORD(lp), HIWORD(lp));
        case WM_ENABLE: result = 0; return OnEnable(wp != 0);
        default: return false;
    }
}

LRESULT CWnd::DefaultProc(UINT msg, WPARAM wp, LPARAM lp) {
    // A subclassed window keeps its original behaviour; our own classes fall to the default
    // procedure.
    if (previousProc_) return CallWindowProcA(previousProc_, m_hWnd, msg, wp, lp);
    return DefWindowProcA(m_hWnd, msg, wp, lp);
}

bool CWnd::DispatchMessageGuarded(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) noexcept {
    try {
        return HandleMessage(msg, wp, lp, result);
    } catch (...) {
        // An exception must not unwind through the system's window procedure frames, so the
        // failure is stored, and the message counts as handled with result 0.
        SetPendingFailure(std::current_exception());
        result = 0;
        return true;
    }
}

FailureSink* CWnd::SetFailureSink(FailureSink* sink) {
    // Returns the sink it replaces, so the caller can put it back afterwards.
    return std::exchange(failureSink, sink);
}

void CWnd::SetPendingFailure(std::exception_ptr failure) {
    if (failureSink) failureSink->Fail(std::move(failure));
}

LRESULT CALLBACK CWnd::StaticWindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    CWnd* self = FromHandle(hwnd);
    // Only windows made by CreateEx carry the object here; system classes were created with a null
    // parameter.
    if (!self && msg == WM_NCCREATE) {
        // Our own classes: the object comes with the creation parameters.
        const auto* cs = reinterpret_cast<const CREATESTRUCTA*>(lp);
        self = cs ? static_cast<CWnd*>(cs->lpCreateParams) : nullptr;
        if (self) {
            self->Bind(hwnd);
            self->ownsWindow_ = true;
            ++CurrentLiveCounts().windows;
        }
    }
    // Messages before binding, such as WM_GETMINMAXINFO, which comes ahead of WM_NCCREATE, go to
    // the default procedure.
    if (!self) return DefWindowProcA(hwnd, msg, wp, lp);
    LRESULT result = 0;
    const bool handled = self->DispatchMessageGuarded(msg, wp, lp, result);
    // Read before WM_NCDESTROY's Detach clears it, so the last message still reaches the original
    // procedure.
    WNDPROC previous = self->previousProc_;
    if (msg == WM_NCDESTROY) {
        // The window is going: unbind, however handled.
        if (self->ownsWindow_) {
            self->ownsWindow_ = false;
            --CurrentLiveCounts().windows;
        }
        // Puts back the previous procedure and removes the property, so later messages find no
        // object.
        self->Detach();
    }
    if (handled) return result;
    return previous ? CallWindowProcA(previous, hwnd, msg, wp, lp)
                    : DefWindowProcA(hwnd, msg, wp, lp);
}
