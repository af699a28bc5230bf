// What only the built XVelmora.8bf's exported entry adds to the portable
// tests (which run the same plug-in object in process): the PiPL bytes hosts
// read for this architecture, PluginMain exported undecorated and called
// with the C convention, a host stack aligned to 4 bytes only, the host
// callbacks across the library boundary, and Start's real dialog and message
// box answered as a user would.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "EntryCall.h"
#include "RefHost.h"
#include "TestDocuments.h"
#include "TestPaths.h"

namespace {
using namespace ps;
using Answer = DialogResponder::Answer;

// The PiPL as hosts expect it, with the entry key of the x86 build. Bytes
// 0x6E..0x71 hold the entry key, stored reversed.
const unsigned char kExpectedPipl[] = {
    0x01,
    0x00,
    0x00,
    0x00,
    0x00,
    0x00,
    0x08,
    0x00,
    0x00,
    0x00,
    // kind: 8BFM
    0x4D,
    0x49,
    0x42,
    0x38,
    0x64,
    0x6E,
    0x69,
    0x6B,
    0x00,
    0x00,
    0x00,
    0x00,
    0x04,
    0x00,
    0x00,
    0x00,
    0x4D,
    0x46,
    0x42,
    0x38,
    // name: "Velmora..."
    0x4D,
    0x49,
    0x42,
    0x38,
    0x65,
    0x6D,
    0x61,
    0x6E,
    0x00,
    0x00,
    0x00,
    0x00,
    0x0C,
    0x00,
    0x00,
    0x00,
    0x0A,
    0x56,
    0x65,
    0x6C,
    0x6D,
    0x6F,
    0x72,
    0x61,
    0x2E,
    0x2E,
    0x2E,
    0x00,
    // catg: "zavuridavi"
    0x4D,
    0x49,
    0x42,
    0x38,
    0x67,
    0x74,
    0x61,
    0x63,
    0x00,
    0x00,
    0x00,
    0x00,
    0x0C,
    0x00,
    0x00,
    0x00,
    0x0A,
    0x7A,
    0x61,
    0x76,
    0x75,
    0x72,
    0x69,
    0x64,
    0x61,
    0x76,
    0x69,
    0x00,
    // vers: 4.0
    0x4D,
    0x49,
    0x42,
    0x38,
    0x73,
    0x72,
    0x65,
    0x76,
    0x00,
    0x00,
    0x00,
    0x00,
    0x04,
    0x00,
    0x00,
    0x00,
    0x00,
    0x00,
    0x04,
    0x00,
    // entry point (key per architecture below)
    0x4D,
    0x49,
    0x42,
    0x38,
    0x36,
    0x38,
    0x78,
    0x77,
    0x00,
    0x00,
    0x00,
    0x00,
    0x0C,
    0x00,
    0x00,
    0x00,
    0x50,
    0x6C,
    0x75,
    0x67,
    0x69,
    0x6E,
    0x4D,
    0x61,
    0x69,
    0x6E,
    0x00,
    0x00,
    // mode: RGB only
    0x4D,
    0x49,
    0x42,
    0x38,
    0x65,
    0x64,
    0x6F,
    0x6D,
    0x00,
    0x00,
    0x00,
    0x00,
    0x04,
    0x00,
    0x00,
    0x00,
    0x10,
    0x00,
    0x00,
    0x00,
    // enbl
    0x4D,
    0x49,
    0x42,
    0x38,
    0x6C,
    0x62,
    0x6E,
    0x65,
    0x00,
    0x00,
    0x00,
    0x00,
    0x20,
    0x00,
    0x00,
    0x00,
    0x69,
    0x6E,
    0x20,
    0x28,
    0x50,
    0x53,
    0x48,
    0x4F,
    0x50,
    0x5F,
    0x49,
    0x6D,
    0x61,
    0x67,
    0x65,
    0x4D,
    0x6F,
    0x64,
    0x65,
    0x2C,
    0x20,
    0x52,
    0x47,
    0x42,
    0x4D,
    0x6F,
    0x64,
    0x65,
    0x29,
    0x00,
    0x00,
    0x00,
    // fici: seven cases
    0x4D,
    0x49,
    0x42,
    0x38,
    0x69,
    0x63,
    0x69,
    0x66,
    0x00,
    0x00,
    0x00,
    0x00,
    0x1C,
    0x00,
    0x00,
    0x00,
    0x01,
    0x01,
    0x06,
    0x00,
    0x01,
    0x01,
    0x0E,
    0x00,
    0x01,
    0x01,
    0x0E,
    0x00,
    0x01,
    0x01,
    0x06,
    0x00,
    0x01,
    0x01,
    0x0E,
    0x00,
    0x01,
    0x01,
    0x06,
    0x00,
    0x01,
    0x01,
    0x0E,
    0x00,
};
constexpr std::size_t kEntryKeyOffset = 0x6E;

struct Architecture {
    std::size_t pointerSize;
    const char* storedKey;  // 'wx86' and '8664', reversed
};
constexpr Architecture kArchitectures[] = {{4, "68xw"}, {8, "4668"}};

class ExportedEntry : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(plugin_.Load(PluginPath(), error)) << error;
    }
    PluginModule plugin_;
};

TEST_F(ExportedEntry, PiplBytesOfThisArchitecture) {
    std::vector<unsigned char> expected(std::begin(kExpectedPipl), std::end(kExpectedPipl));
    ASSERT_EQ(expected.size(), 246u);
    bool known = false;
    for (const auto& arch : kArchitectures)
        if (arch.pointerSize == sizeof(void*)) {
            std::memcpy(&expected[kEntryKeyOffset], arch.storedKey, 4);
            known = true;
        }
    ASSERT_TRUE(known);

    const auto pipls = ReadPiplResources(plugin_.Module());
    ASSERT_EQ(pipls.size(), 1u);
    EXPECT_EQ(pipls[0], expected);
    HRSRC byId = FindResourceA(plugin_.Module(), MAKEINTRESOURCEA(16000), "PIPL");
    ASSERT_NE(byId, nullptr);
    EXPECT_EQ(SizeofResource(plugin_.Module(), byId), 246u);
    EXPECT_EQ(plugin_.PiplBytes(), expected);  // the one the host chose
}

TEST_F(ExportedEntry, PluginMainIsExportedUndecorated) {
    const HMODULE m = plugin_.Module();
    EXPECT_EQ(plugin_.EntryName(), "PluginMain");
    EXPECT_EQ(reinterpret_cast<void*>(plugin_.Entry()),
              reinterpret_cast<void*>(GetProcAddress(m, "PluginMain")));
    // No __stdcall or leading-underscore spelling that a host would not look up.
    for (const char* decorated : {"_PluginMain", "PluginMain@16", "_PluginMain@16"})
        EXPECT_EQ(GetProcAddress(m, decorated), nullptr) << decorated;
}

// A reference host that notes every selector's result and, on x86, the stack
// the entry saw.
class WatchedHost : public RefHost {
public:
    using RefHost::RefHost;
    std::vector<std::pair<int16, OSErr>> calls;
    std::vector<EntryStack> stacks;

protected:
    void Invoke(int16 selector, void* record, std::intptr_t* data, int16* result) override {
        RefHost::Invoke(selector, record, data, result);
        calls.emplace_back(selector, *result);
        stacks.push_back(LastEntryStack());
    }
};

enum class Pixels { Unchanged, AlphaRamp, AlphaInSelection, NotChecked };

struct EntryCase {
    const char* name;
    int planes;
    bool misaligned;
    bool masked;
    int abortAfter, failAdvanceAfter;
    Answer answer;
    OSErr expected;
    int16 failingSelector;  // the selector that answered `expected`; Finish on success
    const char* title;      // of the one window the user saw (none if null)
    const char* text;
    Pixels pixels;
};

const char* const kThreePlaneMessage =
    "The Velmora plugin only works with floating selections, or images that have a alpha mask";

TEST_F(ExportedEntry, RunsThroughTheEntry) {
    const EntryCase cases[] = {
        {"dialog OK", 4, false, false, -1, -1, Answer::Ok, noErr, kSelectorFinish, "Velmora", "",
         Pixels::AlphaRamp},
        {"dialog OK, stack at 4 mod 16", 4, true, false, -1, -1, Answer::Ok, noErr, kSelectorFinish,
         "Velmora", "", Pixels::AlphaRamp},
        {"selection, stack at 4 mod 16", 4, true, true, -1, -1, Answer::Ok, noErr, kSelectorFinish,
         "Velmora", "", Pixels::AlphaInSelection},
        {"dialog Cancel", 4, true, false, -1, -1, Answer::Cancel, userCanceledErr, kSelectorStart,
         "Velmora", "", Pixels::Unchanged},
        {"abort after 2 tiles, stack at 4 mod 16", 4, true, false, 2, -1, Answer::Ok,
         userCanceledErr, kSelectorStart, "Velmora", "", Pixels::NotChecked},
        // The dialog's first previews already fail: it never shows, and Start
        // reports the host's code.
        {"advanceState fails, stack at 4 mod 16", 4, true, false, -1, 0, Answer::Ok, -4242,
         kSelectorStart, nullptr, "", Pixels::Unchanged},
        {"three planes: message box", 3, false, false, -1, -1, Answer::Ok, userCanceledErr,
         kSelectorStart, "XVelmora", kThreePlaneMessage, Pixels::Unchanged},
        {"three planes, stack at 4 mod 16", 3, true, false, -1, -1, Answer::Ok, userCanceledErr,
         kSelectorStart, "XVelmora", kThreePlaneMessage, Pixels::Unchanged},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const HostImage original = PatternImage(300, 140, c.planes);
        HostOptions options;
        options.runParameters = true;
        options.misalignedStack = c.misaligned;
        options.abortAfterTiles = c.abortAfter;
        options.failAdvanceAfter = c.failAdvanceAfter;
        options.failAdvanceCode = -4242;
        DialogResponder::Options dialogs;
        dialogs.answer = c.answer;
        dialogs.delayMs = 20;
        WatchedHost host(plugin_, original, options, dialogs);
        HostImage mask{300, 140, 1, std::vector<std::uint8_t>(300 * 140, 0)};
        for (int y = 40; y < 100; ++y)
            for (int x = 60 + y % 3; x < 170; ++x) mask.Row(y)[x] = 255;
        if (c.masked) host.SetMask(mask);

        EXPECT_EQ(host.Run(), c.expected);
        ASSERT_FALSE(host.calls.empty());
        // The failing selector ends the run; a good run ends with Finish.
        const auto failing = host.calls.back();
        EXPECT_EQ(failing.first, c.failingSelector);
        EXPECT_EQ(failing.second, c.expected);

        if (!c.title) {
            EXPECT_TRUE(host.Dialogs().SeenWindows().empty());
        } else {
            ASSERT_EQ(host.Dialogs().SeenWindows().size(), 1u);
            EXPECT_EQ(host.Dialogs().SeenWindows()[0].title, c.title);
            EXPECT_EQ(host.Dialogs().SeenWindows()[0].text, c.text);
        }

        const auto& before = original.pixels;
        const auto& after = host.Image().pixels;
        switch (c.pixels) {
            case Pixels::Unchanged: EXPECT_EQ(after, before); break;
            case Pixels::NotChecked:  // tiles done before the abort are kept
                break;
            case Pixels::AlphaRamp:
                for (std::size_t i = 0; i < before.size(); ++i)
                    if (i % 4 != 3) {
                        ASSERT_EQ(after[i], before[i]) << i;
                    }
                for (int y : {0, 70, 139}) {
                    EXPECT_EQ(host.Image().Row(y)[3], 255);
                    for (int x = 1; x < 300; ++x)
                        ASSERT_LE(host.Image().Row(y)[x * 4 + 3],
                                  host.Image().Row(y)[(x - 1) * 4 + 3]);
                    EXPECT_LT(host.Image().Row(y)[299 * 4 + 3], 3);
                }
                break;
            case Pixels::AlphaInSelection: {
                int changed = 0;
                for (int y = 0; y < 140; ++y)
                    for (int x = 0; x < 300; ++x)
                        for (int p = 0; p < 4; ++p) {
                            const std::uint8_t was = original.Row(y)[x * 4 + p];
                            const std::uint8_t is = host.Image().Row(y)[x * 4 + p];
                            if (p != 3 || !mask.Row(y)[x]) {
                                ASSERT_EQ(is, was) << x << "," << y;
                            }
                            changed += is != was;
                        }
                EXPECT_GT(changed, 1000);
                EXPECT_EQ(host.Image().Row(51)[60 * 4 + 3],
                          255);  // the ramp starts at the selection
                break;
            }
        }

#if defined(__i386__)
        // Every call had the stack asked for, and the entry returned with the
        // arguments still pushed: the caller pops them (the C convention).
        ASSERT_EQ(host.stacks.size(), host.calls.size());
        for (const EntryStack& s : host.stacks) {
            ASSERT_TRUE(s.recorded);
            EXPECT_EQ(s.atCall % 16, c.misaligned ? 4u : 0u);
            EXPECT_EQ(s.afterReturn, s.atCall);
        }
#endif
    }
}
}  // namespace
