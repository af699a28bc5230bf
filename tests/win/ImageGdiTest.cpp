// The GDI halves of the image classes under Wine: sections with memory DCs,
// the three drawing paths read back from a memory DC, palette handles,
// global-memory copies, PNG resources, and thumbnails made into a section.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <cstring>

#include "ImageFixtures.h"
#include "ImageLoader.h"
#include "TQImage2.h"
#include "TQImage2Draw_win.h"
#include "TestPaths.h"
#include "Thumbnail.h"
#include "UnreadableMarker.h"

namespace {
// A 24-bit canvas to draw on, read back byte for byte.
struct Canvas {
    TQImage2 image;
    explicit Canvas(int w, int h, TQColour fill = MakeColour(1, 2, 3)) {
        EXPECT_TRUE(image.CreateSection(w, h, 24, nullptr, true));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) Set(x, y, fill);
    }
    HDC Dc() const { return static_cast<HDC>(image.memoryDC); }
    TQColour At(int x, int y) {
        GdiFlush();
        const unsigned char* p = image.PixelAddress(x, y);
        return MakeColour(p[2], p[1], p[0]);
    }
    void Set(int x, int y, TQColour c) {
        unsigned char* p = image.PixelAddress(x, y);
        p[0] = std::uint8_t(BlueOf(c)), p[1] = std::uint8_t(GreenOf(c)),
        p[2] = std::uint8_t(RedOf(c));
    }
};

// A 4 x 2 picture: red, key (magenta), background-coloured, green on top;
// the bottom row is blue.
void Picture(TQColour background, TQImage2& img) {
    EXPECT_TRUE(img.Create(4, 2, 24, nullptr));
    const TQColour top[4] = {MakeColour(255, 0, 0), MakeColour(255, 0, 255), background,
                             MakeColour(0, 255, 0)};
    for (int x = 0; x < 4; ++x) {
        unsigned char* p = img.PixelAddress(x, 0);
        p[0] = std::uint8_t(BlueOf(top[x])), p[1] = std::uint8_t(GreenOf(top[x])),
        p[2] = std::uint8_t(RedOf(top[x]));
        p = img.PixelAddress(x, 1);
        p[0] = 255, p[1] = 0, p[2] = 0;
    }
}

TEST(ImageGdi, SectionRowsAreTheDibRows) {
    TQImage2 img;
    ASSERT_TRUE(img.CreateSection(5, 3, 32, nullptr, true));
    EXPECT_NE(img.dibSection, nullptr);
    EXPECT_NE(img.memoryDC, nullptr);
    EXPECT_EQ(img.Height(), 3);
    SetPixel(static_cast<HDC>(img.memoryDC), 4, 0, RGB(10, 20, 30));
    GdiFlush();
    const unsigned char* p = img.PixelAddress(4, 0);  // top row: top-down section
    EXPECT_EQ(p[0], 30);
    EXPECT_EQ(p[2], 10);
    TQImage2 eight;
    ASSERT_TRUE(eight.CreateSection(2, 2, 8, nullptr, false));  // default palette
    EXPECT_EQ(eight.ColourTable()[249].rgbRed, 255);
    EXPECT_EQ(eight.memoryDC, nullptr);
    EXPECT_FALSE(eight.CreateSection(0, 2, 24, nullptr, true));
    EXPECT_EQ(eight.dibSection, nullptr);
}

TEST(ImageGdi, DirectDrawStretchesByDroppingPixels) {
    TQImage2 img;
    Picture(MakeColour(9, 9, 9), img);
    Canvas canvas(8, 4);
    img.Draw(canvas.Dc(), TQRect{0, 0, 8, 4}, TQRect{0, 0, 4, 2});
    EXPECT_EQ(canvas.At(0, 0), MakeColour(255, 0, 0));
    EXPECT_EQ(canvas.At(1, 1), MakeColour(255, 0, 0));  // doubled, not blended
    EXPECT_EQ(canvas.At(7, 0), MakeColour(0, 255, 0));
    EXPECT_EQ(canvas.At(0, 3), MakeColour(0, 0, 255));
    Canvas part(2, 1);
    img.Draw(part.Dc(), TQRect{0, 0, 2, 1}, TQRect{2, 1, 4, 2});  // from the bottom row
    EXPECT_EQ(part.At(0, 0), MakeColour(0, 0, 255));
}

TEST(ImageGdi, BottomUpImagesDrawTheSameWay) {
    TQImage2 img;
    Picture(MakeColour(9, 9, 9), img);
    img.FlipOrientation();
    ASSERT_LT(img.Height(), 0);
    Canvas canvas(4, 2);
    img.Draw(canvas.Dc(), TQRect{0, 0, 4, 1}, TQRect{0, 0, 4, 1});
    EXPECT_EQ(canvas.At(0, 0), MakeColour(255, 0, 0));  // still the top row
}

TEST(ImageGdi, KeyedDrawShowsTheBackgroundThroughTheTransparentColour) {
    const TQColour background = MakeColour(40, 50, 60);
    TQImage2 img;
    Picture(background, img);
    Canvas canvas(4, 2);
    img.Draw(canvas.Dc(), TQRect{0, 0, 4, 2}, TQRect{0, 0, 4, 2}, MakeColour(255, 0, 255),
             background, 0);
    EXPECT_EQ(canvas.At(0, 0), MakeColour(255, 0, 0));
    EXPECT_EQ(canvas.At(1, 0), background);              // the key
    EXPECT_EQ(canvas.At(2, 0), MakeColour(40, 50, 59));  // was background: one blue step
    // Tolerance widens the key.
    TQImage2 nearKey;
    Picture(background, nearKey);
    nearKey.PixelAddress(1, 0)[1] = 3;  // green 3: near magenta
    Canvas second(4, 2);
    nearKey.Draw(second.Dc(), TQRect{0, 0, 4, 2}, TQRect{0, 0, 4, 2}, MakeColour(255, 0, 255),
                 background, 4);
    EXPECT_EQ(second.At(1, 0), background);
}

TEST(ImageGdi, PaletteDisplayPathReducesToTheDefaultPalette) {
    const TQColour background = MakeColour(255, 255, 255);
    TQImage2 img;
    Picture(background, img);
    Canvas canvas(4, 2);
    image_draw::DrawPalettized(img, canvas.Dc(), TQRect{0, 0, 4, 2}, TQRect{0, 0, 4, 2},
                               MakeColour(255, 0, 255), background);
    EXPECT_EQ(canvas.At(0, 0), MakeColour(255, 0, 0));
    EXPECT_EQ(canvas.At(1, 0), background);  // the key shows the background's entry
    EXPECT_NE(canvas.At(2, 0), background);  // moved to the nearKeyest other entry
    TQPalette& palette = DefaultPalette();
    for (int x = 0; x < 4; ++x)
        EXPECT_GE(palette.FindColour(canvas.At(x, 1)), 0) << "not a palette colour at " << x;
}

TEST(ImageGdi, PaletteHandleAndGlobalCopy) {
    TQPalette grey;
    grey.MakeGrey();
    HPALETTE handle = static_cast<HPALETTE>(grey.Handle());
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(handle, grey.Handle());  // made once
    PALETTEENTRY entry{};
    EXPECT_EQ(GetPaletteEntries(handle, 77, 1, &entry), 1u);
    EXPECT_EQ(entry.peGreen, 77);

    TQImage2 img;
    Picture(MakeColour(9, 9, 9), img);  // top-down
    HGLOBAL memory = static_cast<HGLOBAL>(img.ToGlobalMemory(0));
    ASSERT_NE(memory, nullptr);
    const auto* block = static_cast<const BITMAPINFO*>(GlobalLock(memory));
    EXPECT_EQ(block->bmiHeader.biHeight, 2);  // bottom-up
    const auto* rows = reinterpret_cast<const unsigned char*>(block) + 40;
    EXPECT_EQ(rows[0], 255);                 // first in memory: the blue bottom row
    EXPECT_EQ(rows[img.rowBytes + 2], 255);  // then the top row, red first
    GlobalUnlock(memory);
    GlobalFree(memory);
}

TEST(ImageGdi, PngResourcesLoadFromAModule) {
    TQImage2 img;
    ASSERT_TRUE(LoadImageResource(GetModuleHandleA(nullptr), 500, "IMAGE", ".png", img))
        << LastImageError();
    EXPECT_EQ(img.Width(), 3);
    EXPECT_EQ(img.Height(), 2);
    EXPECT_EQ(img.BitCount(), 32);
    EXPECT_TRUE(img.HasAlpha());
    EXPECT_FALSE(LoadImageResource(GetModuleHandleA(nullptr), 501, "IMAGE", ".png", img));
    EXPECT_TRUE(img.IsEmpty());
}

// The image page's thumbnails are sections with their own DC, as the page
// makes them: MakeThumbnail writes only the rows, so the section and DC stay,
// and what GDI copies out of the DC is what was written.
TEST(ImageGdi, ThumbnailsFillASectionThatItsDcShows) {
    BmpFixture bmp;
    bmp.width = 120;
    bmp.height = 90;
    bmp.pixels = Pattern(std::size_t(120 * 3) * 90, 3);
    const Bytes file = MakeBmp(bmp);
    const std::string path = TempFile("thumbnail.bmp");
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(file.data(), 1, file.size(), f);
    std::fclose(f);

    TQImage2 thumb;
    ASSERT_TRUE(thumb.CreateSection(49, 49, 24, nullptr, true));
    void* const section = thumb.dibSection;
    void* const dc = thumb.memoryDC;
    auto shownEqualsRows = [&] {
        Canvas shown(49, 49);
        BitBlt(shown.Dc(), 0, 0, 49, 49, static_cast<HDC>(thumb.memoryDC), 0, 0, SRCCOPY);
        GdiFlush();
        for (int y = 0; y < 49; ++y)
            if (std::memcmp(shown.image.RowAddress(y), thumb.RowAddress(y), 49 * 3) != 0)
                return false;
        return true;
    };

    EXPECT_EQ(MakeThumbnail(path, 49, 49, thumb), ThumbnailResult::Made);
    TQImage2 whole, expected;
    ASSERT_TRUE(LoadImageFile(path, whole, true));
    ASSERT_TRUE(expected.ConvertTo(49, 49, 24, &whole, nullptr));
    for (int y = 0; y < 49; ++y)
        EXPECT_EQ(std::memcmp(expected.RowAddress(y), thumb.RowAddress(y), 49 * 3), 0) << y;
    EXPECT_TRUE(shownEqualsRows());

    EXPECT_EQ(MakeThumbnail(TempFile("absent.jpg"), 49, 49, thumb), ThumbnailResult::Unreadable);
    EXPECT_TRUE(shownEqualsRows());
    const unsigned char* corner = thumb.PixelAddress(0, 0);
    EXPECT_EQ(MakeColour(corner[2], corner[1], corner[0]), kUnreadableBorder);
    EXPECT_EQ(thumb.dibSection, section);
    EXPECT_EQ(thumb.memoryDC, dc);
    std::remove(path.c_str());
}
}  // namespace
