/*
 * Derives test paths: the plug-in beside the running executable, and per-process temporary files
 * deleted beforehand so each starts absent.
 */
#include "TestPaths.h"

#include <windows.h>

std::string TestBinFolder() {
    char path[MAX_PATH] = {};
    const DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string s(path, n);
    // Keeps the trailing separator; with none found, npos + 1 wraps to 0 and the folder is empty.
    return s.substr(0, s.find_last_of("\\/") + 1);
}

std::string PluginPath() {
    return TestBinFolder() + "XVelmora.8bf";
}

std::string TempFile(const std::string& name) {
    char folder[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, folder);
    const std::string path =
        std::string(folder) + "velmora-" + std::to_string(GetCurrentProcessId()) + "-" + name;
    DeleteFileA(path.c_str());
    return path;
}
