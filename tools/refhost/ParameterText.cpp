/*
 * Turns the stored parameter record into "name = value" text and back by way of one table that
 * gives each named field its kind, its byte offset in BlendParameters and, for whole numbers, its
 * allowed range. FormatParameters walks the table and reads each field's bytes at its offset, and
 * SetParameter finds one entry by name, checks the value against its kind and range, and writes
 * the bytes in place. The table is built once, on first use, and its order is the order of printed
 * lines and of ParameterNames. ParametersFromBytes and ParametersToBytes move the whole record as
 * raw bytes with no check of any field.
 */
#include "ParameterText.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
// How a field is read, printed and checked; only Int uses the lo and hi of its Field, since Flag
// and Fraction have fixed 0..1 limits in SetParameter and Number and Path have none.
enum class Kind {
    Int,       // int32 within lo .. hi
    Flag,      // byte, 0 or 1 (a stored record may hold any non-zero byte; it reads as set)
    Number,    // any finite double
    Fraction,  // double 0 .. 1, as the gradient operations clamp it
    Path,      // kPathBytes slot, NUL-terminated
};

// One table entry: offset is the byte distance from the start of BlendParameters, lo and hi stay 0
// for every kind but Int, and handle lets FormatParameters leave out handles beyond the count in
// use.
struct Field {
    std::string name;
    Kind kind;
    std::size_t offset;
    long long lo, hi;
    int handle;  // gradient handle index, -1 for other fields
};

// The function-local static is built on the first call only and then shared, so FindField's
// pointers into it stay valid for the rest of the program.
const std::vector<Field>& Fields() {
    static const std::vector<Field> fields = [] {
        std::vector<Field> f;
        auto add = [&](std::string name, Kind kind, std::size_t offset, long long lo = 0,
                       long long hi = 0, int handle = -1) {
            f.push_back({std::move(name), kind, offset, lo, hi, handle});
        };
        add("sourceKind", Kind::Int, offsetof(BlendParameters, sourceKind), 0, 1);
        add("blendMode", Kind::Int, offsetof(BlendParameters, blendMode), 0, 2);
        // The nine doubles are laid out row by row: m[1][2] is element 1 * 3 + 2 = 5, so 40 bytes
        // past the start of transform.
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                add("transform.m[" + std::to_string(r) + "][" + std::to_string(c) + "]",
                    Kind::Number,
                    offsetof(BlendParameters, transform) + std::size_t(r * 3 + c) * sizeof(double));
        add("tile", Kind::Flag, offsetof(BlendParameters, tile));
        add("justSelection", Kind::Flag, offsetof(BlendParameters, justSelection));
        add("gradientKind", Kind::Int, offsetof(BlendParameters, gradientKind), 0, 1);
        const std::size_t gradient = offsetof(BlendParameters, gradient);
        // The count may range from 0 to kMaxHandles inclusive, one more than the highest handle
        // index.
        add("gradient.handleCount", Kind::Int, gradient + offsetof(Gradient, handleCount), 0,
            Gradient::kMaxHandles);
        for (int i = 0; i < Gradient::kMaxHandles; ++i) {
            // Each handle's fields sit at the gradient's offset, plus the handles array's offset,
            // plus i whole GradientHandle strides.
            const std::size_t at =
                gradient + offsetof(Gradient, handles) + std::size_t(i) * sizeof(GradientHandle);
            const std::string name = "gradient.handles[" + std::to_string(i) + "].";
            add(name + "position", Kind::Fraction, at + offsetof(GradientHandle, position), 0, 0,
                i);
            add(name + "opacity", Kind::Fraction, at + offsetof(GradientHandle, opacity), 0, 0, i);
        }
        add("imagePath", Kind::Path, offsetof(BlendParameters, imagePath));
        add("strength", Kind::Int, offsetof(BlendParameters, strength), -255, 255);
        add("contrast", Kind::Int, offsetof(BlendParameters, contrast), -255, 255);
        add("selectedTab", Kind::Int, offsetof(BlendParameters, selectedTab), 0, INT32_MAX);
        // The group and item arrays step 4 bytes per entry (int32) and the path array kPathBytes
        // per entry, so entry 2 of catalogueGroup is 8 bytes past its start.
        for (int k = 0; k < kRememberedCategories; ++k) {
            const std::string index = "[" + std::to_string(k) + "]";
            // -1 is the "<Custom>" group.
            add("catalogueGroup" + index, Kind::Int,
                offsetof(BlendParameters, catalogueGroup) + std::size_t(k) * 4, -1, INT32_MAX);
            add("catalogueItem" + index, Kind::Int,
                offsetof(BlendParameters, catalogueItem) + std::size_t(k) * 4, 0, INT32_MAX);
            add("catalogueCustomPath" + index, Kind::Path,
                offsetof(BlendParameters, catalogueCustomPath) + std::size_t(k) * kPathBytes);
        }
        add("showNavigation", Kind::Flag, offsetof(BlendParameters, showNavigation));
        return f;
    }();
    return fields;
}

// A linear, case-sensitive search for an exact match; null for any other name.
const Field* FindField(const std::string& name) {
    for (const Field& f : Fields())
        if (f.name == name) return &f;
    return nullptr;
}

std::string Trim(const std::string& s) {
    // Only spaces and tabs count as blank; a string of nothing but blanks gives an empty string.
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string::npos) return std::string();
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

// The shortest text that reads back as exactly `v`.
std::string NumberText(double v) {
    char text[64];
    // Tries 1 to 17 significant digits and stops at the first text strtod reads back as the same
    // double; 1.5 fails at one digit and stops at two with "1.5", and 17 digits always read back.
    // A NaN never compares equal, so the isnan test stops it at one digit.
    for (int digits = 1; digits <= 17; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, v);
        if (std::strtod(text, nullptr) == v || std::isnan(v)) break;
    }
    return text;
}

// A stored slot may lack its NUL (a record from elsewhere): read at most
// kPathBytes - 1 characters.
std::string SlotText(const char* slot) {
    std::size_t n = 0;
    while (n < kPathBytes - 1 && slot[n] != '\0') ++n;
    return std::string(slot, n);
}

// Bytes are copied out with memcpy rather than read through a cast pointer, so a field's alignment
// inside the record does not matter.
std::string ValueText(const BlendParameters& p, const Field& f) {
    const char* at = reinterpret_cast<const char*>(&p) + f.offset;
    switch (f.kind) {
        case Kind::Int: {
            std::int32_t v;
            std::memcpy(&v, at, sizeof v);
            return std::to_string(v);
        }
        // A flag prints its raw byte value, so a stored byte of 2 prints as 2, not 1.
        case Kind::Flag: return std::to_string(unsigned(static_cast<unsigned char>(*at)));
        case Kind::Number:
        case Kind::Fraction: {
            double v;
            std::memcpy(&v, at, sizeof v);
            return NumberText(v);
        }
        case Kind::Path: return SlotText(at);
    }
    // Reached only if kind holds a value outside the enum.
    return std::string();
}

std::string RangeText(const Field& f) {
    // An upper bound of INT32_MAX is left blank: selectedTab prints as "0..", strength as
    // "-255..255".
    auto bound = [](long long v) { return v == INT32_MAX ? std::string() : std::to_string(v); };
    return std::to_string(f.lo) + ".." + bound(f.hi);
}
}  // namespace

std::string FormatParameters(const BlendParameters& p) {
    std::string text;
    // With 3 handles in use, handles 0 to 2 print and the rest are skipped; fields outside the
    // gradient handles carry handle -1 and always print.
    const int used = p.gradient.UsedHandles();
    for (const Field& f : Fields()) {
        if (f.handle >= used) continue;
        text += f.name + " = " + ValueText(p, f) + "\n";
    }
    return text;
}

bool SetParameter(BlendParameters& p, const std::string& assignment, std::string& error) {
    // Only the first '=' splits the name from the value, so a path may itself contain '='.
    const auto equals = assignment.find('=');
    if (equals == std::string::npos) {
        error = "'" + assignment + "' is not name=value";
        return false;
    }
    const std::string name = Trim(assignment.substr(0, equals));
    const Field* f = FindField(name);
    if (!f) {
        error = "unknown field '" + name + "' (--print-params lists them)";
        return false;
    }
    char* at = reinterpret_cast<char*>(&p) + f->offset;
    // Every failure below returns before anything is written, so the record stays unchanged on
    // failure.
    const std::string raw = assignment.substr(equals + 1);
    // A path is taken without trimming, spaces included.
    if (f->kind == Kind::Path) {
        if (raw.size() > kPathBytes - 1) {
            error = name + ": the path has " + std::to_string(raw.size()) +
                    " characters, at most " + std::to_string(kPathBytes - 1) + " fit";
            return false;
        }
        // Zeroing the whole slot before the copy clears what a longer path left there and leaves a
        // NUL, since the size check keeps at least one byte free.
        std::memset(at, 0, kPathBytes);
        std::memcpy(at, raw.data(), raw.size());
        return true;
    }
    const std::string value = Trim(raw);
    char* end = nullptr;
    // strtoll sets errno only on failure, so it is reset first; for doubles the isfinite test
    // catches overflow instead, as strtod then gives an infinite value.
    errno = 0;
    if (f->kind == Kind::Number || f->kind == Kind::Fraction) {
        const double v = std::strtod(value.c_str(), &end);
        // The whole trimmed text must be consumed: "0.5x" and "" are both refused.
        if (value.empty() || *end != '\0' || !std::isfinite(v)) {
            error = name + ": '" + value + "' is not a finite number";
            return false;
        }
        if (f->kind == Kind::Fraction && !(v >= 0.0 && v <= 1.0)) {
            error = name + ": " + value + " is outside 0..1";
            return false;
        }
        std::memcpy(at, &v, sizeof v);
        return true;
    }
    // Base 10 only, so "0x10" stops at the 'x' and is refused.
    const long long v = std::strtoll(value.c_str(), &end, 10);
    if (value.empty() || *end != '\0' || errno == ERANGE) {
        error = name + ": '" + value + "' is not a whole number";
        return false;
    }
    // For "strength = 300" the value is 300 against -255..255 and the error reads "strength: 300
    // is outside -255..255".
    const long long lo = f->kind == Kind::Flag ? 0 : f->lo, hi = f->kind == Kind::Flag ? 1 : f->hi;
    if (v < lo || v > hi) {
        error = name + ": " + value + " is outside " +
                (f->kind == Kind::Flag ? std::string("0..1") : RangeText(*f));
        return false;
    }
    if (f->kind == Kind::Flag) {
        *at = char(v);
    } else {
        // The narrowing is exact, as every Int range lies within int32.
        const std::int32_t v32 = std::int32_t(v);
        std::memcpy(at, &v32, sizeof v32);
    }
    return true;
}

// Lists every handle's fields whatever the handle count, unlike FormatParameters.
std::vector<std::string> ParameterNames() {
    std::vector<std::string> names;
    for (const Field& f : Fields()) names.push_back(f.name);
    return names;
}

bool ParametersFromBytes(const std::vector<char>& bytes, BlendParameters& p, std::string& error) {
    if (bytes.size() != sizeof(BlendParameters)) {
        error = "settings hold " + std::to_string(bytes.size()) + " bytes, not the record's " +
                std::to_string(sizeof(BlendParameters));
        return false;
    }
    // The bytes are taken as they are; no field is range-checked.
    std::memcpy(&p, bytes.data(), sizeof p);
    return true;
}

// Copies every byte of the record, padding included.
std::vector<char> ParametersToBytes(const BlendParameters& p) {
    const char* bytes = reinterpret_cast<const char*>(&p);
    return std::vector<char>(bytes, bytes + sizeof p);
}
