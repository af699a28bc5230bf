/*
 * Reads and writes PNG files through libpng's simplified png_image interface, converting between
 * the file and HostImage's interleaved 8-bit rows. Both functions zero the control structure and
 * set its version before the first call. On failure they return false and put libpng's message in
 * `error`.
 */
#include "HostImage.h"

#include <png.h>

#include <cstring>

bool ReadPng(const std::string& path, int wantPlanes, HostImage& image, std::string& error) {
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) {
        error = png.message;
        return false;
    }
    int planes = wantPlanes;
    if (planes == 0) planes = (png.format & PNG_FORMAT_FLAG_ALPHA) ? 4 : 3;
    // Setting png.format after begin_read asks libpng to convert to that layout. PNG_IMAGE_SIZE
    // then sizes the buffer for it, and the row stride of 0 below means packed rows.
    png.format = planes == 4 ? PNG_FORMAT_RGBA : planes == 3 ? PNG_FORMAT_RGB : PNG_FORMAT_GRAY;
    HostImage result;
    result.width = int(png.width);
    result.height = int(png.height);
    result.planes = planes;
    result.pixels.resize(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, result.pixels.data(), 0, nullptr)) {
        error = png.message;
        png_image_free(&png);
        return false;
    }
    // The caller's image is assigned only on success, so a failed read leaves it as it was.
    image = std::move(result);
    return true;
}

bool WritePng(const std::string& path, const HostImage& image, std::string& error) {
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = png_uint_32(image.width);
    png.height = png_uint_32(image.height);
    png.format = image.planes == 4   ? PNG_FORMAT_RGBA
                 : image.planes == 3 ? PNG_FORMAT_RGB
                                     : PNG_FORMAT_GRAY;
    if (!png_image_write_to_file(&png, path.c_str(), 0, image.pixels.data(), 0, nullptr)) {
        error = png.message;
        return false;
    }
    return true;
}
