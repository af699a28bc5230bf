// OffscreenBuffer: a memory device context with a bitmap the size of a
// window's client area, for controls that paint a whole frame and copy it to
// the screen at once, so nothing flickers (Windows only).
//
// The buffer is kept between paints and rebuilt only when the size changes.
// The bitmap, the memory DC and the bitmap's selection are counted owners; the
// selection is undone before the DC and the bitmap go.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>

#include "GdiOwners.h"

class OffscreenBuffer {
public:
    OffscreenBuffer() = default;
    ~OffscreenBuffer() { Release(); }
    OffscreenBuffer(const OffscreenBuffer&) = delete;
    OffscreenBuffer& operator=(const OffscreenBuffer&) = delete;

    // A drawing surface of `width` x `height` compatible with `screen`, or null
    // when the size is empty or GDI is out of memory (the caller then paints
    // straight to the screen).
    HDC Prepare(HDC screen, int width, int height);
    void Release();

    // A whole frame of `width` x `height`: `draw` paints it into the buffer,
    // which is then copied to `target` at once; without a buffer `draw`
    // paints straight into `target`.
    void Paint(HDC target, int width, int height, const std::function<void(HDC)>& draw);

private:
    int width_ = 0, height_ = 0;
    BitmapOwner bitmap_;
    std::unique_ptr<MemoryDC> dc_;
    std::unique_ptr<SelectedObject> selection_;
};
