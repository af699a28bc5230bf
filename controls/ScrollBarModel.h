// ScrollBarModel: the state and arithmetic of the toolkit's scroll bar, without
// a window: the scroll information, the part geometry along the bar's axis,
// hit tests, steps, the thumb drag and the repeat timing. Distances are
// client pixels along the axis (from the left or top end); positions are the
// bar's units.
#pragma once

#include <cstdint>

enum ScrollBarFlags : std::uint32_t { kScrollVertical = 1, kScrollLive = 2 };

enum ScrollBarPart : int {
    kPartNone = 0,
    kPartFirstArrow = 1,   // up or left
    kPartSecondArrow = 2,  // down or right
    kPartThumb = 3,
    kPartBefore = 4,  // the track before the thumb
    kPartAfter = 5,   // the track after the thumb
};

// The platform's scroll codes the bar sends.
enum ScrollCode : int {
    kLineUp = 0,
    kLineDown = 1,
    kPageUp = 2,
    kPageDown = 3,
    kThumbTrack = 5,
    kEndScroll = 8,
};

// The scroll information, as the platform's record holds it; `mask` says what
// SetScrollInfo takes (1 range, 2 page, 4 position, 16 tracking position).
struct ScrollInfo {
    std::uint32_t mask = 0;
    std::int32_t minimum = 0;
    std::int32_t maximum = 0;
    std::uint32_t page = 0;
    std::int32_t position = 0;
    std::int32_t trackPosition = 0;
};

// Where the track's parts lie: lengths in pixels along the track.
struct ThumbGeometry {
    std::int32_t before = 0;
    std::int32_t thumb = 0;
    std::int32_t after = 0;
    bool hasThumb = false;
};

// What one step did: the code to send, and whether a live bar moved.
struct ScrollStep {
    bool send = false;
    int code = 0;
    bool moved = false;
};

class ScrollBarModel {
public:
    std::uint32_t flags = 0;
    ScrollInfo info;

    bool Vertical() const { return (flags & kScrollVertical) != 0; }
    bool Live() const { return (flags & kScrollLive) != 0; }

    // Takes what `in.mask` selects, limits the position, and writes the
    // limited position back into `in`.
    void SetScrollInfo(ScrollInfo& in);
    // Sets the position, limited; returns the limited value.
    std::int32_t SetPos(std::int32_t position);
    // minimum .. maximum - page + 1 (the minimum when the page covers more).
    std::int32_t Limit(std::int64_t position) const;
    // |maximum - minimum| + 1.
    std::int64_t Range() const;

    // `length` is the bar's extent along its axis, `thickness` across it.
    // The arrows are thickness-long squares; the track is what lies between.
    static std::int32_t TrackLength(std::int32_t length, std::int32_t thickness);
    ThumbGeometry Geometry(std::int32_t trackLength) const;
    // The part at distance `d` along the axis; `inside` says whether the point
    // lies in the client area at all.
    int PartAt(bool inside, std::int32_t d, std::int32_t length, std::int32_t thickness) const;

    // The step of a part: codes 0-3 for parts 1, 2, 4, 5; a live bar moves
    // first by 1 or a page.
    ScrollStep Step(int part);

    // The thumb drag: position for a pointer moved `moved` pixels along the
    // axis since the press, over a track of `trackLength` pixels. A track of
    // no length leaves the position where the drag started.
    std::int32_t DragPosition(std::int32_t startPosition, std::int32_t moved,
                              std::int32_t trackLength) const;
};
