// What the image catalogue reads from the system: folder listings, the extra
// folders named in the registry, and where the library lives. A seam, so that
// the catalogue's rules are tested natively with a fake tree; the real one
// (SystemCatalogueFileSystem) lists folders and reads the registry on Windows.
#pragma once

#include <string>
#include <vector>

struct FolderEntry {
    // The name that opens the entry through the ANSI file functions.
    std::string name;
    bool isFolder = false;
    // What the user reads when it differs from `name`: a name outside the
    // code page (characters it lacks shown as '?') listed by its short form.
    std::string shownName;

    const std::string& Shown() const { return shownName.empty() ? name : shownName; }
};

class CatalogueFileSystem {
public:
    virtual ~CatalogueFileSystem() = default;
    // The entries of `folder` (a path ending in a backslash), in listing
    // order, without "." and "..". Empty when it cannot be listed.
    virtual std::vector<FolderEntry> List(const std::string& folder) = 0;
    // The registry's Folder1, Folder2, ... values, as stored.
    virtual std::vector<std::string> AdditionalFolders() = 0;
};

// The registry key under the current user that names extra picture folders.
constexpr const char kAdditionalFoldersKey[] = "Software\\Corvath\\Velmora\\Additional";
// The longest registry value read, terminator included.
constexpr int kRegistryPathBytes = 260;

class SystemCatalogueFileSystem : public CatalogueFileSystem {
public:
    std::vector<FolderEntry> List(const std::string& folder) override;
    std::vector<std::string> AdditionalFolders() override;
};
