// The real XVelmora.8bf driven through the reference host: the selectors in
// the hosts' order, failures, the parameter handle across runs, and Start's
// dialog answered as a user would.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "BlendParameters.h"
#include "RefHost.h"
#include "TestDocuments.h"
#include "TestPaths.h"

namespace {
using namespace ps;
using Answer = DialogResponder::Answer;

// Loads the plug-in afresh for each test; a failed load stops the test with the loader's message.
class SelectorSequence : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(plugin_.Load(PluginPath(), error)) << error;
    }
    // The responder answers the dialog after 30 ms with the given button.
    static DialogResponder::Options Answering(Answer answer) {
        DialogResponder::Options o;
        o.answer = answer;
        o.delayMs = 30;
        return o;
    }
    // Null until the plug-in has allocated the record.
    static Handle ParamHandle(RefHost& host) { return host.Record().parameters; }
    // Reads the handle's block as the record; only meaningful once the handle exists and is at
    // least the record's size.
    static BlendParameters* Params(RefHost& host) {
        return reinterpret_cast<BlendParameters*>(*ParamHandle(host));
    }
    PluginModule plugin_;
};

// About and the unknown selectors 6 and -1 return the result word as the host passed it (123
// here), and the test checks how each leaves the parameter handle's lock.
TEST_F(SelectorSequence, UnknownSelectorsAndAboutLeaveTheResultWord) {
    RefHost host(plugin_, PatternImage(8, 8, 4));
    ASSERT_EQ(host.Call(kSelectorPrepare), noErr);
    for (int16 selector : {int16(kSelectorAbout), int16(6), int16(-1)}) {
        SCOPED_TRACE(selector);
        // One lock before each call, so the lock count after it shows whether the plug-in undid
        // it.
        host.Handles().Procs()->lockProc(ParamHandle(host), 1);
        EXPECT_EQ(host.Call(selector, 123), 123);
        // Every selector but About gives the parameter handle's lock back.
        EXPECT_EQ(host.Handles().LockCount(ParamHandle(host)), selector == kSelectorAbout ? 1 : 0);
        // About keeps the lock, so it is undone here to start the next selector from zero.
        if (selector == kSelectorAbout) host.Handles().Procs()->unlockProc(ParamHandle(host));
    }
}

// With allocation failing, both with and without run parameters, the run fails with memFullErr and
// no handle is left in the record.
TEST_F(SelectorSequence, FailedHandleAllocationIsMemFull) {
    for (bool runParameters : {true, false}) {
        RefHost host(plugin_, PatternImage(8, 8, 4));
        host.Options().runParameters = runParameters;
        host.Handles().failNew = true;
        EXPECT_EQ(host.Run(), memFullErr);
        EXPECT_EQ(ParamHandle(host), nullptr);
    }
}

// Values written into the handle between runs stand for what a host stored; the second run must
// read them back rather than reset them.
TEST_F(SelectorSequence, ASecondRunAdoptsTheStoredRecord) {
    RefHost host(plugin_, PatternImage(16, 16, 4), {}, Answering(Answer::Ok));
    host.Options().runParameters = true;
    ASSERT_EQ(host.Run(), noErr);
    const Handle first = ParamHandle(host);
    ASSERT_NE(first, nullptr);
    Params(host)->strength = 91;
    Params(host)->blendMode = kBlendAdd;

    ASSERT_EQ(host.Run(), noErr);  // same process, same library, same handle
    EXPECT_EQ(ParamHandle(host), first);
    EXPECT_EQ(Params(host)->strength, 91);
    EXPECT_EQ(Params(host)->blendMode, kBlendAdd);

    // A host that keeps the bytes elsewhere and hands back a new handle.
    RefHost later(plugin_, PatternImage(16, 16, 4), {}, Answering(Answer::Ok));
    // RestoreParameters copies the first host's bytes into the new host, which hands the plug-in a
    // handle of its own.
    later.RestoreParameters(host.ParameterBytes());
    ASSERT_EQ(later.Run(), noErr);
    EXPECT_EQ(Params(later)->strength, 91);
}

// Sixteen bytes are fewer than the record needs, so Prepare disposes of that handle once and
// allocates a full-size one with defaults, without any rejected handle call.
TEST_F(SelectorSequence, AHandleTooSmallForTheRecordIsReset) {
    RefHost host(plugin_, PatternImage(8, 8, 4));
    host.RestoreParameters(std::vector<char>(16, 'x'));
    const Handle small = ParamHandle(host);
    ASSERT_EQ(host.Call(kSelectorPrepare), noErr);
    EXPECT_NE(ParamHandle(host), small);
    EXPECT_EQ(host.Handles().Size(ParamHandle(host)), int32(sizeof(BlendParameters)));
    EXPECT_EQ(Params(host)->gradient.handleCount, 2);
    EXPECT_EQ(host.Handles().disposed, 1);
    EXPECT_EQ(host.Handles().badCalls, 0);
}

// After Start the host asks for 8 x 8 areas itself; Continue must hand back all three rects empty.
TEST_F(SelectorSequence, ContinueEmptiesTheRequestsAfterStart) {
    RefHost host(plugin_, PatternImage(8, 8, 4), {}, Answering(Answer::Ok));
    ASSERT_EQ(host.Call(kSelectorPrepare), noErr);
    ASSERT_EQ(host.Call(kSelectorStart), noErr);
    host.Record().inRect = {0, 0, 8, 8};
    host.Record().outRect = {0, 0, 8, 8};
    host.Record().maskRect = {0, 0, 8, 8};
    ASSERT_EQ(host.Call(kSelectorContinue), noErr);
    for (const Rect r : {host.Record().inRect, host.Record().outRect, host.Record().maskRect})
        EXPECT_TRUE(r.top == 0 && r.left == 0 && r.bottom == 0 && r.right == 0);
}

// One row of the Start test: the image's plane count, the button the user presses, the expected
// result, the one window seen and whether the image changed.
struct DialogCase {
    const char* name;
    int planes;
    Answer answer;
    OSErr expected;
    const char* title;  // of the one window the user saw
    const char* text;
    // True when only the alpha bytes may differ from the input.
    bool filtered;      // alpha rewritten, colours kept
};

// Four planes show the settings dialog, where OK filters and Cancel returns userCanceledErr; three
// planes get a message box naming the refusal and leave the image untouched.
TEST_F(SelectorSequence, StartShowsTheDialogOrRefusesTheImage) {
    const DialogCase cases[] = {
        {"OK", 4, Answer::Ok, noErr, "Velmora", "", true},
        {"Cancel", 4, Answer::Cancel, userCanceledErr, "Velmora", "", false},
        {"three planes", 3, Answer::Ok, userCanceledErr, "XVelmora",
         "The Velmora plugin only works with floating selections, or images that have a alpha "
         "mask",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const HostImage original = PatternImage(40, 30, c.planes);
        RefHost host(plugin_, original, {}, Answering(c.answer));
        EXPECT_EQ(host.Run(), c.expected);
        // Exactly one window in every case: the dialog or the refusal, never both.
        ASSERT_EQ(host.Dialogs().SeenWindows().size(), 1u);
        EXPECT_EQ(host.Dialogs().SeenWindows()[0].title, c.title);
        EXPECT_EQ(host.Dialogs().SeenWindows()[0].text, c.text);
        if (!c.filtered) {
            EXPECT_EQ(host.Image().pixels, original.pixels);
            continue;
        }
        // In a four-plane image every fourth byte is alpha; all the others must come through
        // unchanged.
        for (std::size_t i = 0; i < original.pixels.size(); ++i)
            if (i % 4 != 3) {
                ASSERT_EQ(host.Image().pixels[i], original.pixels[i]) << i;
            }
        EXPECT_EQ(host.Image().Row(7)[3], 255);  // the default ramp starts opaque
    }
}

// The run must still succeed and show its one dialog when the host calls the entry point with the
// stack only four-byte aligned.
TEST_F(SelectorSequence, EntryCopesWithAFourByteAlignedHostStack) {
    HostOptions options;
    options.misalignedStack = true;  // only changes anything in the x86 build
    RefHost host(plugin_, PatternImage(16, 16, 4), options, Answering(Answer::Ok));
    host.Options().runParameters = true;
    EXPECT_EQ(host.Run(), noErr);
    EXPECT_EQ(host.Dialogs().SeenWindows().size(), 1u);
}
}  // namespace
