// Where the Windows-side tests find what they test: the plug-in and tools are
// built into the same folder as the test executables.
#pragma once

#include <string>

std::string TestBinFolder();                    // with a trailing backslash
std::string PluginPath();                       // the built XVelmora.8bf
std::string TempFile(const std::string& name);  // a fresh path in the temporary folder
