// Gradient: an opacity profile over positions 0..1 given by up to 16 handles,
// each a position and an opacity (both fractions 0.0 .. 1.0), with straight
// lines between them. Plain data stored byte for byte inside the parameter
// record; the operations keep the handles in use sorted by position.
//
// A stored record may hold any handle count: every operation reads at most
// the 16 handles there are (see UsedHandles).
#pragma once

#include <cstdint>
#include <memory>

struct GradientHandle {
    double position;
    double opacity;
};

struct Gradient {
    static constexpr int kMaxHandles = 16;

    std::int32_t handleCount;
    GradientHandle handles[kMaxHandles];

    // The number of handles in use, brought into 0..16.
    int UsedHandles() const;

    // Adds a handle in the middle of the widest gap; returns its index (0 and
    // no change when there are 16 already).
    int AddHandle();
    void RemoveHandle(int index);
    // Stores a handle (clamped into 0..1) at `index` and re-sorts it into
    // place; returns where it ended up, or 0 for an index not in use.
    int SetHandle(int index, GradientHandle handle);
    // Mirrors the gradient: positions p become 1 - p, the order reverses.
    void Reverse();
    // Fills a new table of `size` bytes (replacing what `table` held) with the
    // profile, each value g mapped to clamp(trunc(((g - 0.5) * gain + offset
    // + 0.5) * 255), 0, 255).
    void BuildOpacityTable(std::unique_ptr<std::uint8_t[]>& table, int size, double gain,
                           double offset) const;
    // Two handles: opaque at 0, transparent at 1. Handles past the second keep their values.
    void ResetGradient();
};
