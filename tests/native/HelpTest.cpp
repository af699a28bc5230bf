// The help service's portable parts: the help file's path, the help-id maps,
// the viewer's load-once rule, the calls each way of asking for help makes,
// and the help sources' coverage of the dialog's map.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "HelpFilePath.h"
#include "HelpIdMap.h"
#include "HelpTopics.h"
#include "HelpViewer.h"
#include "TQPSFilter.h"

namespace {

// Each case changes only what follows the last dot of the file name to "chm", or appends ".chm"
// when the name has none. A dot in a folder name is never taken for the extension. Both
// backslashes and forward slashes end the folder part.
TEST(HelpFilePath, IsTheLibraryPathWithExtensionChm) {
    struct Case {
        const char* name;
        const char* library;
        const char* help;
    };
    const Case cases[] = {
        {"plug-in folder", "D:\\Host\\Plug-ins\\XVelmora.8bf", "D:\\Host\\Plug-ins\\XVelmora.chm"},
        {"other name", "C:\\Filters\\MyFilter.8bf", "C:\\Filters\\MyFilter.chm"},
        {"dot in folder, none in name", "C:\\my.filters\\Velmora", "C:\\my.filters\\Velmora.chm"},
        {"two dots in name", "C:\\f\\X.v2.8bf", "C:\\f\\X.v2.chm"},
        {"forward slashes", "Z:/build/bin/XVelmora.8bf", "Z:/build/bin/XVelmora.chm"},
        {"drive only", "C:XVelmora.8bf", "C:XVelmora.chm"},
    };
    for (const Case& c : cases) EXPECT_EQ(HelpFilePathFor(c.library), c.help) << c.name;
}

// A map is a flat run of (control id, help id) pairs that ends at the first pair of zeros. A
// control the map does not list, or a null map, gives help id 0.
TEST(HelpIdMap, LooksUpUntilTheEndingPair) {
    const std::uint32_t* map = help::kBlendDialogHelpIds;
    EXPECT_EQ(help::HelpIdFor(map, 7002), 7002u);  // first
    EXPECT_EQ(help::HelpIdFor(map, 7000), 7000u);  // last
    EXPECT_EQ(help::HelpIdFor(map, 1), 1u);
    // Control 10 is not found under its own id: the map gives it 11005.
    EXPECT_EQ(help::HelpIdFor(map, 10), 11005u);  // the source tabs: their template item's
    EXPECT_EQ(help::HelpIdFor(map, 11013), 0u);   // the slider frame takes no focus
    EXPECT_EQ(help::HelpIdFor(nullptr, 1), 0u);
    // Lookup stops at the zero pair, so the pair 6, 60 after it is never read.
    const std::uint32_t past[] = {5, 50, 0, 0, 6, 60};
    EXPECT_EQ(help::HelpIdFor(past, 5), 50u);
    EXPECT_EQ(help::HelpIdFor(past, 6), 0u) << "pairs after the end are not part of the map";
}

// FindHelpTarget walks the map's control ids in order and asks the probe for each one's rectangle.
// A false from the probe skips that control. The first rectangle holding the point decides the
// result. Rectangles are half open: the left and top edges are inside, the right and bottom edges
// are outside.
TEST(HelpIdMap, TargetIsFirstVisibleControlUnderThePointInMapOrder) {
    const std::uint32_t map[] = {10, 110, 20, 120, 30, 130, 0, 0};
    // 10 is hidden; 20 and 30 overlap at (15, 15); 30 alone covers (25, 25).
    auto probe = [](std::uint32_t id, TQRect& r) {
        if (id == 20)
            r = {0, 0, 20, 20};
        else if (id == 30)
            r = {10, 10, 30, 30};
        else
            return false;
        return true;
    };
    struct Case {
        const char* name;
        int x, y;
        std::uint32_t target;
    };
    const Case cases[] = {
        {"overlap: earlier in the map", 15, 15, 20},
        {"only the later control", 25, 25, 30},
        {"right edge is outside", 20, 5, 0},
        {"bottom-right corner of 30 is outside", 30, 30, 0},
        {"top-left corner is inside", 0, 0, 20},
        {"nothing there", 100, 100, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(help::FindHelpTarget(map, c.x, c.y, probe), c.target) << c.name;
    // A null map finds no target and gives 0.
    EXPECT_EQ(help::FindHelpTarget(nullptr, 0, 0, probe), 0u);
}

// Plays the platform for the viewer and records what it was asked to do.
struct FakeOps : HelpViewerOps {
    // The path the viewer gets when it asks where the library is registered. Tests blank it, or
    // point it at a file that is not in loadable.
    std::string registered = "C:\\windows\\system32\\hhctrl.ocx";
    // Names that LoadViewerLibrary accepts. The registered path and the bare file name are both
    // here, so either way of loading works.
    std::set<std::string> loadable = {"C:\\windows\\system32\\hhctrl.ocx", "hhctrl.ocx"};
    bool hasEntry = true;
    // Every name the viewer tried to load, in order. Its length shows how many attempts were made.
    std::vector<std::string> loads;
    // The command of each Invoke call, in order, including the one sent on Release.
    std::vector<unsigned> commands;
    int frees = 0;
    // Its address is the fake entry point, which Invoke checks it receives back.
    int entry = 0;

    std::string RegisteredLibrary() override { return registered; }
    void* LoadViewerLibrary(const std::string& name) override {
        loads.push_back(name);
        // Returns the fake itself as the library handle, which EntryPoint then checks for.
        return loadable.count(name) ? this : nullptr;
    }
    void* EntryPoint(void* library, int ordinal) override {
        EXPECT_EQ(library, this);
        // Only ordinal 14 resolves, and only while hasEntry is set.
        return hasEntry && ordinal == 14 ? &entry : nullptr;
    }
    std::intptr_t Invoke(void* e, void*, const char*, unsigned command, std::uintptr_t) override {
        EXPECT_EQ(e, &entry);
        commands.push_back(command);
        // A distinctive return value shows that Call hands back whatever Invoke returned.
        return 42;
    }
    void FreeViewerLibrary(void*) override { ++frees; }
};

// Two calls load the library only once, so the viewer keeps the library between calls. Release
// sends kCloseAll through the same entry point, frees the library once and leaves the viewer
// unloaded.
TEST(HelpViewer, LoadsTheRegisteredLibraryOnceAndCallsOrdinal14) {
    FakeOps ops;
    HelpViewer viewer(ops);
    EXPECT_EQ(viewer.Call(nullptr, "a.chm::/Welcome.htm", hh::kDisplayTopic, 0), 42);
    EXPECT_EQ(viewer.Call(nullptr, "a.chm::/Welcome.htm", hh::kDisplayTopic, 0), 42);
    EXPECT_EQ(ops.loads, std::vector<std::string>{"C:\\windows\\system32\\hhctrl.ocx"});
    viewer.Release();
    EXPECT_EQ(ops.commands,
              (std::vector<unsigned>{hh::kDisplayTopic, hh::kDisplayTopic, hh::kCloseAll}))
        << "windows are closed before the library is freed";
    EXPECT_EQ(ops.frees, 1);
    EXPECT_FALSE(viewer.Loaded());
}

// With an empty registered path, or one that does not load, the last load attempt is the bare
// library name.
TEST(HelpViewer, FallsBackToTheLibraryByName) {
    for (const char* registered : {"", "C:\\gone\\hhctrl.ocx"}) {
        FakeOps ops;
        ops.registered = registered;
        HelpViewer viewer(ops);
        EXPECT_EQ(viewer.Call(nullptr, "x", hh::kDisplayTopic, 0), 42) << registered;
        EXPECT_EQ(ops.loads.back(), "hhctrl.ocx");
    }
}

// A missing library or a missing entry makes Call return 0 and marks the viewer failed. Later
// calls then try nothing.
TEST(HelpViewer, AFailureIsSilentAndNeverRetried) {
    struct Case {
        const char* name;
        bool loadable;
        bool hasEntry;
        int frees;
    };
    const Case cases[] = {{"no library", false, true, 0}, {"no export 14", true, false, 1}};
    for (const Case& c : cases) {
        FakeOps ops;
        if (!c.loadable) ops.loadable.clear();
        ops.hasEntry = c.hasEntry;
        {
            // The viewer lives in this block, so the later checks on commands and frees also cover
            // what its destruction does.
            HelpViewer viewer(ops);
            EXPECT_EQ(viewer.Call(nullptr, "x", hh::kDisplayTopic, 0), 0) << c.name;
            const auto attempts = ops.loads.size();
            EXPECT_EQ(viewer.Call(nullptr, "x", hh::kDisplayTopic, 0), 0) << c.name;
            EXPECT_EQ(ops.loads.size(), attempts) << c.name << ": the second press tries nothing";
            EXPECT_TRUE(viewer.Failed());
        }
        EXPECT_TRUE(ops.commands.empty()) << c.name;
        // A library that loaded but has no entry point is freed exactly once. A library that never
        // loaded is never freed.
        EXPECT_EQ(ops.frees, c.frees) << c.name << ": a library without the entry is given back";
    }
}

// A filter whose help calls are recorded instead of reaching a viewer.
struct HelpCall {
    void* owner;
    std::string file;
    unsigned command;
    std::uintptr_t data;
};
// Overriding CallHelpViewer stops every request at the recorder, and the fixed help file path
// makes the expected strings exact.
class RecordingFilter : public TQPSFilter {
public:
    std::vector<HelpCall> calls;
    std::string GetHelpFilePath() override { return "D:\\Host\\Plug-ins\\XVelmora.chm"; }
    // Exposes the protected switch, so a test can turn context help off.
    void DisableContextHelp() { SetContextHelpEnabled(false); }

protected:
    std::intptr_t CallHelpViewer(void* owner, const std::string& file, unsigned command,
                                 std::uintptr_t data) override {
        calls.push_back({owner, file, command, data});
        return 0;
    }
};

// The help button's call has no owner, command 0 and data 0. Its file is the help path, then the
// topic. The F1 call passes the control as owner, the dialog text topic and command 17. Its data
// is the map's own address.
TEST(HelpRequests, HelpButtonAndF1MakeTheViewerCalls) {
    RecordingFilter filter;
    filter.ShowHelp(help::kWelcomeTopic);
    int control = 0;  // stands for a control's window
    filter.ShowContextHelp(&control, help::kDialogTextTopic, help::kBlendDialogHelpIds);
    ASSERT_EQ(filter.calls.size(), 2u);
    EXPECT_EQ(filter.calls[0].owner, nullptr);
    EXPECT_EQ(filter.calls[0].file, "D:\\Host\\Plug-ins\\XVelmora.chm::/Welcome.htm");
    EXPECT_EQ(filter.calls[0].command, 0u);
    EXPECT_EQ(filter.calls[0].data, 0u);
    EXPECT_EQ(filter.calls[1].owner, &control);
    EXPECT_EQ(filter.calls[1].file, "D:\\Host\\Plug-ins\\XVelmora.chm::/Text/VelmoraDialog.txt");
    EXPECT_EQ(filter.calls[1].command, 17u);
    EXPECT_EQ(filter.calls[1].data, reinterpret_cast<std::uintptr_t>(help::kBlendDialogHelpIds))
        << "the map is handed over unchanged";
}

// With context help disabled, the menu is not shown and no viewer call is made.
TEST(HelpRequests, WhatsThisMenuIsOffWhileContextHelpIsDisabled) {
    RecordingFilter filter;
    filter.DisableContextHelp();
    int dialog = 0;
    EXPECT_FALSE(filter.ShowWhatsThisMenu(&dialog, help::kDialogTextTopic,
                                          help::kBlendDialogHelpIds, 10, 10));
    EXPECT_TRUE(filter.calls.empty());
}

// Reads a help source from the folder named by VELMORA_HELP_SOURCES, set at build time. A missing
// file reads as an empty string, which the callers' ASSERT_FALSE(empty) catches. Binary mode keeps
// carriage returns, so the pattern below must allow \r before \n.
std::string ReadHelpSource(const std::string& name) {
    std::ifstream in(std::string(VELMORA_HELP_SOURCES) + "/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(HelpSources, EveryMappedControlHasAPopUpTextAndEveryTopicIsCompiled) {
    const std::string popups = ReadHelpSource("Text/VelmoraDialog.txt");
    ASSERT_FALSE(popups.empty());
    std::set<std::uint32_t> topics;
    // Matches a ".topic N" line at the start of the text or after a newline. The next line must
    // begin with a character that is neither a line break nor a dot, so a topic with no text after
    // it does not count. Group 2 is the number.
    const std::regex topicLine(R"((^|\n)\.topic (\d+)\r?\n[^\r\n.])");
    for (std::sregex_iterator i(popups.begin(), popups.end(), topicLine), end; i != end; ++i)
        topics.insert(static_cast<std::uint32_t>(std::stoul((*i)[2])));
    // Each map is walked up to its zero pair, and every help id in it must name a topic found
    // above.
    for (const std::uint32_t* map :
         {help::kBlendDialogHelpIds, help::kGradientPageHelpIds, help::kImagePageHelpIds})
        for (const std::uint32_t* p = map; p[0] || p[1]; p += 2)
            EXPECT_TRUE(topics.count(p[1])) << "no pop-up text for help id " << p[1];

    const std::string project = ReadHelpSource("XVelmora.hhp");
    // The search for topic files starts at the [FILES] heading, so a name that appears only
    // earlier in the project does not count.
    const auto files = project.find("[FILES]");
    ASSERT_NE(files, std::string::npos);
    for (const char* topic : {help::kWelcomeTopic, help::kDialogTextTopic}) {
        // Drops the three-character "::/" prefix, which leaves the file's path inside the project.
        const std::string name = std::string(topic).substr(3);  // after "::/"
        EXPECT_NE(project.find(name, files), std::string::npos) << name << " is not compiled";
    }
}

}  // namespace
