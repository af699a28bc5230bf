// Why a decoder refused its input: our own reason, or the message of the
// library that raised the error. A fixed buffer, so that the libpng and
// libjpeg callbacks can fill it just before they jump, without allocating.
#pragma once

#include <cstdio>

struct DecodeFailure {
    char text[256] = {};

    bool Empty() const { return text[0] == 0; }
    // The first reason stays: what fails after it only follows from it.
    void Set(const char* reason) noexcept { Set("", reason); }
    void Set(const char* prefix, const char* reason) noexcept {
        if (Empty()) std::snprintf(text, sizeof text, "%s%s", prefix, reason ? reason : "");
    }
};
