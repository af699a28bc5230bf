/*
 * Holds the windowless arithmetic of the scroll bar. Range and Limit define the valid positions,
 * and SetScrollInfo and SetPos keep the position inside them. Geometry splits a track into before,
 * thumb and after in proportion to the range, and PartAt hit-tests with that split. Step maps a
 * part to a scroll code and moves a live bar, and DragPosition turns pixels back into units.
 * Intermediates are 64-bit so products of 32-bit values do not overflow.
 */
#include "ScrollBarModel.h"

#include <algorithm>

std::int64_t ScrollBarModel::Range() const {
    const std::int64_t span = std::int64_t(info.maximum) - info.minimum;
    // minimum 0, maximum 99 gives 100; the reversed order, 99 and 0, also gives 100.
    return (span < 0 ? -span : span) + 1;
}

std::int32_t ScrollBarModel::Limit(std::int64_t position) const {
    // A page wider than the range pins the position at the minimum.
    const std::int64_t high = std::max<std::int64_t>(
        info.minimum, std::int64_t(info.maximum) - std::int64_t(info.page) + 1);
    return std::int32_t(std::clamp<std::int64_t>(position, info.minimum, high));
}

void ScrollBarModel::SetScrollInfo(ScrollInfo& in) {
    if (in.mask & 1) {
        info.minimum = in.minimum;
        info.maximum = in.maximum;
    }
    if (in.mask & 2) info.page = in.page;
    if (in.mask & 4) info.position = in.position;
    if (in.mask & 16) info.trackPosition = in.trackPosition;
    // The position is limited again even without mask bit 4, since a new range or page can leave
    // the old position outside.
    info.position = Limit(info.position);
    in.position = info.position;
}

std::int32_t ScrollBarModel::SetPos(std::int32_t position) {
    info.position = Limit(position);
    return info.position;
}

std::int32_t ScrollBarModel::TrackLength(std::int32_t length, std::int32_t thickness) {
    return std::max(0, length - 2 * std::max(0, thickness));
}

ThumbGeometry ScrollBarModel::Geometry(std::int32_t t) const {
    ThumbGeometry g;
    t = std::max(0, t);
    const std::int64_t r = Range();
    if (std::int64_t(info.page) >= r) {
        g.before = t;  // no thumb: the whole track counts as before
        return g;
    }
    // Range 100, position 45, page 10, track 200: before = 45*200/100 = 90, after = 200*45/100 =
    // 90, thumb = 20.
    const std::int64_t before = (std::int64_t(info.position) - info.minimum) * t / r;
    const std::int64_t after =
        t * (std::int64_t(info.maximum) - info.position - std::int64_t(info.page) + 1) / r;
    g.before = std::int32_t(std::clamp<std::int64_t>(before, 0, t));
    g.after = std::int32_t(std::clamp<std::int64_t>(after, 0, t - g.before));
    g.thumb = t - g.before - g.after;
    g.hasThumb = true;
    return g;
}

int ScrollBarModel::PartAt(bool inside, std::int32_t d, std::int32_t length, std::int32_t b) const {
    if (!inside) return kPartNone;
    // A distance exactly equal to the thickness already counts as track, not as the first arrow.
    if (d < b) return kPartFirstArrow;
    if (d > length - b) return kPartSecondArrow;
    const ThumbGeometry g = Geometry(TrackLength(length, b));
    const std::int32_t along = d - b;
    if (along < g.before) return kPartBefore;
    if (along < g.before + g.thumb) return kPartThumb;
    return kPartAfter;
}

ScrollStep ScrollBarModel::Step(int part) {
    ScrollStep s;
    std::int64_t delta = 0;
    switch (part) {
        case kPartFirstArrow: s.code = kLineUp, delta = -1; break;
        case kPartSecondArrow: s.code = kLineDown, delta = 1; break;
        case kPartBefore: s.code = kPageUp, delta = -std::int64_t(info.page); break;
        case kPartAfter: s.code = kPageDown, delta = std::int64_t(info.page); break;
        default: return s;
    }
    s.send = true;
    if (Live()) {
        // Only a live bar moves itself; otherwise just the code is returned for the owner to act
        // on.
        info.position = Limit(info.position + delta);
        s.moved = true;
    }
    return s;
}

std::int32_t ScrollBarModel::DragPosition(std::int32_t start, std::int32_t moved,
                                          std::int32_t t) const {
    if (t <= 0) return Limit(start);
    // Range 100, moved 30, track 200 adds 100*30/200 = 15 units to the start position before
    // limiting.
    return Limit(Range() * moved / t + start);
}
