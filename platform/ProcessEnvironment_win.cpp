#include "ProcessEnvironment.h"

#include <windows.h>

std::string ReadEnvironment(const char* name) {
    char value[512];
    const DWORD n = GetEnvironmentVariableA(name, value, sizeof value);
    // A value of 512 bytes or more returns the size it needs, so it reads as empty, like an unset
    // one.
    return n > 0 && n < sizeof value ? std::string(value, n) : std::string();
}

void WriteEnvironment(const char* name, const std::string& value) {
    SetEnvironmentVariableA(name, value.c_str());
}
