// The per-control id counter that hands out timer ids. The first id is 555;
// when the counter would pass the largest 32-bit value it starts again at 555.
#pragma once

#include <cstdint>

class ControlIdCounter {
public:
    static constexpr std::int32_t kFirstId = 555;

    ControlIdCounter() = default;
    // Starting elsewhere than 555, for a control that resumes a saved counter.
    explicit ControlIdCounter(std::int32_t next) : next_(next) {}

    // Returns the current id and moves to the next one.
    std::int32_t Next();
    std::int32_t Peek() const { return next_; }

private:
    std::int32_t next_ = kFirstId;
};
