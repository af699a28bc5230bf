#include "TQPSImageFileDialog.h"

#include "resource.h"

const DWORD TQPSImageFileDialog::kFlags =
    OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_DONTADDTORECENT | OFN_FILEMUSTEXIST;

// "All Images" lists every extension the loaders take, *.jpeg with the JPEG
// ones, and the visible names read as the user expects them.
const char* const TQPSImageFileDialog::kFilter =
    "All Images (*.bmp;*.png;*.jpg;*.jpeg)|*.bmp;*.png;*.jpg;*.jpeg|Windows Bitmap (*.bmp)|*.bmp|"
    "Portable Network Graphics (*.png)|*.png|JPEGs (*.jpg;*.jpeg)|*.jpg;*.jpeg|"
    "All Files (*.*)|*.*||";

const char* const TQPSImageFileDialog::kUnusableNameMessage =
    "This file cannot be opened under its name: the name holds characters the system's code "
    "page lacks, or the path is too long. Rename the file or move it to a shorter path.";

TQPSImageFileDialog::TQPSImageFileDialog(const std::string& initialFileName, HWND parent)
    : CFileDialog(initialFileName, kFlags, kFilter, IDD_IMAGE_FILE_CHOOSER, parent) {}

TQPSImageFileDialog::~TQPSImageFileDialog() = default;

void TQPSImageFileDialog::OnInitDialog() {
    CFileDialog::OnInitDialog();
    if (preview_.TakeOver(IDC_CHOOSER_PREVIEW, m_hWnd)) preview_.Invalidate(true);
}

void TQPSImageFileDialog::OnSelectionChange() {
    const std::wstring path = CurrentPathWide();
    // An unusable name previews as nothing, as an unreadable file does.
    preview_.SetPath(AnsiPathOf(path));
    // A path at or past MAX_PATH is confirmed through its short form: the
    // dialog's own OK handling has fixed MAX_PATH buffers on some systems
    // (Wine overruns them), and the short form is what the loaders open.
    if (path.size() >= MAX_PATH) {
        const std::wstring shortPath = ShortPathOf(path);
        if (!shortPath.empty() && shortPath.size() < MAX_PATH) SetFileNameText(shortPath);
    }
}

bool TQPSImageFileDialog::OnFileNameOK(const std::wstring& path) {
    if (!AnsiPathOf(path).empty()) return true;
    MessageBoxA(OuterDialog(), kUnusableNameMessage, "Velmora", MB_OK | MB_ICONWARNING);
    return false;
}
