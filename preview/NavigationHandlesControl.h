// NavigationHandlesControl: the navigation pane with its overlay (Windows
// only): a grid of the blend's tile boundaries and a handle frame at the pane
// centre, drawn over the processed preview; left drags on the handles move,
// scale and turn the blend (see NavigationOverlay and NavigationGesture).
//
// It binds nothing itself: the plug-in's pane derives from it and supplies
// the transform, so the whole of the pane's behaviour can be driven with any
// transform. It paints through the base's off-screen buffer, so the overlay
// never flickers. The rotate cursor is loaded from this module's cursor
// resource 11000, in the size for the pane's display scale (see
// PictureSizes.h), when it is first wanted at that scale; the cursors are
// destroyed with the pane. The hover timer's id comes from the control's id
// counter.
#pragma once

#include <windows.h>

#include "GdiOwners.h"
#include "NavigationHover.h"
#include "NavigationMode.h"
#include "NavigationOverlay.h"
#include "TQPSNavigationPreviewControl.h"

class NavigationHandlesControl : public TQPSNavigationPreviewControl {
public:
    static constexpr int kRotateCursorId = 11000;

    NavigationHandlesControl(FilterPreviews* previews, int kind);
    ~NavigationHandlesControl() override;

    // Saved := live, then repaint: after construction, "Reset" and every
    // navigation button release.
    void SyncSavedTransform();
    // Draw the overlay at all times, not only while the pointer is over.
    void SetNavigationShown(bool on);
    bool NavigationShown() const { return navigationShown_; }
    bool Hovering() const { return hover_.Hovering(); }
    NavigationMode Gesture() const { return gesture_.Mode(); }

    // The gesture a left drag starting at `point` (client pixels) performs.
    // Not const: the live transform is reached through GetTransform.
    NavigationMode HitTest(POINT point);
    NavigationOverlay Overlay();
    HCURSOR CursorFor(NavigationMode mode) const;
    UINT_PTR HoverTimerId() const { return hoverTimerId_; }

protected:
    void Draw(HDC dc) override;
    bool OnPaint() override { return TQControlBase::OnPaint(); }
    bool OnSetCursor(HWND over, int hitTest) override;
    bool OnTimer(UINT_PTR id) override;
    bool OnMouseWheel(UINT keys, int delta, POINT screen) override;
    void OnMouseHover(POINT p, UINT) override;

    // The press itself does nothing here: a drag decides the gesture.
    void OnLeftButtonDown(POINT, UINT) override {}
    void OnLeftClick(POINT, UINT) override {}
    void OnLeftDoubleClick(POINT, UINT) override {}
    void OnLeftDragStart(POINT anchor, UINT) override;
    void OnLeftDrag(POINT p, UINT) override;
    void OnLeftDragEnd(POINT p, UINT) override;
    void OnLeftDragCancel(POINT, UINT) override;

private:
    void DrawOverlay(HDC dc);
    void ShowCursor(HCURSOR cursor);
    HCURSOR RotateCursor() const;

    bool navigationShown_ = true;
    NavigationHover hover_;
    UINT_PTR hoverTimerId_;
    WindowTimer hoverTimer_;
    // One per drawn size (100, 150 and 200 %), loaded on demand: a pane that
    // moves to another scale keeps the one it may still be showing.
    mutable CursorOwner rotateCursors_[3];
    HCURSOR shown_ = nullptr;  // what WM_SETCURSOR keeps showing over the pane
};
