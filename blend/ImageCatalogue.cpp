/*
 * Builds the catalogue by listing folders through CatalogueFileSystem: a category folder's
 * subfolders become groups and its files become pictures, and only categories with at least one
 * group are kept, inserted in case-insensitive name order. Build empties everything first, adds
 * categories from the library's Velmora folder and then from the additional folders, and falls
 * back to one empty Presets category. It sizes the per-category choice vectors to match and, given
 * a parameter record, takes over the stored choices after range checks; StoreSelection writes them
 * back.
 */
#include "ImageCatalogue.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "BlendParameters.h"

namespace {
// Case-insensitive order of category names (ASCII letters fold to lower case).
int CompareNoCase(const std::string& a, const std::string& b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const int ca = std::tolower(static_cast<unsigned char>(a[i]));
        const int cb = std::tolower(static_cast<unsigned char>(b[i]));
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    // When one name is a prefix of the other the shorter sorts first: "sky" before "Skyline".
    return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

std::string WithoutExtension(const std::string& name) {
    const auto dot = name.find_last_of('.');
    // "sky.jpg" gives "sky", "a.b.png" gives "a.b"; a name whose only dot is its first character,
    // such as ".png", is kept whole.
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

// A stored slot that may lack its terminator is read up to the slot's end.
std::string SlotText(const char (&slot)[kPathBytes]) {
    return std::string(slot, strnlen(slot, kPathBytes));
}

std::vector<FolderEntry> Limited(std::vector<FolderEntry> entries) {
    // Keeps the first entries in the listing's own order; later ones are dropped.
    if (entries.size() > kMaxCatalogueEntriesPerFolder)
        entries.resize(kMaxCatalogueEntriesPerFolder);
    return entries;
}
}  // namespace

std::string FolderName(const std::string& path) {
    std::string p = path;
    while (!p.empty() && p.back() == '\\') p.pop_back();
    // Example: "C:\Pics\Sky\" loses its trailing backslash, then yields "Sky"; a path with no
    // backslash is returned whole.
    const auto slash = p.find_last_of('\\');
    return slash == std::string::npos ? p : p.substr(slash + 1);
}

void ImageCatalogue::Build(CatalogueFileSystem& fs, const std::string& libraryFolder,
                           const BlendParameters* params) {
    Release();
    // An unknown library folder lists nothing: a relative "Velmora\" would
    // be looked up in whatever folder the host happens to work in.
    if (!libraryFolder.empty()) {
        const std::string root = libraryFolder + "Velmora\\";
        for (const auto& e : Limited(fs.List(root)))
            if (e.isFolder && !e.name.empty() && e.name[0] != '.')
                AddCategory(fs, e.Shown(), root + e.name + "\\");
    }
    for (std::string folder : fs.AdditionalFolders()) {
        if (folder.empty()) continue;
        // The backslash is added so that scanned paths join cleanly with entry names.
        if (folder.back() != '\\') folder += '\\';
        AddCategory(fs, FolderName(folder), folder);
    }
    // The fallback category has no groups, so any stored group index for it is reset to 0 below.
    if (categories.empty()) {
        auto presets = std::make_unique<PictureCategory>();
        presets->name = "Presets";
        categories.push_back(std::move(presets));
    }
    selectedGroup.assign(categories.size(), 0);
    selectedPicture.assign(categories.size(), 0);
    customPath.assign(categories.size(), std::string());
    if (!params) return;
    // Only the first kRememberedCategories categories read stored choices; the rest keep 0 and an
    // empty custom path.
    for (std::size_t k = 0; k < categories.size() && k < std::size_t(kRememberedCategories); ++k) {
        const int groups = int(categories[k]->groups.size());
        int group = params->catalogueGroup[k];
        int picture = params->catalogueItem[k];
        // Example: with 3 groups a stored group of 5 or -2 becomes 0; -1 (custom) is kept, but its
        // picture is forced to 0.
        if (group < -1 || group >= groups) group = 0;
        const int pictures = group >= 0 && group < groups
                                 ? int(categories[k]->groups[std::size_t(group)].pictures.size())
                                 : 0;
        if (group == -1 || picture < 0 || picture >= pictures) picture = 0;
        selectedGroup[k] = group;
        selectedPicture[k] = picture;
        customPath[k] = SlotText(params->catalogueCustomPath[k]);
    }
}

void ImageCatalogue::Release() {
    categories.clear();
    selectedGroup.clear();
    selectedPicture.clear();
    customPath.clear();
    pictureCount_ = 0;
}

void ImageCatalogue::StoreSelection(BlendParameters& params) const {
    for (std::size_t k = 0; k < categories.size() && k < std::size_t(kRememberedCategories); ++k) {
        params.catalogueGroup[k] = selectedGroup[k];
        params.catalogueItem[k] = selectedPicture[k];
        CopyPath(params.catalogueCustomPath[k], customPath[k].c_str());
    }
}

void ImageCatalogue::AddCategory(CatalogueFileSystem& fs, const std::string& name,
                                 const std::string& folder) {
    auto category = std::make_unique<PictureCategory>();
    category->name = name;
    ScanGroups(fs, *category, folder);
    // A folder with no pictures anywhere contributes no category.
    if (category->groups.empty()) return;
    // Inserting before the first name that sorts after this one keeps the list ordered, and a name
    // equal to an existing one lands after it.
    auto at = std::find_if(categories.begin(), categories.end(),
                           [&](const auto& c) { return CompareNoCase(c->name, name) > 0; });
    categories.insert(at, std::move(category));
}

void ImageCatalogue::ScanGroups(CatalogueFileSystem& fs, PictureCategory& category,
                                const std::string& folder) {
    for (const auto& e : Limited(fs.List(folder))) {
        if (!e.isFolder || e.name.empty() || e.name[0] == '.') continue;
        PictureGroup group;
        group.name = e.Shown();
        ScanPictures(fs, group, folder + e.name + "\\");
        if (!group.pictures.empty()) category.groups.push_back(std::move(group));
    }
    // Pictures lying directly in the category folder form a last group named after the category.
    PictureGroup own;
    own.name = category.name;
    ScanPictures(fs, own, folder);
    if (!own.pictures.empty()) category.groups.push_back(std::move(own));
}

void ImageCatalogue::ScanPictures(CatalogueFileSystem& fs, PictureGroup& group,
                                  const std::string& folder) {
    for (const auto& e : Limited(fs.List(folder))) {
        // Every non-folder entry counts as a picture; no extension is checked.
        if (e.isFolder) continue;
        // pictureCount_ spans the whole build and is reset only by Release, so once the cap is hit
        // every later folder adds nothing.
        if (pictureCount_ >= kMaxCataloguePictures) return;
        group.pictures.push_back({WithoutExtension(e.Shown()), folder + e.name});
        ++pictureCount_;
    }
}
