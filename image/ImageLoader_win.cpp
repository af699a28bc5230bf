/*
 * Loads an image stored as a resource of a Windows module: the resource is found, sized, loaded
 * and locked, and a copy of its bytes goes to LoadImageMemory with the caller's extension.
 */
#include <windows.h>

#include <vector>

#include "ImageLoader.h"
#include "ImageLoaderRecord.h"
#include "TQImage2.h"

bool LoadImageResource(void* module, int id, const char* type, const std::string& extension,
                       TQImage2& image) {
    HMODULE m = static_cast<HMODULE>(module);
    HRSRC info = FindResourceA(m, MAKEINTRESOURCEA(id), type);
    // Each step runs only when the one before it succeeded, so a resource that is missing, empty
    // or fails to load all end with a null data pointer.
    const DWORD size = info ? SizeofResource(m, info) : 0;
    HGLOBAL loaded = size ? LoadResource(m, info) : nullptr;
    const void* data = loaded ? LockResource(loaded) : nullptr;
    if (!data) {
        image.Empty();
        image.SetTransparentColour(kNoColour);
        image.SetHasAlpha(false);
        ImageResult missing;
        missing.error = ImageError::kInputOutput;
        missing.message = "no resource " + std::to_string(id);
        RecordImageResult(missing);
        return false;
    }
    // A copy of our own: resource memory is read-only and the decoders keep
    // nothing pointing into their input.
    std::vector<unsigned char> bytes(static_cast<const unsigned char*>(data),
                                     static_cast<const unsigned char*>(data) + size);
    return LoadImageMemory(bytes.data(), bytes.size(), extension, image);
}
