// The thread's record of the last load, which LastImageError (ImageLoader.h)
// reads: DecodeImage writes every result to it, and a loader that fails
// before it reaches DecodeImage (a resource not found) writes its own.
#pragma once

struct ImageResult;

void RecordImageResult(const ImageResult& result);
