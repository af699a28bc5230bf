/*
 * Runs every picture load through one path: a request names bytes or a file, a format and limits.
 * Decode reads the file if one is named, resolves kAny by signature, checks the encoded size and
 * the target buffer, then calls the format's decoder. A JPEG fills the buffer directly, while BMP
 * and PNG decode into a temporary image whose DIB is then handed to the buffer. DecodeImage turns
 * any exception into kOutOfMemory and records each result's message per thread; the named loaders
 * only build requests.
 */
#include "ImageLoader.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <vector>

#include "FileBytes.h"
#include "ImageDecoders.h"
#include "ImageLoaderRecord.h"
#include "TQImage2.h"

namespace {
// The message of the last DecodeImage on this thread, written by RecordImageResult.
thread_local std::string lastError;

const char* FormatName(ImageFormat format) {
    switch (format) {
        case ImageFormat::kBmp: return "BMP";
        case ImageFormat::kJpeg: return "JPEG";
        case ImageFormat::kPng: return "PNG";
        default: return "picture";
    }
}

// Which decoder the first bytes claim the data for. Each decoder refuses
// data without its own signature, and the signatures exclude each other, so
// this picks the one decoder that could succeed.
ImageFormat FormatOfSignature(const unsigned char* b, std::size_t size) {
    static const unsigned char png[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // Null data has no signature, so a kAny request with no bytes is refused as kBadSignature.
    if (!b) return ImageFormat::kUnknown;
    if (size >= 2 && b[0] == 'B' && b[1] == 'M') return ImageFormat::kBmp;
    if (size >= 2 && b[0] == 0xFF && b[1] == 0xD8) return ImageFormat::kJpeg;
    if (size >= 8 && std::equal(png, png + 8, b)) return ImageFormat::kPng;
    return ImageFormat::kUnknown;
}

ImageResult Refused(ImageError error, ImageFormat format, const std::string& reason) {
    ImageResult result;
    result.error = error;
    result.format = format;
    // A known format prefixes its name, as in "BMP: unknown info header size"; kAny and kUnknown
    // give the bare reason.
    result.message = format == ImageFormat::kUnknown || format == ImageFormat::kAny
                         ? reason
                         : std::string(FormatName(format)) + ": " + reason;
    return result;
}

ImageResult RefusedBy(ImageFormat format, const DecodeFailure& failure) {
    // A decoder that failed without setting a reason still yields a refusal: kLibrary with
    // "decoding failed".
    if (!failure.fromLibrary)
        return Refused(failure.Empty() ? ImageError::kLibrary : failure.error, format,
                       failure.Empty() ? "decoding failed" : failure.text);
    const char* library = format == ImageFormat::kPng ? "libpng: " : "libjpeg: ";
    ImageResult result = Refused(failure.error, format, library + std::string(failure.text));
    // The library's words are kept unprefixed beside the prefixed message.
    result.libraryMessage = failure.text;
    return result;
}

ImageResult Decode(const ImageRequest& request, TQDIBBuffer& buffer) {
    // Refused before any file is read.
    if (request.format == ImageFormat::kUnknown)
        return Refused(ImageError::kUnsupported, ImageFormat::kUnknown,
                       request.path.empty() ? "no decoder for the format asked"
                                            : "no decoder for the extension of " + request.path);
    std::vector<unsigned char> file;
    const unsigned char* data = request.data;
    std::size_t size = request.size;
    // A path wins over any data pointer in the request.
    if (!request.path.empty()) {
        std::string why;
        const ImageError read =
            ReadFileBytes(request.path, file, request.limits.maxEncodedBytes, &why);
        // Read failures carry no format, since none was chosen yet.
        if (read != ImageError::kNone) return Refused(read, ImageFormat::kUnknown, why);
        data = file.data();
        size = file.size();
    }
    ImageFormat format = request.format;
    if (format == ImageFormat::kAny) {
        format = FormatOfSignature(data, size);
        if (format == ImageFormat::kUnknown)
            return Refused(ImageError::kBadSignature, format,
                           "neither a BMP, a JPEG nor a PNG file");
    }
    // Bytes from memory meet the encoded limit here; file bytes already met it in ReadFileBytes.
    if (size > std::uint64_t(request.limits.maxEncodedBytes))
        return Refused(ImageError::kOverLimit, format, "more data than the limits allow");
    // A prepared buffer is refused before any decoding, so it stays as it was.
    if (!buffer.IsEmpty() && format != ImageFormat::kJpeg)
        return Refused(ImageError::kUnsupported, format,
                       "only a JPEG decodes into a prepared buffer");

    const EncodedPicture in{data, size, request.reduction, request.limits};
    DecodeFailure failure;
    if (format == ImageFormat::kJpeg) {
        if (!DecodeJpegPicture(in, buffer, failure)) return RefusedBy(format, failure);
        ImageResult result;
        result.format = format;
        return result;
    }
    // BMP and PNG decode into a temporary image, so a failure leaves the caller's buffer
    // untouched.
    TQImage2 picture;
    const bool ok = format == ImageFormat::kBmp ? DecodeBmpPicture(in, picture, failure)
                                                : DecodePngPicture(in, picture, failure);
    if (!ok) return RefusedBy(format, failure);
    ImageResult result;
    result.format = format;
    // Alpha and transparent colour are taken from the image before its DIB is detached, since only
    // the DIB goes to the buffer.
    result.hasAlpha = picture.HasAlpha();
    result.transparentColour = picture.TransparentColour();
    buffer.AttachPackedOwned(picture.DetachInfo());
    return result;
}

// Every named loader as one call of the entry, answering whether it loaded.
bool Loaded(const ImageRequest& request, TQImage2& image) {
    return DecodeImage(request, image).Ok();
}
}  // namespace

void RecordImageResult(const ImageResult& result) {
    lastError = result.message;
}

ImageFormat FormatOfExtension(const std::string& pathOrExtension) {
    const auto dot = pathOrExtension.find_last_of('.');
    // A dot before the last separator belongs to a directory: "dir.v2/file" gives kUnknown.
    const auto slash = pathOrExtension.find_last_of("\\/");
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return ImageFormat::kUnknown;
    // The extension keeps its dot and is upper-cased, so "photo.Jpg" matches ".JPG"; ".jpeg"
    // matches none.
    std::string ext = pathOrExtension.substr(dot);
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return char(std::toupper(c)); });
    if (ext == ".BMP") return ImageFormat::kBmp;
    if (ext == ".JPG") return ImageFormat::kJpeg;
    if (ext == ".PNG") return ImageFormat::kPng;
    return ImageFormat::kUnknown;
}

ImageRequest ImageRequest::FromMemory(const unsigned char* data, std::size_t size,
                                      ImageFormat format) {
    ImageRequest request;
    request.data = data;
    request.size = size;
    request.format = format;
    return request;
}

ImageRequest ImageRequest::FromFile(const std::string& path, ImageFormat format) {
    ImageRequest request;
    request.path = path;
    request.format = format;
    return request;
}

ImageRequest ImageRequest::Reduced(const ImageReduction& r) const {
    // Copies the whole request and changes only the reduction; Limited below does the same for the
    // limits.
    ImageRequest request = *this;
    request.reduction = r;
    return request;
}

ImageRequest ImageRequest::Limited(const ImageLimits& l) const {
    ImageRequest request = *this;
    request.limits = l;
    return request;
}

ImageResult DecodeImage(const ImageRequest& request, TQDIBBuffer& buffer) {
    ImageResult result;
    try {
        result = Decode(request, buffer);
    } catch (...) {  // allocation is all the decoders throw for
        // The request's format is used here, so a kAny request gets the bare "out of memory".
        result = Refused(ImageError::kOutOfMemory, request.format, "out of memory");
    }
    // Recorded on success too, which clears the thread's message.
    RecordImageResult(result);
    return result;
}

ImageResult DecodeImage(const ImageRequest& request, TQImage2& image) {
    // Reset before decoding, so a failure cannot leave an earlier picture or its flags behind.
    image.Empty();
    image.SetTransparentColour(kNoColour);
    image.SetHasAlpha(false);
    // Decodes into the image's buffer part, which is empty after the reset, so a JPEG gets a new
    // DIB too.
    ImageResult result = DecodeImage(request, static_cast<TQDIBBuffer&>(image));
    if (!result.Ok()) {
        image.Empty();
        return result;
    }
    // Flags are applied only after success.
    image.SetHasAlpha(result.hasAlpha);
    image.SetTransparentColour(result.transparentColour);
    return result;
}

bool LoadImageFile(const std::string& path, TQImage2& image, bool tryAllFormats) {
    // With every format allowed, the decoder is picked by the signature the
    // file begins with: each decoder refuses data without its own, so this
    // loads what trying the extension's decoder and then BMP, JPEG and PNG
    // in turn loads, reading the file once.
    return Loaded(
        ImageRequest::FromFile(path, tryAllFormats ? ImageFormat::kAny : FormatOfExtension(path)),
        image);
}

bool LoadImageMemory(const unsigned char* data, std::size_t size, const std::string& extension,
                     TQImage2& image) {
    // A BMP extension maps to kUnknown, so Decode refuses it with "no decoder for the format
    // asked".
    const ImageFormat format = FormatOfExtension(extension);
    // BMP bytes are read from files only; from memory they count as unknown.
    return Loaded(ImageRequest::FromMemory(
                      data, size, format == ImageFormat::kBmp ? ImageFormat::kUnknown : format),
                  image);
}

bool LoadBmpFile(const std::string& path, TQImage2& image) {
    return Loaded(ImageRequest::FromFile(path, ImageFormat::kBmp), image);
}
bool LoadJpegFile(const std::string& path, TQImage2& image) {
    return Loaded(ImageRequest::FromFile(path, ImageFormat::kJpeg), image);
}
bool LoadPngFile(const std::string& path, TQImage2& image) {
    return Loaded(ImageRequest::FromFile(path, ImageFormat::kPng), image);
}

bool DecodeJpeg(const unsigned char* data, std::size_t size, TQDIBBuffer& buffer) {
    // Unlike the other loaders this targets a bare buffer, which may be one prepared for decoding
    // in place.
    return DecodeImage(ImageRequest::FromMemory(data, size, ImageFormat::kJpeg), buffer).Ok();
}
bool DecodePng(const unsigned char* data, std::size_t size, TQImage2& image) {
    return Loaded(ImageRequest::FromMemory(data, size, ImageFormat::kPng), image);
}

const std::string& LastImageError() {
    // Reads the thread's message as RecordImageResult left it.
    return lastError;
}
