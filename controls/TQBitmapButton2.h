// TQBitmapButton2: a TQCustomButton that shows a bitmap instead of its caption
// (Windows only).
//
// The bitmap comes from a module's bitmap resources (the library's own by
// default) or is handed over. A face resource comes in three sizes (see
// PictureSizes.h); the button loads the one for its dialog's display scale
// and draws it at its own size, centred. It is drawn in the toolkit's colours: its white,
// light grey and dark grey take the scheme's highlight, face and shadow (the
// normal face), and a disabled button shows an embossed copy one pixel wider
// and higher (the disabled face). Both faces are prepared when the bitmap
// arrives and again when the scheme changes. All three bitmaps are owned here.
#pragma once

#include <windows.h>

#include "ButtonFace.h"
#include "TQCustomButton.h"

class TQBitmapButton2 : public TQCustomButton {
public:
    TQBitmapButton2() = default;
    ~TQBitmapButton2() override;

    // Replaces the bitmap by bitmap resource `id` of the library, in the
    // size for the display scale of the button's dialog (of the screen while
    // the button has no window), or at 100 % when that size is missing; false
    // (the previous bitmap kept) when there is no such bitmap.
    bool LoadFace(UINT id);
    // The same from another module, e.g. the library loaded as a data file.
    bool LoadFace(HMODULE module, UINT id);
    // The same at `percent` (100, 150 or 200) whatever the window's scale.
    bool LoadFace(HMODULE module, UINT id, int percent);
    // Takes ownership of `bitmap` (any format GDI can read) as the source.
    bool SetSourceBitmap(HBITMAP bitmap);

    int BitmapWidth() const { return width_; }
    int BitmapHeight() const { return height_; }

protected:
    void DrawPushButton(HDC target, const RECT& rect, UINT state, bool enabled, bool focused,
                        bool isDefault) override;
    void SchemeChanged() override;

private:
    void PrepareFaces();

    BitmapOwner source_;
    BitmapOwner normalFace_;
    BitmapOwner disabledFace_;
    // Two slots derived buttons may fill; empty here.
    BitmapOwner spareFace1_;
    BitmapOwner spareFace2_;
    int width_ = 0;
    int height_ = 0;
};
