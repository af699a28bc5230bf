// Reads a whole file into memory, refusing files larger than `maxBytes`.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ImageError.h"
#include "ImageLimits.h"

// kNone with the file in `bytes`; otherwise `bytes` is empty and the kind
// (kInputOutput, kOverLimit, kOutOfMemory) comes with a reason in *why.
ImageError ReadFileBytes(const std::string& path, std::vector<unsigned char>& bytes,
                         std::int64_t maxBytes = kMaxEncodedBytes, std::string* why = nullptr);
