/*
 * Decodes a JPEG held in memory with libjpeg alone into one contiguous buffer of blue, green, red
 * rows. Any libjpeg error calls OnJpegError, which jumps back to the setjmp point in
 * DecodeJpegBare, where the decoder is destroyed and false returned.
 */
#include "BareJpeg.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace {
// `base` must stay the first member so the cast in OnJpegError from `cinfo->err` lands on this
// struct.
struct JpegErrors {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

void OnJpegError(j_common_ptr cinfo) {
    std::longjmp(reinterpret_cast<JpegErrors*>(cinfo->err)->jump, 1);
}
}  // namespace

bool DecodeJpegBare(const Bytes& file, std::vector<unsigned char>& pixels) {
    jpeg_decompress_struct cinfo{};
    JpegErrors errors;
    cinfo.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = &OnJpegError;
    std::vector<JSAMPROW> rows;
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, file.data(), static_cast<unsigned long>(file.size()));
    jpeg_read_header(&cinfo, TRUE);
    // Set after the header is read and before decompression starts, so rows come out as three
    // bytes each.
    cinfo.out_color_space = JCS_EXT_BGR;
    jpeg_start_decompress(&cinfo);
    const std::size_t rowBytes = std::size_t(cinfo.output_width) * 3;
    pixels.resize(rowBytes * cinfo.output_height);
    rows.resize(cinfo.output_height);
    for (JDIMENSION y = 0; y < cinfo.output_height; ++y) rows[y] = pixels.data() + rowBytes * y;
    // jpeg_read_scanlines may return fewer rows than asked, so the loop keeps going until every
    // row is filled.
    while (cinfo.output_scanline < cinfo.output_height)
        jpeg_read_scanlines(&cinfo, rows.data() + cinfo.output_scanline,
                            cinfo.output_height - cinfo.output_scanline);
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return true;
}
