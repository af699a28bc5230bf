/*
 * Reads a whole file into a vector: it opens the file, finds its size by seeking to the end,
 * refuses sizes over maxBytes before allocating, then reads everything in one call. Every failure
 * empties the vector and sets the reason.
 */
#include "FileBytes.h"

#include <cstdio>

ImageError ReadFileBytes(const std::string& path, std::vector<unsigned char>& bytes,
                         std::int64_t maxBytes, std::string* why) {
    bytes.clear();
    // Each failure path also frees the vector's memory, not just its contents.
    auto fail = [&](ImageError kind, const std::string& reason) {
        bytes.clear();
        bytes.shrink_to_fit();
        if (why) *why = reason;
        return kind;
    };
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return fail(ImageError::kInputOutput, "cannot open " + path);
    bool ok = std::fseek(f, 0, SEEK_END) == 0;
    // ftell gives -1 on failure, which the next line turns into kInputOutput.
    const long size = ok ? std::ftell(f) : -1;
    ok = ok && size >= 0 && std::fseek(f, 0, SEEK_SET) == 0;
    ImageError error = ok ? ImageError::kNone : ImageError::kInputOutput;
    // The limit is tested before resize, so an oversized file costs no allocation.
    if (ok && size > maxBytes) error = ImageError::kOverLimit;
    if (error == ImageError::kNone) {
        try {
            bytes.resize(std::size_t(size));
        } catch (...) {  // std::bad_alloc, or std::length_error beyond any vector
            error = ImageError::kOutOfMemory;
        }
    }
    // A short read counts as an I/O failure.
    if (error == ImageError::kNone && std::fread(bytes.data(), 1, bytes.size(), f) != bytes.size())
        error = ImageError::kInputOutput;
    // Reached on every path once the file is open, so the handle is always closed.
    std::fclose(f);
    switch (error) {
        case ImageError::kNone: return error;
        case ImageError::kOverLimit: return fail(error, path + " is larger than the limits allow");
        case ImageError::kOutOfMemory: return fail(error, "no memory to read " + path);
        default: return fail(error, "cannot read " + path);
    }
}
