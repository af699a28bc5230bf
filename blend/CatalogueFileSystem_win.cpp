#include <windows.h>

#include <cstring>

#include "CatalogueFileSystem.h"

namespace {
// Search and registry handles given back on every way out.
struct FindHandle {
    HANDLE h;
    ~FindHandle() {
        if (h != INVALID_HANDLE_VALUE) FindClose(h);
    }
};
struct KeyHandle {
    HKEY h = nullptr;
    ~KeyHandle() {
        if (h) RegCloseKey(h);
    }
};
}  // namespace

std::vector<FolderEntry> SystemCatalogueFileSystem::List(const std::string& folder) {
    std::vector<FolderEntry> entries;
    WIN32_FIND_DATAA data;
    const FindHandle find{FindFirstFileA((folder + "*.*").c_str(), &data)};
    if (find.h == INVALID_HANDLE_VALUE) return entries;
    do {
        const std::string name = data.cFileName;
        if (name == "." || name == "..") continue;
        entries.push_back({name, (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0});
    } while (FindNextFileA(find.h, &data));
    return entries;
}

std::vector<std::string> SystemCatalogueFileSystem::AdditionalFolders() {
    std::vector<std::string> folders;
    KeyHandle key;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kAdditionalFoldersKey, 0, KEY_READ, &key.h) !=
        ERROR_SUCCESS)
        return folders;
    for (int n = 1;; ++n) {
        const std::string name = "Folder" + std::to_string(n);
        // One byte more than a value may fill, so a value stored without its
        // terminator is still read as a terminated string.
        char buffer[kRegistryPathBytes + 1] = {};
        DWORD type = 0, size = kRegistryPathBytes;
        const LONG status = RegQueryValueExA(key.h, name.c_str(), nullptr, &type,
                                             reinterpret_cast<BYTE*>(buffer), &size);
        if (status != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) break;
        const std::size_t length = strnlen(buffer, size);
        if (length == 0) continue;  // an empty value names no folder: skipped
        folders.emplace_back(buffer, length);
    }
    return folders;
}
