/*
 * Decides one auto-scroll tick per axis: the pointer position gives the nearer edge and a
 * direction, the distance gives a speed that is zero outside the margin, and the speed moves the
 * scroll position by whole units. A caller-held accumulator carries leftover fractions from tick
 * to tick.
 */
#include "AutoScrollModel.h"

#include <algorithm>
#include <cmath>

AutoScrollAxis AutoScrollAxisFor(std::int32_t pos, std::int32_t low, std::int32_t high) {
    // The sum is taken in 64 bits so it cannot overflow. With low 0 and high 100 the middle is 50,
    // so pos 10 gives (10, -1) and pos 60 gives (40, +1).
    const std::int64_t middle = (static_cast<std::int64_t>(low) + high) / 2;
    if (pos < middle) return {static_cast<std::int32_t>(static_cast<std::int64_t>(pos) - low), -1};
    return {static_cast<std::int32_t>(static_cast<std::int64_t>(high) - pos), +1};
}

double AutoScrollSpeedFor(double speed, std::int32_t distance, std::int32_t margin,
                          bool closenessScaling) {
    if (distance > margin) return 0.0;
    if (closenessScaling && margin > 0)
        speed *= static_cast<double>(margin - std::max(distance, 0)) / margin;
    return speed;
}

std::int32_t AdvanceAutoScroll(const ScrollBarState& bar, std::int32_t direction, double speed,
                               std::int32_t intervalMs, double& accumulator) {
    const double range = static_cast<double>(bar.maximum) - bar.minimum;
    // With speed -10, range 1000 and interval 100, perTick is 1 and the delta is 10 units. With
    // speed 5 and interval 100, perTick is 0.1 and the delta is 0.5.
    const double perTick = speed < 0 ? range * intervalMs * 0.00001 : intervalMs * 0.001;
    accumulator += direction * std::fabs(speed) * perTick;
    // Truncation keeps the signed fraction, so two deltas of 0.5 move one unit on the second tick.
    const double whole = std::trunc(accumulator);
    accumulator -= whole;
    if (whole == 0.0) return bar.position;
    const std::int64_t low = bar.minimum;
    const std::int64_t high = std::max<std::int64_t>(
        low, static_cast<std::int64_t>(bar.maximum) - std::max(bar.page, 1) + 1);
    // Clamp in double first: a runaway accumulator must not overflow the cast.
    const double moved =
        std::clamp(bar.position + whole, static_cast<double>(low), static_cast<double>(high));
    return static_cast<std::int32_t>(moved);
}
