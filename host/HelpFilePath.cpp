/*
 * Derives the help path by replacing the library file's extension with ".chm".
 */
#include "HelpFilePath.h"

std::string HelpFilePathFor(const std::string& libraryPath) {
    const auto slash = libraryPath.find_last_of("\\/:");
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const auto dot = libraryPath.find_last_of('.');
    // A dot before the file name belongs to a folder: "C:\a.b\lib" gives "C:\a.b\lib.chm".
    const std::size_t nameEnd =
        dot == std::string::npos || dot < nameStart ? libraryPath.size() : dot;
    return libraryPath.substr(0, nameEnd) + ".chm";
}
