/*
 * Parses typed integer text and keeps a value within a range. GetValue falls back to the stored
 * value for text without digits. Validate and Step store their clamped results, and SetRange
 * re-clamps the stored value, so it always lies in the current range.
 */
#include "IntegerEditModel.h"

#include <algorithm>
#include <limits>
#include <utility>

std::optional<std::int32_t> ParseEditInteger(std::string_view text) {
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    std::int64_t magnitude = 0;
    bool anyDigit = false;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        anyDigit = true;
        // Stop growing once past every 32-bit value; the rest only saturates.
        if (magnitude <= kLimit) magnitude = magnitude * 10 + (text[i] - '0');
    }
    if (!anyDigit) return std::nullopt;
    const std::int64_t v = negative ? -magnitude : magnitude;
    // For example, "99999999999" saturates and clamps to 2147483647, and "-12abc" reads -12.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

IntegerEditModel::IntegerEditModel() {
    filter_.SetAllowedClasses(kEditDigits);
}

std::int32_t IntegerEditModel::Clamp(std::int64_t v) const {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, minimum_, maximum_));
}

void IntegerEditModel::SetRange(std::int32_t minimum, std::int32_t maximum) {
    if (minimum > maximum) std::swap(minimum, maximum);
    minimum_ = minimum;
    maximum_ = maximum;
    value_ = Clamp(value_);
}

void IntegerEditModel::SetRangeWithSpin(std::int32_t minimum, std::int32_t maximum, bool wrap) {
    SetRange(minimum, maximum);
    wrap_ = wrap;
    // The filter uses the already swapped bounds, so (5, -3) still allows the minus sign.
    filter_.Allow('-', minimum_ < 0 || maximum_ < 0);
}

std::int32_t IntegerEditModel::SetValue(std::int32_t v) {
    value_ = Clamp(v);
    return value_;
}

std::int32_t IntegerEditModel::GetValue(std::string_view text) const {
    return ParseEditInteger(text).value_or(value_);
}

std::optional<std::int32_t> IntegerEditModel::Validate(std::string_view text) {
    const std::int32_t v = GetValue(text);
    // Nothing means in range, so the view keeps the text as typed. Text without digits reads as
    // the stored value, which is always in range.
    if (v >= minimum_ && v <= maximum_) return std::nullopt;
    value_ = Clamp(v);
    return value_;
}

std::int32_t IntegerEditModel::Step(std::string_view text, std::int32_t step) {
    std::int64_t v = static_cast<std::int64_t>(GetValue(text)) + step;
    if (wrap_) {
        // A floored remainder in 64 bits: the count of values may be 2^32, and
        // a value far below the minimum must still come round into the range.
        const std::int64_t n = static_cast<std::int64_t>(maximum_) - minimum_ + 1;
        std::int64_t r = (v - minimum_) % n;
        // With range 1 .. 10, text 1 and step -12 give v = -11. Then r = -12 % 10 = -2, which
        // becomes 8, so v = 9. Text 10 and step 3 give r = 12 % 10 = 2, so v = 3.
        if (r < 0) r += n;
        v = minimum_ + r;
    }
    value_ = Clamp(v);
    return value_;
}
