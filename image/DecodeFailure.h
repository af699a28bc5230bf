// Why a decoder refused its input: the kind (ImageError.h) with our own
// reason, or with the message of the library that raised the error. A fixed
// buffer, so that the libpng and libjpeg callbacks can fill it just before
// they jump, without allocating.
#pragma once

#include <cstdio>

#include "ImageError.h"

struct DecodeFailure {
    ImageError error = ImageError::kNone;
    bool fromLibrary = false;  // `text` is the library's own message
    char text[256] = {};

    bool Empty() const { return error == ImageError::kNone; }
    // The first failure stays: what fails after it only follows from it.
    void Set(ImageError kind, const char* reason) noexcept { Keep(kind, reason, false); }
    void SetFromLibrary(ImageError kind, const char* message) noexcept {
        Keep(kind, message, true);
    }

private:
    void Keep(ImageError kind, const char* words, bool library) noexcept {
        if (!Empty()) return;
        error = kind;
        fromLibrary = library;
        std::snprintf(text, sizeof text, "%s", words ? words : "");
    }
};
