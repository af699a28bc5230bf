// NavigationEdits: the navigation pane's edits of the live blend transform by
// amounts, as the navigation buttons and the mouse wheel ask for them.
//
// Amounts of the buttons are the milliseconds since the previous repeat; the
// wheel distance is the platform's count, 120 per notch. Alt slows every edit
// ten times; the caller samples the key at each call.
#pragma once

#include <cstdint>

#include "BlendTransform.h"
#include "DisplayScale.h"
#include "NavigationView.h"

namespace navigation {
// Moves the blend a / 20, b / 20 design pixels (a / 200 with Alt), in pane
// pixels times dpi / 96, so a held button crosses the pane in the same time
// at any DPI.
void MoveBlend(BlendTransform& live, const NavigationView& view, double a, double b, bool alt,
               DisplayScale scale = {});
// Scales by 2^(-k a / 1200), 2^(-k b / 1200) about the view; positive
// amounts enlarge the blend.
void ScaleBlend(BlendTransform& live, const NavigationView& view, double a, double b, bool alt);
// Turns by k a / 1200 radians about the view.
void RotateBlend(BlendTransform& live, const NavigationView& view, double a, bool alt);

// One wheel message: Shift rotates, Ctrl scales vertically, both scale
// horizontally, neither scales both axes.
void WheelStep(BlendTransform& live, const NavigationView& view, std::int16_t distance, bool shift,
               bool ctrl, bool alt);

// The repeat of navigation button `id` (3039..3050) with `elapsed` ms;
// false for any other id.
bool NavigationButtonStep(BlendTransform& live, const NavigationView& view, int id,
                          std::int32_t elapsed, bool alt);
}  // namespace navigation
