// NavigationGesture: a left-button drag on the navigation pane's handles, and
// the saved transform it rebuilds the live one from.
//
// The saved transform equals the live one except during a gesture and while
// a navigation button is held. Points are pane client pixels; the pane
// centre is the integer centre of the client rectangle.
#pragma once

#include "BlendTransform.h"
#include "NavigationMode.h"
#include "NavigationOverlay.h"
#include "NavigationView.h"

class NavigationGesture {
public:
    NavigationGesture() : saved_(BlendTransform::Identity()) {}

    NavigationMode Mode() const { return mode_; }
    const BlendTransform& Saved() const { return saved_; }
    // Saved := live (after construction, "Reset", every button release and
    // every wheel step).
    void SyncSavedTransform(const BlendTransform& live) { saved_ = live; }

    // The drag started with the press at `press` on the handle `mode`.
    void Begin(NavigationMode mode, PanePoint press, const BlendTransform& live);
    // The live transform for the pointer at `current`; false (nothing to
    // change or report) without a gesture.
    bool Move(PanePoint current, PanePoint paneCentre, const NavigationView& view,
              BlendTransform* live) const;
    // Drag ended or was cancelled: the blend stays where the gesture left it.
    void End(const BlendTransform& live);

    // The transform a gesture makes from `saved`, for press a, pointer m and
    // pane centre p; false for kNavigateNone.
    static bool Apply(NavigationMode mode, const BlendTransform& saved, PanePoint a, PanePoint m,
                      PanePoint p, const NavigationView& view, BlendTransform* out);

private:
    BlendTransform saved_;
    NavigationMode mode_ = kNavigateNone;
    PanePoint press_;
};
