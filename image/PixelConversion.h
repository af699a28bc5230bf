// Row-wise pixel format conversion. Every row is unpacked into 32-bit values
// 0xAABBGGRR (red in the low byte; alpha 0 when the source has none) and
// packed into the target format, optionally resized by nearest-neighbour
// sampling. Targets with a palette (8 bits) are reached by error diffusion
// along each row through the palette's 15-bit nearest-colour table.
#pragma once

#include <cstdint>

#include "DibTypes.h"

class TQDIBBuffer;
class TQPalette;

struct ConversionContext {
    TQPalette* palette = nullptr;         // target palette, for targets of 8 bits
    std::int64_t transparentColour = -1;  // unpacked source value, or -1
    int magentaIndex = -1;                // magenta's index in the palette, or -1
};

// One channel of a bit-field pixel through its mask, scaled to 0..255; 0 for
// an empty mask.
std::uint32_t MaskedChannel(std::uint32_t pixel, std::uint32_t mask);

void UnpackRow(const TQDIBBuffer& buffer, int row, std::uint32_t* values, bool withAlpha);
void PackRow(TQDIBBuffer& buffer, int row, const std::uint32_t* values,
             const ConversionContext& context, bool withAlpha);
// Target pixel i takes values[(i * sourceWidth) / target width].
void PackRowScaled(TQDIBBuffer& buffer, int row, const std::uint32_t* values, int sourceWidth,
                   const ConversionContext& context, bool withAlpha);

// `transparentColour` is a colour (0x00BBGGRR) or -1; the palette is the
// target's (may be null for 24- and 32-bit targets).
void ConvertRows(const TQDIBBuffer& source, TQDIBBuffer& target, TQColour transparentColour,
                 TQPalette* palette, bool withAlpha);
void ConvertRowsScaled(const TQDIBBuffer& source, TQDIBBuffer& target, TQColour transparentColour,
                       TQPalette* palette, bool withAlpha);
