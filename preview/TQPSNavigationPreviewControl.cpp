/*
 * Turns pane input into edits of the derived class's blend transform: the navigation buttons'
 * amounts, the wheel and the left-button gestures each call a navigation helper with View() and
 * then TransformChanged. The left button branches on PansWithLeft: outside modes 1 to 3 it goes to
 * the base pane's pan handlers. In mode 1 a drag begins gesture_, which rebuilds the transform
 * from its saved copy on each move, and EndMove closes it. Modes 2 and 3 begin no gesture.
 */
#include "TQPSNavigationPreviewControl.h"

#include "FilterPreviews.h"
#include "NavigationEdits.h"
#include "WindowDpi.h"

TQPSNavigationPreviewControl::TQPSNavigationPreviewControl(FilterPreviews* previews, int kind)
    : TQPSPreviewControl(previews, kind) {}

TQPSNavigationPreviewControl::~TQPSNavigationPreviewControl() {
    // The last messages (capture lost) still reach this class's handlers.
    DestroyWindow();
}

NavigationView TQPSNavigationPreviewControl::View() const {
    // Without a preview model there is no viewport to measure, so a default view is returned.
    if (!Previews()) return NavigationView{};
    return NavigationView::Make(Previews()->GetViewRect(), Previews()->GetPreviewRegion(),
                                PlacementRect());
}

PanePoint TQPSNavigationPreviewControl::PaneCentre() const {
    const RECT c = ClientRect();
    // Integer halves of the sums: a client from 0 to 201 wide gives an x of 100.
    return PanePoint{(c.left + c.right) / 2, (c.top + c.bottom) / 2};
}

void TQPSNavigationPreviewControl::MoveBlend(double a, double b) {
    navigation::MoveBlend(GetTransform(), View(), a, b, AltDown(), ScaleOfWindow(m_hWnd));
    TransformChanged();
}

void TQPSNavigationPreviewControl::ScaleBlend(double a, double b) {
    navigation::ScaleBlend(GetTransform(), View(), a, b, AltDown());
    TransformChanged();
}

void TQPSNavigationPreviewControl::RotateBlend(double a) {
    navigation::RotateBlend(GetTransform(), View(), a, AltDown());
    TransformChanged();
}

bool TQPSNavigationPreviewControl::OnMouseWheel(UINT keys, int delta, POINT) {
    // Alt+wheel carries no key flag: the key state tells.
    navigation::WheelStep(GetTransform(), View(), std::int16_t(delta), (keys & MK_SHIFT) != 0,
                          (keys & MK_CONTROL) != 0, AltDown());
    TransformChanged();
    return true;
}

void TQPSNavigationPreviewControl::OnLeftButtonDown(POINT, UINT) {
    if (PansWithLeft())
        PanPressed();
    else
        SetCursor(LoadCursor(nullptr, IDC_SIZEALL));
}

void TQPSNavigationPreviewControl::OnLeftClick(POINT, UINT) {
    if (PansWithLeft())
        PanClicked();
    else
        ShowArrow();
}

void TQPSNavigationPreviewControl::OnLeftDoubleClick(POINT p, UINT) {
    // Brings the clicked spot of the blend to the pane centre.
    const PanePoint c = PaneCentre();
    // Moves by the offset from the click to the centre: a click at (40,60) in a pane centred on
    // (100,75) translates by (60,15) pixels. Syncing the saved copy afterwards makes a later
    // gesture start from the moved transform rather than snap back.
    View().TranslateByPixels(GetTransform(), double(c.x) - p.x, double(c.y) - p.y);
    gesture_.SyncSavedTransform(GetTransform());
    TransformChanged();
}

void TQPSNavigationPreviewControl::OnLeftDragStart(POINT anchor, UINT) {
    if (PansWithLeft()) {
        PanStarted(anchor);
        return;
    }
    if (baseDragMode_ == kDragMovesBlend)
        gesture_.Begin(kNavigateMove, PanePoint{anchor.x, anchor.y}, GetTransform());
}

void TQPSNavigationPreviewControl::OnLeftDrag(POINT p, UINT) {
    if (PansWithLeft()) {
        PanMoved(p);
        return;
    }
    // TransformChanged is called only when the gesture reports that it rebuilt the transform.
    if (gesture_.Move(PanePoint{p.x, p.y}, PaneCentre(), View(), &GetTransform()))
        TransformChanged();
}

void TQPSNavigationPreviewControl::OnLeftDragEnd(POINT, UINT) {
    if (PansWithLeft())
        PanEnded();
    else
        EndMove();
}

void TQPSNavigationPreviewControl::OnLeftDragCancel(POINT, UINT) {
    // The blend stays where the drag left it.
    if (!PansWithLeft()) EndMove();
}

void TQPSNavigationPreviewControl::EndMove() {
    // With no gesture running, for example after a drag in mode 2 or 3, ending the move changes
    // nothing and sends no notice.
    if (gesture_.Mode() == kNavigateNone) return;
    gesture_.End(GetTransform());
    TransformChanged();
}
