// TQCustomSliderCtrl: the toolkit's owner-drawn horizontal slider (Windows only).
//
// It stands in for a platform trackbar and reports to its parent the way a
// trackbar does: WM_HSCROLL with the scroll code in the low word and the
// offset (position - minimum, not the position) in the high word, the
// slider's window in lParam. The arithmetic (range, page, layout, mapping,
// key, wheel, press, repeat and drag steps, ticks) lives in SliderModel; this
// class turns messages into model calls, paints what the model lays out and
// sends the codes the model returns.
//
// Mouse: a press on the thumb grabs it and a drag past the system's drag
// distance moves it; a press in the track pages towards the press point at
// once and then every 500 ms until the thumb gets there or the button comes
// up; a press on a tick mark jumps there. Keys: the arrows step by one. The
// wheel steps by one per notch, by five with Ctrl.
//
// Options (first construction argument): bit 0 a tick at every value, bit 1
// an attached integer edit box (control id 1234, a sibling of the slider) that
// shows the position and takes typed values; the style flags (second
// argument) put the box right (4), left (8), above (16) or below (otherwise).
//
// The slider owns its ticks, its repeat timer and its edit box; the timer and
// any capture are given back on every way out, destruction included. The
// colour scheme is not owned. Coordinates are client pixels.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "HeldRepeatTimer.h"
#include "SliderModel.h"
#include "TQControlBase.h"

class TQCustomSliderEditBox;

class TQCustomSliderCtrl : public TQControlBase {
public:
    enum Options : int { kAutomaticTicks = 1, kWithEditBox = 2 };
    // The command ids the attached box's typed values arrive with.
    static constexpr int kEditBoxId = 1234;
    static constexpr int kEditBoxAlternateId = 4321;
    // The box's size in dialog units.
    static constexpr int kEditBoxWidthDlu = 30;
    static constexpr int kEditBoxHeightDlu = 14;

    explicit TQCustomSliderCtrl(int options = 0, int styleFlags = 0);
    ~TQCustomSliderCtrl() override;

    // Creates the slider as a child of `parent` over `rect` (parent's client
    // coordinates); with the edit box option the box is made beside it.
    bool Create(const ControlArgs& args);
    // Creates the slider over the template item `id` of `parent` (same id,
    // rectangle, applicable style bits and tab position); the item is
    // destroyed when asked. False, with the item left alone, when there is no
    // such item or the window could not be made.
    bool ReplaceDialogItem(HWND parent, int id, bool destroyTemplate);

    void SetRangeMin(int minimum, bool redraw = false);
    void SetRangeMax(int maximum, bool redraw = false);
    void SetRange(int minimum, int maximum, bool redraw = false);
    int GetRangeMin() const { return model_.Minimum(); }
    int GetRangeMax() const { return model_.Maximum(); }
    int GetPos() const { return model_.Pos(); }
    // Accepted as given, even outside the range.
    void SetPos(int pos, bool redraw = false);
    // -1: automatic (a fifth of the span when the span is a multiple of 5, else 1).
    void SetPageSize(int page) { model_.SetPageSize(page); }

    // False when a tick at that value exists already.
    bool AddTick(int value, int flags, int length, const std::string& label = std::string());

    // Read back by tests and owners.
    const SliderModel& Model() const { return model_; }
    bool RepeatTimerRunning() const { return paging_.Running(); }
    bool ThumbDragging() const { return model_.Dragging(); }
    bool Focused() const { return focused_; }
    HWND EditBoxWindow() const;

protected:
    virtual void DrawThumb(HDC dc);
    virtual void DrawChannel(HDC dc);
    virtual void DrawTicks(HDC dc);
    virtual void Layout();
    virtual bool ThumbHitTest(POINT p);
    virtual int PixelToValue(int x);
    virtual int ValueToPixel(int offset);

    void Draw(HDC dc) override;

    void OnLeftButtonDown(POINT p, UINT keys) override;
    void OnLeftDoubleClick(POINT p, UINT keys) override;
    void OnLeftDragStart(POINT anchor, UINT keys) override;
    void OnLeftDrag(POINT p, UINT keys) override;
    // Released or cancelled alike, with what the model says to report.
    void OnLeftPressEnd(POINT p, UINT keys, bool cancelled) override;
    bool OnMouseWheel(UINT keys, int delta, POINT screen) override;
    void OnKeyDown(UINT key, UINT previousState, UINT system) override;
    void OnKeyUp(UINT key, UINT previousState, UINT system) override;

    bool HandleMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;
    bool OnMouseUp(MouseButton b, UINT keys, POINT p) override;
    bool OnTimer(UINT_PTR id) override;
    bool OnSize(UINT type, int width, int height) override;
    bool OnSetFocus(HWND previous) override;
    bool OnKillFocus(HWND next) override;
    bool OnEnable(bool on) override;
    bool OnCommand(int id, int code, HWND control) override;

    // Sends WM_HSCROLL with `code` and the current offset; -1 sends nothing.
    void Report(int code);
    // The common press of a click and a double-click.
    void Press(POINT p, bool doubleClick);
    void StopRepeat();
    // The box shows the position again.
    void UpdateEditBox();
    void SetEditBoxRange();
    // After the range changed: the automatic ticks and the box's range.
    void RangeChanged();

    SliderModel model_;

private:
    // Sets up the edit box once the window is in place.
    void Initialise();
    bool InsideTrack(POINT p) const;

    int options_;
    int styleFlags_;
    HeldRepeatTimer paging_;  // a press in the track, paging towards it
    UINT_PTR repeatTimerId_ = 0;
    bool initialised_ = false;
    POINT pressPoint_{0, 0};
    // Kept from the focus messages (the gallery shows several sliders focused
    // at once by sending them).
    bool focused_ = false;
    std::unique_ptr<TQCustomSliderEditBox> editBox_;
};
