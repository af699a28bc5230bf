// VexaGradientControl: the strip on which a gradient's handles are picked and
// dragged (Windows only). A thin view over GradientControlModel: it paints
// the strip image, the line through the handles and the handle diamonds, and
// turns the toolkit's mouse operations into model calls.
//
// The control edits its own copy of the gradient; the page that owns it reads
// it back (GetGradient) after each notification. It reports to its parent
// with WM_NOTIFY codes: kDragBegun, kHandleDragged (after every move),
// kDragEnded and kHandlePicked. A drag cancelled by Escape or by a lost
// capture simply stops, without kDragEnded. Client pixels; the strip image
// is the client size and is owned here.
#pragma once

#include <windows.h>

#include "GradientControlModel.h"
#include "TQControlBase.h"
#include "TQImage2.h"

class VexaGradientControl : public TQControlBase {
public:
    static constexpr int kDragBegun = 100;
    static constexpr int kHandleDragged = 101;
    static constexpr int kDragEnded = 102;
    static constexpr int kHandlePicked = 103;

    VexaGradientControl();
    ~VexaGradientControl() override;

    // Copies the whole gradient; the selection is pulled back into range.
    void SetGradient(const Gradient& gradient);
    const Gradient& GetGradient() const { return model_.GetGradient(); }
    int GetSelectedHandle() const { return model_.SelectedHandle(); }
    void SetSelectedHandle(int index);
    // Mirrors the gradient; the same handle stays selected.
    void ReverseGradient();

    const GradientControlModel& Model() const { return model_; }

protected:
    void OnLeftButtonDown(POINT p, UINT keys) override;
    void OnLeftDragStart(POINT press, UINT keys) override;
    void OnLeftDrag(POINT p, UINT keys) override;
    void OnLeftDragEnd(POINT p, UINT keys) override;
    void OnLeftDragCancel(POINT p, UINT keys) override;
    void OnMouseHover(POINT p, UINT keys) override;
    void Draw(HDC dc) override;
    bool OnSetCursor(HWND over, int hitTest) override;

private:
    // The model's size follows the client area.
    void SyncSize();
    void BuildStrip();
    // After a gradient change: the strip is rebuilt and the window invalidated.
    void Changed();
    void ShowCursor(HCURSOR cursor);

    GradientControlModel model_;
    DisplayScale scale_;  // of the dialog, checked with the size
    TQImage2 strip_;
    HCURSOR shown_ = nullptr;
};
