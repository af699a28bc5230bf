// CFileDialog: the system's open-file dialog in its explorer style, extended
// by a child template from the library's own resources (Windows only).
//
// The hook procedure binds the template's child dialog (not the system's
// outer dialog, which is its parent) to this object, so the extension's
// items are children of m_hWnd and its messages take CWnd's one dispatch
// path. The explorer notifications arrive as the virtuals below.
//
// The dialog runs on the wide interface, so every name the file system holds
// can be listed and chosen, and the chosen path is kept as wide text. The
// rest of the library opens files through the ANSI code page: GetPathName()
// gives the chosen path in that form, falling back to the file's short
// (8.3) name when the long one has characters the code page lacks or is too
// long for the ANSI file functions. A path with no such form reads as empty.
//
// A failure raised by a handler cancels the dialog, and DoModal raises it
// again once the dialog has closed, as CDialog does.
#pragma once

#include <windows.h>
#include <commdlg.h>

#include <exception>
#include <string>

#include "Wnd.h"

class CFileDialog : public CWnd, private FailureSink {
public:
    // `filter` is the "Description|patterns|...||" list; `templateId` is a
    // child dialog template of this module (0: none).
    CFileDialog(const std::string& initialFileName, DWORD flags, const std::string& filter,
                int templateId, HWND parent = nullptr);
    ~CFileDialog() override;

    // IDOK or IDCANCEL. Raises a failure that a handler raised.
    INT_PTR DoModal();

    // The chosen path after IDOK (wide, as the file system has it) and its
    // form for the ANSI file functions (empty when it has none).
    const std::wstring& PathNameWide() const { return pathWide_; }
    std::string GetPathName() const { return AnsiPathOf(pathWide_); }

    // The full path of the file now selected in the list, while the dialog runs.
    std::wstring CurrentPathWide() const;

    // The form of `path` that the ANSI file functions open: the path itself
    // when the code page holds it and it is shorter than MAX_PATH, else its
    // short name when that qualifies, else empty.
    static std::string AnsiPathOf(const std::wstring& path);

    // The short (8.3) form of `path`, or empty when the volume has none.
    static std::wstring ShortPathOf(const std::wstring& path);

    // The options the dialog ran with (OFN_ flags).
    DWORD Flags() const { return flags_; }

protected:
    // After the system has set the dialog up (WM_INITDIALOG of the child).
    virtual void OnInitDialog() {}
    // The selection in the file list changed (CDN_SELCHANGE).
    virtual void OnSelectionChange() {}
    // The user confirmed `path` (CDN_FILEOK); false keeps the dialog open.
    virtual bool OnFileNameOK(const std::wstring& /*path*/) { return true; }

    // The system's outer dialog.
    HWND OuterDialog() const { return ::GetParent(m_hWnd); }
    // Replaces the text of the dialog's file name box, which OK then opens.
    void SetFileNameText(const std::wstring& text) const;

    bool HandleMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;

private:
    static UINT_PTR CALLBACK HookProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    void Fail(std::exception_ptr failure) override;

    std::wstring initialFileName_;
    std::wstring filter_;  // with the '|' turned into the terminating zeros
    DWORD flags_;
    int templateId_;
    HWND parent_;
    std::wstring pathWide_;
    std::exception_ptr pendingFailure_;
};
