/*
 * Keeps a horizontal slider's value as a 64-bit offset from the minimum and maps it to pixels on a
 * track derived from the client rectangle. Layout must run before any geometry call, since
 * ValueToPixel, PixelToValue, Thumb and the tick methods all read track_. Press records which part
 * was hit and sets the held, grabbed and paging flags that BeginDrag, DragTo, RepeatTick and
 * Release then read, and Release clears them. Key, wheel, page, drag and tick actions pass the new
 * offset through Limited, while SetPos and typed text write it directly.
 */
#include "SliderModel.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "IntegerEditModel.h"

namespace {

// Halves round down: a fractional part above 0.5 rounds up, 0.5 and below
// round down (towards minus infinity for negative values alike).
double RoundHalfDown(double v) {
    // Example: 2.5 gives ceil(2.0) = 2, 2.6 gives ceil(2.1) = 3, and -2.5 gives ceil(-3.0) = -3.
    return std::ceil(v - 0.5);
}

std::int32_t ToInt32(double v) {
    constexpr double lo = std::numeric_limits<std::int32_t>::min();
    constexpr double hi = std::numeric_limits<std::int32_t>::max();
    // The clamp comes before the cast because converting a double outside the int32 range is
    // undefined behaviour.
    return static_cast<std::int32_t>(std::clamp(v, lo, hi));
}

std::int32_t ToInt32(std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

bool Contains(const TQRect& r, std::int32_t x, std::int32_t y) {
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

}  // namespace

void SliderModel::SetRangeMin(std::int32_t minimum) {
    minimum_ = minimum;
}
void SliderModel::SetRangeMax(std::int32_t maximum) {
    maximum_ = maximum;
}
void SliderModel::SetRange(std::int32_t minimum, std::int32_t maximum) {
    SetRangeMin(minimum);
    SetRangeMax(maximum);
}

std::int32_t SliderModel::Pos() const {
    // The sum can leave the 32-bit range once the minimum changes after SetPos. Example: minimum
    // -10 and SetPos(2147483647) give offset 2147483657; after SetRangeMin(0) the sum is clamped
    // back to 2147483647.
    return ToInt32(minimum_ + offset_);
}

void SliderModel::SetPos(std::int32_t pos) {
    offset_ = static_cast<std::int64_t>(pos) - minimum_;
}

std::int64_t SliderModel::Page() const {
    if (pageSize_ >= 1) return pageSize_;
    const std::int64_t span = Span();
    // Example: span 100 gives a page of 20, span 7 gives 1, and span 0 or a negative span gives 1.
    return (span > 0 && span % 5 == 0) ? span / 5 : 1;
}

std::int64_t SliderModel::Limited(std::int64_t offset) const {
    // With an inverted range the upper bound becomes 0, so every limited offset is 0.
    return std::clamp<std::int64_t>(offset, 0, std::max<std::int64_t>(Span(), 0));
}

void SliderModel::Layout(const TQRect& client) {
    client_ = client;
    const std::int32_t top = client.top;
    const std::int32_t bottom = client.bottom;
    const std::int32_t c = (bottom - top) / 2;
    std::int32_t thumbTop, thumbBottom;
    // A short client (under 26 scaled pixels) gets a thumb inset by 30 % of half the height.
    // Example: a height of 20 gives c = 10 and an inset of 3, so the thumb is 14 pixels high. A
    // taller client gets a fixed 20-pixel band centred vertically.
    if (bottom - top < scale_.Px(26)) {
        const auto inset = static_cast<std::int32_t>(std::trunc(c * 0.3));
        thumbTop = top + inset;
        thumbBottom = bottom - inset;
    } else {
        thumbTop = top + c - scale_.Px(10);
        thumbBottom = top + c + scale_.Px(10);
    }
    // The track is narrowed before the thumb is placed on it, so the thumb
    // stands over the same pixel that the tick marks and the press mapping use
    // for its value, and stays inside the window at both ends of the range.
    const auto margin = static_cast<std::int32_t>(std::trunc(client.Width() * 0.05));
    track_ = TQRect{client.left + margin, thumbTop, client.right - margin, thumbBottom};
}

TQRect SliderModel::Thumb() const {
    // Placed from the value each time: any change of the position or range
    // moves it with no layout to redo.
    const std::int32_t h = track_.bottom - track_.top;
    // The thumb is half the track height wide, centred on the value's pixel. Example: h = 14 and a
    // value at pixel 60 give left 57 and right 64.
    const std::int32_t left = ValueToPixel(offset_) - h / 4;
    return TQRect{left, track_.top, left + h / 2, track_.bottom};
}

std::int32_t SliderModel::ValueToPixel(std::int64_t offset) const {
    const std::int64_t span = Span();
    const std::int32_t width = track_.right - track_.left;
    if (span == 0 || width <= 0) return track_.left;
    // Example: a track from 10 to 210 (width 200) with span 3 maps offset 1 to 66.67 + 10 = 76.67,
    // which rounds to 77.
    return ToInt32(RoundHalfDown(static_cast<double>(offset) / static_cast<double>(span) * width +
                                 track_.left));
}

std::int64_t SliderModel::PixelToValue(std::int64_t x) const {
    const std::int64_t span = Span();
    const std::int32_t width = track_.right - track_.left;
    if (span == 0 || width <= 0) return 0;
    // This is the inverse of ValueToPixel before rounding, so a round trip returns the same
    // offset. Example: x = 77 on the track above gives 67 / 200 * 3 = 1.005, which rounds to 1. A
    // pixel off either end yields an offset outside 0 .. span, so callers pass it through Limited.
    return static_cast<std::int64_t>(
        RoundHalfDown(static_cast<double>(x - track_.left) / width * static_cast<double>(span)));
}

bool SliderModel::ThumbHitTest(std::int32_t x, std::int32_t y) const {
    return Contains(Thumb(), x, y);
}

int SliderModel::KeyDown(int virtualKey) {
    switch (virtualKey) {
        case kVkLeft:
        // Up goes to a lower value and Down to a higher one, so both arrow pairs match the
        // trackbar's line codes.
        case kVkUp: offset_ = Limited(offset_ - 1); return kSliderDecreasedByOne;
        case kVkRight:
        case kVkDown: offset_ = Limited(offset_ + 1); return kSliderIncreasedByOne;
        case kVkPageUp: offset_ = Limited(offset_ - Page()); return kSliderDecreasedByPage;
        case kVkPageDown: offset_ = Limited(offset_ + Page()); return kSliderIncreasedByPage;
        // Zero is always within 0 .. max(span, 0), so no Limited call is needed here.
        case kVkHome: offset_ = 0; return kSliderThumbPosition;
        case kVkEnd: offset_ = Limited(Span()); return kSliderThumbPosition;
        default: return -1;
    }
}

int SliderModel::KeyUp(int virtualKey) const {
    // These two ranges cover exactly the eight keys KeyDown handles: 0x25..0x28 are the arrows and
    // 0x21..0x24 are Page Up, Page Down, End and Home.
    const bool known = (virtualKey >= kVkLeft && virtualKey <= kVkDown) ||
                       (virtualKey >= kVkPageUp && virtualKey <= kVkHome);
    return known ? kSliderEndScroll : -1;
}

int SliderModel::Wheel(std::int32_t wheelDelta, bool ctrl) {
    const std::int64_t steps =
        (wheelDelta / kWheelDelta) * std::int64_t{ctrl ? kCtrlWheelFactor : 1};
    offset_ = Limited(offset_ + steps);
    return kSliderThumbPosition;
}

SliderPressResult SliderModel::Press(std::int32_t x, std::int32_t y, bool byDoubleClick) {
    const SliderPressResult result = PressAt(x, y);
    held_ = byDoubleClick ? PressHold::ByDoubleClick : PressHold::ByPress;
    // PressAt has already moved the offset for a page or tick press. These flags only record what
    // Release and BeginDrag must finish.
    thumbGrabbed_ = result.kind == SliderPressKind::Thumb;
    paging_ = result.startRepeatTimer;
    dragging_ = false;
    return result;
}

int SliderModel::BeginDrag() {
    dragStartOffset_ = offset_;
    // The start offset is stored even when no drag starts, so DragTo always measures from the last
    // crossing of the drag distance.
    dragging_ = held_ != PressHold::None && thumbGrabbed_;
    return dragging_ ? kSliderThumbTrack : -1;
}

std::vector<int> SliderModel::Release(bool insideTrack) {
    std::vector<int> codes;
    if (held_ == PressHold::None) return codes;
    if (dragging_ || thumbGrabbed_) {
        // The thumb stays where it was left, and the parent hears the end.
        codes = {kSliderThumbPosition, kSliderEndScroll};
    } else if (paging_ || insideTrack) {
        // Paging ends with the button wherever it comes up: a release off
        // the track must not leave the slider moving on its own.
        codes = {kSliderEndScroll};
    }
    held_ = PressHold::None;
    // Every press state is cleared, so a second Release, or one with no press held, returns no
    // codes.
    thumbGrabbed_ = paging_ = dragging_ = false;
    return codes;
}

SliderPressResult SliderModel::PressAt(std::int32_t x, std::int32_t y) {
    SliderPressResult result;
    const TQRect thumb = Thumb();
    if (ThumbHitTest(x, y)) {
        result.kind = SliderPressKind::Thumb;
        result.notifications.push_back(kSliderThumbTrack);
        return result;
    }
    if (Contains(track_, x, y)) {
        result.startRepeatTimer = true;
        const std::int64_t v = PixelToValue(x);
        // A press on the track whose value lies beyond the thumb pages up. So does one mapping to
        // the thumb's own value but right of its right edge. Example: with a page of 20 and offset
        // 30, it moves to 50. pageUp_ fixes the direction that RepeatTick and PagingReached keep
        // for the rest of the press.
        if (v > offset_ || (v == offset_ && x >= thumb.right)) {
            offset_ = Limited(offset_ + Page());
            pageUp_ = true;
            result.kind = SliderPressKind::PageIncrease;
            result.notifications.push_back(kSliderIncreasedByPage);
        } else if (v == offset_ && x >= thumb.left) {
            result.kind = SliderPressKind::TrackOnThumb;
        } else {
            offset_ = Limited(offset_ - Page());
            pageUp_ = false;
            result.kind = SliderPressKind::PageDecrease;
            result.notifications.push_back(kSliderDecreasedByPage);
        }
        return result;
    }
    // Overlapping tick squares each jump in turn, so the last tick hit sets the offset and each
    // jump adds its own 4 and 8.
    for (std::size_t i : TicksAt(x, y)) {
        offset_ = Limited(ticks_[i].offset);
        result.kind = SliderPressKind::Tick;
        result.notifications.push_back(kSliderThumbPosition);
        result.notifications.push_back(kSliderEndScroll);
    }
    return result;
}

int SliderModel::RepeatTick(std::int32_t pressX) {
    const std::int64_t v = PixelToValue(pressX);
    // Paging continues only in the direction of the first press, so it stops once the thumb
    // reaches the press point and never turns back.
    if (v > offset_ && pageUp_) {
        offset_ = Limited(offset_ + Page());
        return kSliderIncreasedByPage;
    }
    if (v < offset_ && !pageUp_) {
        offset_ = Limited(offset_ - Page());
        return kSliderDecreasedByPage;
    }
    return -1;
}

bool SliderModel::PagingReached(std::int32_t pressX) const {
    const std::int64_t v = PixelToValue(pressX);
    return pageUp_ ? v <= offset_ : v >= offset_;
}

int SliderModel::DragTo(std::int32_t pressX, std::int32_t x) {
    const std::int64_t pixel =
        static_cast<std::int64_t>(ValueToPixel(dragStartOffset_)) + x - pressX;
    offset_ = Limited(PixelToValue(pixel));
    return kSliderThumbTrack;
}

int SliderModel::TakeTypedText(const std::string& text) {
    const std::optional<std::int32_t> typed = ParseEditInteger(text);
    if (!typed) return -1;
    // An out-of-range or unchanged number leaves the position alone, yet 4 is still returned.
    if (*typed != Pos() && *typed >= minimum_ && *typed <= maximum_) SetPos(*typed);
    return kSliderThumbPosition;
}

bool SliderModel::AddTick(std::int32_t value, int flags, int length, const std::string& label) {
    // The offset is fixed against the current minimum, so a later range change moves the tick to a
    // different value.
    const std::int64_t offset = static_cast<std::int64_t>(value) - minimum_;
    // The offset set rejects duplicates in logarithmic time, without scanning ticks_.
    if (!tickOffsets_.insert(offset).second) return false;
    ticks_.push_back(SliderTick{offset, flags, length, label});
    return true;
}

void SliderModel::AddAutomaticTicks(int flags) {
    const std::int64_t span = Span();
    // The check runs on the 64-bit span, so even the full 32-bit range cannot overflow before
    // being refused.
    if (span < 0 || span + 1 > kMaxAutomaticTicks) return;
    for (std::int64_t v = minimum_; v <= maximum_; ++v)
        AddTick(static_cast<std::int32_t>(v), flags & (kTickMarkAbove | kTickMarkBelow),
                scale_.Px(3), std::string());
}

std::vector<SliderTickLine> SliderModel::TickLines(const SliderTick& tick) const {
    std::vector<SliderTickLine> lines;
    const std::int32_t x = ValueToPixel(tick.offset);
    if (tick.flags & kTickMarkAbove)
        lines.push_back({x, track_.top + scale_.Px(2), track_.top - tick.length + scale_.Px(2)});
    if (tick.flags & kTickMarkBelow)
        lines.push_back(
            {x, track_.bottom - scale_.Px(3), track_.bottom - scale_.Px(3) + tick.length});
    return lines;
}

TQRect SliderModel::TickLabelBox(const SliderTick& tick, std::int32_t w, std::int32_t h,
                                 bool below) const {
    const std::int32_t x = ValueToPixel(tick.offset);
    TQRect box;
    box.left = x - w / 2;
    box.top = below ? track_.bottom - scale_.Px(3) + tick.length + scale_.Px(2)
                    : track_.top - tick.length - h;
    box.right = box.left + w;
    box.bottom = box.top + h;
    // Right and bottom first, then left and top, so a label larger than the
    // client area keeps its start visible.
    const std::int32_t dx = std::min(0, client_.right - box.right);
    const std::int32_t dy = std::min(0, client_.bottom - box.bottom);
    box.left += dx, box.right += dx, box.top += dy, box.bottom += dy;
    const std::int32_t ex = std::max(0, client_.left - box.left);
    const std::int32_t ey = std::max(0, client_.top - box.top);
    box.left += ex, box.right += ex, box.top += ey, box.bottom += ey;
    return box;
}

std::vector<std::size_t> SliderModel::TicksAt(std::int32_t x, std::int32_t y) const {
    std::vector<std::size_t> hits;
    for (std::size_t i = 0; i < ticks_.size(); ++i) {
        const SliderTick& t = ticks_[i];
        const std::int32_t tx = ValueToPixel(t.offset);
        const std::int32_t reach = scale_.Px(4);
        // The horizontal test comes first, so ticks far from x skip the vertical checks.
        if (x < tx - reach || x > tx + reach) continue;
        const bool above =
            (t.flags & kTickMarkAbove) && y >= track_.top - t.length - reach && y <= track_.top;
        const bool below = (t.flags & kTickMarkBelow) && y >= track_.bottom + scale_.Px(2) &&
                           y <= track_.bottom + t.length + reach;
        if (above || below) hits.push_back(i);
    }
    return hits;
}
