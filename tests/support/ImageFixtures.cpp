/*
 * Turns the fixture structs into encoded files held in Bytes. BMP files are assembled byte by byte
 * with little-endian writers. PNGs go through libpng, with a write callback that appends to the
 * output vector, and JPEGs go through libjpeg's memory destination. Both libraries report errors
 * by jumping back to a setjmp point, where the codec state is destroyed and a std::runtime_error
 * is thrown. Pattern supplies deterministic filler bytes from a seed.
 */
#include "ImageFixtures.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include <jpeglib.h>

namespace {
void Put16(Bytes& b, unsigned v) {
    b.push_back(std::uint8_t(v));
    b.push_back(std::uint8_t(v >> 8));
}
void Put32(Bytes& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(std::uint8_t(v >> (8 * i)));
}
}  // namespace

Bytes MakeBmp(const BmpFixture& s) {
    Bytes header;
    Put32(header, s.headerSize);
    // A 12-byte core header holds width and height in 16 bits and has no compression, size or
    // colour-count fields.
    if (s.headerSize == 12) {
        Put16(header, unsigned(s.width));
        Put16(header, unsigned(s.height));
        Put16(header, 1);
        Put16(header, s.bitCount);
    } else {
        Put32(header, std::uint32_t(s.width));
        Put32(header, std::uint32_t(s.height));
        Put16(header, 1);
        Put16(header, s.bitCount);
        Put32(header, s.compression);
        Put32(header, s.sizeImage);
        Put32(header, 2835);
        Put32(header, 2835);
        Put32(header, s.clrUsed);
        Put32(header, 0);
        // Masks follow the first 40 bytes, then zeros fill up to headerSize: 124 with four masks
        // is 40 + 16 bytes plus 68 zeros. Masks longer than the header are not cut.
        for (std::uint32_t m : s.headerMasks) Put32(header, m);
        if (header.size() < s.headerSize) header.resize(s.headerSize, 0);
    }
    // Palette entries are written blue, green, red, plus a fourth byte from bits 24 to 31 except
    // after a core header.
    for (std::uint32_t c : s.colours) {
        Put16(header, unsigned(c));
        header.push_back(std::uint8_t(c >> 16));
        if (s.headerSize != 12) header.push_back(std::uint8_t(c >> 24));
    }
    // offBitsDelta moves only the pixel offset field; the file size field and the actual pixel
    // bytes stay where they are.
    const std::uint32_t offBits = std::uint32_t(14 + header.size() + s.offBitsDelta);
    Bytes file = {'B', 'M'};
    Put32(file, std::uint32_t(14 + header.size() + s.pixels.size()));
    Put32(file, 0);
    Put32(file, offBits);
    file.insert(file.end(), header.begin(), header.end());
    file.insert(file.end(), s.pixels.begin(), s.pixels.end());
    return file;
}

Bytes MakeBmp24(int width, int height, const std::function<std::uint32_t(int, int)>& colour) {
    BmpFixture bmp;
    bmp.width = width;
    bmp.height = height;  // bottom-up: the file's first row is the picture's last
    const int stride = (width * 3 + 3) & ~3;
    bmp.pixels.assign(std::size_t(stride) * std::size_t(height), 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::uint32_t rgb = colour(x, y);
            // Picture row y goes to file row height - 1 - y, because the positive height makes the
            // file bottom-up.
            unsigned char* p = &bmp.pixels[std::size_t(height - 1 - y) * stride + x * 3];
            p[0] = rgb & 0xFF;
            p[1] = (rgb >> 8) & 0xFF;
            p[2] = (rgb >> 16) & 0xFF;
        }
    return MakeBmp(bmp);
}

namespace {
void WriteToBytes(png_structp png, png_bytep data, png_size_t n) {
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + n);
}
void FlushNothing(png_structp) {}
}  // namespace

Bytes MakePng(const PngFixture& s) {
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng longjmps here on any error while writing; the structs are freed before the exception
    // leaves.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("libpng could not write the fixture");
    }
    png_set_write_fn(png, &out, &WriteToBytes, &FlushNothing);
    png_set_IHDR(png, info, png_uint_32(s.width), png_uint_32(s.height), s.bitDepth, s.colorType,
                 s.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> colours;
    // Palette bytes are taken in whole triples; a trailing one or two bytes are dropped.
    for (std::size_t i = 0; i + 2 < s.palette.size(); i += 3)
        colours.push_back(png_color{s.palette[i], s.palette[i + 1], s.palette[i + 2]});
    if (!colours.empty()) png_set_PLTE(png, info, colours.data(), int(colours.size()));
    if (!s.trns.empty())
        png_set_tRNS(png, info, const_cast<png_bytep>(s.trns.data()), int(s.trns.size()), nullptr);
    png_write_info(png, info);
    const std::size_t rowBytes = png_get_rowbytes(png, info);
    std::vector<png_bytep> rows(std::size_t(s.height));
    // The copy is resized to rowBytes * height, so short fixture rows are zero-filled and extra
    // bytes are ignored.
    Bytes pixels = s.rows;
    pixels.resize(rowBytes * std::size_t(s.height), 0);
    for (int y = 0; y < s.height; ++y) rows[y] = pixels.data() + rowBytes * std::size_t(y);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

namespace {
struct JpegFailure {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};
// Replaces libjpeg's default error_exit, which ends the process. The cast works because base is
// JpegFailure's first member.
void JpegFail(j_common_ptr c) {
    std::longjmp(reinterpret_cast<JpegFailure*>(c->err)->jump, 1);
}
}  // namespace

Bytes MakeJpeg(const JpegFixture& s) {
    jpeg_compress_struct c{};
    JpegFailure err;
    c.err = jpeg_std_error(&err.base);
    err.base.error_exit = &JpegFail;
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    if (setjmp(err.jump)) {
        jpeg_destroy_compress(&c);
        std::free(buffer);
        throw std::runtime_error("libjpeg could not write the fixture");
    }
    jpeg_create_compress(&c);
    // libjpeg allocates buffer and sets size as it writes; the buffer is freed with std::free on
    // both the error and the normal path.
    jpeg_mem_dest(&c, &buffer, &size);
    c.image_width = JDIMENSION(s.width);
    c.image_height = JDIMENSION(s.height);
    c.input_components = s.components;
    c.in_color_space = s.components == 1 ? JCS_GRAYSCALE : s.components == 4 ? JCS_CMYK : JCS_RGB;
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, s.quality, TRUE);
    if (s.progressive) jpeg_simple_progression(&c);
    jpeg_start_compress(&c, TRUE);
    Bytes pixels = s.pixels;
    // Pixels the fixture leaves out are filled with 128.
    pixels.resize(std::size_t(s.width) * s.height * s.components, 128);
    while (c.next_scanline < c.image_height) {
        JSAMPROW row = pixels.data() + std::size_t(c.next_scanline) * s.width * s.components;
        jpeg_write_scanlines(&c, &row, 1);
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    Bytes out(buffer, buffer + size);
    std::free(buffer);
    return out;
}

// The seed is mixed by one multiply, then each byte is the top 8 bits of a linear congruential
// step, so the same count and seed always give the same bytes.
Bytes Pattern(std::size_t count, unsigned seed) {
    Bytes b(count);
    std::uint32_t x = seed * 2654435761u + 1;
    for (auto& v : b) {
        x = x * 1664525u + 1013904223u;
        v = std::uint8_t(x >> 24);
    }
    return b;
}
