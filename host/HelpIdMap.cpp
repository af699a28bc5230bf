/*
 * Walks zero-terminated help-id maps: one function looks up a control's help id, the other
 * hit-tests a screen point against controls placed by the caller's probe.
 */
#include "HelpIdMap.h"

namespace help {

namespace {
bool AtEnd(const std::uint32_t* pair) {
    return pair[0] == 0 && pair[1] == 0;
}
}  // namespace

std::uint32_t HelpIdFor(const std::uint32_t* map, std::uint32_t controlId) {
    if (!map) return 0;
    for (; !AtEnd(map); map += 2) {
        if (map[0] == controlId) return map[1];
    }
    return 0;
}

std::uint32_t FindHelpTarget(const std::uint32_t* map, std::int32_t x, std::int32_t y,
                             const VisibleControlRect& probe) {
    if (!map) return 0;
    for (; !AtEnd(map); map += 2) {
        TQRect r;
        // Controls the probe cannot place (missing or hidden) are skipped, so the search goes on
        // to later pairs in the map.
        if (!probe(map[0], r)) continue;
        if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return map[0];
    }
    return 0;
}

}  // namespace help
