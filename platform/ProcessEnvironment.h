// The process environment, read and written the way the platform's own
// programs see it (on Windows the process's environment block, which the C
// runtime's copy does not follow).
#pragma once

#include <string>

std::string ReadEnvironment(const char* name);  // empty when unset
void WriteEnvironment(const char* name, const std::string& value);
