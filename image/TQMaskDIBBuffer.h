// TQMaskDIBBuffer: a 1-bit mask of an image, one bit per pixel, set where the
// image shows its transparent colour. Always owned through a TQAutoPtr;
// destroying it never lets an exception out.
#pragma once

#include "TQAutoPtr.h"
#include "TQDIBBuffer.h"

class TQMaskDIBBuffer : public TQDIBBuffer {
public:
    TQMaskDIBBuffer() = default;
    ~TQMaskDIBBuffer() noexcept {
        try {
            Empty();
        } catch (...) {
        }
    }
};

using TQMaskPtr = TQAutoPtr<TQMaskDIBBuffer>;
