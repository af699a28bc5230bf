// The catalogue's rules on a fake folder tree and registry.
#include <gtest/gtest.h>

#include <cstring>
#include <map>

#include "BlendParameters.h"
#include "ImageCatalogue.h"

namespace {
// Folders as path -> entries; a name ending in '\' is a sub-folder, and
// "shown|opening" lists a name by another one that opens it.
class FakeFileSystem : public CatalogueFileSystem {
public:
    // Keys are full folder paths ending in a backslash, matching how the catalogue asks for them.
    std::map<std::string, std::vector<std::string>> folders;
    std::vector<std::string> registry;
    // Counts every List call, including calls for folders that do not exist.
    int listings = 0;

    // An unknown folder lists as empty. A trailing backslash marks a sub-folder and is removed
    // from the name.
    std::vector<FolderEntry> List(const std::string& folder) override {
        ++listings;
        std::vector<FolderEntry> out;
        auto it = folders.find(folder);
        if (it == folders.end()) return out;
        for (const auto& name : it->second) {
            const bool isFolder = !name.empty() && name.back() == '\\';
            std::string bare = isFolder ? name.substr(0, name.size() - 1) : name;
            FolderEntry e{bare, isFolder, {}};
            if (const auto bar = bare.find('|'); bar != std::string::npos) {
                e.shownName = bare.substr(0, bar);
                e.name = bare.substr(bar + 1);
            }
            out.push_back(e);
        }
        return out;
    }
    std::vector<std::string> AdditionalFolders() override { return registry; }
};

const std::string kLib = "C:\\Host\\Plug-ins\\";
// Categories are looked for in the Velmora sub-folder of the library's folder, that is
// "C:\Host\Plug-ins\Velmora\".
const std::string kRoot = kLib + "Velmora\\";

// The names of the categories, in the catalogue's order.
std::vector<std::string> Names(const ImageCatalogue& c) {
    std::vector<std::string> n;
    for (int k = 0; k < c.CategoryCount(); ++k) n.push_back(c.Category(k).name);
    return n;
}

TEST(ImageCatalogue, UnknownLibraryFolderListsOnlyTheRegistryFolders) {
    // A relative "Velmora\" would be the host's working folder: never listed.
    FakeFileSystem fs;
    fs.folders["Velmora\\"] = {"Stray\\"};
    fs.folders["Velmora\\Stray\\"] = {"x.png"};
    fs.folders["D:\\Extra\\"] = {"y.png"};
    fs.registry = {"D:\\Extra"};
    ImageCatalogue c;
    c.Build(fs, "", nullptr);
    // The category takes its name from the last part of the registry path.
    EXPECT_EQ(Names(c), std::vector<std::string>{"Extra"});
}

// Here only Textures becomes a category. Empty holds nothing but an empty sub-folder, and
// loose.png sits directly in the root. Inside Textures, sub-folders with files become groups in
// listing order. Nothing has only a sub-folder and is dropped, and deep inside Stone is never
// entered. The category's own files form a last group named after the category.
TEST(ImageCatalogue, GroupsComeFromSubFoldersThenTheCategoryItself) {
    FakeFileSystem fs;
    fs.folders[kRoot] = {"Textures\\", ".hidden\\", "Empty\\", "loose.png"};
    fs.folders[kRoot + "Textures\\"] = {"Stone\\", "a.png", "Wood\\", "b.jpg", "Nothing\\"};
    fs.folders[kRoot + "Textures\\Stone\\"] = {"granite.png", "deep\\"};
    fs.folders[kRoot + "Textures\\Wood\\"] = {"oak.bmp", "pine.tar.gz"};
    fs.folders[kRoot + "Textures\\Nothing\\"] = {"inner\\"};
    fs.folders[kRoot + "Empty\\"] = {"sub\\"};
    fs.folders[kRoot + "Empty\\sub\\"] = {};
    ImageCatalogue c;
    c.Build(fs, kLib, nullptr);
    ASSERT_EQ(Names(c), std::vector<std::string>{"Textures"});
    const PictureCategory& t = c.Category(0);
    ASSERT_EQ(t.groups.size(), 3u);
    EXPECT_EQ(t.groups[0].name, "Stone");
    EXPECT_EQ(t.groups[1].name, "Wood");
    EXPECT_EQ(t.groups[2].name, "Textures");
    ASSERT_EQ(t.groups[2].pictures.size(), 2u);
    EXPECT_EQ(t.groups[2].pictures[0].name, "a");
    EXPECT_EQ(t.groups[2].pictures[0].path, kRoot + "Textures\\a.png");
    // Only the last extension is removed, so "pine.tar.gz" becomes "pine.tar".
    EXPECT_EQ(t.groups[1].pictures[1].name, "pine.tar");  // any file counts as a picture
    // One selected group per category, starting at group 0.
    EXPECT_EQ(c.selectedGroup, std::vector<int>{0});
}

TEST(ImageCatalogue, NamesListedByAnotherFormShowTheirOwnButOpenByThatForm) {
    // Names outside the code page come as '?'s with a short form that opens them.
    FakeFileSystem fs;
    fs.folders[kRoot] = {"?????|CATEGO~1\\"};
    fs.folders[kRoot + "CATEGO~1\\"] = {"?? sea|GROUP~1\\"};
    fs.folders[kRoot + "CATEGO~1\\GROUP~1\\"] = {"wave ??.png|WAVE~1.PNG"};
    ImageCatalogue c;
    c.Build(fs, kLib, nullptr);
    ASSERT_EQ(Names(c), std::vector<std::string>{"?????"});
    ASSERT_EQ(c.Category(0).groups.size(), 1u);
    const PictureGroup& g = c.Category(0).groups[0];
    EXPECT_EQ(g.name, "?? sea");
    ASSERT_EQ(g.pictures.size(), 1u);
    EXPECT_EQ(g.pictures[0].name, "wave ??");
    // Shown names come from the short names' other forms, but the path is built from the short
    // forms alone.
    EXPECT_EQ(g.pictures[0].path, kRoot + "CATEGO~1\\GROUP~1\\WAVE~1.PNG");
}

TEST(ImageCatalogue, RegistryFoldersAndOrder) {
    FakeFileSystem fs;
    fs.folders[kRoot] = {"beta\\", "Alpha\\"};
    fs.folders[kRoot + "beta\\"] = {"1.png"};
    fs.folders[kRoot + "Alpha\\"] = {"1.png"};
    fs.folders["D:\\Pics\\gamma\\"] = {"1.png"};
    fs.folders["D:\\Sky\\"] = {"1.png"};
    fs.folders["E:\\Alpha\\"] = {"2.png"};
    fs.registry = {"D:\\Pics\\gamma", "D:\\Sky\\", "E:\\Alpha"};
    ImageCatalogue c;
    c.Build(fs, kLib, nullptr);
    // Names sort without regard to case, since "Sky" ends up after "beta" and "gamma". Registry
    // paths work with or without a trailing backslash.
    EXPECT_EQ(Names(c), (std::vector<std::string>{"Alpha", "Alpha", "beta", "gamma", "Sky"}));
    EXPECT_EQ(c.Category(1).groups[0].pictures[0].path, "E:\\Alpha\\2.png");  // the later one after
    // FolderName keeps the last path part and ignores one trailing backslash.
    EXPECT_EQ(FolderName("D:\\Pics\\Sky"), "Sky");
    EXPECT_EQ(FolderName("D:\\Pics\\Sky\\"), "Sky");
    EXPECT_EQ(FolderName("Sky"), "Sky");
}

// With no folders at all, there is one "Presets" category with no groups. Release then empties
// both the categories and the selections.
TEST(ImageCatalogue, NothingFoundGivesPresets) {
    FakeFileSystem fs;
    ImageCatalogue c;
    c.Build(fs, kLib, nullptr);
    ASSERT_EQ(Names(c), std::vector<std::string>{"Presets"});
    EXPECT_TRUE(c.Category(0).groups.empty());
    c.Release();
    EXPECT_EQ(c.CategoryCount(), 0);
    EXPECT_TRUE(c.selectedGroup.empty());
}

// Each category has three groups: g1 with 2 pictures, g2 with 1, and its own x.png. A stored group
// of -1 is kept and its item is reset to 0. Any other group outside 0..2 becomes 0. The item must
// then fit that group: {7, 1} gives 0, 1, but {7, 2} and {1, 1} reset the item to 0. The third
// category ignores the stored values.
TEST(ImageCatalogue, StoredChoicesAreValidatedForTheFirstTwoOnly) {
    FakeFileSystem fs;
    fs.folders[kRoot] = {"A\\", "B\\", "C\\"};
    for (const char* name : {"A", "B", "C"}) {
        const std::string folder = kRoot + name + "\\";
        fs.folders[folder] = {"g1\\", "g2\\", "x.png"};
        fs.folders[folder + "g1\\"] = {"1.png", "2.png"};
        fs.folders[folder + "g2\\"] = {"1.png"};
    }
    struct Case {
        int group, item;
        int wantGroup, wantItem;
    } cases[] = {{-1, 5, -1, 0}, {7, 1, 0, 1}, {7, 2, 0, 0}, {-2, 0, 0, 0},
                 {0, 1, 0, 1},   {1, 1, 1, 0}, {2, -3, 2, 0}};
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << k.group << "," << k.item);
        BlendParameters p{};
        SetDefaultParameters(p);
        for (int i = 0; i < 2; ++i) p.catalogueGroup[i] = k.group, p.catalogueItem[i] = k.item;
        // Filling the buffer to its end with no terminator tests that reading stops at kPathBytes
        // characters.
        std::memset(p.catalogueCustomPath[0], 'q', kPathBytes);  // not terminated
        CopyPath(p.catalogueCustomPath[1], "D:\\mine.png");
        ImageCatalogue c;
        c.Build(fs, kLib, &p);
        ASSERT_EQ(c.CategoryCount(), 3);
        EXPECT_EQ(c.selectedGroup[0], k.wantGroup);
        EXPECT_EQ(c.selectedPicture[0], k.wantItem);
        EXPECT_EQ(c.customPath[0], std::string(kPathBytes, 'q'));
        EXPECT_EQ(c.customPath[1], "D:\\mine.png");
        EXPECT_EQ(c.selectedGroup[2], 0);
        EXPECT_EQ(c.selectedPicture[2], 0);
        EXPECT_EQ(c.customPath[2], "");

        c.selectedGroup[1] = -1;
        c.customPath[1] = std::string(300, 'p');
        // StoreSelection writes a group of -1 back unchanged, and cuts a 300-character custom path
        // down to 259 characters.
        c.StoreSelection(p);
        EXPECT_EQ(p.catalogueGroup[1], -1);
        EXPECT_EQ(std::string(p.catalogueCustomPath[1]), std::string(259, 'p'));
    }
}

// Twenty thousand files in one folder still give a group of at most kMaxCatalogueEntriesPerFolder
// pictures.
TEST(ImageCatalogue, HugeFoldersAreBounded) {
    FakeFileSystem fs;
    fs.folders[kRoot] = {"Big\\"};
    auto& big = fs.folders[kRoot + "Big\\"];
    for (int i = 0; i < 20000; ++i) big.push_back("p" + std::to_string(i) + ".png");
    ImageCatalogue c;
    c.Build(fs, kLib, nullptr);
    ASSERT_EQ(c.CategoryCount(), 1);
    EXPECT_EQ(c.Category(0).groups[0].pictures.size(), kMaxCatalogueEntriesPerFolder);
}
}  // namespace
