// VexaBlendPage: what the blend dialog's two source pages share (Windows
// only): a modeless child dialog from its template, laid over the main
// dialog's page position, painted in the dialog's face colour, passing Enter
// and Escape on to the main dialog, whose keys they are. The main dialog is
// not owned; client pixels of the main dialog.
#pragma once

#include <windows.h>

#include "Dialog.h"
#include "TQDialogHelper.h"

class VexaBlendDialog;

class VexaBlendPage : public CDialog, public TQDialogHelper {
public:
    VexaBlendPage(int templateId, VexaBlendDialog& dialog);
    ~VexaBlendPage() override;

    // Creates the page window as a child of the main dialog and moves it to
    // `rect`. False when it could not be made.
    bool CreatePage(const RECT& rect);

protected:
    void OnOK() override;
    void OnCancel() override;
    bool OnEraseBackground(HDC dc) override;

    VexaBlendDialog& dialog_;
};
