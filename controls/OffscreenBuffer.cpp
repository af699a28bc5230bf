/*
 * Keeps one memory DC with a compatible bitmap selected into it, reused for as long as the
 * requested size stays the same. Paint draws a frame into it and copies that frame to the target
 * with BitBlt. When no buffer can be made, Paint draws straight into the target instead.
 */
#include "OffscreenBuffer.h"

HDC OffscreenBuffer::Prepare(HDC screen, int width, int height) {
    if (width <= 0 || height <= 0) return nullptr;
    if (dc_ && width == width_ && height == height_) return dc_->Get();
    Release();
    bitmap_.Reset(CreateCompatibleBitmap(screen, width, height));
    if (!bitmap_) return nullptr;
    dc_ = std::make_unique<MemoryDC>(screen);
    if (!dc_->Get()) {
        Release();
        return nullptr;
    }
    selection_ = std::make_unique<SelectedObject>(dc_->Get(), bitmap_.Get());
    width_ = width;
    height_ = height;
    return dc_->Get();
}

void OffscreenBuffer::Release() {
    // The selection is undone first, so the bitmap is no longer selected into the DC when the DC
    // and the bitmap are freed.
    selection_.reset();
    dc_.reset();
    bitmap_.Reset();
    width_ = height_ = 0;
}

void OffscreenBuffer::Paint(HDC target, int width, int height,
                            const std::function<void(HDC)>& draw) {
    HDC buffer = Prepare(target, width, height);
    if (!buffer) {
        draw(target);
        return;
    }
    draw(buffer);
    BitBlt(target, 0, 0, width, height, buffer, 0, 0, SRCCOPY);
}
