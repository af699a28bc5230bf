/*
 * Returns a short path unchanged; a longer one is widened through the ANSI code page and its short
 * form taken.
 */
#include "OpenablePath.h"

#include <windows.h>

#include "FileDialog.h"

std::string OpenablePath(const std::string& path) {
    // A size of at most 259 fits, leaving room for the terminating zero within 260.
    if (path.size() < std::size_t(MAX_PATH)) return path;
    const int n = MultiByteToWideChar(CP_ACP, 0, path.data(), int(path.size()), nullptr, 0);
    // Text the code page cannot convert yields empty.
    if (n <= 0) return {};
    std::wstring wide(std::size_t(n), L'\0');
    MultiByteToWideChar(CP_ACP, 0, path.data(), int(path.size()), &wide[0], n);
    std::string shortened = CFileDialog::AnsiPathOf(wide);
    return shortened.size() < std::size_t(MAX_PATH) ? shortened : std::string();
}
