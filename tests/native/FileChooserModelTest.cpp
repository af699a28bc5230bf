// The file chooser's arithmetic: the shortened path of the file name box and
// where the file preview puts its picture.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "FilePreviewPlacement.h"
#include "PathEllipsis.h"

namespace {
// One pixel per character, but 'c' ten: lets a case show which part was cut.
int Measure(std::string_view s) {
    int w = 0;
    for (char c : s) w += c == 'c' ? 10 : 1;
    return w;
}
// One pixel per character for every letter, 'c' included.
int Narrow(std::string_view s) {
    return int(s.size());
}

// Traced with Narrow, the 19-character path stays whole in a 20-pixel box but not in a 19-pixel
// one, so the text must be strictly narrower than the box; cutting b, c and d leaves
// C:\a\...\name.png, 17 wide, with head 4 and tail 9. In the wide case c makes the path 28 wide,
// and dropping only \c gives a width of 21.
TEST(PathEllipsis, CutsTheDirectoryFromItsMiddleUntilTheRestFits) {
    const std::string path =
        "C:\\a\\b\\c\\d\\name.png";  // separators at 0, 2, 4, 6, 8 of the directory
    struct Case {
        const char* name;
        int clientWidth;
        bool wide;  // 'c' measures ten pixels
        const char* shown;
        std::size_t head, tail;
    } cases[] = {
        {"narrower than the box", 20, false, "C:\\a\\b\\c\\d\\name.png", 19, 0},
        {"as wide as the box", 19, false, "C:\\a\\...\\name.png", 4, 9},
        {"right of the middle first", 28, true, "C:\\a\\b\\...\\d\\name.png", 6, 11},
        {"then both sides", 17, false, "C:\\...\\name.png", 2, 9},
        {"even the cut directory is too wide", 13, false, "...\\name.png", 0, 9},
        {"name alone far too wide", 3, false, "...\\name.png", 0, 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The measure function decides all widths, so the same path is cut differently with
        // Measure and with Narrow.
        const ShortenedPath s = ShortenPath(path, c.clientWidth, c.wide ? Measure : Narrow);
        EXPECT_EQ(s.text, c.shown);
        EXPECT_EQ(s.headLength, c.head);
        EXPECT_EQ(s.tailLength, c.tail);
        // Head and tail really are the path's own first and last characters.
        EXPECT_EQ(s.text.substr(0, s.headLength), path.substr(0, s.headLength));
        EXPECT_EQ(s.text.substr(s.text.size() - s.tailLength),
                  path.substr(path.size() - s.tailLength));
    }
}

TEST(PathEllipsis, PathsWithoutDriveOrDirectory) {
    struct Case {
        const char* name;
        const char* path;
        const char* shown;
        bool shortened;
    } cases[] = {
        {"a bare name is never cut", "averyveryverylongname.png", "averyveryverylongname.png",
         false},
        {"relative path whose first folder stays too wide", "folder\\inner\\averylongname.png",
         "...\\averylongname.png", true},
        {"forward slashes", "C:/a/b/c/d/e/f/name.png", "C:/a\\.../f/name.png", true},
        {"network share", "\\\\server\\share\\dir\\x.png", "\\\\...\\dir\\x.png", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ShortenedPath s = ShortenPath(c.path, 21, Narrow);
        EXPECT_EQ(s.text, c.shown);
        EXPECT_EQ(s.IsShortened(), c.shortened);
    }
}

// FullPathIndex maps a position in the shown text back to the full path: positions in the head or
// the ellipsis stay where they are, and tail positions move by the number of removed characters,
// 19 - 17 = 2 for middle, so 9 becomes 11.
TEST(PathEllipsis, ClicksInTheTailKeepTheirDistanceFromTheEnd) {
    const std::string path = "C:\\a\\b\\c\\d\\name.png";
    const ShortenedPath middle = ShortenPath(path, 19, Narrow);   // "C:\a\...\name.png"
    const ShortenedPath nameOnly = ShortenPath(path, 3, Narrow);  // "...\name.png"
    const ShortenedPath whole = ShortenPath(path, 40, Narrow);
    struct Case {
        const char* name;
        const ShortenedPath* shown;
        std::size_t index;
        std::size_t full;
        bool translated;
    } cases[] = {
        {"head stays", &middle, 3, 3, false},
        {"inside the ellipsis stays", &middle, 6, 6, false},
        {"tail moves by the cut", &middle, 9, 11, true},
        {"end of the tail is the end", &middle, 17, 19, true},
        {"no head: everything moves", &nameOnly, 0, 7, true},
        {"no head: the name's start", &nameOnly, 4, 11, true},
        {"unshortened stays", &whole, 5, 5, false},
    };
    // With no head, even positions in the ellipsis move: on the 12-character ...\name.png, index 0
    // maps to 19 - 12 = 7.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting translated at the opposite of the expected value proves that FullPathIndex
        // writes it in every case.
        bool translated = !c.translated;
        EXPECT_EQ(FullPathIndex(*c.shown, path.size(), c.index, translated), c.full);
        EXPECT_EQ(translated, c.translated);
        const std::string& text = c.shown->text;
        // For tail positions of a shortened text, the rest of the text must equal the rest of the
        // path from the mapped index.
        if (c.index >= text.size() - c.shown->tailLength && c.shown->IsShortened()) {
            EXPECT_EQ(path.substr(c.full), text.substr(c.index));
        }
    }
}

// With a two-pixel border, the picture is scaled to fit 116 x 96 and centred: 200 x 100 becomes
// 116 x 58 with top 2 + (96 - 58) / 2 = 21, and 50 x 100 becomes 48 x 96 with left 2 + (116 - 48)
// / 2 = 36.
TEST(FilePreviewPlacement, KeepsTheAspectAndCentresInsideTheBorder) {
    const TQRect client{0, 0, 120, 100};  // 116 x 96 inside the border
    struct Case {
        const char* name;
        int width, height;
        TQRect fitted;
    } cases[] = {
        {"wide picture fills the width", 200, 100, {2, 21, 118, 79}},
        {"tall picture fills the height", 50, 100, {36, 2, 84, 98}},
        {"square in a wide area", 7, 7, {12, 2, 108, 98}},
        {"a line keeps one pixel", 65536, 1, {2, 49, 118, 50}},
        {"no picture", 0, 10, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A 65536 x 1 picture would scale to less than a pixel high; the expected rect keeps it
        // one row tall, centred at 49..50, and a zero width gives an empty rect.
        EXPECT_EQ(FitPictureRect(client, c.width, c.height), c.fitted);
    }
    EXPECT_TRUE(FitPictureRect(TQRect{0, 0, 4, 30}, 10, 10).IsEmpty());  // all border
}
}  // namespace
