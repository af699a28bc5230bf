#include "JpegGlue.h"

#include <csetjmp>
#include <cstdio>
#include <limits>

#include <jpeglib.h>
#include <jerror.h>

namespace {
struct ErrorManager {
    jpeg_error_mgr base;  // first: libjpeg sees only this
    std::jmp_buf jump;
    DecodeFailure* failure;
    bool truncated;
    jpeg_progress_mgr progress;
};

// Progressive files this many scans deep are refused: each scan walks the
// whole picture again, so a small file could keep Start busy for minutes.
constexpr int kMaxJpegScans = 500;

// libjpeg's working memory beside the picture: as much again as the largest
// picture the limits allow, within the long libjpeg counts it in.
long WorkingBytes(const ImageLimits& limits) {
    const std::int64_t most = std::numeric_limits<long>::max();
    return static_cast<long>(limits.maxImageBytes < most ? limits.maxImageBytes : most);
}

// libjpeg's own words ("Unsupported JPEG data precision 12", "Corrupt JPEG
// data: premature end of data segment") say more than any summary. Its memory errors keep their
// kind: one it cannot allocate, or one beyond the working memory allowed (it would then need a
// backing store, which this build has none of).
void OnFatal(j_common_ptr cinfo) {
    auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
    char message[JMSG_LENGTH_MAX] = {};
    err->base.format_message(cinfo, message);
    const int code = err->base.msg_code;
    err->failure->SetFromLibrary(code == JERR_OUT_OF_MEMORY      ? ImageError::kOutOfMemory
                                 : code == JERR_NO_BACKING_STORE ? ImageError::kOverLimit
                                                                 : ImageError::kLibrary,
                                 message);
    std::longjmp(err->jump, 1);
}

// Warnings are silent, but running out of data is remembered: libjpeg would
// otherwise finish the picture with grey.
void OnMessage(j_common_ptr cinfo, int level) {
    auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
    if (level < 0 && err->base.msg_code == JWRN_JPEG_EOF) err->truncated = true;
}

void OnOutput(j_common_ptr) {}

void OnProgress(j_common_ptr cinfo) {
    if (cinfo->is_decompressor &&
        reinterpret_cast<j_decompress_ptr>(cinfo)->input_scan_number > kMaxJpegScans) {
        auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
        err->failure->Set(ImageError::kOverLimit, "too many scans");
        std::longjmp(err->jump, 1);
    }
}

bool Decode(jpeg_decompress_struct* cinfo, ErrorManager* err, const unsigned char* data,
            std::size_t size, const ImageLimits& limits, JpegTarget& target) {
    jpeg_mem_src(cinfo, data, static_cast<unsigned long>(size));
    jpeg_read_header(cinfo, TRUE);
    if (cinfo->jpeg_color_space == JCS_CMYK || cinfo->jpeg_color_space == JCS_YCCK) {
        err->failure->Set(ImageError::kUnsupported, "CMYK and YCCK JPEG files are not supported");
        return false;
    }
    const int components = cinfo->num_components == 1 ? 1 : 3;
    if (CheckPictureSize(cinfo->image_width, cinfo->image_height, components * 8, limits) !=
        ImageError::kNone) {
        err->failure->Set(ImageError::kOverLimit, "larger than the image limits");
        return false;
    }
    const int denominator = target.ScaleDenominator(cinfo->image_width, cinfo->image_height);
    cinfo->scale_num = 1;
    cinfo->scale_denom =
        (denominator == 2 || denominator == 4 || denominator == 8) ? unsigned(denominator) : 1u;
    jpeg_calc_output_dimensions(cinfo);
    const int bits =
        target.Begin(cinfo->output_width, cinfo->output_height, components, *err->failure);
    if (bits != 8 && bits != 24) {
        err->failure->Set(ImageError::kUnsupported, "does not fit the target");
        return false;
    }
    // Rows are stored as they come, so colour must arrive blue, green, red.
    cinfo->out_color_space = bits == 8 ? JCS_GRAYSCALE : JCS_EXT_BGR;
    jpeg_start_decompress(cinfo);
    while (cinfo->output_scanline < cinfo->output_height && !err->truncated) {
        JSAMPROW row = target.Row(cinfo->output_scanline);
        jpeg_read_scanlines(cinfo, &row, 1);
    }
    // Data that ran out would leave grey in the picture: refuse it. libjpeg
    // cannot tell a file that lost only its end marker from one cut inside
    // the last rows, so both count as cut short.
    if (err->truncated) {
        err->failure->Set(ImageError::kTruncated, "data cut short");
        return false;
    }
    jpeg_finish_decompress(cinfo);
    if (err->truncated) {
        err->failure->Set(ImageError::kTruncated, "data cut short");
        return false;
    }
    return true;
}
}  // namespace

int JpegReductionFor(std::uint32_t width, std::uint32_t height, int fitWidth, int fitHeight) {
    if (width == 0 || height == 0 || fitWidth <= 0 || fitHeight <= 0) return 1;
    // The fit scales by min(fitWidth / width, fitHeight / height); a reduction
    // d keeps the picture at least that large while d times that scale is at
    // most 1.
    int best = 1;
    for (int d = 2; d <= 8; d *= 2) {
        const bool keepsWidth = std::int64_t(d) * fitWidth <= std::int64_t(width);
        const bool keepsHeight = std::int64_t(d) * fitHeight <= std::int64_t(height);
        if (keepsWidth || keepsHeight) best = d;
    }
    return best;
}

// The frame that calls setjmp; the decompressor and the error manager live
// in the caller's frame, so nothing here is read after a jump.
static bool DecodeGuarded(jpeg_decompress_struct* cinfo, ErrorManager* err,
                          const unsigned char* data, std::size_t size, const ImageLimits& limits,
                          JpegTarget& target) {
    if (setjmp(err->jump)) return false;
    jpeg_create_decompress(cinfo);
    // Bounds on what a small hostile file can make libjpeg do: memory for
    // its own buffers, and the number of scans a progressive file may
    // walk the whole picture for (libjpeg's progress hook ends the decode).
    cinfo->mem->max_memory_to_use = WorkingBytes(limits);
    cinfo->progress = &err->progress;
    return Decode(cinfo, err, data, size, limits, target);
}

bool DecodeJpegBytes(const unsigned char* data, std::size_t size, const ImageLimits& limits,
                     JpegTarget& target, DecodeFailure& failure) noexcept {
    if (!data || size == 0) {
        failure.Set(ImageError::kTruncated, "no data");
        return false;
    }
    // libjpeg would say "Not a JPEG file" too; said here, it is told as the
    // same kind of refusal as the other formats'.
    if (data[0] != 0xFF || (size > 1 && data[1] != 0xD8)) {
        failure.Set(ImageError::kBadSignature, "no JPEG signature");
        return false;
    }
    if (size < 2) {
        failure.Set(ImageError::kTruncated, "shorter than its signature");
        return false;
    }
    // libjpeg counts its source in an unsigned long: 32 bits on Windows.
    if (size > static_cast<std::uint64_t>(limits.maxEncodedBytes) ||
        size > std::numeric_limits<unsigned long>::max()) {
        failure.Set(ImageError::kOverLimit, "more data than the limits allow");
        return false;
    }
    jpeg_decompress_struct cinfo{};
    ErrorManager err;
    cinfo.err = jpeg_std_error(&err.base);
    err.base.error_exit = &OnFatal;
    err.base.emit_message = &OnMessage;
    err.base.output_message = &OnOutput;
    err.failure = &failure;
    err.truncated = false;
    err.progress = jpeg_progress_mgr{};
    err.progress.progress_monitor = &OnProgress;
    const bool ok = DecodeGuarded(&cinfo, &err, data, size, limits, target);
    jpeg_destroy_decompress(&cinfo);
    if (!ok) failure.Set(ImageError::kLibrary, "decoding failed");
    return ok;
}
