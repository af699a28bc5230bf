// TQPSPreviewControl: a pane that shows one preview image of the filter's
// preview model (Windows only) and lets the user grab the picture and drag the
// view.
//
// The FilterPreviews owns the images and the viewport; the pane owns neither
// and reads both on every paint. It draws the image of its kind where the
// viewport places it (client pixels), composes images with transparency over
// the checkerboard first (10-pixel squares at 96 DPI, scaled with the
// dialog's DPI), and fills the rest of the client area with the scheme's face. It paints straight
// into the paint DC; derived panes that draw more on top may paint through the base's off-screen
// buffer instead.
//
// Reports to the parent: WM_NOTIFY 103 on a press, 100 when a drag starts,
// 101 after every move of the view, 102 when the drag ends; a click without a
// drag is a WM_COMMAND with the control id (code 0) and the pane's window.
#pragma once

#include <windows.h>

#include "TQControlBase.h"
#include "TQRect.h"

class TQImage2;
class FilterPreviews;

class TQPSPreviewControl : public TQControlBase {
public:
    enum PaneKind : int { kInputPane = 0, kComparisonPane = 1, kProcessedPane = 2 };
    static constexpr int kDragStarted = 100;
    static constexpr int kViewDragged = 101;
    static constexpr int kDragEnded = 102;
    static constexpr int kButtonPressed = 103;

    TQPSPreviewControl(FilterPreviews* previews, int kind);
    ~TQPSPreviewControl() override;

    FilterPreviews* Previews() const { return previews_; }
    int Kind() const { return kind_; }
    // The image of the pane's kind, or null.
    const TQImage2* PaneImage() const;
    // Where that image is drawn in the client area; empty without one.
    TQRect PlacementRect() const;

protected:
    // The image (or the face without one) and the face bands around it.
    void DrawPreview(HDC dc);
    void Draw(HDC dc) override { DrawPreview(dc); }
    bool OnPaint() override;

    void OnLeftButtonDown(POINT, UINT) override { PanPressed(); }
    void OnLeftClick(POINT, UINT) override { PanClicked(); }
    void OnLeftDragStart(POINT anchor, UINT) override { PanStarted(anchor); }
    void OnLeftDrag(POINT p, UINT) override { PanMoved(p); }
    void OnLeftDragEnd(POINT, UINT) override { PanEnded(); }

    // Grabbing the picture, for whichever button pans: the view follows the
    // pointer from where it was when the drag started. A cancelled drag
    // leaves the view where the drag had put it.
    void PanPressed();
    void PanClicked();
    void PanStarted(POINT anchor);
    void PanMoved(POINT p);
    void PanEnded();

    static void ShowArrow();

private:
    FilterPreviews* previews_;
    int kind_;
    TQRect dragView_;
    POINT anchor_{};
};
