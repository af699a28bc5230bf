// Selector dispatch, failure translation and the parameter handle, played
// against an in-process host with real handle procedures.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <new>
#include <string>

#include "BlendParameters.h"
#include "HostHandles.h"
#include "PluginFailure.h"
#include "VexaPlugin.h"

namespace {
using namespace ps;

// A host with one document: the FilterRecord and its handle procedures.
struct FakeHost {
    FakeHost() {
        handles.Activate();
        record.handleProcs = handles.Procs();
        record.planes = 4;
        record.wholeSize = {200, 300};  // v, h
        record.filterRect = {10, 20, 110, 220};
        record.errorString = errorString;
    }

    OSErr Call(TQPSFilter& plugin, int16 selector, int16 resultWord = 0) {
        int16 result = resultWord;
        plugin.Dispatch(selector, &record, &data, &result);
        return result;
    }

    std::string ErrorText() const {
        return std::string(reinterpret_cast<const char*>(errorString + 1), errorString[0]);
    }

    // By value: the record is packed, and gtest binds references to what it compares.
    ps::Handle ParamHandle() const { return record.parameters; }
    BlendParameters* Params() { return reinterpret_cast<BlendParameters*>(*ParamHandle()); }

    HostHandles handles;
    FilterRecord record{};
    std::intptr_t data = 0;
    unsigned char errorString[256] = {};
};

// A filter whose Start does whatever a test case asks.
class ScriptedFilter : public VexaPlugin {
public:
    std::function<void()> start;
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
        FakeHost host;
        if (!c.withErrorString) host.record.errorString = nullptr;
        ScriptedFilter plugin;
        ASSERT_EQ(host.Call(plugin, kSelectorPrepare), noErr);
        plugin.start = c.raise;
        EXPECT_EQ(host.Call(plugin, kSelectorStart, 7), c.expected == noErr ? 7 : c.expected);
        EXPECT_EQ(host.ErrorText(), c.expectedText);
        // Start unlocks the handle on every way out.
        EXPECT_EQ(host.handles.LockCount(host.record.parameters), 0);
    }
}

TEST(Dispatch, UnknownSelectorsAndAboutLeaveTheResultAlone) {
    for (int16 selector : {int16(6), int16(-1), int16(100)}) {
        SCOPED_TRACE(selector);
        FakeHost host;
        VexaPlugin plugin;
        ASSERT_EQ(host.Call(plugin, kSelectorPrepare), noErr);
        ps::HandleProcs& procs = *host.record.handleProcs;
        procs.lockProc(host.record.parameters, 1);  // a lock the next call must give back
        EXPECT_EQ(host.Call(plugin, selector, 99), 99);
        EXPECT_EQ(host.handles.LockCount(host.record.parameters), 0);
    }
    // About hands an AboutRecord: nothing of it is read as a FilterRecord, and
    // there is no parameter handle to unlock.
    VexaPlugin plugin;
    AboutRecord about{};
    int16 result = 55;
    std::intptr_t data = 0;
    plugin.Dispatch(kSelectorAbout, &about, &data, &result);
    EXPECT_EQ(result, 55);
}

TEST(Dispatch, FirstPrepareAllocatesDefaultsAndRecordsTheRegions) {
    FakeHost host;
    VexaPlugin plugin;
    ASSERT_EQ(host.Call(plugin, kSelectorPrepare), noErr);
    ASSERT_NE(host.ParamHandle(), nullptr);
    EXPECT_EQ(host.handles.Size(host.record.parameters), int32(sizeof(BlendParameters)));
    EXPECT_EQ(host.handles.LockCount(host.record.parameters), 0);
    EXPECT_EQ(host.Params()->gradient.handleCount, 2);
    EXPECT_TRUE(host.Params()->justSelection);
    EXPECT_TRUE(plugin.BlendSourceChanged());
    EXPECT_EQ(plugin.WholeImageRect(), (TQRect{0, 0, 300, 200}));
    EXPECT_EQ(plugin.PreviewRegion(), (TQRect{20, 10, 220, 110}));
}

TEST(Dispatch, ParametersSelectorAllocatesToo) {
    FakeHost host;
    VexaPlugin plugin;
    ASSERT_EQ(host.Call(plugin, kSelectorParameters), noErr);
    ASSERT_NE(host.ParamHandle(), nullptr);
    EXPECT_EQ(host.Params()->blendMode, kBlendReplace);
}

TEST(Dispatch, LaterRunsAdoptTheStoredRecordAsFound) {
    for (bool hostReportsSize : {true, false}) {
        SCOPED_TRACE(hostReportsSize ? "size reported" : "size reported as 0");
        FakeHost host;
        host.handles.reportZeroSize = !hostReportsSize;
        {
            VexaPlugin first;
            ASSERT_EQ(host.Call(first, kSelectorPrepare), noErr);
        }
        host.Params()->strength = -77;
        host.Params()->tile = false;
        VexaPlugin second;  // a fresh object: only the handle carries the settings
        ASSERT_EQ(host.Call(second, kSelectorPrepare), noErr);
        EXPECT_EQ(second.Params(), host.Params());
        EXPECT_EQ(host.Params()->strength, -77);
        EXPECT_FALSE(host.Params()->tile);
    }
}

TEST(Dispatch, HandleSmallerThanTheRecordIsReplacedWithDefaults) {
    FakeHost host;
    ps::Handle small = host.handles.New(16);
    host.record.parameters = small;
    VexaPlugin plugin;
    ASSERT_EQ(host.Call(plugin, kSelectorPrepare), noErr);
    EXPECT_NE(host.ParamHandle(), small);
    EXPECT_FALSE(host.handles.Owns(small));  // given back to the host
    EXPECT_EQ(host.handles.Size(host.record.parameters), int32(sizeof(BlendParameters)));
    EXPECT_EQ(host.Params()->gradient.handleCount, 2);
    EXPECT_EQ(host.handles.badCalls, 0);
}

TEST(Dispatch, FailedAllocationIsMemFull) {
    FakeHost host;
    host.handles.failNew = true;
    VexaPlugin plugin;
    EXPECT_EQ(host.Call(plugin, kSelectorPrepare), memFullErr);
    EXPECT_EQ(host.ParamHandle(), nullptr);
}

TEST(Dispatch, HostWithoutHandleProceduresGetsAnErrorNotACrash) {
    FakeHost host;
    HandleProcs none{};  // version set, no routines filled
    none.handleProcsVersion = 1;
    host.record.handleProcs = &none;
    VexaPlugin plugin;
    EXPECT_EQ(host.Call(plugin, kSelectorPrepare), memFullErr);
    host.record.handleProcs = nullptr;
    EXPECT_EQ(host.Call(plugin, kSelectorPrepare), memFullErr);
}

TEST(Dispatch, ResetWithoutARecordReportsParametersNotSet) {
    class ResetFirst : public VexaPlugin {
    public:
        void OnParameters() override { ResetParameters(); }
    };
    FakeHost host;
    ResetFirst plugin;
    EXPECT_EQ(host.Call(plugin, kSelectorParameters), errReportString);
    EXPECT_EQ(host.ErrorText(), "Parameters not set");
}

TEST(Dispatch, ContinueEmptiesAllThreeRequests) {
    FakeHost host;
    VexaPlugin plugin;
    host.record.inRect = {0, 0, 128, 128};
    host.record.outRect = {0, 0, 128, 128};
    host.record.maskRect = {5, 5, 6, 6};
    EXPECT_EQ(host.Call(plugin, kSelectorContinue), noErr);
    for (const Rect& r : {host.record.inRect, host.record.outRect, host.record.maskRect}) {
        EXPECT_EQ(r.top, 0);
        EXPECT_EQ(r.left, 0);
        EXPECT_EQ(r.bottom, 0);
        EXPECT_EQ(r.right, 0);
    }
}

TEST(Dispatch, StartAnswersByTheDialog) {
    class Answering : public VexaPlugin {
    public:
        int answer = 1;
        int RunBlendDialog() override { return answer; }
    };
    for (int answer : {1, 2, -1}) {
        SCOPED_TRACE(answer);
        FakeHost host;
        Answering plugin;
        plugin.answer = answer;
        ASSERT_EQ(host.Call(plugin, kSelectorPrepare), noErr);
        EXPECT_EQ(host.Call(plugin, kSelectorStart), answer == 1 ? noErr : userCanceledErr);
        EXPECT_TRUE(plugin.UseAlpha());
        EXPECT_FALSE(plugin.ContextHelpEnabled());
        EXPECT_EQ(host.handles.LockCount(host.record.parameters), 0);
    }
}
}  // namespace
