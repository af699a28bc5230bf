/*
 * Turns a source bitmap into two 24-bit DIB sections, a normal face and a disabled face, and blits
 * one of them onto the pushed button frame. PrepareFaces reads the source as packed top-down BGR
 * rows, lets NormalButtonFace and DisabledButtonFace recolour them with the scheme, and builds the
 * faces from the result. The source is replaced only after its header reads back, and both faces
 * are rebuilt on each new source or scheme change.
 */
#include "TQBitmapButton2.h"

#include <cstring>

#include "ButtonGeometry.h"
#include "ControlDrawing.h"
#include "PictureSizes.h"
#include "WinApp.h"
#include "WindowDpi.h"

namespace {
// Button faces are small; a bitmap beyond this is not one, and is refused
// before any size is multiplied.
constexpr int kMaxFaceSide = 1024;

BITMAPINFO TopDown24(int width, int height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    // A negative height makes the DIB top-down, so row 0 is the top row in both directions of the
    // copy.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

int RowBytes(int width) {
    // DIB rows are padded to 4 bytes. Example: width 5 gives 15 + 3 = 18, masked to 16.
    return (width * 3 + 3) & ~3;
}

// The bitmap's pixels as tightly packed 24-bit rows, top-down; empty on failure.
ButtonFacePixels ReadPixels(HBITMAP bitmap) {
    ButtonFacePixels pixels;
    BITMAP header{};
    if (!GetObjectA(bitmap, sizeof header, &header)) return pixels;
    const int width = header.bmWidth,
              height = header.bmHeight < 0 ? -header.bmHeight : header.bmHeight;
    // The size is refused before the multiplications below, so a huge header cannot overflow the
    // buffer size.
    if (width <= 0 || height <= 0 || width > kMaxFaceSide || height > kMaxFaceSide) return pixels;
    BITMAPINFO info = TopDown24(width, height);
    std::vector<std::uint8_t> rows(std::size_t(RowBytes(width)) * height);
    ClientDC screen(nullptr);
    // The pixels are accepted only when every scan line is copied.
    if (GetDIBits(screen, bitmap, 0, UINT(height), rows.data(), &info, DIB_RGB_COLORS) != height)
        return pixels;
    pixels.width = width;
    pixels.height = height;
    pixels.bgr.resize(std::size_t(width) * height * 3);
    // Each row drops its padding, because the face functions take width * 3 bytes per row.
    for (int y = 0; y < height; ++y)
        std::memcpy(&pixels.bgr[std::size_t(y) * width * 3],
                    &rows[std::size_t(y) * RowBytes(width)], std::size_t(width) * 3);
    return pixels;
}

HBITMAP MakeBitmap(const ButtonFacePixels& pixels) {
    if (pixels.bgr.empty()) return nullptr;
    BITMAPINFO info = TopDown24(pixels.width, pixels.height);
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap || !bits) return bitmap;
    auto* rows = static_cast<std::uint8_t*>(bits);
    for (int y = 0; y < pixels.height; ++y)
        std::memcpy(&rows[std::size_t(y) * RowBytes(pixels.width)],
                    &pixels.bgr[std::size_t(y) * pixels.width * 3], std::size_t(pixels.width) * 3);
    // GDI may batch calls, so this completes any pending drawing before the bitmap is handed out.
    GdiFlush();
    return bitmap;
}
}  // namespace

TQBitmapButton2::~TQBitmapButton2() {
    // The window goes before the faces its painting uses.
    DestroyOwnWindow();
}

bool TQBitmapButton2::LoadFace(UINT id) {
    return LoadFace(static_cast<HMODULE>(CurrentModuleHandle()), id);
}

bool TQBitmapButton2::LoadFace(HMODULE module, UINT id) {
    return LoadFace(module, id, ScaleOfWindow(m_hWnd).PicturePercent());
}

bool TQBitmapButton2::LoadFace(HMODULE module, UINT id, int percent) {
    return LoadScaledPicture(id, percent, [&](unsigned candidate) {
        HBITMAP loaded = static_cast<HBITMAP>(LoadImageA(module, MAKEINTRESOURCEA(candidate),
                                                         IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
        return loaded && SetSourceBitmap(loaded);
    });
}

bool TQBitmapButton2::SetSourceBitmap(HBITMAP bitmap) {
    BitmapOwner owned(bitmap);
    if (!owned) return false;
    BITMAP header{};
    // On failure source_ is untouched, so the previous faces remain.
    if (!GetObjectA(bitmap, sizeof header, &header)) return false;
    source_ = std::move(owned);
    PrepareFaces();
    if (m_hWnd) Invalidate();
    return true;
}

void TQBitmapButton2::SchemeChanged() {
    PrepareFaces();
}

void TQBitmapButton2::PrepareFaces() {
    // Both faces and the size are cleared first, so a failed read leaves no faces and a size of 0
    // by 0.
    normalFace_.Reset();
    disabledFace_.Reset();
    width_ = height_ = 0;
    if (!source_) return;
    const ButtonFacePixels pixels = ReadPixels(source_.Get());
    if (pixels.bgr.empty()) return;
    normalFace_.Reset(MakeBitmap(NormalButtonFace(pixels, Scheme())));
    disabledFace_.Reset(MakeBitmap(DisabledButtonFace(pixels, Scheme())));
    width_ = pixels.width;
    height_ = pixels.height;
}

void TQBitmapButton2::DrawPushButton(HDC target, const RECT& rect, UINT state, bool enabled, bool,
                                     bool isDefault) {
    const RECT content = DrawPushFrame(target, rect, state, isDefault);
    const bool pushed = (state & BST_PUSHED) != 0;
    const RECT place =
        ToRECT(BitmapPlacement(ToTQRect(content), width_, height_, !enabled, pushed));
    FillAround(target, content, place, Scheme().face);
    HBITMAP face = enabled ? normalFace_.Get() : disabledFace_.Get();
    // Without a face the placement area is filled with the face colour, so no stale pixels show
    // through.
    if (!face) {
        FillSolid(target, place, Scheme().face);
        return;
    }
    MemoryDC source(target);
    SelectedObject selected(source, face);
    BitBlt(target, place.left, place.top, place.right - place.left, place.bottom - place.top,
           source, 0, 0, SRCCOPY);
}
