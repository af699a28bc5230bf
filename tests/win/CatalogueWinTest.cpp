// The catalogue's real folder listing and registry reading under Wine.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "ImageCatalogue.h"
#include "ImageLoader.h"
#include "TQImage2.h"
#include "TestPaths.h"

namespace {
// Creates or truncates an empty file at the path and closes the handle at once. CREATE_ALWAYS
// replaces any file left from an earlier run. A failed ASSERT_NE here returns only from this
// helper, while the test goes on.
void Touch(const std::string& path) {
    HANDLE f = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(f, INVALID_HANDLE_VALUE) << path;
    CloseHandle(f);
}

// Each test gets a freshly created, empty key under HKEY_CURRENT_USER named by
// kAdditionalFoldersKey. TearDown deletes the key again, so no values leak into another test or a
// later run.
class RegistryFolders : public ::testing::Test {
protected:
    void SetUp() override {
        // Removes a tree left behind by an aborted run, so only values written by the test itself
        // can be read back.
        RegDeleteTreeA(HKEY_CURRENT_USER, kAdditionalFoldersKey);
        ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, kAdditionalFoldersKey, 0, nullptr, 0,
                                  KEY_WRITE, nullptr, &key_, nullptr),
                  ERROR_SUCCESS);
    }
    void TearDown() override {
        RegCloseKey(key_);
        RegDeleteTreeA(HKEY_CURRENT_USER, kAdditionalFoldersKey);
    }
    // With terminate, the stored size counts the trailing NUL: "E:\\More\\" is 8 characters, so 9
    // bytes are written. Without it, only the characters are stored, which leaves an unterminated
    // string. The type lets a test store a value that is not a string. The result of
    // RegSetValueExA is ignored.
    void Set(const char* name, const std::string& value, DWORD type = REG_SZ,
             bool terminate = true) {
        RegSetValueExA(key_, name, 0, type, reinterpret_cast<const BYTE*>(value.c_str()),
                       DWORD(value.size() + (terminate ? 1 : 0)));
    }
    HKEY key_ = nullptr;
};

// Values are read as Folder1, Folder2, and so on. An empty value is skipped without ending the
// run, and the missing Folder4 ends it. The trailing backslash of Folder3 comes back as stored.
TEST_F(RegistryFolders, ValuesAreReadInOrderUntilOneIsMissing) {
    Set("Folder1", "D:\\Pics\\Sky");
    Set("Folder2", "");  // names no folder: skipped
    Set("Folder3", "E:\\More\\");
    Set("Folder5", "F:\\Never");  // after the gap at 4
    SystemCatalogueFileSystem fs;
    EXPECT_EQ(fs.AdditionalFolders(), (std::vector<std::string>{"D:\\Pics\\Sky", "E:\\More\\"}));
}

TEST_F(RegistryFolders, OverlongOrUnterminatedOrWrongTypeValuesStopSafely) {
    // Together these show the limits of the read. 259 characters with no stored terminator still
    // come back whole. The 400-character value ends the reading, so Folder3 is never reached.
    Set("Folder1", std::string(259, 'a'), REG_SZ, false);  // fits, no terminator stored
    Set("Folder2", std::string(400, 'b'));                 // does not fit: reading stops
    Set("Folder3", "G:\\Unreached");
    SystemCatalogueFileSystem fs;
    const auto folders = fs.AdditionalFolders();
    ASSERT_EQ(folders.size(), 1u);
    EXPECT_EQ(folders[0], std::string(259, 'a'));
    // The same object is queried again, and the result follows the registry as it is at the call.
    // A DWORD in Folder1 ends the reading before any folder is taken.
    Set("Folder1", "1234", REG_DWORD);
    EXPECT_TRUE(fs.AdditionalFolders().empty());
}

// The tree under lib\Velmora has the category Textures with two subfolders and two loose pictures,
// an Empty folder, and a .svn folder that holds only a non-picture file. The loose pictures are
// expected to form a third group named after the category and placed last. Empty and .svn produce
// no category.
TEST(CatalogueFolders, RealTreeBesideTheLibrary) {
    const std::string lib = TempFile("catalogue") + "\\";
    const std::string root = lib + "Velmora\\";
    // Parents come before children in this list because CreateDirectoryA makes one level only. Its
    // results are ignored, so an existing folder does no harm.
    for (const std::string& dir : {lib, root, root + "Textures\\", root + "Textures\\Stone\\",
                                   root + "Textures\\Wood\\", root + "Empty\\", root + ".svn\\"})
        CreateDirectoryA(dir.c_str(), nullptr);
    Touch(root + "Textures\\Stone\\granite.png");
    Touch(root + "Textures\\Wood\\oak.jpg");
    Touch(root + "Textures\\a.bmp");
    Touch(root + "Textures\\b.png");
    Touch(root + ".svn\\entries");

    SystemCatalogueFileSystem fs;
    ImageCatalogue c;
    c.Build(fs, lib, nullptr);
    ASSERT_GE(c.CategoryCount(), 1);
    const PictureCategory* textures = nullptr;
    for (int k = 0; k < c.CategoryCount(); ++k)
        if (c.Category(k).name == "Textures") textures = &c.Category(k);
    ASSERT_NE(textures, nullptr);
    ASSERT_EQ(textures->groups.size(), 3u);
    EXPECT_EQ(textures->groups.back().name, "Textures");
    EXPECT_EQ(textures->groups.back().pictures.size(), 2u);
    for (int k = 0; k < c.CategoryCount(); ++k) {
        EXPECT_NE(c.Category(k).name, "Empty");
        EXPECT_NE(c.Category(k).name, ".svn");
    }
}

// The first name has characters that the ANSI code page cannot hold. The listing must return a
// name that CreateFileA can open, plus a separate shown name in which each character that cannot
// be held appears as '?'. A plain name gets no shown name.
TEST(CatalogueFolders, NamesOutsideTheCodePageAreListedByAFormThatOpensThem) {
    const std::string folder = TempFile("unicode") + "\\";
    CreateDirectoryA(folder.c_str(), nullptr);
    // The narrow folder path is widened one char at a time, which keeps it unchanged only while
    // the temp path is plain ASCII.
    const std::wstring wideFolder(folder.begin(), folder.end());
    const std::wstring names[] = {L"\u041c\u043e\u0440\u0435 \u6d77.png", L"plain.png"};
    for (const std::wstring& n : names) {
        HANDLE f = CreateFileW((wideFolder + n).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                               0, nullptr);
        ASSERT_NE(f, INVALID_HANDLE_VALUE);
        CloseHandle(f);
    }
    SystemCatalogueFileSystem fs;
    const std::vector<FolderEntry> entries = fs.List(folder);
    ASSERT_EQ(entries.size(), 2u);
    for (const FolderEntry& e : entries) {
        SCOPED_TRACE(e.Shown());
        // Whatever is shown, the name opens the file through the ANSI functions.
        HANDLE f = CreateFileA((folder + e.name).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                               OPEN_EXISTING, 0, nullptr);
        EXPECT_NE(f, INVALID_HANDLE_VALUE);
        if (f != INVALID_HANDLE_VALUE) CloseHandle(f);
        if (e.name == "plain.png") {
            EXPECT_TRUE(e.shownName.empty());
        } else {
            EXPECT_EQ(e.shownName, "???? ?.png");
            EXPECT_NE(e.name, e.shownName);
        }
        // Deletes through the same ANSI name that the open above just showed to work.
        DeleteFileA((folder + e.name).c_str());
    }
    RemoveDirectoryA(folder.c_str());
}
TEST(CatalogueFolders, PicturesDeepPastThePathLimitAreReachedByShortForms) {
    // A group folder and picture names that take the full paths past 260
    // characters: the catalogue's paths stay within it and open the files.
    const std::string category = TempFile("deep");
    CreateDirectoryA(category.c_str(), nullptr);
    const std::string group = category + "\\" + std::string(150, 'g');
    ASSERT_TRUE(CreateDirectoryA(group.c_str(), nullptr));
    const std::wstring wideGroup = L"\\\\?\\" + std::wstring(group.begin(), group.end());
    const std::wstring picture = std::wstring(120, L'p') + L".png";
    HANDLE f = CreateFileW((wideGroup + L"\\" + picture).c_str(), GENERIC_WRITE, 0, nullptr,
                           CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(f, INVALID_HANDLE_VALUE);
    CloseHandle(f);

    // Overrides AdditionalFolders so that Build, given an empty library path, sees this one folder
    // and never reads the registry.
    struct OneFolder : SystemCatalogueFileSystem {
        std::string folder;
        std::vector<std::string> AdditionalFolders() override { return {folder}; }
    } fs;
    fs.folder = category;
    ImageCatalogue c;
    c.Build(fs, "", nullptr);
    ASSERT_EQ(c.CategoryCount(), 1);
    ASSERT_EQ(c.Category(0).groups.size(), 1u);
    const PictureGroup& g = c.Category(0).groups[0];
    // The group keeps its long name even though the picture's path goes by short forms. The
    // picture's name also drops the ".png".
    EXPECT_EQ(g.name, std::string(150, 'g'));
    ASSERT_EQ(g.pictures.size(), 1u);
    EXPECT_EQ(g.pictures[0].name, std::string(120, 'p'));
    const std::string& path = g.pictures[0].path;
    EXPECT_LT(path.size(), 260u) << path;
    HANDLE opened = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                0, nullptr);
    EXPECT_NE(opened, INVALID_HANDLE_VALUE) << path;
    if (opened != INVALID_HANDLE_VALUE) CloseHandle(opened);
    DeleteFileW((wideGroup + L"\\" + picture).c_str());
    RemoveDirectoryA(group.c_str());
    RemoveDirectoryA(category.c_str());
}

// The starter catalogue the packages ship (drawn by tools/catalogue, whose
// JPEG writer is our own): the library's catalogue finds every picture and
// its loaders read each one.
TEST(CatalogueFolders, StarterCatalogueLoadsThroughTheLibrarysLoaders) {
    SystemCatalogueFileSystem fs;
    ImageCatalogue c;
    // VELMORA_STARTER_CATALOGUE is a string literal, so the "\\" joins it at compile time to give
    // the trailing separator that the library path is passed with elsewhere.
    c.Build(fs, VELMORA_STARTER_CATALOGUE "\\", nullptr);
    ASSERT_GE(c.CategoryCount(), 3);
    int pictures = 0;
    for (int k = 0; k < c.CategoryCount(); ++k) {
        EXPECT_GE(c.Category(k).groups.size(), 2u) << c.Category(k).name;
        for (const PictureGroup& group : c.Category(k).groups)
            for (const PictureEntry& picture : group.pictures) {
                TQImage2 image;
                // On failure, LastImageError is appended to name the reason beside the path.
                EXPECT_TRUE(LoadImageFile(picture.path, image, false))
                    << picture.path << ": " << LastImageError();
                EXPECT_GE(image.Width(), 256) << picture.path;
                EXPECT_GE(image.Height(), 256) << picture.path;
                ++pictures;
            }
    }
    // Counts every picture across all groups, so a catalogue that lost pictures fails even when
    // each picture it did find loads.
    EXPECT_GE(pictures, 36);
}
}  // namespace
