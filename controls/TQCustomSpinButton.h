// TQCustomSpinButton: the toolkit's up-down button beside an edit box
// (Windows only). Two halves, up on top and down below, share the buddy's
// colour scheme; the half under the pressed pointer is drawn sunken. A press
// steps the buddy once, and holding it steps again after kFirstDelay and then
// every kRepeatInterval milliseconds while the pointer stays on that half.
//
// The button never takes the focus, so the buddy keeps its caret while the
// user spins. It keeps the range the buddy hands it, as the platform's
// up-down control would; the buddy does the stepping itself. The buddy is not
// owned and must outlive the button (the edit box owns its button).
#pragma once

#include <cstdint>

#include "HeldRepeatTimer.h"
#include "TQControlBase.h"

class SpinBuddy {
public:
    // One step: +1 for the up half, -1 for the down half.
    virtual void SpinStep(int step) = 0;

protected:
    ~SpinBuddy() = default;
};

class TQCustomSpinButton : public TQControlBase {
public:
    static constexpr UINT kFirstDelay = 400;     // milliseconds
    static constexpr UINT kRepeatInterval = 50;  // milliseconds
    static constexpr int kWidth = 15;            // pixels at 96 DPI, the usual up-down width

    explicit TQCustomSpinButton(SpinBuddy* buddy);
    ~TQCustomSpinButton() override;

    void SetRange(std::int32_t minimum, std::int32_t maximum);
    std::int32_t Minimum() const { return minimum_; }
    std::int32_t Maximum() const { return maximum_; }

    // +1 while the up half is held, -1 for the down half, 0 when not pressed.
    int PressedHalf() const { return repeat_.Part(); }
    bool Repeating() const { return repeat_.Running(); }

protected:
    void Draw(HDC dc) override;
    void OnLeftButtonDown(POINT p, UINT keys) override;
    void OnLeftDoubleClick(POINT p, UINT keys) override { OnLeftButtonDown(p, keys); }
    // However the press ends (released, or cancelled by the control base:
    // Escape, the capture or focus lost, disabled).
    void OnLeftPressEnd(POINT, UINT, bool) override;
    void OnMouseHover(POINT p, UINT keys) override;
    bool OnTimer(UINT_PTR id) override;

private:
    // +1 over the up half, -1 over the down half.
    int HalfAt(POINT p) const;

    SpinBuddy* buddy_;
    std::int32_t minimum_ = 0;
    std::int32_t maximum_ = 100;
    UINT_PTR timerId_ = 0;
    HeldRepeatTimer repeat_;
};
