/*
 * Reads the info header of a BMP file from little-endian bytes into one BmpInfo. The size stated
 * in the first four bytes picks the layout: the 12-byte core header with 16-bit sizes, or the
 * 40-byte layout shared by the longer headers, which also fill the masks. Any failure names its
 * reason in *why.
 */
#include "BmpInfo.h"

namespace {
std::uint32_t Le32(const unsigned char* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}
std::uint16_t Le16(const unsigned char* p) {
    return std::uint16_t(p[0] | p[1] << 8);
}

bool KnownSize(std::uint32_t bytes) {
    return bytes == 12 || bytes == 40 || bytes == 52 || bytes == 56 || bytes == 108 || bytes == 124;
}
}  // namespace

ImageError ReadBmpInfo(const unsigned char* h, std::size_t available, BmpInfo& info,
                       const char** why) {
    // Reset first, so that a refusal leaves every field at its default, and a core header keeps
    // compression 0 and no masks.
    info = BmpInfo{};
    // The size field must be readable before any layout can be chosen.
    if (available < 4) {
        *why = "info header cut short";
        return ImageError::kTruncated;
    }
    info.headerBytes = Le32(h);
    if (!KnownSize(info.headerBytes)) {
        *why = "unknown info header size";
        return ImageError::kUnsupported;
    }
    // Checked after the size is known, so that every read below stays inside the header: a 40-byte
    // header with 30 bytes available gives kTruncated.
    if (available < info.headerBytes) {
        *why = "info header cut short";
        return ImageError::kTruncated;
    }
    if (info.headerBytes == 12) {
        // Core header: unsigned 16-bit sizes, rows always bottom-up, no
        // compression; bit counts 1, 4, 8 and 24 only.
        info.width = Le16(h + 4);
        info.height = Le16(h + 6);
        info.bitCount = Le16(h + 10);
        // Core colour-table entries have 3 bytes instead of the default 4.
        info.entryBytes = 3;
        if (info.bitCount != 1 && info.bitCount != 4 && info.bitCount != 8 && info.bitCount != 24) {
            *why = "unsupported bit count for a core header";
            return ImageError::kUnsupported;
        }
        return ImageError::kNone;
    }
    // The longer headers are not checked for bit count here.
    info.width = std::int32_t(Le32(h + 4));
    info.height = std::int32_t(Le32(h + 8));
    info.bitCount = Le16(h + 14);
    info.compression = Le32(h + 16);
    info.sizeImage = Le32(h + 20);
    info.clrUsed = Le32(h + 32);
    // The 52-byte and longer headers hold red, green and blue masks from byte 40; 40-byte ones
    // leave masksInHeader false.
    if (info.headerBytes >= 52) {
        info.masksInHeader = true;
        for (int i = 0; i < 3; ++i) info.masks[i] = Le32(h + 40 + 4 * i);
    }
    // Only 56 bytes and up reach the alpha mask at byte 52.
    if (info.headerBytes >= 56) info.masks[3] = Le32(h + 52);
    return ImageError::kNone;
}
