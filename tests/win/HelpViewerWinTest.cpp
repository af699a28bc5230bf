// The help viewer under Wine: it is found through the registry's class key,
// opens the built XVelmora.chm, and the file holds the help topics. Pop-up
// help shows nothing under Wine, so F1 is checked through the recorded call
// in the portable tests.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "HelpFilePath.h"
#include "MessagePump.h"
#include "HelpTopics.h"
#include "HelpViewer.h"
#include "TQPSFilter.h"
#include "TestPaths.h"

namespace {

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

std::string BuiltHelpFile() {
    return HelpFilePathFor(PluginPath());
}

TEST(HelpViewerWin, RegisteredViewerOpensTheBuiltHelpFile) {
    const std::string registered = PlatformHelpViewerOps().RegisteredLibrary();
    EXPECT_NE(Lower(registered).find("hhctrl.ocx"), std::string::npos) << registered;

    HelpViewer viewer(PlatformHelpViewerOps());
    const std::string topic = BuiltHelpFile() + help::kWelcomeTopic;
    HWND window = reinterpret_cast<HWND>(viewer.Call(nullptr, topic.c_str(), hh::kDisplayTopic, 0));
    ASSERT_TRUE(viewer.Loaded()) << "export 14 of the viewer did not resolve";
    ASSERT_NE(window, nullptr) << "no help window for " << topic;
    EXPECT_TRUE(IsWindow(window));
    PumpMessages(150);

    viewer.Release();  // closes every help window, then frees the library
    PumpMessages(100);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_FALSE(viewer.Failed());
}

TEST(HelpViewerWin, HelpFileLiesBesideTheLibraryAndHoldsTheTopics) {
    std::ifstream in(BuiltHelpFile(), std::ios::binary);
    ASSERT_TRUE(in) << BuiltHelpFile();
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_GE(bytes.size(), 4u);
    EXPECT_EQ(bytes.substr(0, 4), "ITSF");
    // Directory entries hold each file's name with a leading slash.
    for (const char* name :
         {"/Welcome.htm", "/Text/VelmoraDialog.txt", "/Previews.htm", "/BlendSource.htm",
          "/ImagePage.htm", "/Adjustments.htm", "/TileSelection.htm", "/Buttons.htm", "/help.css"})
        EXPECT_NE(bytes.find(name), std::string::npos) << name;
}

TEST(HelpViewerWin, HelpFileIsNamedAfterTheLoadingModule) {
    struct Filter : TQPSFilter {};
    Filter filter;
    // Here the module is the test executable; in a host it is the .8bf.
    char exe[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, exe, MAX_PATH);
    std::string expected = exe;
    expected = expected.substr(0, expected.find_last_of('.')) + ".chm";
    EXPECT_EQ(filter.GetHelpFilePath(), expected);
}

}  // namespace
