// The whole dialog under a careless user: the script's soak plays random real
// input from a seed anywhere in the dialog, then answers OK. Every run must
// end with noErr, give back every window-system object the library took, and
// leave the output the engine renders from the record the run left.
//
// The kept seeds below run in every tree; `scripts/soak.sh` runs many more
// through VELMORA_SOAK_SEEDS ("1,5,9-12") and VELMORA_SOAK_ACTIONS.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "BlendParameters.h"
#include "DialogSoak.h"
#include "ImageCatalogue.h"
#include "MaskBounds.h"
#include "PreparedPicture.h"
#include "RefHost.h"
#include "RunReference.h"
#include "ScriptedRun.h"
#include "TestPaths.h"

namespace {
constexpr int kWidth = 240, kHeight = 180;
constexpr int kDefaultActions = 80;

// Seeds kept because they once found a fault, and a few more; x86 and x64
// run different ones.
std::vector<std::uint32_t> KeptSeeds() {
    if (sizeof(void*) == 8) return {1, 2};
    return {3, 4};
}

HostImage Picture() {
    HostImage img{kWidth, kHeight, 4, {}};
    img.pixels.resize(std::size_t(kWidth) * kHeight * 4);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            std::uint8_t* p = img.Row(y) + x * 4;
            p[0] = std::uint8_t(x);
            p[1] = std::uint8_t(y);
            p[2] = std::uint8_t(x ^ y);
            p[3] = std::uint8_t(64 + (x + y) % 192);
        }
    return img;
}

// A selection from (40, 30) to (200, 150): Just Selection can be chosen.
HostImage Selection() {
    HostImage mask{kWidth, kHeight, 1, std::vector<std::uint8_t>(std::size_t(kWidth) * kHeight)};
    for (int y = 30; y < 150; ++y)
        for (int x = 40; x < 200; ++x) mask.Row(y)[x] = 255;
    return mask;
}

// "1,5,9-12" → 1 5 9 10 11 12.
std::vector<std::uint32_t> ParseSeeds(const std::string& text) {
    std::vector<std::uint32_t> seeds;
    std::istringstream in(text);
    std::string part;
    while (std::getline(in, part, ',')) {
        const auto dash = part.find('-');
        const unsigned long first = std::strtoul(part.c_str(), nullptr, 10);
        const unsigned long last =
            dash == std::string::npos ? first : std::strtoul(part.c_str() + dash + 1, nullptr, 10);
        for (unsigned long s = first; s <= last; ++s) seeds.push_back(std::uint32_t(s));
    }
    return seeds;
}

std::string Environment(const char* name) {
    char value[256] = {};
    const DWORD n = GetEnvironmentVariableA(name, value, sizeof value);
    return n > 0 && n < sizeof value ? std::string(value, n) : std::string();
}

// Every count in "gdi=0 dc=0 ..." is 0; false (with the text) otherwise.
bool NothingHeld(const std::string& owners) {
    if (owners.empty()) return false;
    std::istringstream in(owners);
    std::string pair;
    while (in >> pair) {
        const auto eq = pair.find('=');
        if (eq == std::string::npos || std::atoi(pair.c_str() + eq + 1) != 0) return false;
    }
    return true;
}

// Two categories of the starter catalogue, named through the registry.
class StarterCatalogue {
public:
    StarterCatalogue() {
        RegDeleteTreeA(HKEY_CURRENT_USER, kAdditionalFoldersKey);
        HKEY key = nullptr;
        RegCreateKeyExA(HKEY_CURRENT_USER, kAdditionalFoldersKey, 0, nullptr, 0, KEY_WRITE, nullptr,
                        &key, nullptr);
        int n = 0;
        for (const char* category : {"Light", "Textures"}) {
            const std::string folder =
                std::string(VELMORA_STARTER_CATALOGUE) + "\\Velmora\\" + category;
            const std::string name = "Folder" + std::to_string(++n);
            RegSetValueExA(key, name.c_str(), 0, REG_SZ,
                           reinterpret_cast<const BYTE*>(folder.c_str()), DWORD(folder.size() + 1));
        }
        RegCloseKey(key);
    }
    ~StarterCatalogue() { RegDeleteTreeA(HKEY_CURRENT_USER, kAdditionalFoldersKey); }
    StarterCatalogue(const StarterCatalogue&) = delete;
    StarterCatalogue& operator=(const StarterCatalogue&) = delete;
};

class Soak : public ::testing::Test {
protected:
    void SetUp() override {
        // The library publishes what it holds when this is set as it loads.
        SetEnvironmentVariableA("VELMORA_DIAGNOSTICS", "1");
        std::string error;
        ASSERT_TRUE(plugin_.Load(PluginPath(), error)) << error;
    }

    // The engine's rendering with the record the run left, its picture
    // prepared as the plug-in prepares it, over the region the run covers.
    static HostImage Expected(const BlendParameters& p, const HostImage* mask) {
        PreparedPicture picture;
        picture.Prepare(p);
        const TQRect whole{0, 0, kWidth, kHeight};
        TQRect region = whole;
        if (mask && p.justSelection) {
            MaskBounds bounds;
            bounds.Add(MaskBlock{mask->pixels.data(), kWidth, kHeight, kWidth}, 0, 0);
            region = bounds.Rect(whole);
        }
        return RenderLikeTheRun(Picture(), p, region, &picture.Image(), mask);
    }

    StarterCatalogue catalogue_;
    PluginModule plugin_;
};
}  // namespace

TEST_F(Soak, RandomInputEndsWellAndTheOutputFollowsTheRecord) {
    const std::string seedText = Environment("VELMORA_SOAK_SEEDS");
    const std::vector<std::uint32_t> seeds = seedText.empty() ? KeptSeeds() : ParseSeeds(seedText);
    const int actions = Environment("VELMORA_SOAK_ACTIONS").empty()
                            ? kDefaultActions
                            : std::atoi(Environment("VELMORA_SOAK_ACTIONS").c_str());
    const HostImage selection = Selection();
    for (std::uint32_t seed : seeds) {
        // Odd seeds run with a selection, so that Just Selection is in play.
        const HostImage* mask = (seed & 1) ? &selection : nullptr;
        SetEnvironmentVariableA("VELMORA_LIVE_OWNERS", nullptr);
        const ScriptedRun run = PlayScriptedRun(
            plugin_, Picture(),
            "wait 200\nsoak " + std::to_string(seed) + " " + std::to_string(actions) + "\nok\n",
            nullptr, mask);
        std::string actionsPlayed;
        for (const std::string& line : run.report) actionsPlayed += line + "\n";
        SCOPED_TRACE("seed " + std::to_string(seed) + "\n" + actionsPlayed);
        EXPECT_EQ(run.result, ps::noErr);
        const std::string owners = Environment("VELMORA_LIVE_OWNERS");
        EXPECT_TRUE(NothingHeld(owners)) << "owners: " << owners;
        EXPECT_EQ(run.output.pixels, Expected(run.params, mask).pixels);
        for (const std::string& line : run.report) {
            EXPECT_EQ(line.find("the dialog closed"), std::string::npos) << line;
            EXPECT_EQ(line.find(kNoFocus), std::string::npos) << line;
        }
        std::printf("seed %u: %d actions, %s\n", unsigned(seed), actions,
                    run.report.empty() ? "no report" : run.report.back().c_str());
    }
}
