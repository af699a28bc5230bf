#include "Dialog.h"

#include <utility>

#include "LiveCounts.h"
#include "WinApp.h"

CDialog::CDialog(int templateId, HWND parent) : templateId_(templateId), parent_(parent) {}

CDialog::~CDialog() {
    // A page whose parent still lives goes with its object; WM_NCDESTROY
    // unbinds it and gives back its count.
    if (modeless_ && m_hWnd && IsWindow(m_hWnd)) ::DestroyWindow(m_hWnd);
}

bool CDialog::CreateChild(HWND parent) {
    if (m_hWnd || !parent) return false;
    HWND hwnd = CreateDialogParamA(static_cast<HINSTANCE>(CurrentModuleHandle()),
                                   MAKEINTRESOURCEA(templateId_), parent,
                                   &CDialog::StaticDialogProc, reinterpret_cast<LPARAM>(this));
    if (!hwnd) {
        Unbind();
        return false;
    }
    // Bound at WM_INITDIALOG; counted from here to WM_NCDESTROY.
    modeless_ = true;
    ++CurrentLiveCounts().windows;
    return true;
}

INT_PTR CDialog::DoModal() {
    FailureSink* outerSink = SetFailureSink(this);
    pendingFailure_ = nullptr;
    HWND owner = parent_ ? parent_ : GetActiveWindow();
    const INT_PTR result = DialogBoxParamA(
        static_cast<HINSTANCE>(CurrentModuleHandle()), MAKEINTRESOURCEA(templateId_), owner,
        &CDialog::StaticDialogProc, reinterpret_cast<LPARAM>(this));
    SetFailureSink(outerSink);
    Unbind();
    if (pendingFailure_) std::rethrow_exception(std::exchange(pendingFailure_, nullptr));
    return result;
}

void CDialog::EndDialog(INT_PTR result) {
    if (m_hWnd) ::EndDialog(m_hWnd, result);
}

void CDialog::Fail(std::exception_ptr failure) {
    if (!pendingFailure_) pendingFailure_ = std::move(failure);
    EndDialog(IDABORT);
}

bool CDialog::HandleMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
    switch (msg) {
        case WM_INITDIALOG: result = OnInitDialog() ? TRUE : FALSE; return true;
        case WM_COMMAND:
            if (CWnd::HandleMessage(msg, wp, lp, result)) return true;
            if (LOWORD(wp) == IDOK) {
                OnOK();
                return true;
            }
            if (LOWORD(wp) == IDCANCEL) {  // also Escape and the close box
                OnCancel();
                return true;
            }
            return false;
        default: return CWnd::HandleMessage(msg, wp, lp, result);
    }
}

INT_PTR CALLBACK CDialog::StaticDialogProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    CDialog* self = nullptr;
    if (msg == WM_INITDIALOG) {
        self = reinterpret_cast<CDialog*>(lp);
        self->Bind(hwnd);
    } else {
        self = static_cast<CDialog*>(FromHandle(hwnd));
    }
    if (!self) return FALSE;
    LRESULT result = 0;
    const bool handled = self->DispatchMessageGuarded(msg, wp, lp, result);
    if (msg == WM_NCDESTROY) {
        if (self->modeless_) {
            self->modeless_ = false;
            --CurrentLiveCounts().windows;
        }
        self->Unbind();
    }
    if (!handled) return FALSE;
    // WM_INITDIALOG answers through the return value; others through DWLP_MSGRESULT.
    if (msg == WM_INITDIALOG) return result;
    SetWindowLongPtrA(hwnd, DWLP_MSGRESULT, result);
    return TRUE;
}
