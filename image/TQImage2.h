// TQImage2: the image used for pictures, previews, button faces and strips.
// A TQDIBBuffer that is normally top-down, with a transparent colour or an
// alpha channel, and optionally backed by a platform DIB section with a
// memory device context (Windows only; the handles are opaque here and are
// given back when the image is destroyed).
//
// Height() here has the opposite sign of TQDIBBuffer::Height(): positive for
// top-down rows, negative for a bottom-up image (-1 when empty). It hides the
// base's function, so the sign depends on the type the call is made through;
// code that means the stored sign says StoredHeight(), code that wants the
// row count says Rows(). Colours are 0x00BBGGRR (DibTypes.h).
#pragma once

#include "TQDIBBuffer.h"
#include "TQPalette.h"
#include "TQRect.h"

class TQImage2 : public TQDIBBuffer {
public:
    TQImage2();
    virtual ~TQImage2();

    TQColour transparentColour = kNoColour;
    bool hasAlpha = false;
    void* dibSection = nullptr;      // HBITMAP
    void* memoryDC = nullptr;        // HDC with dibSection selected
    void* previousBitmap = nullptr;  // what memoryDC held before

    // A top-down DIB (TQDIBBuffer::Create with the height negated).
    bool Create(int width, int height, int bitCount, const TQPalette* palette);
    // A top-down DIB section; an 8-bit one without a palette takes the default
    // palette. With `withDC`, also a memory DC holding it. False, with no
    // handles left, when the platform refuses. Windows only.
    bool CreateSection(int width, int height, int bitCount, const TQPalette* palette, bool withDC);

    // Frees the DIB and gives back the section and its DC.
    void Empty();

    // Minus the stored height: positive when the rows are top-down, negative
    // when bottom-up, -1 when empty. Not TQDIBBuffer::Height(), which it hides
    // and whose sign is the opposite; see StoredHeight() and Rows().
    int Height() const;
    // Negates the stored height and reverses the rows in memory: the picture
    // looks the same, its memory order flips.
    void FlipOrientation();

    bool HasAlpha() const { return hasAlpha; }
    void SetHasAlpha(bool on) { hasAlpha = on; }
    TQColour TransparentColour() const { return transparentColour; }
    void SetTransparentColour(TQColour c) { transparentColour = c; }
    bool HasTransparentColour() const { return transparentColour != kNoColour; }

    // Moves the DIB out (the caller owns the block) or in (packed, owned).
    BITMAPINFO* DetachInfo();
    void AttachInfo(BITMAPINFO* block);

    // Replaces the image by a conversion of `source` (null: of itself).
    bool ConvertTo(int bitCount, const TQImage2* source, const TQPalette* palette);
    bool ConvertTo(int width, int height, int bitCount, const TQImage2* source,
                   const TQPalette* palette);

    void TransparentColourToAlpha(TQColour colour);
    bool ComposeOverChecker(int bitCount, int squareSize, TQColour colourA, TQColour colourB,
                            const TQImage2& source, const TQPalette* palette);

    // Stretches `source` (image pixels) onto `destination` of a device context
    // (HDC), dropping rows and columns; see the drawing rules in the _win file.
    void Draw(void* hdc, const TQRect& destination, const TQRect& source,
              TQColour transparent = kNoColour, TQColour background = kNoColour,
              int tolerance = 0) const;

private:
    bool Convert(int width, int height, int bitCount, const TQImage2* source,
                 const TQPalette* palette, bool scaled);
    void ReleaseGdi();  // gives back the section and the DC (Windows half)
};
