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

std::wstring Wide(const std::string& text) {
    const int n = MultiByteToWideChar(CP_ACP, 0, text.data(), int(text.size()), nullptr, 0);
    std::wstring wide(std::size_t(n > 0 ? n : 0), L'\0');
    if (n > 0) MultiByteToWideChar(CP_ACP, 0, text.data(), int(text.size()), &wide[0], n);
    return wide;
}

// The code-page form of `wide`; `exact` says whether every character has one
// (the others become '?').
std::string Ansi(const std::wstring& wide, bool& exact) {
    exact = true;
    if (wide.empty()) return {};
    BOOL lossy = FALSE;
    const int n = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), int(wide.size()),
                                      nullptr, 0, nullptr, &lossy);
    std::string ansi(std::size_t(n > 0 ? n : 0), '\0');
    if (n > 0)
        WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), int(wide.size()), &ansi[0],
                            n, nullptr, &lossy);
    exact = n > 0 && !lossy;
    return ansi;
}
}  // namespace

std::vector<FolderEntry> SystemCatalogueFileSystem::List(const std::string& folder) {
    // Listed through the wide interface, so that a name outside the code page
    // can be given by its short form, which the ANSI functions open.
    std::vector<FolderEntry> entries;
    WIN32_FIND_DATAW data;
    const FindHandle find{FindFirstFileW((Wide(folder) + L"*.*").c_str(), &data)};
    if (find.h == INVALID_HANDLE_VALUE) return entries;
    do {
        const std::wstring wide = data.cFileName;
        if (wide == L"." || wide == L"..") continue;
        FolderEntry e;
        e.isFolder = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        bool exact = false;
        e.name = Ansi(wide, exact);
        // A path past what the ANSI functions take is also listed by its
        // short form, so the entries below it stay within reach.
        const bool tooLong = folder.size() + e.name.size() + 1 >= std::size_t(MAX_PATH);
        if (!exact || tooLong) {
            bool shortExact = false;
            const std::string shortName = Ansi(data.cAlternateFileName, shortExact);
            // Without a short form the name stays as it is: it opens nothing,
            // and the picture reads as unreadable.
            if (shortExact && !shortName.empty()) {
                e.shownName = e.name;
                e.name = shortName;
            } else if (!exact) {
                e.shownName = e.name;
            }
        }
        entries.push_back(std::move(e));
    } while (FindNextFileW(find.h, &data));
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
