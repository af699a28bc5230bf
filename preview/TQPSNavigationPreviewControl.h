// TQPSNavigationPreviewControl: a preview pane that also edits a blend
// transform (Windows only): by amounts (the navigation buttons), by the mouse
// wheel, and by its own left-button drags; the right button pans the preview
// as the left one does in a plain pane.
//
// The pane owns no transform: a derived class supplies the live one through
// GetTransform and hears of every edit through TransformChanged. The pane
// keeps the saved transform, the one a gesture rebuilds the live transform
// from on every move (see NavigationGesture). Pixel amounts are pane client
// pixels; the view in region units comes from the preview model's viewport.
#pragma once

#include <windows.h>

#include "BlendTransform.h"
#include "NavigationGesture.h"
#include "NavigationView.h"
#include "TQPSPreviewControl.h"

class TQPSNavigationPreviewControl : public TQPSPreviewControl {
public:
    // What the pane's own left drag does: 1 moves the blend, 2 and 3 do
    // nothing, anything else pans the preview.
    static constexpr int kDragMovesBlend = 1;

    TQPSNavigationPreviewControl(FilterPreviews* previews, int kind);
    ~TQPSNavigationPreviewControl() override;

    // The live transform to edit, and the step after every edit.
    virtual BlendTransform& GetTransform() = 0;
    virtual void TransformChanged() = 0;

    // Edits by amounts; Alt (sampled at each call) makes them ten times finer.
    void MoveBlend(double a, double b);
    void ScaleBlend(double a, double b);
    void RotateBlend(double a);

    const BlendTransform& SavedTransform() const { return gesture_.Saved(); }
    int BaseDragMode() const { return baseDragMode_; }
    void SetBaseDragMode(int mode) { baseDragMode_ = mode; }

    // The view in region units with the pixel size of the current placement.
    NavigationView View() const;
    // The integer centre of the client rectangle.
    PanePoint PaneCentre() const;

protected:
    bool OnMouseWheel(UINT keys, int delta, POINT screen) override;

    void OnLeftButtonDown(POINT, UINT) override;
    void OnLeftClick(POINT, UINT) override;
    void OnLeftDoubleClick(POINT p, UINT) override;
    void OnLeftDragStart(POINT anchor, UINT) override;
    void OnLeftDrag(POINT p, UINT) override;
    void OnLeftDragEnd(POINT, UINT) override;
    void OnLeftDragCancel(POINT, UINT) override;

    void OnRightButtonDown(POINT, UINT) override { PanPressed(); }
    void OnRightClick(POINT, UINT) override { PanClicked(); }
    void OnRightDragStart(POINT anchor, UINT) override { PanStarted(anchor); }
    void OnRightDrag(POINT p, UINT) override { PanMoved(p); }
    void OnRightDragEnd(POINT, UINT) override { PanEnded(); }

    static bool AltDown() { return GetKeyState(VK_MENU) < 0; }

    NavigationGesture gesture_;

private:
    bool PansWithLeft() const { return baseDragMode_ < 1 || baseDragMode_ > 3; }
    void EndMove();

    int baseDragMode_ = kDragMovesBlend;
};
