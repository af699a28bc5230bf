/*
 * Goes through the C runtime environment; setenv's last argument 1 replaces an existing value.
 */
#include "ProcessEnvironment.h"

#include <cstdlib>

std::string ReadEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

void WriteEnvironment(const char* name, const std::string& value) {
    setenv(name, value.c_str(), 1);
}
