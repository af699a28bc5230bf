// Selector dispatch, failure translation and the parameter handle, played
// against an in-process host with real handle procedures.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "BlendParameters.h"
#include "InProcessHost.h"
#include "PluginFailure.h"
#include "VexaPlugin.h"

namespace {
using namespace ps;

// The document: 300 x 200 RGBA, filter rectangle (20, 10)-(220, 110).
HostOptions DocumentOptions(bool errorString = true) {
    // Rect fields here are top, left, bottom, right, so this is the rectangle (20, 10)-(220, 110)
    // that GetPreviewRegion later returns in left-top order.
    HostOptions o;
    o.hasFilterRect = true;
    o.filterRect = {10, 20, 110, 220};
    o.noErrorString = !errorString;
    return o;
}

// Params reads whatever the parameter handle currently holds as BlendParameters.
struct FakeHost : InProcessHost {
    explicit FakeHost(TQPSFilter& plugin, bool errorString = true)
        : InProcessHost(plugin, PatternImage(300, 200), DocumentOptions(errorString)) {}
    BlendParameters* Params() { return InProcessHost::Params<BlendParameters>(); }
};

// A filter whose Start does whatever a test case asks.
class ScriptedFilter : public VexaPlugin {
public:
    std::function<void()> start;
    // An unset start function makes Start a no-op, which the success case relies on.
    void OnStart() override {
        if (start) start();
    }
};

struct FailureCase {
    const char* name;
    std::function<void()> raise;
    bool withErrorString;
    OSErr expected;
    std::string expectedText;  // written into errorString
};

// A message becomes errReportString, with its text copied only when the host offers an error
// string and cut to 255 characters. Host codes pass through unchanged, and bad_alloc or any other
// thrown value becomes kGenericFailure.
TEST(Dispatch, FailureKindsBecomeResultCodes) {
    const std::string longText(300, 'x');
    const FailureCase cases[] = {
        {"message", [] { RaiseMessage("Parameters not set"); }, true, errReportString,
         "Parameters not set"},
        {"message without errorString", [] { RaiseMessage("lost"); }, false, errReportString, ""},
        {"message cut to 255", [&] { RaiseMessage(longText); }, true, errReportString,
         longText.substr(0, 255)},
        {"host code", [] { RaiseHostError(filterBadMode); }, true, filterBadMode, ""},
        {"cancel", [] { RaiseHostError(userCanceledErr); }, true, userCanceledErr, ""},
        {"allocation failure", [] { throw std::bad_alloc(); }, true, kGenericFailure, ""},
        {"anything else", [] { throw 42; }, true, kGenericFailure, ""},
        {"success", [] {}, true, 7, ""},  // result word keeps the host's value
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedFilter plugin;
        FakeHost host(plugin, c.withErrorString);
        // Prepare runs first so that a parameter handle exists for Start to lock and unlock.
        ASSERT_EQ(host.Call(kSelectorPrepare), noErr);
        plugin.start = c.raise;
        // The second argument is the result word handed in; on success the expectation is that the
        // 7 is left untouched.
        EXPECT_EQ(host.Call(kSelectorStart, 7), c.expected == noErr ? 7 : c.expected);
        EXPECT_EQ(host.ErrorText(), c.expectedText);
        // Start unlocks the handle on every way out.
        EXPECT_EQ(host.Handles().LockCount(host.ParamHandle()), 0);
    }
}

TEST(Dispatch, UnknownSelectorsAndAboutLeaveTheResultAlone) {
    // Selectors 6, -1 and 100 are not handled, yet the lock taken by hand is still released and
    // the 99 survives.
    for (int16 selector : {int16(6), int16(-1), int16(100)}) {
        SCOPED_TRACE(selector);
        VexaPlugin plugin;
        FakeHost host(plugin);
        ASSERT_EQ(host.Call(kSelectorPrepare), noErr);
        ps::HandleProcs& procs = *host.Record().handleProcs;
        procs.lockProc(host.ParamHandle(), 1);  // a lock the next call must give back
        EXPECT_EQ(host.Call(selector, 99), 99);
        EXPECT_EQ(host.Handles().LockCount(host.ParamHandle()), 0);
    }
    // About hands an AboutRecord: nothing of it is read as a FilterRecord, and
    // there is no parameter handle to unlock.
    VexaPlugin plugin;
    AboutRecord about{};
    int16 result = 55;
    std::intptr_t data = 0;
    // Dispatch is called directly, with no host, because About carries no FilterRecord.
    plugin.Dispatch(kSelectorAbout, &about, &data, &result);
    EXPECT_EQ(result, 55);
}

// The first Prepare creates a handle exactly the size of BlendParameters, leaves it unlocked,
// fills defaults (two gradient handles, selection only) and records the 300 x 200 image and the
// filter rectangle as the preview region.
TEST(Dispatch, FirstPrepareAllocatesDefaultsAndRecordsTheRegions) {
    VexaPlugin plugin;
    FakeHost host(plugin);
    ASSERT_EQ(host.Call(kSelectorPrepare), noErr);
    ASSERT_NE(host.ParamHandle(), nullptr);
    EXPECT_EQ(host.Handles().Size(host.ParamHandle()), int32(sizeof(BlendParameters)));
    EXPECT_EQ(host.Handles().LockCount(host.ParamHandle()), 0);
    EXPECT_EQ(host.Params()->gradient.handleCount, 2);
    EXPECT_TRUE(host.Params()->justSelection);
    EXPECT_TRUE(plugin.BlendSourceChanged());
    EXPECT_EQ(plugin.WholeImageRect(), (TQRect{0, 0, 300, 200}));
    EXPECT_EQ(plugin.GetPreviewRegion(), (TQRect{20, 10, 220, 110}));
}

TEST(Dispatch, ParametersSelectorAllocatesToo) {
    VexaPlugin plugin;
    FakeHost host(plugin);
    ASSERT_EQ(host.Call(kSelectorParameters), noErr);
    ASSERT_NE(host.ParamHandle(), nullptr);
    EXPECT_EQ(host.Params()->blendMode, kBlendReplace);
}

TEST(Dispatch, LaterRunsAdoptTheStoredRecordAsFound) {
    for (bool hostReportsSize : {true, false}) {
        SCOPED_TRACE(hostReportsSize ? "size reported" : "size reported as 0");
        VexaPlugin first;
        FakeHost host(first);
        // reportZeroSize makes the host report the handle's size as 0; the stored record must
        // still be adopted, not reset.
        host.Handles().reportZeroSize = !hostReportsSize;
        ASSERT_EQ(host.Call(kSelectorPrepare), noErr);
        host.Params()->strength = -77;
        host.Params()->tile = false;
        VexaPlugin second;  // a fresh object: only the handle carries the settings
        host.SetPlugin(second);
        ASSERT_EQ(host.Call(kSelectorPrepare), noErr);
        // The second object's Params points into the same handle memory, so the values written
        // through the host are read back as stored.
        EXPECT_EQ(second.Params(), host.Params());
        EXPECT_EQ(host.Params()->strength, -77);
        EXPECT_FALSE(host.Params()->tile);
    }
}

// A 16-byte handle cannot hold BlendParameters, so it is given back to the host and replaced by a
// full-size handle with defaults; badCalls 0 shows no invalid handle was passed to the procedures.
TEST(Dispatch, HandleSmallerThanTheRecordIsReplacedWithDefaults) {
    VexaPlugin plugin;
    FakeHost host(plugin);
    ps::Handle small = host.Handles().New(16);
    host.Record().parameters = small;
    ASSERT_EQ(host.Call(kSelectorPrepare), noErr);
    EXPECT_NE(host.ParamHandle(), small);
    EXPECT_FALSE(host.Handles().Owns(small));  // given back to the host
    EXPECT_EQ(host.Handles().Size(host.ParamHandle()), int32(sizeof(BlendParameters)));
    EXPECT_EQ(host.Params()->gradient.handleCount, 2);
    EXPECT_EQ(host.Handles().badCalls, 0);
}

TEST(Dispatch, FailedAllocationIsMemFull) {
    VexaPlugin plugin;
    FakeHost host(plugin);
    host.Handles().failNew = true;
    // When the host cannot allocate, Prepare fails with memFullErr and stores no handle.
    EXPECT_EQ(host.Call(kSelectorPrepare), memFullErr);
    EXPECT_EQ(host.ParamHandle(), nullptr);
}

TEST(Dispatch, HostWithoutHandleProceduresGetsAnErrorNotACrash) {
    VexaPlugin plugin;
    FakeHost host(plugin);
    // Both a procedure table with null routines and no table at all must end in memFullErr.
    HandleProcs none{};  // version set, no routines filled
    none.handleProcsVersion = 1;
    host.Record().handleProcs = &none;
    EXPECT_EQ(host.Call(kSelectorPrepare), memFullErr);
    host.Record().handleProcs = nullptr;
    EXPECT_EQ(host.Call(kSelectorPrepare), memFullErr);
}

TEST(Dispatch, ResetWithoutARecordReportsParametersNotSet) {
    class ResetFirst : public VexaPlugin {
    public:
        // Resetting before any record exists is reported to the user as "Parameters not set".
        void OnParameters() override { ResetParameters(); }
    };
    ResetFirst plugin;
    FakeHost host(plugin);
    EXPECT_EQ(host.Call(kSelectorParameters), errReportString);
    EXPECT_EQ(host.ErrorText(), "Parameters not set");
}

// After Continue all three rectangles are zero, so the host is asked for no more input, output or
// mask data.
TEST(Dispatch, ContinueEmptiesAllThreeRequests) {
    VexaPlugin plugin;
    FakeHost host(plugin);
    host.Record().inRect = {0, 0, 128, 128};
    host.Record().outRect = {0, 0, 128, 128};
    host.Record().maskRect = {5, 5, 6, 6};
    EXPECT_EQ(host.Call(kSelectorContinue), noErr);
    for (const Rect& r : {host.Record().inRect, host.Record().outRect, host.Record().maskRect}) {
        EXPECT_EQ(r.top, 0);
        EXPECT_EQ(r.left, 0);
        EXPECT_EQ(r.bottom, 0);
        EXPECT_EQ(r.right, 0);
    }
}

TEST(Dispatch, StartAnswersByTheDialog) {
    // The dialog step the object was handed answers; an object handed none
    // has no dialog to show and fails as one whose dialog could not be made.
    class Answering : public VexaPlugin {
    public:
        using VexaPlugin::VexaPlugin;
        mutable std::vector<std::string> messages;
        // Messages are collected here instead of being displayed, so the test can check what the
        // user would see.
        void ShowMessage(const std::string& text) const override { messages.push_back(text); }
    };
    struct Case {
        const char* name;
        BlendDialogStep step;
        OSErr expected;
    } cases[] = {
        {"OK", [](VexaPlugin&) { return 1; }, noErr},
        {"Cancel", [](VexaPlugin&) { return 2; }, userCanceledErr},
        {"dialog not created", [](VexaPlugin&) { return -1; }, errReportString},
        {"no dialog step", nullptr, errReportString},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Answering plugin(c.step);
        FakeHost host(plugin);
        ASSERT_EQ(host.Call(kSelectorPrepare), noErr);
        EXPECT_EQ(host.Call(kSelectorStart), c.expected);
        // A dialog that could not be made is reported with words in the error
        // string, and to the user directly, since some hosts never show the
        // error string.
        if (c.expected == errReportString) {
            EXPECT_EQ(host.ErrorText(), VexaPlugin::kDialogFailed);
            EXPECT_EQ(plugin.messages, std::vector<std::string>{VexaPlugin::kDialogFailed});
        } else {
            EXPECT_TRUE(plugin.messages.empty());
        }
        // Every case, whether it succeeds or fails, leaves alpha in use, context help off and the
        // handle unlocked.
        EXPECT_TRUE(plugin.UsesAlpha());
        EXPECT_FALSE(plugin.ContextHelpEnabled());
        EXPECT_EQ(host.Handles().LockCount(host.ParamHandle()), 0);
    }
}
}  // namespace
