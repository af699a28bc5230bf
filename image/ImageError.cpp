/*
 * Holds one message per thread that SetImageError replaces, ClearImageError empties and
 * LastImageError returns.
 */
#include "ImageError.h"

#include "ImageLoader.h"

namespace {
thread_local std::string lastError;
}

void SetImageError(const std::string& why) {
    lastError = why;
}
void ClearImageError() {
    lastError.clear();
}
const std::string& LastImageError() {
    return lastError;
}
