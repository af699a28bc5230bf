// CDialog: a dialog built from a template in the library's own resources and
// run on the calling (host's) thread (Windows only): modal (DoModal), or a
// modeless child such as a page inside another dialog (CreateChild).
//
// The dialog procedure binds the object on WM_INITDIALOG and sends every
// message through CWnd's single dispatch path. While it runs, the dialog is
// the failure sink of every window: a failure raised by any handler ends the
// modal loop, and DoModal raises it again on the caller's side of the loop, so
// no exception ever crosses Windows frames. Nested modal dialogs restore the
// outer sink when they end.
#pragma once

#include <exception>

#include "Wnd.h"

class CDialog : public CWnd, private FailureSink {
public:
    CDialog(int templateId, HWND parent = nullptr);
    ~CDialog() override;

    // Runs the dialog: IDOK, IDCANCEL or what EndDialog was given; -1 when the
    // dialog could not be created. Raises a failure that a handler raised.
    INT_PTR DoModal();
    void EndDialog(INT_PTR result);

    // Creates the dialog as a modeless child of `parent` (a page): it lives
    // until its parent goes or this object is destroyed, and runs in the
    // message loop of whoever owns the parent. False when it could not be made.
    bool CreateChild(HWND parent);

protected:
    virtual bool OnInitDialog() { return true; }  // true: let Windows set the focus
    virtual void OnOK() { EndDialog(IDOK); }
    virtual void OnCancel() { EndDialog(IDCANCEL); }

    bool HandleMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;

private:
    static INT_PTR CALLBACK StaticDialogProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    // Keeps the first failure and ends the loop.
    void Fail(std::exception_ptr failure) override;

    int templateId_;
    HWND parent_;
    bool modeless_ = false;  // a window of CreateChild still alive
    std::exception_ptr pendingFailure_;
};
