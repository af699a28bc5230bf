// TQPalette: up to 256 colour entries, with what palette reduction needs: the
// nearest-entry search and a 32768-entry table from 15-bit colours to entries.
//
// Entries are kept as RGBQUADs (blue, green, red, 0); the platform's
// LOGPALETTE form and palette handle are made from them on first request.
// Colours are 0x00BBGGRR (see DibTypes.h).
#pragma once

#include <cstdint>
#include <vector>

#include "DibTypes.h"

class TQPalette {
public:
    static constexpr int kMaxEntries = 256;
    static constexpr int kTableSize = 32768;  // 5 bits each of blue, green, red

    TQPalette();
    TQPalette(const RGBQUAD* entries, int count);
    virtual ~TQPalette();
    TQPalette(const TQPalette& other);
    TQPalette& operator=(const TQPalette& other);

    void MakeGrey();
    void MakeDefault();
    void MakeSixteen();
    bool SetEntries(const RGBQUAD* entries, int count);  // false above 256

    int Count() const { return count_; }
    bool IsValid() const { return valid_; }
    const RGBQUAD* Quads() const { return quads_.data(); }
    TQColour EntryColour(int index) const;
    const LOGPALETTE* LogPalette();
    void* Handle();  // HPALETTE, made on first use; Windows only

    // Index of the entry exactly equal to `colour`, or -1.
    int FindColour(TQColour colour) const;
    // Nearest entry by squared RGB distance; ties go to the higher index. A
    // colour in index form answers its own index.
    int Nearest(TQColour colour) const;
    int NearestExcluding(TQColour colour, int excludedIndex) const;

    // The 15-bit lookup table and each entry's own 15-bit code; built on first
    // use (with no entry excluded) unless BuildNearestTable ran before.
    void BuildNearestTable(int excludedIndex);
    const std::uint8_t* NearestTable();
    const std::uint16_t* ColourCodes();

    static int Code15(int red, int green, int blue) {
        return ((blue >> 3) << 10) | ((green >> 3) << 5) | (red >> 3);
    }

private:
    void Changed();
    void ReleaseHandle();  // Windows half; nothing natively

    std::vector<RGBQUAD> quads_;
    std::vector<unsigned char> logPalette_;  // LOGPALETTE block, built on demand
    void* paletteHandle_ = nullptr;
    std::vector<std::uint8_t> nearestTable_;  // empty until built
    std::vector<std::uint16_t> colourCodes_;
    bool valid_ = false;
    int count_ = 0;
};

// The process-wide default palette: the 20 static system colours at 0..9 and
// 246..255 around a colour cube and a grey ramp. Its nearest-colour table
// leaves magenta out, so dithering never produces the transparency marker.
TQPalette& DefaultPalette();

// Index of magenta in the default palette.
constexpr int kDefaultMagentaIndex = 253;
