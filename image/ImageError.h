// The reason the last image loader failed, kept per thread so loaders can
// stay silent towards users while developers can still find out why.
#pragma once

#include <string>

void SetImageError(const std::string& why);
void ClearImageError();
