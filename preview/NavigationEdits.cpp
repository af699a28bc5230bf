/*
 * Turns button repeat times and wheel distances into edits of the live blend through
 * NavigationView's translate, scale-about-view and rotate-about-view operations. Alt divides every
 * amount by ten. Movement is also multiplied by dpi / 96, so its speed in design pixels stays the
 * same. NavigationButtonStep maps each button id to one of the three edits, using the elapsed time
 * with a sign.
 */
#include "NavigationEdits.h"

#include <cmath>

namespace navigation {
namespace {
double Slowdown(bool alt) {
    return alt ? 0.1 : 1.0;
}
}  // namespace

void MoveBlend(BlendTransform& live, const NavigationView& view, double a, double b, bool alt,
               DisplayScale scale) {
    // At 96 DPI, 100 ms of holding moves 100 / 20 = 5 pixels, or 0.5 pixels with Alt.
    const double d = alt ? 200.0 : 20.0;
    // Not a length but a speed: scaled exactly, not rounded to pixels. At 96
    // DPI the factor is exactly 1, so nothing changes there.
    const double k = scale.Unscaled() ? 1.0 : double(scale.dpi) / DisplayScale::kDesignDpi;
    view.TranslateByPixels(live, k * a / d, k * b / d);
}

void ScaleBlend(BlendTransform& live, const NavigationView& view, double a, double b, bool alt) {
    const double k = Slowdown(alt);
    // With k = 1, a = 1200 gives a factor of 2^-1 = 0.5 and a = -1200 gives 2.
    view.ScaleAboutView(live, std::pow(2.0, -k * a / 1200), std::pow(2.0, -k * b / 1200));
}

void RotateBlend(BlendTransform& live, const NavigationView& view, double a, bool alt) {
    view.RotateAboutView(live, Slowdown(alt) * a / 1200);
}

void WheelStep(BlendTransform& live, const NavigationView& view, std::int16_t distance, bool shift,
               bool ctrl, bool alt) {
    // Integer division truncates toward zero: with Alt one notch of 120 becomes 12, and any
    // distance below 10 becomes 0, giving a factor of 1 and no turn.
    const int w = alt ? distance / 10 : distance;
    // One notch of 120 gives 2^-0.1, about 0.933; the rotation branch turns by 0.1 radian per
    // notch.
    const double f = std::pow(2.0, -w / 1200.0);
    if (shift && !ctrl)
        view.RotateAboutView(live, w / 1200.0);
    else if (ctrl && !shift)
        view.ScaleAboutView(live, 1, f);
    else if (shift && ctrl)
        view.ScaleAboutView(live, f, 1);
    else
        view.ScaleAboutView(live, f, f);
}

bool NavigationButtonStep(BlendTransform& live, const NavigationView& view, int id,
                          std::int32_t elapsed, bool alt) {
    const double t = elapsed;
    // The ids come in pairs that pass t with opposite signs; the last four pass t to only one
    // axis.
    switch (id) {
        case 3039: MoveBlend(live, view, -t, 0, alt); return true;
        case 3040: MoveBlend(live, view, t, 0, alt); return true;
        case 3041: MoveBlend(live, view, 0, -t, alt); return true;
        case 3042: MoveBlend(live, view, 0, t, alt); return true;
        case 3043: RotateBlend(live, view, -t, alt); return true;
        case 3044: RotateBlend(live, view, t, alt); return true;
        case 3045: ScaleBlend(live, view, t, t, alt); return true;
        case 3046: ScaleBlend(live, view, -t, -t, alt); return true;
        case 3047: ScaleBlend(live, view, -t, 0, alt); return true;
        case 3048: ScaleBlend(live, view, t, 0, alt); return true;
        case 3049: ScaleBlend(live, view, 0, -t, alt); return true;
        case 3050: ScaleBlend(live, view, 0, t, alt); return true;
        default: return false;
    }
}
}  // namespace navigation
