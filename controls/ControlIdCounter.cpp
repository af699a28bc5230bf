#include "ControlIdCounter.h"

#include <limits>

std::int32_t ControlIdCounter::Next() {
    const std::int32_t id = next_;
    // The increment is checked instead of performed: a signed overflow would be
    // undefined, and a negative id is no use as a timer id.
    next_ = (id == std::numeric_limits<std::int32_t>::max() || id < 0) ? kFirstId : id + 1;
    return id;
}
