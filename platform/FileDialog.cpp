#include "FileDialog.h"

#include <algorithm>
#include <utility>
#include <vector>

#include <dlgs.h>

#include "WinApp.h"

namespace {
// Room for the longest path the wide file functions take, so that a name
// at or past MAX_PATH is returned whole rather than refused as too long.
constexpr DWORD kPathCapacity = 32768;

std::wstring Widen(const std::string& text) {
    if (text.empty()) return {};
    const int n = MultiByteToWideChar(CP_ACP, 0, text.data(), int(text.size()), nullptr, 0);
    std::wstring wide(std::size_t(n > 0 ? n : 0), L'\0');
    if (n > 0) MultiByteToWideChar(CP_ACP, 0, text.data(), int(text.size()), &wide[0], n);
    return wide;
}

// The ANSI form of `wide`, or false when the code page cannot hold it exactly.
bool NarrowExactly(const std::wstring& wide, std::string& out) {
    out.clear();
    if (wide.empty()) return true;
    BOOL lossy = FALSE;
    const int n = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), int(wide.size()),
                                      nullptr, 0, nullptr, &lossy);
    if (n <= 0 || lossy) return false;
    out.resize(std::size_t(n));
    WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), int(wide.size()), &out[0], n,
                        nullptr, &lossy);
    return !lossy;
}

bool UsableByAnsiFunctions(const std::wstring& path, std::string& out) {
    return NarrowExactly(path, out) && out.size() < MAX_PATH;
}
}  // namespace

CFileDialog::CFileDialog(const std::string& initialFileName, DWORD flags, const std::string& filter,
                         int templateId, HWND parent)
    : initialFileName_(Widen(initialFileName)),
      filter_(Widen(filter)),
      flags_(flags),
      templateId_(templateId),
      parent_(parent) {
    for (wchar_t& c : filter_)
        if (c == L'|') c = L'\0';
}

CFileDialog::~CFileDialog() = default;

std::wstring CFileDialog::ShortPathOf(const std::wstring& path) {
    const DWORD n = GetShortPathNameW(path.c_str(), nullptr, 0);
    if (n == 0 || n > kPathCapacity) return {};
    std::vector<wchar_t> shortPath(n);
    if (GetShortPathNameW(path.c_str(), shortPath.data(), n) == 0) return {};
    return shortPath.data();
}

std::string CFileDialog::AnsiPathOf(const std::wstring& path) {
    std::string ansi;
    if (UsableByAnsiFunctions(path, ansi)) return ansi;
    // The short name is plain ASCII where the volume keeps short names.
    const std::wstring shortPath = ShortPathOf(path);
    if (!shortPath.empty() && UsableByAnsiFunctions(shortPath, ansi)) return ansi;
    return {};
}

void CFileDialog::SetFileNameText(const std::wstring& text) const {
    if (!m_hWnd) return;
    // The explorer dialog's name box is the combo box cmb13 in newer
    // versions and the edit edt1 in older ones; the other id is ignored.
    const LPARAM p = reinterpret_cast<LPARAM>(text.c_str());
    SendMessageW(OuterDialog(), CDM_SETCONTROLTEXT, cmb13, p);
    SendMessageW(OuterDialog(), CDM_SETCONTROLTEXT, edt1, p);
}

INT_PTR CFileDialog::DoModal() {
    std::vector<wchar_t> file(kPathCapacity, L'\0');
    const std::size_t initial = std::min<std::size_t>(initialFileName_.size(), kPathCapacity - 1);
    std::copy(initialFileName_.begin(), initialFileName_.begin() + initial, file.begin());

    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof(ofn);
    ofn.hwndOwner = parent_ ? parent_ : GetActiveWindow();
    ofn.hInstance = static_cast<HINSTANCE>(CurrentModuleHandle());
    ofn.lpstrFilter = filter_.empty() ? nullptr : filter_.c_str();
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = file.data();
    ofn.nMaxFile = kPathCapacity;
    ofn.Flags = flags_ | OFN_EXPLORER | OFN_ENABLEHOOK | (templateId_ ? OFN_ENABLETEMPLATE : 0);
    ofn.lpTemplateName = templateId_ ? MAKEINTRESOURCEW(templateId_) : nullptr;
    ofn.lpfnHook = &CFileDialog::HookProc;
    ofn.lCustData = reinterpret_cast<LPARAM>(this);

    FailureSink* outerSink = SetFailureSink(this);
    pendingFailure_ = nullptr;
    pathWide_.clear();
    const BOOL ok = GetOpenFileNameW(&ofn);
    SetFailureSink(outerSink);
    Unbind();
    if (pendingFailure_) std::rethrow_exception(std::exchange(pendingFailure_, nullptr));
    if (!ok) return IDCANCEL;
    pathWide_ = file.data();
    return IDOK;
}

std::wstring CFileDialog::CurrentPathWide() const {
    if (!m_hWnd) return {};
    HWND outer = OuterDialog();
    const LRESULT n = SendMessageW(outer, CDM_GETFILEPATH, 0, 0);
    if (n <= 0 || n > LRESULT(kPathCapacity)) return {};
    std::vector<wchar_t> path(std::size_t(n) + 1, L'\0');
    SendMessageW(outer, CDM_GETFILEPATH, WPARAM(path.size()),
                 reinterpret_cast<LPARAM>(path.data()));
    return path.data();
}

void CFileDialog::Fail(std::exception_ptr failure) {
    if (!pendingFailure_) pendingFailure_ = std::move(failure);
    if (m_hWnd) PostMessageW(OuterDialog(), WM_COMMAND, IDCANCEL, 0);
}

bool CFileDialog::HandleMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
    if (msg == WM_INITDIALOG) {
        OnInitDialog();
        result = TRUE;
        return true;
    }
    if (msg == WM_NOTIFY) {
        const auto* header = reinterpret_cast<const NMHDR*>(lp);
        if (header && header->hwndFrom == OuterDialog()) {
            switch (header->code) {
                case CDN_SELCHANGE:
                    OnSelectionChange();
                    result = 0;
                    return true;
                case CDN_FILEOK:
                    // Non-zero keeps the dialog open.
                    result = OnFileNameOK(CurrentPathWide()) ? 0 : 1;
                    return true;
                default: break;
            }
        }
    }
    return CWnd::HandleMessage(msg, wp, lp, result);
}

UINT_PTR CALLBACK CFileDialog::HookProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    CFileDialog* self = nullptr;
    if (msg == WM_INITDIALOG) {
        const auto* ofn = reinterpret_cast<const OPENFILENAMEW*>(lp);
        self = reinterpret_cast<CFileDialog*>(ofn->lCustData);
        self->Bind(hwnd);
    } else {
        self = static_cast<CFileDialog*>(FromHandle(hwnd));
    }
    if (!self) return 0;
    LRESULT result = 0;
    const bool handled = self->DispatchMessageGuarded(msg, wp, lp, result);
    if (msg == WM_NCDESTROY) self->Unbind();
    if (!handled) return 0;
    if (msg == WM_INITDIALOG) return UINT_PTR(result);
    SetWindowLongPtrW(hwnd, DWLP_MSGRESULT, result);
    return result != 0;
}
