// OpenablePath: the form of a path that fits in fewer than MAX_PATH (260)
// characters, as path fields of stored records and the ANSI file functions
// take them, and still names the same file (Windows only). A longer path
// becomes its short (8.3) form; when even that does not fit, the result is
// empty: nothing, rather than a cut path that names another file or none.
#pragma once

#include <string>

std::string OpenablePath(const std::string& path);
