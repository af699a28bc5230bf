// The info header of a BMP file, in each size tools write, brought to one
// form. The classic 40-byte header and its longer successors (52 and 56
// bytes, and the 108- and 124-byte ones that add colour-space fields) share
// their first 40 bytes; the longer ones hold the bit-field masks themselves
// (red, green, blue from byte 40, alpha from byte 52). The 12-byte core header
// has 16-bit sizes, no compression, and 3-byte colour-table entries.
#pragma once

#include <cstddef>
#include <cstdint>

#include "ImageError.h"

struct BmpInfo {
    std::uint32_t headerBytes = 0;  // as the file states it
    std::int32_t width = 0;
    std::int32_t height = 0;  // negative: top-down rows
    int bitCount = 0;
    std::uint32_t compression = 0;
    std::uint32_t sizeImage = 0;
    std::uint32_t clrUsed = 0;
    // Red, green, blue, alpha masks held in the header; meaningful with bit
    // fields only. A 40-byte header keeps its three masks behind it instead.
    std::uint32_t masks[4] = {};
    bool masksInHeader = false;
    int entryBytes = 4;  // bytes of one colour-table entry in the file
};

// Reads the info header at `header`, `available` bytes of the file from there
// on. kUnsupported for a size that is not one of the known headers (or a
// core header's bit count none takes), kTruncated for a header cut short;
// then the reason is in *why (a static string).
ImageError ReadBmpInfo(const unsigned char* header, std::size_t available, BmpInfo& info,
                       const char** why);
