// TQPSImageFileDialog: the system's open-file dialog for picture files, with a
// preview of the file selected in its list (Windows only).
//
// The child template IDD_IMAGE_FILE_CHOOSER adds the preview frame to the
// right of the file list; the dialog's TQPSFileImagePreviewControl takes it
// over when the dialog initialises and follows every change of the selection.
// The template's check box, label, list and spare static have no behaviour.
//
// A chosen file whose name the library's ANSI file functions cannot open (no
// exact code-page form and no short name) is refused with a message, and the
// dialog stays open, rather than returning a path that names no file.
#pragma once

#include <windows.h>

#include <string>

#include "FileDialog.h"
#include "TQPSFileImagePreviewControl.h"

class TQPSImageFileDialog : public CFileDialog {
public:
    // The options and the file-type list of the chooser.
    static const DWORD kFlags;
    static const char* const kFilter;
    // What the user reads when a chosen name cannot be opened.
    static const char* const kUnusableNameMessage;

    explicit TQPSImageFileDialog(const std::string& initialFileName, HWND parent = nullptr);
    ~TQPSImageFileDialog() override;

    TQPSFileImagePreviewControl& Preview() { return preview_; }

protected:
    void OnInitDialog() override;
    void OnSelectionChange() override;
    bool OnFileNameOK(const std::wstring& path) override;

private:
    TQPSFileImagePreviewControl preview_;
};
