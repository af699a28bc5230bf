// TQCustomScrollBar: the toolkit's owner-drawn scroll bar, horizontal or
// vertical (Windows only). It keeps the platform's scroll information,
// repeats arrow and page steps while the left button is held (first delay and
// rate from the keyboard settings), lets the thumb be dragged, and reports to
// its parent with WM_HSCROLL or WM_VSCROLL (codes 0-3, 5 and 8) and toolkit
// notifications 100-103 for the thumb drag and 104 when a live bar moved
// itself. The state and arithmetic live in ScrollBarModel.
#pragma once

#include "HeldRepeatTimer.h"
#include "ScrollBarModel.h"
#include "TQControlBase.h"

class TQCustomScrollBar : public TQControlBase {
public:
    static constexpr int kDragStarted = 100, kDragged = 101, kDragEnded = 102, kDragCancelled = 103,
                         kMovedItself = 104;

    ~TQCustomScrollBar() override;

    // A visible child (see ControlArgs; the text is not used) with the
    // bar's own flags (kScroll values; none makes a horizontal bar).
    bool Create(const ControlArgs& args, std::uint32_t flags = 0);
    void SetFlags(std::uint32_t flags);
    void SetScrollInfo(ScrollInfo& info);
    int SetPos(int position);
    int GetPos() const { return model_.info.position; }
    const ScrollBarModel& Model() const { return model_; }
    int HotPart() const { return hot_; }

protected:
    void Draw(HDC dc) override;
    void OnLeftButtonDown(POINT p, UINT keys) override;
    void OnLeftDragStart(POINT anchor, UINT keys) override;
    void OnLeftDrag(POINT p, UINT keys) override;
    // Released (clicked, or after a drag) or cancelled.
    void OnLeftPressEnd(POINT p, UINT keys, bool cancelled) override;
    void OnMouseHover(POINT p, UINT keys) override;
    bool OnMouseWheel(UINT keys, int delta, POINT screen) override;
    bool OnTimer(UINT_PTR id) override;

private:
    int Length() const;     // along the axis
    int Thickness() const;  // across it
    int Along(POINT p) const { return model_.Vertical() ? p.y : p.x; }
    int PartAt(POINT p) const;
    void DoStep();
    void Send(int code, int position);
    void Repaint();
    void DrawTrackPart(HDC dc, const RECT& r, bool pressed);

    ScrollBarModel model_;
    int hot_ = kPartNone;
    POINT lastPoint_{};
    POINT pressPoint_{};
    bool thumbDragging_ = false;
    int positionAtDragStart_ = 0;
    UINT_PTR timerId_ = 0;
    HeldRepeatTimer repeat_;  // an arrow or a page held
};
