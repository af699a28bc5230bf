#include "PreviewAreaLayout.h"

#include <algorithm>
#include <iterator>

namespace {
// The dialog's control ids of the strips, top to bottom.
constexpr int kLeftStrip[] = {7010, 7004, 7027, 7012};    // zoom in, out, ratio, locator
constexpr int kMiddleStrip[] = {3045, 3046, 3043, 3044};  // blend zoom in, out, rotate l, r
constexpr int kRightStrip[] = {3047, 3048, 3049, 3050, 3039, 3040, 3041, 3042};
constexpr int kReset = 3022;
constexpr int kToggleNavigation = 11014;
// The most buttons one strip stacks: the right strip's.
constexpr std::int32_t kTallestStack = std::int32_t(std::size(kRightStrip));

TQRect Square(std::int32_t x, std::int32_t y, std::int32_t size) {
    return TQRect{x, y, x + size, y + size};
}

template <std::size_t N>
void Stack(std::vector<PlacedControl>& out, const int (&ids)[N], std::int32_t x, std::int32_t y,
           std::int32_t size) {
    for (int id : ids) {
        out.push_back({id, Square(x, y, size)});
        y += size;
    }
}
}  // namespace

PreviewAreaMeasures PreviewAreaMeasures::At(DisplayScale s) {
    PreviewAreaMeasures m{s.Px(180), s.Px(26), s.Px(22), s.Px(2), s.Px(10)};
    // At 96 DPI both bounds equal the design's 22 pixels; at 120 rounding
    // alone would give 28-pixel buttons in a 33-pixel strip.
    m.buttonSize = std::min({m.buttonSize, m.stripWidth - 2 * m.buttonInset,
                             (m.paneHeight - 2 * m.buttonInset) / kTallestStack});
    return m;
}

PreviewAreaLayout PreviewAreaLayout::Compute(std::int32_t left, std::int32_t right,
                                             std::int32_t top, const PreviewAreaMeasures& m) {
    PreviewAreaLayout a;
    const std::int32_t strip = m.stripWidth, height = m.paneHeight, inset = m.buttonInset;
    const std::int32_t c = (right - left - 3 * strip - m.paneGap) / 2;
    const std::int32_t mid = right - c - 2 * strip;
    a.originalPane = {left + strip, top, left + strip + c, top + height};
    a.previewPane = {mid + strip, top, mid + strip + c, top + height};
    a.strips[0] = {left, top, left + strip, top + height};
    a.strips[1] = {mid, top, mid + strip, top + height};
    a.strips[2] = {right - strip, top, right, top + height};
    const std::int32_t size = m.buttonSize;
    Stack(a.controls, kLeftStrip, left + inset, top + inset, size);
    Stack(a.controls, kMiddleStrip, mid + inset, top + inset, size);
    // Reset at the foot of the middle strip, the navigation toggle above it.
    const std::int32_t resetTop = top + height - inset - size;
    a.controls.push_back({kReset, Square(mid + inset, resetTop, size)});
    a.controls.push_back({kToggleNavigation, Square(mid + inset, resetTop - size, size)});
    Stack(a.controls, kRightStrip, right - strip + inset, top + inset, size);
    return a;
}
