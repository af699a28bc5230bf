// CWnd and CDialog under Wine: binding, subclassing, the one dispatch path,
// and failures raised in handlers coming out of DoModal on our side.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Dialog.h"
#include "PluginFailure.h"
#include "TQPSFilter.h"

namespace {
// Resource id of the dialog CDialog loads, and the id of the button inside it that GetDlgItem and
// OnCommand look for.
constexpr int kTestDialog = 100;
constexpr int kPressButton = 10;

// A dialog that runs a script once it is up.
class ScriptedDialog : public CDialog {
public:
    ScriptedDialog() : CDialog(kTestDialog) {}
    std::function<void(ScriptedDialog&)> onInit;
    std::function<void()> onPress;
    HWND seenHwnd = nullptr;
    bool boundDuringInit = false;

protected:
    // Records the handle and whether FromHandle maps it back to this object while the dialog is
    // still initialising, then runs the test's script.
    bool OnInitDialog() override {
        seenHwnd = m_hWnd;
        boundDuringInit = CWnd::FromHandle(m_hWnd) == this;
        if (onInit) onInit(*this);
        return true;
    }
    // Only kPressButton with a handler set is claimed; any other id returns false, so this
    // override never swallows IDOK or IDCANCEL.
    bool OnCommand(int id, int, HWND) override {
        if (id != kPressButton || !onPress) return false;
        onPress();
        return true;
    }
};

// A button whose clicks go through our window procedure first.
class CountingButton : public CWnd {
public:
    int clicks = 0;
    bool throwOnClick = false;

protected:
    // Counts each button release before the base handling; when throwOnClick is set, the failure
    // is raised inside the window procedure and the base call is skipped.
    bool HandleMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override {
        if (msg == WM_LBUTTONUP) {
            ++clicks;
            if (throwOnClick) RaiseHostError(ps::userCanceledErr);
        }
        return CWnd::HandleMessage(msg, wp, lp, result);
    }
};

// Kills its own timer first so only one cancel is posted, then ends the dialog through the same
// WM_COMMAND a Cancel click sends.
void CALLBACK CancelOnTimer(HWND hwnd, UINT, UINT_PTR id, DWORD) {
    KillTimer(hwnd, id);
    PostMessageA(hwnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
}

// Posts a press and release at client point (2, 2), inside the button, so they are handled only
// once the modal loop runs.
void Click(HWND button) {
    PostMessageA(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    PostMessageA(button, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
}

TEST(WindowFramework, ModalDialogBindsItsObjectAndEndsWithTheButton) {
    ScriptedDialog dialog;
    dialog.onInit = [](ScriptedDialog& d) {
        // Posted, not sent, so the command is handled by DoModal's loop after OnInitDialog
        // returns.
        PostMessageA(d, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    };
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(dialog.boundDuringInit);
    // After DoModal the object holds no handle and the old handle no longer maps to it.
    EXPECT_EQ(dialog.GetSafeHwnd(), nullptr);
    EXPECT_EQ(CWnd::FromHandle(dialog.seenHwnd), nullptr);
}

TEST(WindowFramework, FailureInACommandHandlerComesOutOfDoModal) {
    ScriptedDialog dialog;
    dialog.onInit = [](ScriptedDialog& d) {
        PostMessageA(d, WM_COMMAND, MAKEWPARAM(kPressButton, BN_CLICKED), 0);
    };
    dialog.onPress = [] { RaiseMessage("handler failed"); };
    try {
        dialog.DoModal();
        FAIL() << "DoModal returned normally";
    } catch (const TQMessageFailure& failure) {
        EXPECT_STREQ(failure.what(), "handler failed");
    }
    // The dialog window is destroyed even though the failure unwound out of DoModal.
    EXPECT_FALSE(IsWindow(dialog.seenHwnd));
}

TEST(WindowFramework, SubclassedItemSeesMessagesBeforeItsOwnProcedure) {
    CountingButton button;
    ScriptedDialog dialog;
    int pressed = 0;
    dialog.onPress = [&] { ++pressed; };
    dialog.onInit = [&](ScriptedDialog& d) {
        HWND item = GetDlgItem(d, kPressButton);
        ASSERT_TRUE(button.SubclassDlgItem(kPressButton, d));
        EXPECT_FALSE(button.SubclassDlgItem(kPressButton, d));  // bound once only
        Click(item);
        // Close once the click is through.
        SetTimer(d, 1, 100, &CancelOnTimer);
    };
    // The timer's 100 ms gives the posted click time to be dispatched before the cancel arrives,
    // so exactly one click is counted.
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(button.clicks, 1);
    EXPECT_EQ(pressed, 1);  // the button's own procedure still sent BN_CLICKED
}

TEST(WindowFramework, FailureInASubclassedItemEndsTheDialog) {
    CountingButton button;
    button.throwOnClick = true;
    ScriptedDialog dialog;
    dialog.onInit = [&](ScriptedDialog& d) {
        ASSERT_TRUE(button.SubclassDlgItem(kPressButton, d));
        Click(GetDlgItem(d, kPressButton));
    };
    try {
        dialog.DoModal();
        FAIL() << "DoModal returned normally";
    } catch (const TQHostErrorFailure& failure) {
        // The code passed to RaiseHostError survives the trip out of the window procedure and
        // DoModal.
        EXPECT_EQ(failure.Code(), ps::userCanceledErr);
    }
    EXPECT_EQ(button.clicks, 1);
}

TEST(WindowFramework, DetachRestoresTheOriginalProcedure) {
    HWND window = CreateWindowExA(0, "BUTTON", "b", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                  GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(window, nullptr);
    const LONG_PTR original = GetWindowLongPtrA(window, GWLP_WNDPROC);
    {
        CountingButton button;
        ASSERT_TRUE(button.SubclassWindow(window));
        EXPECT_NE(GetWindowLongPtrA(window, GWLP_WNDPROC), original);
        EXPECT_EQ(CWnd::FromHandle(window), &button);
    }  // destruction detaches
    // Destroying the object puts back the procedure saved at subclassing and drops the handle
    // mapping.
    EXPECT_EQ(GetWindowLongPtrA(window, GWLP_WNDPROC), original);
    EXPECT_EQ(CWnd::FromHandle(window), nullptr);
    DestroyWindow(window);
}
}  // namespace

namespace {
// The handler disables the main window and then fails; Dispatch must report the error code through
// result and still leave the window enabled.
TEST(WindowFramework, DispatchEnablesTheMainWindowAgainAfterAFailure) {
    class FailingStart : public TQPSFilter {
    public:
        void OnStart() override {
            ::EnableWindow(static_cast<HWND>(mainWindow), FALSE);  // as a modal loop leaves it
            RaiseHostError(ps::userCanceledErr);
        }
    };
    HWND main = CreateWindowExA(0, "STATIC", "host", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(main, nullptr);
    FailingStart filter;
    filter.mainWindow = main;
    ps::FilterRecord record{};
    std::intptr_t data = 0;
    ps::int16 result = 0;
    filter.Dispatch(ps::kSelectorStart, &record, &data, &result);
    EXPECT_EQ(result, ps::userCanceledErr);
    EXPECT_TRUE(IsWindowEnabled(main));
    DestroyWindow(main);
}
}  // namespace
