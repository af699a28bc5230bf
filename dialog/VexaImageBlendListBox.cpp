/*
 * Refills the thumbnail list from the catalogue, which it reaches through the main dialog.
 */
#include "VexaImageBlendListBox.h"

#include <algorithm>

#include "ImageCatalogue.h"
#include "VexaBlendDialog.h"
#include "VexaPlugin.h"

void VexaImageBlendListBox::ShowGroup(int category, int group) {
    RemoveAllPictures();
    category_ = category;
    group_ = std::max(group, 0);
    const ImageCatalogue* catalogue = dialog_ ? &dialog_->Editor().Catalogue() : nullptr;
    const int groups = catalogue && category >= 0 && category < catalogue->CategoryCount()
                           ? int(catalogue->Category(category).groups.size())
                           : 0;
    // Example: with three groups, -1 or 0 shows group 0 and 5 shows group 2; with no dialog or an
    // unknown category, nothing is listed and Group() is -1.
    if (group_ >= groups) group_ = groups - 1;
    if (groups > 0) {
        const PictureGroup& g = catalogue->Category(category).groups[std::size_t(group_)];
        for (const PictureEntry& picture : g.pictures) AddPicture(picture.name, picture.path);
    }
    PicturesChanged();
    ::InvalidateRect(GetSafeHwnd(), nullptr, TRUE);
}
