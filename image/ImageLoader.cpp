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

bool DecodeJpegImage(const unsigned char* data, std::size_t size, TQImage2& image) {
    Reset(image);
    if (!DecodeJpeg(data, size, image)) return false;
    if (image.Height() < 0) image.FlipOrientation();
    return true;
}

bool DecodePngImage(const unsigned char* data, std::size_t size, TQImage2& image) {
    if (!DecodePng(data, size, image)) return false;
    if (image.Height() < 0) image.FlipOrientation();
    return true;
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

bool LoadBmpFile(const std::string& path, TQImage2& image) { return LoadWith(path, image, DecodeBmp); }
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
    ClearImageError();
    try {
        Reset(image);
        const std::string ext = UpperExtension(path);
        if ((ext == ".BMP" && LoadBmpFile(path, image)) ||
            (ext == ".JPG" && LoadJpegFile(path, image)) ||
            (ext == ".PNG" && LoadPngFile(path, image)))
            return true;
        if (tryAllFormats && FileExists(path)) {
            std::vector<unsigned char> bytes;
            if (!ReadFileBytes(path, bytes)) return false;
            if (DecodeBmp(bytes.data(), bytes.size(), image) ||
                DecodeJpegImage(bytes.data(), bytes.size(), image) ||
                DecodePngImage(bytes.data(), bytes.size(), image)) {
                ClearImageError();
                return true;
            }
        }
    } catch (...) {
        SetImageError("decoding failed");
    }
    Reset(image);
    return false;
}
