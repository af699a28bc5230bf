// TQAutoScrollManager: scrolls a control's content while a drag holds the
// pointer near an edge of its client area (Windows only). A mix-in of
// TQControlBase: the control starts it when a drag starts, forwards timer 1
// to Tick and stops it when the drag ends. Each tick moves the window's
// scroll bars by the speed and sends the control a mouse move at the
// pointer, so the running drag follows the moved content.
//
// Off unless a control enables it. Speeds: negative is |speed| per cent of
// the scroll range per second, positive that many units per second.
#pragma once

#include <windows.h>

#include "AutoScrollModel.h"
#include "GdiOwners.h"

class TQAutoScrollManager {
public:
    static constexpr UINT_PTR kTimerId = 1;

    virtual ~TQAutoScrollManager() = default;

    virtual void Start();
    virtual void Tick();
    virtual void StepFor(POINT client);
    virtual void Stop();
    virtual void SendCurrentMove();
    // One axis: does nothing farther in than the margin; a zero speed or an
    // unreadable bar clears the axis's accumulator.
    virtual void ScrollAxis(int bar, AutoScrollAxis where, double speed, double& accumulator);
    // Moves the bar by the accumulated whole units and writes it back.
    virtual void Advance(int bar, const SCROLLINFO& info, int direction, double speed,
                         double& accumulator);
    virtual bool GetBarInfo(int bar, SCROLLINFO& info);
    virtual void SetBarInfo(int bar, const SCROLLINFO& info);
    virtual RECT GetClientArea();
    virtual void StartTimer(UINT milliseconds);
    virtual void StopTimer();
    virtual POINT GetCursorInClient();
    virtual void SendMouseMove(POINT client, UINT keys);
    virtual HWND GetWindow() = 0;

    bool enabled = false;
    AutoScrollSettings settings;
    bool Active() const { return active_; }

private:
    bool active_ = false;
    double accumulatorX_ = 0, accumulatorY_ = 0;
    WindowTimer timer_;
};
