// Auto-scroll arithmetic of the owner-drawn controls: while a drag holds the
// pointer near an edge of the client area, a timer scrolls the content. This
// is the per-tick decision (which direction, how far) without the timer or the
// scroll bars; the window layer reads and writes the bars.
//
// Speeds: a negative speed means |speed| per cent of the scroll range per
// second, a positive one that many scroll units per second. Positions and
// distances are client pixels; scroll positions are the bar's units.
#pragma once

#include <cstdint>

struct AutoScrollSettings {
    std::int32_t intervalMs = 100;
    std::int32_t edgeMargin = 20;
    double horizontalSpeed = -10.0;
    double verticalSpeed = -10.0;
    // Scale the speed by how deep the pointer is inside the margin.
    bool closenessScaling = false;
};

// Where the pointer stands on one axis against the client extent [low, high).
struct AutoScrollAxis {
    std::int32_t distance;   // to the nearer edge; negative when outside
    std::int32_t direction;  // -1 towards the low edge, +1 towards the high edge
};

// In the lower half (pos below the middle) the distance to the low edge and a
// negative direction; otherwise the distance to the high edge, positive.
AutoScrollAxis AutoScrollAxisFor(std::int32_t pos, std::int32_t low, std::int32_t high);

// The speed to apply on an axis: 0 when the pointer is farther in than the
// margin; with closeness scaling, multiplied by (margin - max(distance, 0)) /
// margin. A margin of 0 or less scales by 1 instead of dividing by zero.
double AutoScrollSpeedFor(double speed, std::int32_t distance, std::int32_t margin,
                          bool closenessScaling);

struct ScrollBarState {
    std::int32_t minimum = 0;
    std::int32_t maximum = 0;
    std::int32_t page = 0;
    std::int32_t position = 0;
};

// One tick on one axis: delta = direction x |speed| x (range x interval x
// 0.00001 for a negative speed, interval x 0.001 otherwise). The accumulator
// takes the delta and gives up its whole part n; when n is not 0 the position
// moves by n, kept inside [minimum, maximum - page + 1] (a page of 0 counts as
// 1, so the position never passes the maximum, and a page wider than the range
// pins the position at the minimum). Returns the new position.
std::int32_t AdvanceAutoScroll(const ScrollBarState& bar, std::int32_t direction, double speed,
                               std::int32_t intervalMs, double& accumulator);
