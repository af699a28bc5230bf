// ImageCatalogue: the pictures offered as blend sources, found at every Start
// in the "Velmora\" folder beside the library and in the folders the registry
// names. Categories hold groups, groups hold pictures; only names and paths
// are collected (no picture is opened). Paths use backslashes; folder paths
// end in one.
//
// Per category the catalogue keeps the user's choice: selected group (-1 for
// "<Custom>"), selected picture and custom path. The first two categories'
// choices are carried between runs through BlendParameters.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "CatalogueFileSystem.h"

struct BlendParameters;

struct PictureEntry {
    std::string name;  // file name without folder and extension
    std::string path;
};

struct PictureGroup {
    std::string name;
    std::vector<PictureEntry> pictures;
};

struct PictureCategory {
    std::string name;
    std::vector<PictureGroup> groups;
};

// Bounds on what one listing contributes, so that a huge folder cannot make
// the catalogue grow without end.
constexpr std::size_t kMaxCatalogueEntriesPerFolder = 10000;
constexpr std::size_t kMaxCataloguePictures = 100000;

class ImageCatalogue {
public:
    // Builds from the library's folder (ending in a backslash) and the file
    // system, then takes over and validates the stored choices of `params`.
    void Build(CatalogueFileSystem& fs, const std::string& libraryFolder,
               const BlendParameters* params);
    void Release();
    // Copies the first two categories' choices into `params`.
    void StoreSelection(BlendParameters& params) const;

    int CategoryCount() const { return int(categories.size()); }
    const PictureCategory& Category(int k) const { return *categories[std::size_t(k)]; }

    std::vector<std::unique_ptr<PictureCategory>> categories;
    std::vector<int> selectedGroup;
    std::vector<int> selectedPicture;
    std::vector<std::string> customPath;

private:
    void AddCategory(CatalogueFileSystem& fs, const std::string& name, const std::string& folder);
    void ScanGroups(CatalogueFileSystem& fs, PictureCategory& category, const std::string& folder);
    void ScanPictures(CatalogueFileSystem& fs, PictureGroup& group, const std::string& folder);

    std::size_t pictureCount_ = 0;
};

// The last component of a folder path, with or without a trailing backslash.
std::string FolderName(const std::string& path);
