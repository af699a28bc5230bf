// IntegerEditModel: the value behind an integer edit box: a range, the stored
// value, the wrap flag for spin steps and the character filter. Text comes in
// from the box as typed; the model says what to show.
//
// A range given with its minimum above its maximum is swapped, so that every
// later clamp has a well-ordered range to work with (a slider that drives the
// box may be given its bounds in either order while it is being set up).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "EditCharacterFilter.h"

// Reads the integer at the start of `text`: an optional sign, then decimal
// digits, up to the first other character. Nothing when there is no digit.
// More digits than 32 bits hold saturate at the nearer 32-bit limit instead of
// overflowing, so a range check afterwards still picks the right bound.
std::optional<std::int32_t> ParseEditInteger(std::string_view text);

class IntegerEditModel {
public:
    IntegerEditModel();

    void SetRange(std::int32_t minimum, std::int32_t maximum);
    // Also sets the wrap flag and lets a minus sign be typed when either bound
    // is negative (the view attaches the spin button).
    void SetRangeWithSpin(std::int32_t minimum, std::int32_t maximum, bool wrap);
    std::int32_t Minimum() const { return minimum_; }
    std::int32_t Maximum() const { return maximum_; }
    bool Wraps() const { return wrap_; }

    // Limits v to the range and stores it; returns what the box shows.
    std::int32_t SetValue(std::int32_t v);
    std::int32_t StoredValue() const { return value_; }
    // The number the text reads, or the stored value for text without one.
    std::int32_t GetValue(std::string_view text) const;
    // When the text reads a number outside the range, the nearer bound, which
    // is stored and must be shown; nothing when the text may stay.
    std::optional<std::int32_t> Validate(std::string_view text);
    // A spin step: the text's value + step; with wrap, a step past either end
    // comes round to the other. The result is stored and must be shown.
    std::int32_t Step(std::string_view text, std::int32_t step);

    const EditCharacterFilter& Filter() const { return filter_; }
    static std::string Format(std::int32_t v) { return std::to_string(v); }

private:
    std::int32_t Clamp(std::int64_t v) const;

    std::int32_t minimum_ = 0;
    std::int32_t maximum_ = 100;
    std::int32_t value_ = 0;
    bool wrap_ = false;
    EditCharacterFilter filter_;
};
