// DIB layout rules, addressing, ownership and the colour edits.
#include <gtest/gtest.h>

#include <cstring>

#include "TQImage2.h"

namespace {
// Each row is rounded up to a multiple of 4 bytes: 10 px at 1 bit is 2 bytes, giving 4; 5 px at 24
// bits is 15, giving 16; 17 px at 2 bits is 34 bits, or 5 bytes, giving 8. The image size is this
// times the 3 rows.
TEST(DibBuffer, RowBytesAndHeaderSizeFollowTheLayoutRules) {
    struct Case {
        int width, bits, rowBytes;
    } cases[] = {{10, 1, 4}, {5, 24, 16}, {4, 8, 4},   {3, 4, 4}, {9, 4, 8},
                 {33, 1, 8}, {1, 32, 4},  {7, 16, 16}, {5, 2, 4}, {17, 2, 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " px at " << c.bits << " bits");
        EXPECT_EQ(TQDIBBuffer::RowBytesFor(c.width, c.bits), c.rowBytes);
        TQDIBBuffer b;
        ASSERT_TRUE(b.Create(c.width, 3, c.bits, nullptr));
        EXPECT_EQ(b.rowBytes, c.rowBytes);
        EXPECT_EQ(b.imageSize, c.rowBytes * 3);
    }
    // The header is 40 bytes plus 4 per colour entry; an 8-bit image with biClrUsed 0 counts 256
    // entries, biClrUsed 16 counts 16, and BI_BITFIELDS adds three 4-byte masks (52).
    BITMAPINFOHEADER h{};
    h.biBitCount = 8;
    EXPECT_EQ(TQDIBBuffer::HeaderSize(h), 40 + 4 * 256);
    h.biClrUsed = 16;
    EXPECT_EQ(TQDIBBuffer::HeaderSize(h), 40 + 64);
    h = {};
    h.biBitCount = 24;
    EXPECT_EQ(TQDIBBuffer::HeaderSize(h), 40);
    h.biBitCount = 32;
    h.biCompression = BI_BITFIELDS;
    EXPECT_EQ(TQDIBBuffer::HeaderSize(h), 52);
}

// A 2^20 x 2^20 image at 4 bytes per pixel would need 2^42 bytes. After every refusal the buffer
// stays empty, reports width -1 and gives no pixel address.
TEST(DibBuffer, CreateRefusesWhatItCannotHold) {
    TQDIBBuffer b;
    EXPECT_FALSE(b.Create(0, 5, 24, nullptr));
    EXPECT_FALSE(b.Create(-3, 5, 24, nullptr));
    EXPECT_FALSE(b.Create(5, 0, 24, nullptr));
    EXPECT_FALSE(b.Create(5, 5, 7, nullptr));
    EXPECT_FALSE(b.Create(1 << 20, 1 << 20, 32, nullptr));
    EXPECT_TRUE(b.IsEmpty());
    EXPECT_EQ(b.Width(), -1);
    EXPECT_EQ(b.PixelAddress(0, 0), nullptr);
}

// With no palette given, a 1-bit image gets black at entry 0 and white at entry 1.
TEST(DibBuffer, CreateFillsColourTables) {
    TQDIBBuffer mono;
    ASSERT_TRUE(mono.Create(8, 1, 1, nullptr));
    EXPECT_EQ(mono.ColourTable()[0].rgbRed, 0);
    EXPECT_EQ(mono.ColourTable()[1].rgbRed, 255);
    EXPECT_EQ(mono.ColourTable()[1].rgbBlue, 255);
    TQPalette grey;
    grey.MakeGrey();
    TQDIBBuffer eight;
    ASSERT_TRUE(eight.Create(2, 2, 8, &grey));
    EXPECT_EQ(eight.ColourTable()[200].rgbGreen, 200);
}

// A positive height stores rows bottom-up and a negative one top-down; PixelAddress takes y from
// the top either way and returns null outside the image.
TEST(DibBuffer, RowsAreAddressedFromTheTopInBothOrders) {
    for (int height : {3, -3}) {
        SCOPED_TRACE(height);
        TQDIBBuffer b;
        ASSERT_TRUE(b.Create(2, height, 8, nullptr));
        // With 3 rows stored bottom-up, the top picture row is memory row 2.
        const int memoryRowOfTop = height < 0 ? 0 : 2;
        EXPECT_EQ(b.PixelAddress(0, 0), b.bits + memoryRowOfTop * b.rowBytes);
        EXPECT_EQ(b.PixelAddress(1, 2), b.bits + (2 - memoryRowOfTop) * b.rowBytes + 1);
        EXPECT_EQ(b.PixelAddress(2, 0), nullptr);
        EXPECT_EQ(b.PixelAddress(0, 3), nullptr);
        EXPECT_EQ(b.PixelAddress(-1, 0), nullptr);
    }
}

// The leftmost pixel of each byte sits in the highest bits. For 1 bit, x 9 is in byte 1 at shift 7
// - 1 = 6; for 4 bits, x 3 is the low nibble of byte 1. Height -1 puts row 0 at the start of bits.
TEST(DibBuffer, PackedPixelsCountFromTheHighBits) {
    struct Case {
        int bits, x, byte, shift;
    } cases[] = {{1, 0, 0, 7}, {1, 9, 1, 6}, {2, 1, 0, 4},
                 {2, 4, 1, 6}, {4, 0, 0, 4}, {4, 3, 1, 0}};
    for (const auto& c : cases) {
        TQDIBBuffer b;
        ASSERT_TRUE(b.Create(16, -1, c.bits, nullptr));
        int shift = -1;
        EXPECT_EQ(b.PixelAddress(c.x, 0, &shift), b.bits + c.byte) << c.bits << " bits, x " << c.x;
        EXPECT_EQ(shift, c.shift) << c.bits << " bits, x " << c.x;
    }
}

// TQImage2 reports the opposite sign of the stored height, so its default 4-row image is stored
// top-down (-4). FlipOrientation reverses the rows in memory and the sign, while addressing by y
// gives the same pixels.
TEST(DibBuffer, FlipReversesMemoryButKeepsThePicture) {
    TQImage2 img;
    ASSERT_TRUE(img.Create(3, 4, 24, nullptr));
    for (int y = 0; y < 4; ++y) img.PixelAddress(0, y)[0] = std::uint8_t(10 + y);
    const std::vector<unsigned char> before(img.bits, img.bits + img.imageSize);
    EXPECT_EQ(img.Height(), 4);
    // The same image through its base: the stored, opposite sign.
    const TQDIBBuffer& base = img;
    EXPECT_EQ(base.Height(), -4);
    EXPECT_EQ(img.StoredHeight(), -4);
    img.FlipOrientation();
    EXPECT_EQ(img.Height(), -4);
    EXPECT_EQ(img.StoredHeight(), 4);
    for (int y = 0; y < 4; ++y) EXPECT_EQ(img.PixelAddress(0, y)[0], 10 + y);
    // After the flip, memory begins with picture row 3, which holds 13.
    EXPECT_EQ(img.bits[0], 13);  // bottom row now first in memory
    img.FlipOrientation();
    EXPECT_EQ(std::vector<unsigned char>(img.bits, img.bits + img.imageSize), before);
}

// AttachPacked borrows the block, so Empty leaves the source intact. AttachPackedCopy owns a
// duplicate. CreateFromHeader takes only the geometry, with zeroed pixels. DetachInfo empties the
// source and hands the block to AttachInfo, which keeps that same pointer.
TEST(DibBuffer, AttachFamilyOwnsOnlyWhatItShould) {
    TQImage2 source;
    ASSERT_TRUE(source.Create(4, 2, 8, nullptr));
    source.PixelAddress(3, 1)[0] = 77;

    TQDIBBuffer view;
    view.AttachPacked(source.info);  // borrowed
    EXPECT_FALSE(view.ownsInfo);
    EXPECT_EQ(view.PixelAddress(3, 1)[0], 77);
    view.Empty();  // frees nothing
    EXPECT_EQ(source.PixelAddress(3, 1)[0], 77);

    TQDIBBuffer copy;
    copy.AttachPackedCopy(source.info);
    EXPECT_TRUE(copy.ownsInfo);
    EXPECT_NE(copy.info, source.info);
    EXPECT_EQ(copy.PixelAddress(3, 1)[0], 77);

    TQDIBBuffer fresh;
    fresh.CreateFromHeader(source.info);
    EXPECT_EQ(fresh.Width(), 4);
    EXPECT_EQ(fresh.PixelAddress(3, 1)[0], 0);

    TQImage2 target;
    BITMAPINFO* block = source.DetachInfo();
    EXPECT_TRUE(source.IsEmpty());
    target.AttachInfo(block);  // moved, not copied
    EXPECT_EQ(target.info, block);
    EXPECT_EQ(target.PixelAddress(3, 1)[0], 77);
}

TEST(DibBuffer, ColourEditsByValueMaskAndTolerance) {
    TQImage2 img;
    ASSERT_TRUE(img.Create(3, 1, 24, nullptr));
    auto set = [&](int x, int r, int g, int b) {
        unsigned char* p = img.PixelAddress(x, 0);
        p[0] = std::uint8_t(b);
        p[1] = std::uint8_t(g);
        p[2] = std::uint8_t(r);
    };
    auto red = [&](int x) { return img.PixelAddress(x, 0)[2]; };
    set(0, 10, 20, 30);
    set(1, 12, 18, 33);
    set(2, 200, 20, 30);
    // A pixel snaps to the colour when every channel is within 3: (12, 18, 33) differs by 2, 2, 3;
    // (200, 20, 30) does not.
    img.ReplaceNearColour(MakeColour(10, 20, 30), 3);
    EXPECT_EQ(red(0), 10);
    EXPECT_EQ(red(1), 10);  // within 3 on every channel
    EXPECT_EQ(red(2), 200);
    img.ReplaceColour(MakeColour(10, 20, 30), MakeColour(1, 2, 3));
    EXPECT_EQ(red(0), 1);
    EXPECT_EQ(red(1), 1);

    TQDIBBuffer mask;
    ASSERT_TRUE(mask.Create(3, -1, 1, nullptr));
    // 0x40 is bit 6, which under the high-bits-first rule is pixel 1 of the 3-pixel mask row.
    mask.bits[0] = 0x40;  // pixel 1 set
    img.ReplaceByMask(mask, true, MakeColour(99, 0, 0));
    EXPECT_EQ(red(0), 1);
    EXPECT_EQ(red(1), 99);
    // With false, the unset mask pixels are replaced instead, and pixel 1 keeps 99.
    img.ReplaceByMask(mask, false, MakeColour(50, 0, 0));
    EXPECT_EQ(red(0), 50);
    EXPECT_EQ(red(2), 50);
    EXPECT_EQ(red(1), 99);
}

// On a palette image, edits rewrite indexes rather than colours; with the grey palette, index and
// grey level are equal.
TEST(DibBuffer, PaletteImagesEditIndexes) {
    TQPalette grey;
    grey.MakeGrey();
    TQImage2 img;
    ASSERT_TRUE(img.Create(2, 1, 8, &grey));
    img.bits[0] = 100;
    img.bits[1] = 104;
    img.ReplaceNearColour(MakeColour(101, 101, 101), 3);  // nearest entry 101, range 98..104
    EXPECT_EQ(img.bits[0], 101);
    EXPECT_EQ(img.bits[1], 101);
    // kPaletteIndexFlag marks both values as palette indexes, so every index 101 becomes index 7.
    img.ReplaceColour(kPaletteIndexFlag | 101, kPaletteIndexFlag | 7);
    EXPECT_EQ(img.bits[0], 7);
    EXPECT_EQ(img.bits[1], 7);
}
}  // namespace
