/*
 * Drives the image page. On start it puts a group grid, a thumbnail list, a file name box and a
 * file preview in place of the dialog's items. SelectCategory fills them from the catalogue's
 * stored choice for one category. After that, each group change, picture change, file name edit
 * and chooser pick is passed to the blend record editor. The group row's data marks a group (its
 * index) or "<Custom>" (-1), and decides which control set shows.
 */
#include "VexaImageBlendChild.h"

#include <algorithm>

#include "BlendParameters.h"
#include "ControlDrawing.h"
#include "ImageCatalogue.h"
#include "ReplaceDialogItem.h"
#include "TQPSImageFileDialog.h"
#include "VexaBlendDialog.h"
#include "VexaPlugin.h"
#include "resource.h"

namespace {
// Zero-terminated id lists for ShowControls, one set shown while the other is hidden.
constexpr int kCustomControls[] = {IDC_CUSTOM_LABEL, IDC_CUSTOM_PATH, IDC_CUSTOM_BROWSE,
                                   IDC_CUSTOM_PREVIEW, 0};
constexpr int kPictureControls[] = {IDC_IMAGE_LIST, 0};
}  // namespace

VexaImageBlendChild::VexaImageBlendChild(VexaBlendDialog& dialog)
    : VexaBlendPage(IDD_IMAGE_PAGE, dialog) {
    pictureList_.SetColorScheme(dialog_.ListScheme());
    groupList_.SetColorScheme(dialog_.ListScheme());
    fileLabel_.SetColorScheme(dialog_.Scheme());
    browse_.SetColorScheme(dialog_.Scheme());
    customPreview_.SetColorScheme(dialog_.Scheme());
    fileEdit_.SetColorScheme(dialog_.Scheme());
}

VexaImageBlendChild::~VexaImageBlendChild() {
    // The page's handlers use the members: the window goes while they live.
    if (HWND page = GetSafeHwnd(); page && IsWindow(page)) ::DestroyWindow(page);
}

bool VexaImageBlendChild::OnInitDialog() {
    AttachControls();
    pictureList_.SetRows(2);
    const RECT r = DialogItemRect(GetSafeHwnd(), IDC_IMAGE_LIST_PLACEHOLDER);
    // The picture list is created on the placeholder's rectangle with the list's id, so its
    // LBN_SELCHANGE reaches the routing table in OnCommand.
    if (pictureList_.Create({.parent = GetSafeHwnd(), .rect = r, .id = IDC_IMAGE_LIST})) {
        // In the tab order after the group list.
        SetWindowPos(pictureList_.GetSafeHwnd(), groupList_.GetSafeHwnd(), 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    // ShowGroup finds no catalogue and lists nothing until this link is set.
    pictureList_.SetMainDialog(&dialog_);
    return true;
}

void VexaImageBlendChild::AttachControls() {
    HWND page = GetSafeHwnd();
    placeholder_.SubclassDlgItem(IDC_IMAGE_LIST_PLACEHOLDER, page);
    groupList_.ReplaceDialogItem(page, IDC_IMAGE_GROUPS);
    // A click below the last row leaves the chosen group (or "<Custom>") as it is.
    groupList_.SetKeepSelectionOutsideItems(true);
    fileLabel_.SubclassDlgItem(IDC_CUSTOM_LABEL, page);
    // The file name box takes the edit item's place, id and tab position.
    if (HWND item = ::GetDlgItem(page, IDC_CUSTOM_PATH)) {
        const RECT r = DialogItemRect(page, IDC_CUSTOM_PATH);
        const DWORD style = DWORD(GetWindowLongPtrA(item, GWL_STYLE)) & kReplacedItemStyleBits;
        if (fileEdit_.Create({.parent = page, .rect = r, .id = IDC_CUSTOM_PATH, .style = style})) {
            // Placed right after the old item in the z-order, which is also the tab order, before
            // the old item goes; if Create fails the original edit stays.
            SetWindowPos(fileEdit_.GetSafeHwnd(), item, 0, 0, 0, 0,
                         SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
            ::DestroyWindow(item);
        }
    }
    browse_.SubclassDlgItem(IDC_CUSTOM_BROWSE, page);
    customPreview_.TakeOver(IDC_CUSTOM_PREVIEW, page);
}

bool VexaImageBlendChild::HasCategory() const {
    return dialog_.Editor().HasCategory(category_);
}

void VexaImageBlendChild::SelectCategory(int k) {
    // category_ is set even for an unknown category, so later handlers see it and return through
    // HasCategory.
    category_ = k;
    if (!HasCategory()) return;
    BlendRecordEditor& editor = dialog_.Editor();
    // Clamping first keeps the stored group in -1..n-1. Example: with no groups (n 0), a stored 0
    // or -2 becomes -1, so "<Custom>" is selected below.
    editor.ClampGroup(k);
    const ImageCatalogue& catalogue = editor.Catalogue();
    const PictureCategory& category = catalogue.Category(k);
    const int n = int(category.groups.size());
    const int g = catalogue.selectedGroup[std::size_t(k)];
    const int p = catalogue.selectedPicture[std::size_t(k)];

    groupList_.RemoveAll();
    // Example: three groups carry data 0 to 2, and "<Custom>" is added last with data -1.
    for (int i = 0; i < n; ++i) {
        const int row = groupList_.AddItem(category.groups[std::size_t(i)].name);
        groupList_.SetItemData(row, i);
        if (i == g) groupList_.SetSelection(row);
    }
    customRow_ = groupList_.AddItem(kCustomRow);
    groupList_.SetItemData(customRow_, -1);
    if (g == -1) groupList_.SetSelection(customRow_);
    groupList_.ScrollToCell(groupList_.GetSelection());

    pictureList_.ShowGroup(k, g);
    pictureList_.SelectPicture(p);

    const std::string& custom = catalogue.customPath[std::size_t(k)];
    fileEdit_.SetPath(custom);
    customPreview_.SetPath(custom);

    // The dialog renders the preview once the page shows.
    if (g == -1 || n == 0)
        editor.UsePicture(custom, false);
    else {
        // Passing false only stores the path, without a refresh; a stored picture index outside
        // the group stores an empty path.
        const PictureGroup& group = category.groups[std::size_t(g)];
        editor.UsePicture(p >= 0 && p < int(group.pictures.size())
                              ? group.pictures[std::size_t(p)].path
                              : std::string(),
                          false);
    }
    UpdateCustomControls();
}

int VexaImageBlendChild::SelectedGroupData() const {
    const int row = groupList_.GetSelection();
    // No selection, or a row past the end, counts as "<Custom>" (-1).
    return row >= 0 && row < groupList_.ItemCount() ? groupList_.GetItemData(row) : -1;
}

void VexaImageBlendChild::UpdateCustomControls() {
    const bool custom = groupList_.GetSelection() == customRow_;
    ShowControls(kPictureControls, !custom);
    ShowControls(kCustomControls, custom);
}

void VexaImageBlendChild::GroupChanged() {
    if (!HasCategory()) return;
    const int d = SelectedGroupData();
    // The list is refilled before the editor records the group; for "<Custom>" the list clamps -1
    // to group 0, but it is hidden just after.
    pictureList_.ShowGroup(category_, d);
    dialog_.Editor().ChooseGroup(category_, d);
    if (d == -1) {
        dialog_.Editor().UsePicture(fileEdit_.GetPath());
    } else {
        // A new group starts at its first picture, which PictureChanged then hands to the editor.
        pictureList_.SelectPicture(0);
        PictureChanged();
    }
    UpdateCustomControls();
}

void VexaImageBlendChild::PictureChanged() {
    if (!HasCategory()) return;
    const ImageCatalogue& catalogue = dialog_.Editor().Catalogue();
    const int g = SelectedGroupData();
    const int i = pictureList_.GetCurSel();
    const PictureCategory& category = catalogue.Category(category_);
    // Out-of-range group data, including -1 for "<Custom>", changes nothing.
    if (g < 0 || g >= int(category.groups.size())) return;
    const PictureGroup& group = category.groups[std::size_t(g)];
    // A list without a selection picks nothing.
    if (i < 0 || i >= int(group.pictures.size())) return;
    dialog_.Editor().ChoosePicture(category_, i, group.pictures[std::size_t(i)].path);
}

void VexaImageBlendChild::CustomPathEdited() {
    const std::string path = fileEdit_.GetPath();
    // Runs on EN_KILLFOCUS; passing false leaves the blend source changed flag alone, unlike
    // Browse.
    customPreview_.SetPath(path);
    dialog_.Editor().ChooseCustomPath(category_, path, false);
}

void VexaImageBlendChild::CommitPendingEdit() {
    HWND box = fileEdit_.GetSafeHwnd();
    // An edit is still unsent only while the box has the focus; once the box loses the focus, the
    // edit has already been stored.
    if (box && GetFocus() == box) CustomPathEdited();
}

void VexaImageBlendChild::Browse() {
    TQPSImageFileDialog chooser(fileEdit_.GetPath(), GetSafeHwnd());
    if (chooser.DoModal() != IDOK) return;
    const std::string path = chooser.GetPathName();
    fileEdit_.SetPath(path);
    customPreview_.SetPath(path);
    dialog_.Editor().ChooseCustomPath(category_, path, true);
}

bool VexaImageBlendChild::OnCommand(int id, int code, HWND) {
    // Which control's which notification means what.
    static constexpr struct {
        int id;
        int code;
        void (VexaImageBlendChild::*handle)();
    } kRoutes[] = {
        {IDC_IMAGE_GROUPS, TQGridControl::kSelectionChanged, &VexaImageBlendChild::GroupChanged},
        {IDC_IMAGE_LIST, LBN_SELCHANGE, &VexaImageBlendChild::PictureChanged},
        {IDC_CUSTOM_PATH, EN_KILLFOCUS, &VexaImageBlendChild::CustomPathEdited},
        {IDC_CUSTOM_BROWSE, BN_CLICKED, &VexaImageBlendChild::Browse}};
    // The first entry with the control's id decides: a different notification code from that
    // control is left unhandled without looking further.
    for (const auto& route : kRoutes) {
        if (route.id != id) continue;
        if (route.code != code) return false;
        (this->*route.handle)();
        return true;
    }
    return false;
}
