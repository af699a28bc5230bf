// Native builds list real folders (for tools and tests) and have no registry.
#include <dirent.h>
#include <sys/stat.h>

#include "CatalogueFileSystem.h"

std::vector<FolderEntry> SystemCatalogueFileSystem::List(const std::string& folder) {
    std::vector<FolderEntry> entries;
    // Catalogue paths use backslashes; this side of the seam takes slashes too.
    std::string path = folder;
    for (char& c : path)
        if (c == '\\') c = '/';
    DIR* dir = opendir(path.c_str());
    if (!dir) return entries;
    while (const dirent* e = readdir(dir)) {
        const std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        struct stat st {};
        const bool isFolder = stat((path + name).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
        entries.push_back({name, isFolder, std::string()});
    }
    closedir(dir);
    return entries;
}

std::vector<std::string> SystemCatalogueFileSystem::AdditionalFolders() {
    return {};
}
