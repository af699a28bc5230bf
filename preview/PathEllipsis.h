// PathEllipsis: the shortened form of a file path that the file name box shows
// while it has no focus. The middle of the directory gives way to "\..." until
// the rest fits the box; when even the name does not fit with it, only
// "...\" and the name are shown.
//
// Widths come from a measuring function (pixels of a string in the box's font),
// so the arithmetic runs without a window. Positions are character indices of
// the ANSI text; the head and tail lengths say how many leading and trailing
// characters of the shown text equal those of the full path.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

struct ShortenedPath {
    std::string text;
    std::size_t headLength = 0;
    // 0: the full path is shown unchanged.
    std::size_t tailLength = 0;

    bool IsShortened() const { return tailLength != 0; }
};

using TextWidthFunction = std::function<int(std::string_view)>;

// The form of `path` shown in a box `clientWidth` pixels wide.
ShortenedPath ShortenPath(const std::string& path, int clientWidth, const TextWidthFunction& width);

// A character index of the shown text as an index of the full path: indices in
// the tail (or anywhere when there is no head) keep their distance from the
// end. `translated` says whether the index was moved.
std::size_t FullPathIndex(const ShortenedPath& shown, std::size_t fullLength,
                          std::size_t shownIndex, bool& translated);
