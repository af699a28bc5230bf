#include "PreviewAreaLayout.h"

namespace {
// The dialog's control ids of the strips, top to bottom.
constexpr int kLeftStrip[] = {7010, 7004, 7027, 7012};    // zoom in, out, ratio, locator
constexpr int kMiddleStrip[] = {3045, 3046, 3043, 3044};  // blend zoom in, out, rotate l, r
constexpr int kRightStrip[] = {3047, 3048, 3049, 3050, 3039, 3040, 3041, 3042};
constexpr int kReset = 3022;
constexpr int kToggleNavigation = 11014;

TQRect Square(std::int32_t x, std::int32_t y) {
    return TQRect{x, y, x + PreviewAreaLayout::kButtonSize, y + PreviewAreaLayout::kButtonSize};
}

template <std::size_t N>
void Stack(std::vector<PlacedControl>& out, const int (&ids)[N], std::int32_t x, std::int32_t y) {
    for (int id : ids) {
        out.push_back({id, Square(x, y)});
        y += PreviewAreaLayout::kButtonSize;
    }
}
}  // namespace

PreviewAreaLayout PreviewAreaLayout::Compute(std::int32_t left, std::int32_t right,
                                             std::int32_t top) {
    PreviewAreaLayout a;
    const std::int32_t c = (right - left - 88) / 2;
    const std::int32_t m = right - c - 52;
    a.originalPane = {left + kStripWidth, top, left + kStripWidth + c, top + kPaneHeight};
    a.previewPane = {m + kStripWidth, top, m + kStripWidth + c, top + kPaneHeight};
    a.strips[0] = {left, top, left + kStripWidth, top + kPaneHeight};
    a.strips[1] = {m, top, m + kStripWidth, top + kPaneHeight};
    a.strips[2] = {right - kStripWidth, top, right, top + kPaneHeight};
    Stack(a.controls, kLeftStrip, left + 2, top + 2);
    Stack(a.controls, kMiddleStrip, m + 2, top + 2);
    a.controls.push_back({kReset, Square(m + 2, top + 156)});
    a.controls.push_back({kToggleNavigation, Square(m + 2, top + 156 - kButtonSize)});
    Stack(a.controls, kRightStrip, right - 24, top + 2);
    return a;
}
