// The help file that lies beside a library: the library's drive and folder,
// its file name without the extension, then ".chm"
// ("D:\Host\Plug-ins\XVelmora.8bf" gives "D:\Host\Plug-ins\XVelmora.chm").
// Either separator is accepted; only the last dot of the file name starts
// the extension, and a dot in a folder name does not.
#pragma once

#include <string>

std::string HelpFilePathFor(const std::string& libraryPath);
