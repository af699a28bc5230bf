// VexaImageBlendChild: the image page of the blend dialog (template 1007), a
// modeless child dialog laid over the main dialog's page position while a
// picture category's tab is selected (Windows only).
//
// The category's groups are listed on the left, followed by "<Custom>"; the
// pictures of the selected group show as thumbnails beside them. For
// "<Custom>" a file name box, "Browse..." (the image file chooser) and a
// preview of that file show instead. Every choice goes into the record's
// picture path at once, marks the blend source changed and renders the
// preview again; the category's choice is kept in the catalogue and copied
// into the record (StoreCatalogueSelection), so a tab shows what was chosen
// there last. The main dialog is not owned. Client pixels of the page.
#pragma once

#include <windows.h>

#include <string>

#include "TQCustomButton.h"
#include "TQCustomStatic.h"
#include "VexaBlendPage.h"
#include "TQGridControl.h"
#include "TQPSFileEdit.h"
#include "TQPSFileImagePreviewControl.h"
#include "VexaImageBlendListBox.h"

class VexaImageBlendChild : public VexaBlendPage {
public:
    static constexpr char kCustomRow[] = "<Custom>";

    explicit VexaImageBlendChild(VexaBlendDialog& dialog);
    ~VexaImageBlendChild() override;

    // Shows category `k` with its stored choice and makes that the picture;
    // the caller renders the preview once the page is shown.
    void SelectCategory(int k);
    // The picture list for a group, the custom file's controls for "<Custom>".
    void UpdateCustomControls();
    // A path typed into the file name box takes effect when the box loses
    // the focus; a dialog ended by Enter while it has the focus takes it now.
    void CommitPendingEdit();

    int CurrentCategory() const { return category_; }
    VexaImageBlendListBox& PictureList() { return pictureList_; }
    TQGridControl& GroupList() { return groupList_; }
    TQPSFileEdit& FileEdit() { return fileEdit_; }

protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int code, HWND control) override;

private:
    void AttachControls();
    void GroupChanged();
    void PictureChanged();
    void CustomPathEdited();
    void Browse();
    // The data of the selected group row: a group index, -1 for "<Custom>".
    int SelectedGroupData() const;
    bool HasCategory() const;

    int category_ = -1;
    VexaImageBlendListBox pictureList_;
    int customRow_ = -1;
    TQGridControl groupList_;
    TQCustomStatic fileLabel_;
    TQCustomButton browse_;
    TQPSFileImagePreviewControl customPreview_;
    TQPSFileEdit fileEdit_;
    TQCustomStatic placeholder_;
};
