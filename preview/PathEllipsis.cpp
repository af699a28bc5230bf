#include "PathEllipsis.h"

#include <vector>

namespace {
bool IsSeparator(char c) {
    return c == '\\' || c == '/';
}

// Drive ("C:"), directory (up to and with the last separator) and the rest.
struct PathParts {
    std::size_t driveLength = 0;
    std::size_t directoryLength = 0;
};

PathParts SplitPath(const std::string& path) {
    PathParts parts;
    if (path.size() >= 2 && path[1] == ':') parts.driveLength = 2;
    const std::size_t last = path.find_last_of("\\/");
    if (last != std::string::npos && last >= parts.driveLength)
        parts.directoryLength = last + 1 - parts.driveLength;
    return parts;
}
}  // namespace

ShortenedPath ShortenPath(const std::string& path, int clientWidth,
                          const TextWidthFunction& width) {
    ShortenedPath shown;
    const int whole = width(path);
    if (whole < clientWidth) {
        shown.text = path;
        shown.headLength = path.size();
        return shown;
    }
    const PathParts parts = SplitPath(path);
    const std::size_t nd = parts.driveLength, nt = parts.directoryLength;
    // Width of the first k characters.
    auto prefix = [&](std::size_t k) { return width(std::string_view(path).substr(0, k)); };
    const int directoryWidth = prefix(nd + nt) - prefix(nd);
    const int ellipsisWidth = width("\\...");
    const std::string name = path.substr(nd + nt);

    std::vector<std::size_t> separators;
    for (std::size_t k = 0; k < nt; ++k)
        if (IsSeparator(path[nd + k])) separators.push_back(k);

    auto nameOnly = [&] {
        if (nd + nt == 0) {
            // Nothing to cut: the name is all there is.
            shown.text = path;
            shown.headLength = path.size();
            return shown;
        }
        shown.text = "...\\" + name;
        shown.headLength = 0;
        shown.tailLength = shown.text.size() - 3;
        return shown;
    };
    if (separators.empty() || ellipsisWidth + whole - directoryWidth > clientWidth)
        return nameOnly();

    // Cut the directory from its middle separator outwards, one step to the
    // right, then one to the left, until the rest fits.
    const std::size_t n = separators.size();
    std::size_t i = n / 2, j = n / 2;
    auto fits = [&] {
        return whole - (prefix(nd + separators[i]) - prefix(nd + separators[j])) + ellipsisWidth <
               clientWidth;
    };
    do {
        if (fits()) break;
        if (i < n - 1) ++i;
        if (fits()) break;
        if (j > 0) --j;
    } while (j > 0 || i < n - 1);
    // The widest cut keeps the text before the first separator (a relative
    // path's first folder) and that separator: it can still be too wide.
    if (!fits()) return nameOnly();

    const std::string directory = path.substr(nd, nt);
    shown.text = path.substr(0, nd) + directory.substr(0, separators[j]) + "\\..." +
                 directory.substr(separators[i]) + name;
    shown.headLength = nd + separators[j];
    shown.tailLength = (nt - separators[i]) + name.size();
    return shown;
}

std::size_t FullPathIndex(const ShortenedPath& shown, std::size_t fullLength,
                          std::size_t shownIndex, bool& translated) {
    const std::size_t shownLength = shown.text.size();
    translated = false;
    if (shownIndex > shownLength) shownIndex = shownLength;
    if (!shown.IsShortened()) return shownIndex;
    if (shown.headLength == 0 || shown.tailLength >= shownLength - shownIndex) {
        translated = true;
        // The shown text can be longer than the path when the cut removed
        // nothing; the index still keeps its distance from the end.
        const long long index = static_cast<long long>(shownIndex) +
                                static_cast<long long>(fullLength) -
                                static_cast<long long>(shownLength);
        return index < 0 ? 0 : static_cast<std::size_t>(index);
    }
    return shownIndex < fullLength ? shownIndex : fullLength;
}
