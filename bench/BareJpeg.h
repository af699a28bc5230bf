// libjpeg alone, as the benchmarks' baseline: a JPEG file's bytes decoded
// whole into one block of blue, green, red rows, with nothing of ours around.
#pragma once

#include <vector>

#include "ImageFixtures.h"

// False when libjpeg reports an error; `pixels` then holds nothing useful.
bool DecodeJpegBare(const Bytes& file, std::vector<unsigned char>& pixels);
