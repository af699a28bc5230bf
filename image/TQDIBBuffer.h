// TQDIBBuffer: one device-independent bitmap in the Windows layout: a
// BITMAPINFOHEADER, a colour table of RGBQUADs, and rows padded to 4 bytes.
//
// Ownership: when `ownsInfo` is set the buffer frees `info` (and, for a packed
// block, the rows with it) when it is emptied, re-attached or destroyed;
// otherwise it never frees anything. `packed` means header, colour table and
// rows form one block, with `bits` just behind the colour table.
//
// Coordinates: pixel (x, y) has y counted from the top whatever the memory
// order; a negative biHeight means top-down rows, a positive one bottom-up.
#pragma once

#include <cstdint>

#include "DibTypes.h"

class TQPalette;

class TQDIBBuffer {
public:
    TQDIBBuffer() = default;
    ~TQDIBBuffer();
    TQDIBBuffer(const TQDIBBuffer&) = delete;
    TQDIBBuffer& operator=(const TQDIBBuffer&) = delete;

    BITMAPINFO* info = nullptr;
    unsigned char* bits = nullptr;
    std::int32_t imageSize = 0;
    std::int32_t rowBytes = 0;
    bool ownsInfo = false;
    bool packed = false;

    // Forgets everything without freeing.
    void Clear();
    // Frees what the buffer owns, then forgets everything.
    void Empty();

    // A new packed, owned, zero-filled DIB. `height` is stored as given
    // (negative for top-down). 8-bit DIBs copy at most 256 entries of
    // `palette`; 1-bit DIBs get black and white. False for sizes or bit counts
    // out of range (1, 4, 8, 16, 24, 32 bits; see ImageLimits.h).
    bool Create(int width, int height, int bitCount, const TQPalette* palette);

    // Use a packed block in place (not owned / owned), a copy of one, a header
    // with separate rows (neither owned), or a copy of a header with zeroed
    // rows. The blocks must be well formed: callers validate untrusted ones.
    void AttachPacked(BITMAPINFO* block);
    void AttachPackedOwned(BITMAPINFO* block);
    void AttachPackedCopy(const BITMAPINFO* block);
    void AttachSeparate(BITMAPINFO* header, unsigned char* rows);
    void CreateFromHeader(const BITMAPINFO* header);

    bool IsEmpty() const { return info == nullptr; }
    int Width() const;  // -1 when empty
    // biHeight as stored: negative for top-down rows, positive for bottom-up;
    // -1 when empty. TQImage2 hides this with a Height() of the opposite sign,
    // so through a TQImage2 this name answers the other way round.
    int Height() const;
    // The same stored, signed height under a name no derived class hides:
    // the same answer whatever type the call is made through.
    int StoredHeight() const { return info ? info->bmiHeader.biHeight : -1; }
    int BitCount() const;  // -1 when empty
    int Rows() const;      // abs(height); 0 when empty
    bool IsTopDown() const { return info && info->bmiHeader.biHeight < 0; }
    int ColourCount() const;  // entries in the colour table
    RGBQUAD* ColourTable() const { return info ? info->bmiColors : nullptr; }

    // First byte of row y (0 = top), or null outside the image.
    unsigned char* RowAddress(int y) const;
    // Byte holding pixel (x, y) and, for 1, 2 and 4 bits, the pixel's bit
    // shift within it; null outside the image.
    unsigned char* PixelAddress(int x, int y, int* shift = nullptr) const;

    // Colour edits (colours 0x00BBGGRR, or palette indexes with bit 24 set).
    void ReplaceColour(TQColour from, TQColour to);
    void ReplaceByMask(const TQDIBBuffer& mask, bool value, TQColour colour);
    void ReplaceNearColour(TQColour colour, int tolerance);

    // A packed, bottom-up copy in movable global memory (HGLOBAL), the form
    // the clipboard takes; null when empty or out of memory. Windows only.
    void* ToGlobalMemory(unsigned flags) const;

    // Layout rules.
    static int ColourCount(const BITMAPINFOHEADER& h);
    static int HeaderSize(const BITMAPINFOHEADER& h);  // header plus colour table (or masks)
    static std::int64_t RowBytesFor(std::int64_t width, int bitCount);

private:
    void Recompute();
    // The colour's pixel value in this DIB's format, or -1 when it has none.
    std::int64_t PixelValueOf(TQColour colour) const;
    std::uint32_t ReadPixel(int x, int y) const;
    void WritePixel(int x, int y, std::uint32_t value);
    TQColour PixelColour(std::uint32_t value) const;
};
