// What the decoder fuzz targets share: a check that stops the run when a
// decoder breaks one of its promises, and readers that walk a decoded picture
// so the sanitizers see any row or colour table that does not lie inside its
// allocation. Used by the libFuzzer programs and by the replay tests alike.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class TQDIBBuffer;
class TQImage2;

// Aborting makes libFuzzer keep the input as a crasher and fails a replay test.
[[noreturn]] void FuzzFailure(const char* what, const char* file, int line);
#define FUZZ_CHECK(condition) ((condition) ? (void)0 : FuzzFailure(#condition, __FILE__, __LINE__))

// Checks the header against the rows (row pitch, size, where a packed block's
// rows start) and reads the colour table and the rows.
void ReadAllRows(const TQDIBBuffer& buffer);

// For a picture a loader handed out: ReadAllRows, the loaders' promises (top
// down, alpha only with 32 bits, a transparent index inside the table), and,
// for pictures up to 128 x 128 pixels, conversions to 24 bits, to 8 bits
// through the default palette and a scaled one to 32 bits.
void TouchImage(const TQImage2& image);

// A copy of the input with the checksum of every whole PNG chunk recomputed
// (other input is copied as it is).
// libpng refuses a chunk whose checksum is wrong, so nearly every mutation of
// a PNG would stop there; with the checksums repaired, mutated headers,
// palettes and transparency reach the code that reads them.
std::vector<std::uint8_t> WithPngChecksumsRepaired(const std::uint8_t* data, std::size_t size);
