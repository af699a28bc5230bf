// The record editor: one refresh per edit, the picture choices kept per
// category and in the record, and the picture marked for preparing again
// only where its own comparison cannot see the change.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "BlendRecordEditor.h"
#include "VexaPlugin.h"

namespace {

// The fixture points the plugin at a default record and gives the catalogue two categories, each
// with one entry in every per-category choice vector. It then clears the blend-source flag so that
// each test sees only what its own edits set.
struct EditedPlugin {
    EditedPlugin() {
        SetDefaultParameters(params);
        plugin.SetParameterRecord(&params);
        ImageCatalogue& c = plugin.Catalogue();
        for (const char* name : {"Edges", "Light"}) {
            auto category = std::make_unique<PictureCategory>();
            category->name = name;
            c.categories.push_back(std::move(category));
        }
        c.selectedGroup = {0, 0};
        c.selectedPicture = {0, 0};
        c.customPath = {"", ""};
        plugin.SetBlendSourceChanged(false);
    }
    BlendParameters params{};
    VexaPlugin plugin;
    int refreshes = 0;
    // The refresh callback counts calls, and the path shortener adds the prefix "short:" so a test
    // can tell that imagePath passed through it. The editor is declared after plugin and
    // refreshes, so both exist when it is built.
    BlendRecordEditor editor{plugin, [this] { ++refreshes; },
                             [](const std::string& path) { return "short:" + path; }};
};

}  // namespace

// A single Edit refreshes once however many fields it changes, and Remember writes to the record
// with no refresh. Once the record is set to null, Edit and ChooseCustomPath do nothing, so the
// count stays at 1.
TEST(BlendRecordEditor, EditsRefreshOnceAndRememberedFieldsNotAtAll) {
    EditedPlugin e;
    e.editor.Edit([](BlendParameters& p) {
        p.strength = 40;
        p.contrast = -20;
    });
    EXPECT_EQ(e.params.strength, 40);
    EXPECT_EQ(e.params.contrast, -20);
    EXPECT_EQ(e.refreshes, 1);
    EXPECT_FALSE(e.plugin.BlendSourceChanged())
        << "strength and contrast are seen by the prepared picture itself";

    e.editor.Remember([](BlendParameters& p) { p.selectedTab = 2; });
    EXPECT_EQ(e.params.selectedTab, 2);
    EXPECT_EQ(e.refreshes, 1);

    e.plugin.SetParameterRecord(nullptr);
    e.editor.Edit([](BlendParameters& p) { p.tile = 1; });
    e.editor.ChooseCustomPath(0, "C:\\a.png", true);
    EXPECT_EQ(e.refreshes, 1) << "nothing to edit without a record";
}

// A group and picture choice is stored both in the catalogue's vectors and in the record. The two
// calls together cause one refresh, and each ChooseCustomPath call adds one more, which brings the
// count to 3.
TEST(BlendRecordEditor, ChoicesAreKeptPerCategoryAndInTheRecord) {
    EditedPlugin e;
    e.editor.ChooseGroup(1, 3);
    e.editor.ChoosePicture(1, 5, "C:\\Light\\Glow\\5.png");
    EXPECT_EQ(e.plugin.Catalogue().selectedGroup[1], 3);
    EXPECT_EQ(e.plugin.Catalogue().selectedPicture[1], 5);
    EXPECT_EQ(e.params.catalogueGroup[1], 3);
    EXPECT_EQ(e.params.catalogueItem[1], 5);
    EXPECT_STREQ(e.params.imagePath, "short:C:\\Light\\Glow\\5.png");
    EXPECT_EQ(e.refreshes, 1);
    EXPECT_FALSE(e.plugin.BlendSourceChanged()) << "a new path is seen by the picture itself";

    // The catalogue keeps the full path, while the record's imagePath gets the shortened form.
    e.editor.ChooseCustomPath(0, "C:\\mine.png", false);
    EXPECT_EQ(e.plugin.Catalogue().customPath[0], "C:\\mine.png") << "the catalogue keeps it whole";
    EXPECT_STREQ(e.params.catalogueCustomPath[0], "C:\\mine.png");
    EXPECT_STREQ(e.params.imagePath, "short:C:\\mine.png");
    EXPECT_FALSE(e.plugin.BlendSourceChanged()) << "typed into the box";
    // Only a path picked again (true) marks the blend source as changed; the same path typed in
    // (false) does not.
    e.editor.ChooseCustomPath(0, "C:\\mine.png", true);
    EXPECT_TRUE(e.plugin.BlendSourceChanged()) << "picked again: it may have changed on disk";
    EXPECT_EQ(e.refreshes, 3);
}

// Indices -1, 2 and 100 fall outside the two categories, so no stored choice changes, yet the
// custom path still becomes imagePath.
TEST(BlendRecordEditor, ChoicesOutsideTheCategoriesChangeNoChoice) {
    EditedPlugin e;
    for (int category : {-1, 2, 100}) {
        e.editor.ChooseGroup(category, 1);
        e.editor.ChoosePicture(category, 1, "x.png");
        e.editor.ChooseCustomPath(category, "y.png", false);
    }
    EXPECT_EQ(e.plugin.Catalogue().selectedGroup, (std::vector<int>{0, 0}));
    EXPECT_EQ(e.plugin.Catalogue().selectedPicture, (std::vector<int>{0, 0}));
    EXPECT_EQ(e.plugin.Catalogue().customPath, (std::vector<std::string>{"", ""}));
    EXPECT_STREQ(e.params.imagePath, "short:y.png")
        << "a custom file outside the categories is still the picture used";
}
