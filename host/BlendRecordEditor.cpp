/*
 * Gives the dialog pages one way to change the plug-in's parameter record and image catalogue.
 * Edit applies a change and then runs the refresh callback, while Remember applies it without one;
 * both skip the change when there is no record. Picture paths pass through the record-path
 * callback, if set, before being copied in. The Choose methods first store a category's choice in
 * the catalogue and copy all choices into the record.
 */
#include "BlendRecordEditor.h"

#include <utility>

#include "VexaPlugin.h"

BlendRecordEditor::BlendRecordEditor(VexaPlugin& plugin, Refresh refresh, RecordPath recordPath)
    : plugin_(plugin), refresh_(std::move(refresh)), recordPath_(std::move(recordPath)) {}

const BlendParameters* BlendRecordEditor::Record() const {
    return plugin_.Params();
}

const ImageCatalogue& BlendRecordEditor::Catalogue() const {
    return plugin_.Catalogue();
}

BlendTransform* BlendRecordEditor::Transform() {
    BlendParameters* p = plugin_.Params();
    return p ? &p->transform : nullptr;
}

void BlendRecordEditor::Edit(const std::function<void(BlendParameters&)>& change) {
    BlendParameters* p = plugin_.Params();
    if (!p) return;
    change(*p);
    if (refresh_) refresh_();
}

void BlendRecordEditor::Remember(const std::function<void(BlendParameters&)>& change) {
    if (BlendParameters* p = plugin_.Params()) change(*p);
}

void BlendRecordEditor::UsePicture(const std::string& path, bool refresh) {
    const std::string stored = recordPath_ ? recordPath_(path) : path;
    // The lambda captures stored by reference and runs before this method returns.
    const auto change = [&](BlendParameters& p) { CopyPath(p.imagePath, stored.c_str()); };
    if (refresh)
        Edit(change);
    else
        Remember(change);
}

void BlendRecordEditor::ClampGroup(int category) {
    if (!HasCategory(category)) return;
    ImageCatalogue& catalogue = plugin_.Catalogue();
    const int n = int(catalogue.Category(category).groups.size());
    int& g = catalogue.selectedGroup[std::size_t(category)];
    // Example: with two groups, a stored -5 becomes 0, a stored 4 becomes 1, and -1 ("<Custom>")
    // is kept.
    if (g < -1) g = 0;
    if (g >= n) g = n - 1;
}

bool BlendRecordEditor::HasCategory(int category) const {
    ImageCatalogue& catalogue = plugin_.Catalogue();
    const auto k = std::size_t(category);
    // A category counts only when the catalogue has it and all three per-category selection arrays
    // reach it, so indexing them afterwards stays in range.
    return category >= 0 && category < catalogue.CategoryCount() &&
           k < catalogue.selectedGroup.size() && k < catalogue.selectedPicture.size() &&
           k < catalogue.customPath.size();
}

void BlendRecordEditor::StoreChoices() {
    if (BlendParameters* p = plugin_.Params()) plugin_.Catalogue().StoreSelection(*p);
}

void BlendRecordEditor::ChooseGroup(int category, int group) {
    if (!HasCategory(category)) return;
    plugin_.Catalogue().selectedGroup[std::size_t(category)] = group;
    StoreChoices();
}

void BlendRecordEditor::ChoosePicture(int category, int picture, const std::string& path) {
    if (!HasCategory(category)) return;
    plugin_.Catalogue().selectedPicture[std::size_t(category)] = picture;
    StoreChoices();
    UsePicture(path);
}

void BlendRecordEditor::ChooseCustomPath(int category, const std::string& path,
                                         bool pickedInChooser) {
    if (HasCategory(category)) {
        plugin_.Catalogue().customPath[std::size_t(category)] = path;
        StoreChoices();
    }
    // The path is used even for an unknown category; only a file picked in the chooser marks the
    // blend source changed.
    if (pickedInChooser) plugin_.SetBlendSourceChanged(true);
    UsePicture(path);
}
