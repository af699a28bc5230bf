// Small move-only owners for what GDI and the window manager lend out, so that
// no path, early returns and failures included, leaks a handle (Windows only):
//   GdiObject<T>    a created pen, brush, bitmap, font, region or palette
//   ClientDC        GetDC / ReleaseDC
//   WindowDC        GetWindowDC / ReleaseDC (the non-client area too)
//   PaintDC         BeginPaint / EndPaint
//   MemoryDC        CreateCompatibleDC / DeleteDC
//   SelectedObject  SelectObject, and the previous object selected back
//   MouseCapture    SetCapture / ReleaseCapture
//   WindowTimer     SetTimer / KillTimer
//   CursorOwner     a cursor loaded from a module's resources / DestroyCursor
// Each counts what it holds in CurrentLiveCounts(), so tests can see that
// everything came back. Stock objects are never handed to GdiObject.
#pragma once

#include <windows.h>

#include <utility>

#include "LiveCounts.h"

template <typename Handle>
class GdiObject {
public:
    GdiObject() = default;
    // Takes ownership of a newly created object (null is allowed: nothing held).
    explicit GdiObject(Handle h) : handle_(h) {
        if (handle_) ++CurrentLiveCounts().gdiObjects;
    }
    ~GdiObject() { Reset(); }
    GdiObject(GdiObject&& o) noexcept : handle_(std::exchange(o.handle_, nullptr)) {}
    GdiObject& operator=(GdiObject&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, nullptr);
        }
        return *this;
    }
    GdiObject(const GdiObject&) = delete;
    GdiObject& operator=(const GdiObject&) = delete;

    Handle Get() const { return handle_; }
    explicit operator bool() const { return handle_ != nullptr; }
    void Reset(Handle h = nullptr) {
        if (handle_) {
            DeleteObject(handle_);
            --CurrentLiveCounts().gdiObjects;
        }
        handle_ = h;
        if (handle_) ++CurrentLiveCounts().gdiObjects;
    }

private:
    Handle handle_ = nullptr;
};

using PenOwner = GdiObject<HPEN>;
using BrushOwner = GdiObject<HBRUSH>;
using BitmapOwner = GdiObject<HBITMAP>;
using FontOwner = GdiObject<HFONT>;
using RegionOwner = GdiObject<HRGN>;

class ClientDC {
public:
    explicit ClientDC(HWND hwnd) : hwnd_(hwnd), dc_(GetDC(hwnd)) {
        if (dc_) ++CurrentLiveCounts().deviceContexts;
    }
    ~ClientDC() {
        if (dc_) {
            ReleaseDC(hwnd_, dc_);
            --CurrentLiveCounts().deviceContexts;
        }
    }
    ClientDC(const ClientDC&) = delete;
    ClientDC& operator=(const ClientDC&) = delete;
    HDC Get() const { return dc_; }
    operator HDC() const { return dc_; }

private:
    HWND hwnd_;
    HDC dc_;
};

class WindowDC {
public:
    explicit WindowDC(HWND hwnd) : hwnd_(hwnd), dc_(GetWindowDC(hwnd)) {
        if (dc_) ++CurrentLiveCounts().deviceContexts;
    }
    ~WindowDC() {
        if (dc_) {
            ReleaseDC(hwnd_, dc_);
            --CurrentLiveCounts().deviceContexts;
        }
    }
    WindowDC(const WindowDC&) = delete;
    WindowDC& operator=(const WindowDC&) = delete;
    HDC Get() const { return dc_; }
    operator HDC() const { return dc_; }

private:
    HWND hwnd_;
    HDC dc_;
};

class PaintDC {
public:
    explicit PaintDC(HWND hwnd) : hwnd_(hwnd), dc_(BeginPaint(hwnd, &paint_)) {
        if (dc_) ++CurrentLiveCounts().deviceContexts;
    }
    ~PaintDC() {
        if (dc_) --CurrentLiveCounts().deviceContexts;
        EndPaint(hwnd_, &paint_);
    }
    PaintDC(const PaintDC&) = delete;
    PaintDC& operator=(const PaintDC&) = delete;
    HDC Get() const { return dc_; }
    operator HDC() const { return dc_; }
    const RECT& Dirty() const { return paint_.rcPaint; }

private:
    HWND hwnd_;
    PAINTSTRUCT paint_{};
    HDC dc_;
};

class MemoryDC {
public:
    explicit MemoryDC(HDC compatibleWith) : dc_(CreateCompatibleDC(compatibleWith)) {
        if (dc_) ++CurrentLiveCounts().deviceContexts;
    }
    ~MemoryDC() {
        if (dc_) {
            DeleteDC(dc_);
            --CurrentLiveCounts().deviceContexts;
        }
    }
    MemoryDC(const MemoryDC&) = delete;
    MemoryDC& operator=(const MemoryDC&) = delete;
    HDC Get() const { return dc_; }
    operator HDC() const { return dc_; }

private:
    HDC dc_;
};

// Selects `object` into `dc` and selects the previous object back on the way
// out; declare it after the owner of the object, so it is undone first.
class SelectedObject {
public:
    SelectedObject(HDC dc, HGDIOBJ object)
        : dc_(dc), previous_(dc && object ? SelectObject(dc, object) : nullptr) {
        if (previous_) ++CurrentLiveCounts().selectedObjects;
    }
    ~SelectedObject() {
        if (previous_) {
            SelectObject(dc_, previous_);
            --CurrentLiveCounts().selectedObjects;
        }
    }
    SelectedObject(const SelectedObject&) = delete;
    SelectedObject& operator=(const SelectedObject&) = delete;

private:
    HDC dc_;
    HGDIOBJ previous_;
};

// The mouse captured for one window. Release gives it back when this window
// still has it; losing it to another window (WM_CAPTURECHANGED) is noted by
// Lost, which only forgets it.
class MouseCapture {
public:
    MouseCapture() = default;
    ~MouseCapture() { Release(); }
    MouseCapture(const MouseCapture&) = delete;
    MouseCapture& operator=(const MouseCapture&) = delete;

    void Take(HWND hwnd) {
        if (held_ == hwnd) return;
        Release();
        SetCapture(hwnd);
        held_ = hwnd;
        ++CurrentLiveCounts().captures;
    }
    void Release() {
        if (!held_) return;
        HWND was = std::exchange(held_, nullptr);
        --CurrentLiveCounts().captures;
        if (GetCapture() == was) ReleaseCapture();  // sends WM_CAPTURECHANGED inside
    }
    void Lost() {
        if (held_) {
            held_ = nullptr;
            --CurrentLiveCounts().captures;
        }
    }
    bool Held() const { return held_ != nullptr; }

private:
    HWND held_ = nullptr;
};

// One window timer; starting it again restarts it with the new period.
class WindowTimer {
public:
    WindowTimer() = default;
    ~WindowTimer() { Stop(); }
    WindowTimer(const WindowTimer&) = delete;
    WindowTimer& operator=(const WindowTimer&) = delete;

    bool Start(HWND hwnd, UINT_PTR id, UINT milliseconds) {
        Stop();
        if (!SetTimer(hwnd, id, milliseconds, nullptr)) return false;
        hwnd_ = hwnd;
        id_ = id;
        ++CurrentLiveCounts().timers;
        return true;
    }
    void Stop() {
        if (!hwnd_) return;
        KillTimer(hwnd_, id_);
        hwnd_ = nullptr;
        --CurrentLiveCounts().timers;
    }
    bool Running() const { return hwnd_ != nullptr; }
    UINT_PTR Id() const { return id_; }

private:
    HWND hwnd_ = nullptr;
    UINT_PTR id_ = 0;
};

// A cursor loaded unshared (LoadImage without LR_SHARED), so that it is ours
// to destroy; shared and system cursors are never handed to it.
class CursorOwner {
public:
    CursorOwner() = default;
    explicit CursorOwner(HCURSOR h) : handle_(h) {
        if (handle_) ++CurrentLiveCounts().cursors;
    }
    ~CursorOwner() { Reset(); }
    CursorOwner(const CursorOwner&) = delete;
    CursorOwner& operator=(const CursorOwner&) = delete;

    HCURSOR Get() const { return handle_; }
    void Reset() {
        if (!handle_) return;
        DestroyCursor(std::exchange(handle_, nullptr));
        --CurrentLiveCounts().cursors;
    }
    void Reset(HCURSOR h) {
        Reset();
        handle_ = h;
        if (handle_) ++CurrentLiveCounts().cursors;
    }

private:
    HCURSOR handle_ = nullptr;
};
