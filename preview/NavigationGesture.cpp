#include "NavigationGesture.h"

#include <cmath>

namespace {
// Handle-to-centre distance over pointer-to-centre distance on one axis. A
// pointer on the centre's column or row would divide by zero: factor from a
// denominator of 1. A press on the column or row itself (only in panes so
// small that the hit box covers the centre) would give a factor of 0 and a
// singular transform the blend never recovers from: that axis keeps its scale.
double AxisFactor(int press, int current, int centre) {
    const int num = press - centre;
    if (num == 0) return 1;
    const int den = current - centre;
    return double(num) / (den == 0 ? 1 : den);
}
}  // namespace

void NavigationGesture::Begin(NavigationMode mode, PanePoint press, const BlendTransform& live) {
    mode_ = mode;
    press_ = press;
    saved_ = live;
}

bool NavigationGesture::Move(PanePoint current, PanePoint paneCentre, const NavigationView& view,
                             BlendTransform* live) const {
    return Apply(mode_, saved_, press_, current, paneCentre, view, live);
}

void NavigationGesture::End(const BlendTransform& live) {
    mode_ = kNavigateNone;
    saved_ = live;
}

bool NavigationGesture::Apply(NavigationMode mode, const BlendTransform& saved, PanePoint a,
                              PanePoint m, PanePoint p, const NavigationView& view,
                              BlendTransform* out) {
    BlendTransform t = saved;
    switch (mode) {
        case kNavigateMove: view.TranslateByPixels(t, double(m.x) - a.x, double(m.y) - a.y); break;
        case kNavigateScale:
        case kNavigateScaleHorizontally:
        case kNavigateScaleVertically: {
            const double sx = mode == kNavigateScaleVertically ? 1 : AxisFactor(a.x, m.x, p.x);
            const double sy = mode == kNavigateScaleHorizontally ? 1 : AxisFactor(a.y, m.y, p.y);
            view.ScaleAboutView(t, sx, sy);
            break;
        }
        case kNavigateRotate: {
            const double ax = double(a.x) - p.x, ay = double(a.y) - p.y;
            const double mx = double(m.x) - p.x, my = double(m.y) - p.y;
            const double la = std::hypot(ax, ay), lm = std::hypot(mx, my);
            // A direction from the centre to itself has no angle: no turn.
            const double angle = la > 0 && lm > 0 ? std::atan2((ax * my - ay * mx) / (la * lm),
                                                               (ax * mx + ay * my) / (la * lm))
                                                  : 0.0;
            view.RotateAboutView(t, angle);
            break;
        }
        default: return false;
    }
    *out = t;
    return true;
}
