#include "PngGlue.h"

#include <png.h>

#include <cstring>

namespace {
struct Reader {
    const unsigned char* data;
    std::size_t size;
    std::size_t position;
    const ImageLimits* limits;
    DecodeFailure* failure;
};

// libpng's own words (which chunk, what was wrong) say more than any summary.
void OnError(png_structp png, png_const_charp message) {
    auto* reader = static_cast<Reader*>(png_get_error_ptr(png));
    if (reader) reader->failure->SetFromLibrary(ImageError::kLibrary, message);
    png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

// A file cut short is refused: asking past the end is an error, not zeros.
void ReadBytes(png_structp png, png_bytep out, png_size_t count) {
    auto* reader = static_cast<Reader*>(png_get_io_ptr(png));
    if (count > reader->size - reader->position) {
        reader->failure->Set(ImageError::kTruncated, "data cut short");
        png_error(png, "truncated");
    }
    std::memcpy(out, reader->data + reader->position, count);
    reader->position += count;
}

// Everything between setjmp and the end lives in plain C types only.
bool Decode(png_structp png, png_infop info, Reader* reader, PngTarget& target) {
    png_set_read_fn(png, reader, &ReadBytes);
    // libpng's own size limits are opened to the format's: sizes are checked
    // against the request's limits just below, before libpng allocates any
    // row, so that a picture too large is told as such rather than as
    // libpng's "Invalid IHDR data".
    png_set_user_limits(png, PNG_UINT_31_MAX, PNG_UINT_31_MAX);
    // Every ancillary chunk but tRNS is skipped unread: nothing here uses them,
    // and libpng would otherwise allocate a text chunk's stated length (up to
    // 2 GiB; its own limit only warns) before finding the file cut short.
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
    png_read_info(png, info);

    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    if (CheckPictureSize(width, height, 8, *reader->limits) != ImageError::kNone) {
        reader->failure->Set(ImageError::kOverLimit, "larger than the image limits");
        return false;
    }
    const int colorType = png_get_color_type(png, info);
    const int bitDepth = png_get_bit_depth(png, info);

    PngPicture picture;
    picture.width = width;
    picture.height = height;

    if (bitDepth < 8) png_set_packing(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (bitDepth == 16) png_set_strip_16(png);

    bool expandToAlpha = false;
    if (png_get_valid(png, info, PNG_INFO_tRNS)) {
        if (colorType == PNG_COLOR_TYPE_PALETTE) {
            png_bytep alpha = nullptr;
            int alphaCount = 0;
            png_color_16p unused = nullptr;
            png_get_tRNS(png, info, &alpha, &alphaCount, &unused);
            png_colorp colours = nullptr;
            int colourCount = 0;
            png_get_PLTE(png, info, &colours, &colourCount);
            // Entries past the palette mean nothing; only the palette's own count.
            const int n = alphaCount < colourCount ? alphaCount : colourCount;
            int seeThrough = 0, which = -1;
            for (int i = 0; i < n; ++i)
                if (alpha[i] != 255) {
                    ++seeThrough;
                    which = i;
                }
            // One fully clear entry is said exactly by a transparent index and
            // keeps the palette. Anything else the index cannot say: a half
            // clear entry would vanish, and even an all-opaque tRNS is read
            // with alpha, as every other picture with tRNS is.
            if (seeThrough == 1 && alpha[which] == 0)
                picture.transparentIndex = which;
            else
                expandToAlpha = true;
        } else {
            expandToAlpha = true;
        }
    }
    if (expandToAlpha) {
        if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
        png_set_tRNS_to_alpha(png);
    }
    // Grey with alpha (given or from tRNS) becomes BGRA with the grey in all three.
    const bool grey = colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA;
    if (colorType == PNG_COLOR_TYPE_GRAY_ALPHA || (grey && expandToAlpha)) png_set_gray_to_rgb(png);
    png_set_bgr(png);
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);

    const int channels = png_get_channels(png, info);
    const int outType = png_get_color_type(png, info);
    picture.bitCount = channels * 8;
    if (channels == 2 || png_get_rowbytes(png, info) > std::size_t(width) * channels) {
        reader->failure->Set(ImageError::kUnsupported, "row layout not supported");
        return false;
    }
    if (CheckPictureSize(width, height, picture.bitCount, *reader->limits) != ImageError::kNone) {
        reader->failure->Set(ImageError::kOverLimit, "larger than the image limits");
        return false;
    }
    picture.hasAlpha = channels == 4;
    if (outType == PNG_COLOR_TYPE_PALETTE) {
        png_colorp colours = nullptr;
        int colourCount = 0;
        if (!png_get_PLTE(png, info, &colours, &colourCount) || colourCount <= 0) {
            reader->failure->Set(ImageError::kUnsupported, "palette PNG without a palette");
            return false;
        }
        picture.paletteCount = colourCount > 256 ? 256 : colourCount;
        for (int i = 0; i < picture.paletteCount; ++i) {
            picture.palette[i][0] = colours[i].red;
            picture.palette[i][1] = colours[i].green;
            picture.palette[i][2] = colours[i].blue;
        }
    } else if (channels == 1) {
        picture.isGrey = true;
    }
    picture.interlaced = passes > 1;
    if (!target.Begin(picture, *reader->failure)) {
        reader->failure->Set(ImageError::kOutOfMemory, "cannot allocate the picture");
        return false;
    }
    for (int pass = 0; pass < passes; ++pass)
        for (png_uint_32 y = 0; y < height; ++y) {
            png_read_row(png, target.Row(y), nullptr);
            if (pass == passes - 1) target.RowDone(y);
        }
    png_read_end(png, nullptr);
    return true;
}

// The frame that calls setjmp. Everything libpng changes before a jump lives
// in the caller's frame or on the heap, so nothing here is read after one.
bool DecodeGuarded(png_structp png, png_infop info, Reader* reader, PngTarget& target) {
    if (setjmp(png_jmpbuf(png))) return false;
    return Decode(png, info, reader, target);
}
}  // namespace

bool DecodePngBytes(const unsigned char* data, std::size_t size, const ImageLimits& limits,
                    PngTarget& target, DecodeFailure& failure) noexcept {
    Reader reader{data, size, 0, &limits, &failure};
    if (!data || size == 0) {
        failure.Set(ImageError::kTruncated, "no data");
        return false;
    }
    if (png_sig_cmp(data, 0, size < 8 ? size : 8) != 0) {
        failure.Set(ImageError::kBadSignature, "no PNG signature");
        return false;
    }
    if (size < 8) {
        failure.Set(ImageError::kTruncated, "shorter than its signature");
        return false;
    }
    // The header this was compiled against is the library linked in.
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &reader, &OnError, &OnWarning);
    if (!png) {
        failure.Set(ImageError::kOutOfMemory, "libpng version mismatch or no memory");
        return false;
    }
    png_infop info = png_create_info_struct(png);
    const bool ok = info && DecodeGuarded(png, info, &reader, target);
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    if (!ok) failure.Set(ImageError::kLibrary, "decoding failed");
    return ok;
}
