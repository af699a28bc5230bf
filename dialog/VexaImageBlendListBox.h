// VexaImageBlendListBox: the image page's picture list. It shows the pictures
// of one group of one catalogue category as thumbnails (Windows only).
#pragma once

#include "PSImageListBox.h"

class VexaBlendDialog;

class VexaImageBlendListBox : public PSImageListBox {
public:
    void SetMainDialog(VexaBlendDialog* dialog) { dialog_ = dialog; }
    // Empties the list, then lists the pictures of `group` (limited to the
    // category's groups; none when it has no group) with their thumbnails.
    void ShowGroup(int category, int group);
    int Category() const { return category_; }
    int Group() const { return group_; }

private:
    VexaBlendDialog* dialog_ = nullptr;
    int category_ = 0;
    int group_ = 0;
};
