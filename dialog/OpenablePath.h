// OpenablePath: the form of a picture path that fits the parameter record's
// 259 characters and still names the same file (Windows only). A longer path
// becomes its short (8.3) form; when even that does not fit, the result is
// empty: no picture, rather than a cut path that names another file or none.
#pragma once

#include <string>

std::string OpenablePath(const std::string& path);
