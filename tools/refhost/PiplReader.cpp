/*
 * Parses a PiPL resource into its properties: a 10-byte header, then `count` property records,
 * each a 16-byte header followed by its data, all read little-endian and checked against the
 * buffer's end at every step. PropertyCString then reads a property's data as a NUL-terminated
 * string.
 */
#include "PiplReader.h"

namespace {
// Little-endian regardless of the machine's own byte order.
std::uint32_t ReadLE32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}
}  // namespace

bool ParsePipl(const std::uint8_t* bytes, std::size_t size, std::vector<PiplProperty>& out,
               std::string& error) {
    // On failure `out` keeps the properties parsed before the bad one.
    out.clear();
    // Two leading bytes, a 4-byte version at offset 2 and a 4-byte count at offset 6 make the 10
    // bytes.
    if (size < 10) {
        error = "PiPL shorter than its header";
        return false;
    }
    if (ReadLE32(bytes + 2) != 0) {
        error = "PiPL version is not 0";
        return false;
    }
    const std::uint32_t count = ReadLE32(bytes + 6);
    std::size_t at = 10;
    for (std::uint32_t i = 0; i < count; ++i) {
        // Written as a difference because `at` never exceeds `size`, so unlike at + 16 it cannot
        // wrap.
        if (size - at < 16) {
            error = "PiPL property header runs past the end";
            return false;
        }
        PiplProperty p;
        p.vendor = ReadLE32(bytes + at);
        p.key = ReadLE32(bytes + at + 4);
        // Bytes 8 to 11 of the record are skipped; only vendor, key and length are kept.
        const std::uint32_t length = ReadLE32(bytes + at + 12);
        at += 16;
        if (length > size - at) {
            error = "PiPL property data runs past the end";
            return false;
        }
        if (length % 4 != 0) {
            error = "PiPL property length is not padded to 4";
            return false;
        }
        p.data.assign(bytes + at, bytes + at + length);
        at += length;
        out.push_back(std::move(p));
    }
    return true;
}

// Stops at the first zero byte, or takes all the data if it holds none.
std::string PropertyCString(const PiplProperty& p) {
    std::string s;
    for (std::uint8_t c : p.data) {
        if (c == 0) break;
        s += char(c);
    }
    return s;
}
