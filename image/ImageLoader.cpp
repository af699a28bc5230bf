#include "ImageLoader.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "FileBytes.h"
#include "ImageError.h"
#include "TQImage2.h"

namespace {
std::string UpperExtension(const std::string& pathOrExtension) {
    const auto dot = pathOrExtension.find_last_of('.');
    const auto slash = pathOrExtension.find_last_of("\\/");
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
    std::string ext = pathOrExtension.substr(dot);
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return char(std::toupper(c)); });
    return ext;
}

void Reset(TQImage2& image) {
    image.Empty();
    image.SetTransparentColour(kNoColour);
    image.SetHasAlpha(false);
}

bool DecodeJpegImageReduced(const unsigned char* data, std::size_t size, TQImage2& image,
                            const ImageReduction& reduction) {
    Reset(image);
    if (!DecodeJpegReduced(data, size, image, reduction)) return false;
    if (!image.IsTopDown()) image.FlipOrientation();
    return true;
}

bool DecodeJpegImage(const unsigned char* data, std::size_t size, TQImage2& image) {
    return DecodeJpegImageReduced(data, size, image, ImageReduction::Whole());
}

bool DecodePngImageReduced(const unsigned char* data, std::size_t size, TQImage2& image,
                           const ImageReduction& reduction) {
    if (!DecodePngReduced(data, size, image, reduction)) return false;
    if (!image.IsTopDown()) image.FlipOrientation();
    return true;
}

bool DecodePngImage(const unsigned char* data, std::size_t size, TQImage2& image) {
    return DecodePngImageReduced(data, size, image, ImageReduction::Whole());
}

// Which decoder the bytes' first bytes claim them for, so that a failure is
// reported with that decoder's reason rather than with the last one tried.
enum class Signature { kNone, kBmp, kJpeg, kPng };
Signature SignatureOf(const std::vector<unsigned char>& b) {
    static const unsigned char png[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (b.size() >= 2 && b[0] == 'B' && b[1] == 'M') return Signature::kBmp;
    if (b.size() >= 2 && b[0] == 0xFF && b[1] == 0xD8) return Signature::kJpeg;
    if (b.size() >= 8 && std::equal(png, png + 8, b.begin())) return Signature::kPng;
    return Signature::kNone;
}

// Each decoder in turn; on failure the reason given is that of the decoder
// the signature names, or a plain one when no signature matched.
bool DecodeAnyFormat(const std::vector<unsigned char>& bytes, TQImage2& image,
                     const ImageReduction& reduction) {
    std::string reasons[3];
    for (int i = 0; i < 3; ++i) {
        const unsigned char* data = bytes.data();
        const std::size_t size = bytes.size();
        const bool ok = i == 0   ? DecodeBmpReduced(data, size, image, reduction)
                        : i == 1 ? DecodeJpegImageReduced(data, size, image, reduction)
                                 : DecodePngImageReduced(data, size, image, reduction);
        if (ok) {
            ClearImageError();
            return true;
        }
        reasons[i] = LastImageError();
    }
    switch (SignatureOf(bytes)) {
        case Signature::kBmp: SetImageError(reasons[0]); break;
        case Signature::kJpeg: SetImageError(reasons[1]); break;
        case Signature::kPng: SetImageError(reasons[2]); break;
        case Signature::kNone: SetImageError("neither a BMP, a JPEG nor a PNG file"); break;
    }
    return false;
}

template <typename Decoder>
bool LoadWith(const std::string& path, TQImage2& image, Decoder decode) {
    std::vector<unsigned char> bytes;
    if (!ReadFileBytes(path, bytes)) {
        Reset(image);
        return false;
    }
    return decode(bytes.data(), bytes.size(), image);
}
}  // namespace

bool LoadBmpFile(const std::string& path, TQImage2& image) {
    return LoadWith(path, image, DecodeBmp);
}
bool LoadJpegFile(const std::string& path, TQImage2& image) {
    return LoadWith(path, image, DecodeJpegImage);
}
bool LoadPngFile(const std::string& path, TQImage2& image) {
    return LoadWith(path, image, DecodePngImage);
}

bool LoadImageMemory(const unsigned char* data, std::size_t size, const std::string& extension,
                     TQImage2& image) {
    ClearImageError();
    const std::string ext = UpperExtension(extension);
    try {
        if (ext == ".JPG") return DecodeJpegImage(data, size, image);
        if (ext == ".PNG") return DecodePngImage(data, size, image);
    } catch (...) {
        Reset(image);
        SetImageError("decoding failed");
        return false;
    }
    Reset(image);
    SetImageError("no decoder for '" + extension + "' in memory");
    return false;
}

bool LoadImageFile(const std::string& path, TQImage2& image, bool tryAllFormats) {
    return LoadImageFileReduced(path, image, tryAllFormats, ImageReduction::Whole());
}

bool LoadImageFileToFit(const std::string& path, TQImage2& image, bool tryAllFormats, int fitWidth,
                        int fitHeight) {
    return LoadImageFileReduced(path, image, tryAllFormats,
                                ImageReduction::ToFit(fitWidth, fitHeight));
}

bool LoadImageFileReduced(const std::string& path, TQImage2& image, bool tryAllFormats,
                          const ImageReduction& reduction) {
    ClearImageError();
    // Each decoder under the same reduction, in LoadWith's shape.
    auto reduced = [&reduction](auto decode) {
        return [decode, &reduction](const unsigned char* data, std::size_t size, TQImage2& out) {
            return decode(data, size, out, reduction);
        };
    };
    try {
        Reset(image);
        const std::string ext = UpperExtension(path);
        if ((ext == ".BMP" && LoadWith(path, image, reduced(DecodeBmpReduced))) ||
            (ext == ".JPG" && LoadWith(path, image, reduced(DecodeJpegImageReduced))) ||
            (ext == ".PNG" && LoadWith(path, image, reduced(DecodePngImageReduced))))
            return true;
        if (tryAllFormats && FileExists(path)) {
            std::vector<unsigned char> bytes;
            if (!ReadFileBytes(path, bytes)) return false;
            if (DecodeAnyFormat(bytes, image, reduction)) return true;
        } else if (LastImageError().empty()) {
            SetImageError(tryAllFormats ? "cannot open " + path
                                        : "no decoder for the extension of " + path);
        }
    } catch (...) {
        SetImageError("decoding failed");
    }
    Reset(image);
    return false;
}
