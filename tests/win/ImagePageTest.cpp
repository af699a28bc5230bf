// The image page driven as a user drives it, inside the reference host: a
// category's tab, a group, a picture, "<Custom>" with a file from the chooser.
// The record must name the picture chosen, and the output image must be the
// engine's rendering with that picture.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "BlendEngine.h"
#include "BlendParameters.h"
#include "CatalogueFileSystem.h"
#include "ColorScheme.h"
#include "DialogScript.h"
#include "ImageCatalogue.h"
#include "ImageFixtures.h"
#include "PreparedPicture.h"
#include "RefHost.h"
#include "ScriptedRun.h"
#include "RunReference.h"
#include "TestPaths.h"
#include "resource.h"

namespace {
// The host image is 160 x 120 pixels, and Expected renders that same rectangle, so the two sizes
// must stay in step.
constexpr int kWidth = 160, kHeight = 120;

// Builds an opaque image whose channels all vary with position, so a change of blend picture shows
// in the output. The byte casts wrap; for example, at (150, 110) the third channel is 260 mod 256
// = 4.
HostImage Picture() {
    HostImage img{kWidth, kHeight, 4, {}};
    img.pixels.resize(std::size_t(kWidth) * kHeight * 4);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            // Row(y) points at the start of row y, and each pixel takes 4 bytes.
            std::uint8_t* p = img.Row(y) + x * 4;
            p[0] = std::uint8_t(x);
            p[1] = std::uint8_t(y * 2);
            p[2] = std::uint8_t(x + y);
            p[3] = 255;
        }
    return img;
}

// A 24-bit BMP of w x h whose grey level at (x, y) is `level(x, y)`.
template <typename Level>
Bytes Bmp(int w, int h, Level level) {
    // Only the low byte of the level is kept, and multiplying by 0x010101 repeats it into all
    // three channels. For example, level 90 (0x5A) gives 0x5A5A5A, a grey.
    return MakeBmp24(w, h,
                     [&](int x, int y) { return std::uint32_t(level(x, y) & 0xFF) * 0x010101u; });
}

void Write(const std::string& path, const Bytes& bytes) {
    // The stream is a temporary, so the file is written and closed before the statement ends.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

void Write(const std::string& path, const std::string& bytes) {
    // Writes the string's characters exactly as they are, which lets a file hold text that no
    // picture reader accepts.
    std::ofstream(path, std::ios::binary) << bytes;
}

// Two categories in a temporary folder, named to the catalogue through the
// registry: "Shapes" (groups "Spots" and "Stripes", the latter with a file no
// reader takes) and "Paper" (one group).
class CatalogueFixture {
public:
    CatalogueFixture() : root_(TempFile("page")) {
        // Each parent comes before its children in the list, because CreateDirectoryA creates only
        // one level at a time.
        for (const std::string& dir :
             {root_, root_ + "\\Shapes", root_ + "\\Shapes\\Spots", root_ + "\\Shapes\\Stripes",
              root_ + "\\Paper", root_ + "\\Paper\\Grain"})
            CreateDirectoryA(dir.c_str(), nullptr);
        // The pictures differ in size or pattern, so picking one instead of another changes the
        // blend.
        Write(root_ + "\\Shapes\\Spots\\across.bmp", Bmp(64, 64, [](int x, int) { return x * 4; }));
        Write(root_ + "\\Shapes\\Spots\\down.bmp", Bmp(64, 64, [](int, int y) { return y * 4; }));
        Write(root_ + "\\Shapes\\Spots\\even.bmp", Bmp(16, 16, [](int, int) { return 90; }));
        Write(root_ + "\\Shapes\\Stripes\\bars.bmp",
              Bmp(32, 32, [](int x, int) { return (x / 4) % 2 ? 255 : 20; }));
        // This file starts with the BMP signature bytes but holds no image; the unreadable-picture
        // test uses it.
        Write(root_ + "\\Shapes\\Stripes\\broken.bmp", "BM this is no picture");
        Write(root_ + "\\Paper\\Grain\\grain.bmp",
              Bmp(40, 30, [](int x, int y) { return (x * 37 + y * 91) % 256; }));
        // This file lies in neither registered category folder, so it can be reached only through
        // "<Custom>".
        Write(root_ + "\\custom.bmp", Bmp(20, 20, [](int x, int y) { return (x + y) * 6; }));
        // Deleting the key first means only the two values written below are present, whatever an
        // earlier run left behind.
        RegDeleteTreeA(HKEY_CURRENT_USER, kAdditionalFoldersKey);
        HKEY key = nullptr;
        RegCreateKeyExA(HKEY_CURRENT_USER, kAdditionalFoldersKey, 0, nullptr, 0, KEY_WRITE, nullptr,
                        &key, nullptr);
        const std::string shapes = root_ + "\\Shapes", paper = root_ + "\\Paper";
        // The byte count includes the terminating null, which REG_SZ data carries.
        RegSetValueExA(key, "Folder1", 0, REG_SZ, reinterpret_cast<const BYTE*>(shapes.c_str()),
                       DWORD(shapes.size() + 1));
        RegSetValueExA(key, "Folder2", 0, REG_SZ, reinterpret_cast<const BYTE*>(paper.c_str()),
                       DWORD(paper.size() + 1));
        RegCloseKey(key);
        // The catalogue as the plug-in will find it (folder listings come in
        // the file system's order).
        SystemCatalogueFileSystem fs;
        const std::string plugin = PluginPath();
        // Build receives the plug-in's folder with its trailing backslash, because the path is cut
        // just after its last '\\'.
        catalogue_.Build(fs, plugin.substr(0, plugin.find_last_of('\\') + 1), nullptr);
    }
    // Removes both the registry key and the folder tree, so the next test builds its catalogue
    // from scratch.
    ~CatalogueFixture() {
        RegDeleteTreeA(HKEY_CURRENT_USER, kAdditionalFoldersKey);
        RemoveTree(root_);
    }
    // Copying is disabled because each instance owns the folder and the key that its destructor
    // removes; a copy would remove them a second time.
    CatalogueFixture(const CatalogueFixture&) = delete;
    CatalogueFixture& operator=(const CatalogueFixture&) = delete;

    const std::string& Root() const { return root_; }
    // Tab of the category named `name` (the gradient tab is 0).
    int Tab(const std::string& name) const {
        for (int k = 0; k < catalogue_.CategoryCount(); ++k)
            if (catalogue_.Category(k).name == name) return k + 1;
        return -1;
    }
    // The name must exist in the catalogue, because a -1 from Tab is not checked here.
    const PictureCategory& Category(const std::string& name) const {
        return catalogue_.Category(Tab(name) - 1);
    }
    // Returns the group's position in the category's list, or -1 when no group has that name.
    int GroupIndex(const std::string& category, const std::string& group) const {
        const auto& groups = Category(category).groups;
        for (std::size_t g = 0; g < groups.size(); ++g)
            if (groups[g].name == group) return int(g);
        return -1;
    }
    // Both the category and the group must exist, because the index is not checked before it is
    // used.
    const PictureGroup& Group(const std::string& category, const std::string& group) const {
        return Category(category).groups[std::size_t(GroupIndex(category, group))];
    }

private:
    // Works depth first: every entry is deleted, recursing into subfolders, before
    // RemoveDirectoryA runs, since that call removes only an empty folder. "." and ".." are
    // skipped so the walk never climbs back up. A path that cannot be listed still gets the final
    // RemoveDirectoryA.
    static void RemoveTree(const std::string& path) {
        WIN32_FIND_DATAA data;
        HANDLE find = FindFirstFileA((path + "\\*").c_str(), &data);
        if (find != INVALID_HANDLE_VALUE) {
            do {
                const std::string name = data.cFileName;
                if (name == "." || name == "..") continue;
                const std::string full = path + "\\" + name;
                if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                    RemoveTree(full);
                else
                    DeleteFileA(full.c_str());
            } while (FindNextFileA(find, &data));
            FindClose(find);
        }
        RemoveDirectoryA(path.c_str());
    }

    std::string root_;
    ImageCatalogue catalogue_;
};

// fixture_ is declared before plugin_, so the folders and registry values exist before SetUp loads
// the plug-in, and the plug-in is destroyed before they are.
class ImagePage : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(plugin_.Load(PluginPath(), error)) << error;
        // The categories are the fixture's own, not a catalogue left beside the library.
        for (const char* name : {"Shapes", "Paper"}) {
            ASSERT_GT(fixture_.Tab(name), 0) << name;
            const std::string& first = fixture_.Category(name).groups.at(0).pictures.at(0).path;
            ASSERT_EQ(first.rfind(fixture_.Root(), 0), 0u) << first;
        }
    }

    // Every script opens with a wait and ends with "ok", so each test lists only its own actions.
    // When stored is given, the run starts from that record.
    ScriptedRun Run(const std::string& actions, const BlendParameters* stored = nullptr) {
        ScriptedRun run =
            PlayScriptedRun(plugin_, Picture(), "wait 100\n" + actions + "\nok\n", stored);
        // Every line played; a dialog ended by a key skips only the final "ok".
        for (const std::string& line : run.report)
            if (line.find("the dialog closed") == std::string::npos)
                EXPECT_EQ(line.rfind("script:", 0), std::string::npos) << line;
        return run;
    }

    // The tab strip moved to the tab of `category`, from wherever it is.
    std::string ToTab(const std::string& category) const {
        // Five presses of Left reach tab 0 from any of the three tabs here, then Right is pressed
        // once per tab index. For example, tab 2 gives "key 10 right 2".
        return "key 10 left 5\nkey 10 right " + std::to_string(fixture_.Tab(category)) +
               "\nwait 100\n";
    }
    // The record's remembered choices of the catalogue's first two categories.
    int Slot(const std::string& category) const { return fixture_.Tab(category) - 1; }

    // The engine's rendering with the record, its picture loaded as the
    // plug-in loads it, in the run's 128-pixel tiles.
    static HostImage Expected(const BlendParameters& p) {
        // Prepare reads the picture that p names, so the expected image follows imagePath even
        // when the path is empty or the file cannot be read.
        PreparedPicture picture;
        picture.Prepare(p);
        // The whole 160 x 120 rectangle is rendered over a fresh copy of the same input image the
        // run received.
        return RenderLikeTheRun(Picture(), p, TQRect{0, 0, kWidth, kHeight}, &picture.Image());
    }

    CatalogueFixture fixture_;
    PluginModule plugin_;
};
}  // namespace

TEST_F(ImagePage, ACategoryTabBlendsWithItsFirstPictureAndAPickedOneReplacesIt) {
    const PictureGroup& first = fixture_.Category("Shapes").groups[0];
    {
        SCOPED_TRACE("the tab alone");
        const ScriptedRun run = Run(ToTab("Shapes"));
        ASSERT_EQ(run.result, ps::noErr);
        EXPECT_EQ(run.params.sourceKind, kSourcePicture);
        EXPECT_EQ(run.params.selectedTab, fixture_.Tab("Shapes"));
        // With no click, the tab alone picks the first picture of the first group.
        EXPECT_STREQ(run.params.imagePath, first.pictures[0].path.c_str());
        EXPECT_EQ(run.output.pixels, Expected(run.params).pixels);
    }
    {
        SCOPED_TRACE("the third picture clicked");
        // Item index 2 is the third picture, so the record must hold group 0 and item 2 in the
        // Shapes slot.
        const ScriptedRun run = Run(ToTab("Shapes") + "item 10 2");
        ASSERT_EQ(run.result, ps::noErr);
        EXPECT_STREQ(run.params.imagePath, first.pictures[2].path.c_str());
        EXPECT_EQ(run.params.catalogueGroup[Slot("Shapes")], 0);
        EXPECT_EQ(run.params.catalogueItem[Slot("Shapes")], 2);
        const HostImage expected = Expected(run.params);
        EXPECT_EQ(run.output.pixels, expected.pixels);
        // A different picture gives a different blend: the path took effect.
        BlendParameters other = run.params;
        // Only the path is swapped and the image rendered again; the pixels must differ, otherwise
        // the equal output above would not prove that the chosen picture was used.
        CopyPath(other.imagePath, first.pictures[0].path.c_str());
        EXPECT_NE(Expected(other).pixels, expected.pixels);
    }
}

TEST_F(ImagePage, AnotherGroupStartsAtItsFirstPictureAndTheChoiceSurvivesATabSwitch) {
    const int second = 1;
    const PictureGroup& group = fixture_.Category("Shapes").groups[second];
    // Down in the group list picks the next group; then to "Paper" and back.
    const ScriptedRun run =
        Run(ToTab("Shapes") + "key 11004 down\nwait 100\n" + ToTab("Paper") + ToTab("Shapes"));
    ASSERT_EQ(run.result, ps::noErr);
    EXPECT_EQ(run.params.catalogueGroup[Slot("Shapes")], second);
    // A newly chosen group starts again at its first picture, item 0.
    EXPECT_EQ(run.params.catalogueItem[Slot("Shapes")], 0);
    EXPECT_STREQ(run.params.imagePath, group.pictures[0].path.c_str());
    EXPECT_EQ(run.output.pixels, Expected(run.params).pixels);
}

TEST_F(ImagePage, AClickBelowTheGroupsKeepsTheChoice) {
    // "Shapes" has two groups and "<Custom>": three rows at the top of the list.
    const PictureGroup& first = fixture_.Category("Shapes").groups[0];
    // Item 1 is picked first. A click at y = 140 in the group list lands below all three rows and
    // must leave the choice as it was.
    const ScriptedRun run = Run(ToTab("Shapes") + "item 10 1\nwait 100\nclick " +
                                std::to_string(IDC_IMAGE_GROUPS) + " 20 140\nwait 100");
    ASSERT_EQ(run.result, ps::noErr);
    EXPECT_EQ(run.params.catalogueGroup[Slot("Shapes")], 0);
    EXPECT_EQ(run.params.catalogueItem[Slot("Shapes")], 1);
    EXPECT_STREQ(run.params.imagePath, first.pictures[1].path.c_str());
    EXPECT_EQ(run.output.pixels, Expected(run.params).pixels);
}

TEST_F(ImagePage, TheGroupListHasTheDialogsSunkenEdge) {
    // The script saves the group list's pixels to this PNG file, which is read back below.
    const std::string shot = TempFile("groups.png");
    const ScriptedRun run =
        Run(ToTab("Shapes") + "pixels " + std::to_string(IDC_IMAGE_GROUPS) + " " + shot);
    ASSERT_EQ(run.result, ps::noErr);
    HostImage image;
    std::string error;
    // The image is read with three bytes per pixel, taken as red, green and blue.
    ASSERT_TRUE(ReadPng(shot, 3, image, error)) << error;
    ASSERT_GT(image.width, 4);
    auto at = [&](int x, int y) {
        const std::uint8_t* p = image.Row(y) + x * 3;
        return RGB(p[0], p[1], p[2]);
    };
    // The outer frame in the scheme's shadow, the inner in its dark shadow,
    // down the left and along the top.
    const ColorScheme scheme = PluginListColorScheme();
    // Checks row 0 and the middle row. The inner check moves one pixel right and one down, so row
    // 0 becomes (1, 1), just inside the outer frame.
    for (int k : {0, image.height / 2}) {
        EXPECT_EQ(at(0, k), COLORREF(scheme.shadow)) << "left edge, row " << k;
        EXPECT_EQ(at(1, k + 1), COLORREF(scheme.darkShadow)) << "inner left edge, row " << k;
    }
    // The top edge is sampled at the middle column.
    EXPECT_EQ(at(image.width / 2, 0), COLORREF(scheme.shadow)) << "top edge";
}

TEST_F(ImagePage, CustomTakesTheChoosersFileAndAnEmptyBoxMeansNoPicture) {
    const std::string custom = fixture_.Root() + "\\custom.bmp";
    // The list shows group 0, group 1, then "<Custom>", so pressing Down as many times as there
    // are groups, starting from group 0, lands on "<Custom>". With two groups the script reads
    // "key 11004 down 2".
    const int groups = int(fixture_.Category("Shapes").groups.size());
    // "<Custom>" is the row after the groups.
    const std::string toCustom =
        ToTab("Shapes") + "key 11004 down " + std::to_string(groups) + "\nwait 100\n";
    {
        SCOPED_TRACE("<Custom> with an empty box");
        const ScriptedRun run = Run(toCustom);
        ASSERT_EQ(run.result, ps::noErr);
        // A group value of -1 marks "<Custom>". With the box empty the record names no picture,
        // and the run still renders and matches the engine.
        EXPECT_EQ(run.params.catalogueGroup[Slot("Shapes")], -1);
        EXPECT_STREQ(run.params.imagePath, "");
        EXPECT_EQ(run.output.pixels, Expected(run.params).pixels);
    }
    {
        SCOPED_TRACE("Browse... and the chooser's file");
        // The chooser's file is set before the click that opens the chooser.
        const ScriptedRun run = Run(toCustom + "choose " + custom + "\nclick " +
                                    std::to_string(IDC_CUSTOM_BROWSE) + "\nwait 100");
        ASSERT_EQ(run.result, ps::noErr);
        EXPECT_EQ(run.params.catalogueGroup[Slot("Shapes")], -1);
        EXPECT_STREQ(run.params.imagePath, custom.c_str());
        // The file is stored both as the image and as the Shapes custom path; the custom path is
        // what the next run restores.
        EXPECT_STREQ(run.params.catalogueCustomPath[Slot("Shapes")], custom.c_str());
        EXPECT_EQ(run.output.pixels, Expected(run.params).pixels);
        // The next run shows "<Custom>" with that file again.
        const ScriptedRun again = Run(ToTab("Shapes"), &run.params);
        EXPECT_EQ(again.params.catalogueGroup[Slot("Shapes")], -1);
        EXPECT_STREQ(again.params.imagePath, custom.c_str());
    }
}

TEST_F(ImagePage, ATypedPathTakesEffectWhenTheBoxLosesTheFocusOrTheDialogEnds) {
    const std::string custom = fixture_.Root() + "\\custom.bmp";
    const std::string toCustom = ToTab("Shapes") + "key 11004 down " +
                                 std::to_string(fixture_.Category("Shapes").groups.size()) +
                                 "\nwait 100\ntype " + std::to_string(IDC_CUSTOM_PATH) + " " +
                                 custom + "\n";
    // These are the two ways the typed text is committed. Pressing Enter in the box ends the
    // dialog before the closing "ok", and Run allows that.
    struct Case {
        const char* name;
        const char* then;
    } cases[] = {
        {"Tab moves the focus on", "key 0 tab\nwait 100"},
        {"Enter ends the dialog in the box", "key 0 enter"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ScriptedRun run = Run(toCustom + c.then);
        ASSERT_EQ(run.result, ps::noErr);
        EXPECT_STREQ(run.params.imagePath, custom.c_str());
        EXPECT_STREQ(run.params.catalogueCustomPath[Slot("Shapes")], custom.c_str());
        EXPECT_EQ(run.output.pixels, Expected(run.params).pixels);
    }
}

TEST_F(ImagePage, UnreadableOrVanishedPicturesStillRunWithTheEnginesFallback) {
    const int stripes = fixture_.GroupIndex("Shapes", "Stripes");
    const PictureGroup& group = fixture_.Group("Shapes", "Stripes");
    // Searches for the picture named "broken"; the assert stops the test if the catalogue did not
    // list it.
    int broken = 0;
    while (broken < int(group.pictures.size()) &&
           group.pictures[std::size_t(broken)].name != "broken")
        ++broken;
    ASSERT_LT(broken, int(group.pictures.size()));
    // Home selects the first group, then one Down per index reaches Stripes, whatever position the
    // folder listing gave it.
    std::string down = "key 11004 home\nwait 50\n";
    for (int i = 0; i < stripes; ++i) down += "key 11004 down\nwait 50\n";
    {
        SCOPED_TRACE("a file no reader takes");
        const ScriptedRun run = Run(ToTab("Shapes") + down + "item 10 " + std::to_string(broken));
        ASSERT_EQ(run.result, ps::noErr);
        EXPECT_STREQ(run.params.imagePath, group.pictures[std::size_t(broken)].path.c_str());
        // The expected image is rendered from the same unreadable path, so both sides go through
        // the engine's fallback.
        EXPECT_EQ(run.output.pixels, Expected(run.params).pixels);
    }
    {
        SCOPED_TRACE("the group's folder removed before it is shown");
        // The script removes the folder before the tab is shown, while the fixture's catalogue
        // still lists its pictures, so the record must still name the first of them.
        const ScriptedRun run = Run("remove " + fixture_.Root() + "\\Shapes\\Stripes\n" +
                                    ToTab("Shapes") + down + "item 10 0");
        ASSERT_EQ(run.result, ps::noErr);
        EXPECT_STREQ(run.params.imagePath, group.pictures[0].path.c_str());
        EXPECT_EQ(run.output.pixels, Expected(run.params).pixels);
    }
}
