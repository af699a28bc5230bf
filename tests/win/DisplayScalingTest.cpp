// The dialog at the session's display scaling (the Wine prefix's DPI: the
// test runs at 96 with the others and again at 120, 144 and 192): every
// label, check box and button fits its text, and every one-line control is at
// least as tall as its font, on the gradient page and on a picture page.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "DisplayScale.h"
#include "HostImage.h"
#include "RefHost.h"
#include "ScriptedRun.h"
#include "TestPaths.h"
#include "resource.h"

namespace {

struct ShownText {
    int id = 0;
    std::string cls;
    unsigned long style = 0;
    int width = 0, height = 0;          // client
    int needWidth = 0, needHeight = 0;  // the text in the font it paints with
    int line = 0;                       // that font's line height
    std::string text;
};

std::vector<ShownText> Parse(const std::vector<std::string>& report) {
    std::vector<ShownText> out;
    for (const std::string& line : report) {
        std::istringstream in(line);
        std::string word, style;
        ShownText t;
        if (!(in >> word) || word != "text") continue;
        in >> t.id >> t.cls >> style >> t.width >> t.height >> t.needWidth >> t.needHeight >>
            t.line;
        t.style = std::stoul(style, nullptr, 16);
        const std::size_t colon = line.find(": ");
        if (colon != std::string::npos) t.text = line.substr(colon + 2);
        out.push_back(t);
    }
    return out;
}

DisplayScale SessionScale() {
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return DisplayScale::FromDpi(dpi);
}

HostImage Picture() {
    HostImage img{320, 240, 4, {}};
    img.pixels.assign(std::size_t(320) * 240 * 4, 200);
    return img;
}

// Buttons that show a picture: their text names them for help and tools, it
// is not drawn.
const std::set<int> kPictureButtons = {
    IDC_ZOOM_IN,           IDC_ZOOM_OUT,       IDC_LOCATOR,       IDC_RESET,
    IDC_TOGGLE_NAVIGATION, IDC_MOVE_LEFT,      IDC_MOVE_RIGHT,    IDC_MOVE_UP,
    IDC_MOVE_DOWN,         IDC_ROTATE_LEFT,    IDC_ROTATE_RIGHT,  IDC_BLEND_ZOOM_IN,
    IDC_BLEND_ZOOM_OUT,    IDC_SQUASH_H,       IDC_SPREAD_H,      IDC_SQUASH_V,
    IDC_SPREAD_V,          IDC_HANDLE_ADD,     IDC_HANDLE_REMOVE, IDC_GRADIENT_REVERSE,
    IDC_GRADIENT_LINEAR,   IDC_GRADIENT_RADIAL};

// Controls of ours that show one line of their own (a ratio, a choice, tab
// captions) rather than their window text.
const std::set<int> kOwnLines = {IDC_ZOOM_RATIO, IDC_BLEND_MODE};

bool IsCheckBox(const ShownText& t) {
    const unsigned long type = t.style & BS_TYPEMASK;
    return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE ||
           type == BS_AUTO3STATE || type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
}

}  // namespace

TEST(DisplayScaling, EveryCaptionFitsAndEveryLineIsTallEnough) {
    PluginModule plugin;
    std::string error;
    ASSERT_TRUE(plugin.Load(PluginPath(), error)) << error;
    const DisplayScale scale = SessionScale();
    // The gradient page first; then the starter catalogue's "Light" tab.
    const ScriptedRun run = PlayScriptedRun(
        plugin, Picture(), "wait 200\ntexts\nkey 10 right 2\nwait 300\ntexts\nok\n");
    const std::vector<ShownText> shown = Parse(run.report);
    ASSERT_GT(shown.size(), 20u) << "at " << scale.dpi << " dpi";

    int checked = 0;
    for (const ShownText& t : shown) {
        const std::string where = "control " + std::to_string(t.id) + " (" + t.cls + ", \"" +
                                  t.text + "\") at " + std::to_string(scale.dpi) + " dpi";
        if (kPictureButtons.count(t.id)) continue;  // pictures, no text
        const bool platformText = t.cls == "Static" || t.cls == "Button" || t.cls == "Edit";
        if (kOwnLines.count(t.id) || (platformText && !t.text.empty()))
            EXPECT_GE(t.height, t.line) << where;
        if (!platformText || t.text.empty() || kOwnLines.count(t.id)) continue;
        const int need = t.needWidth;
        ++checked;
        if (t.cls == "Button" && IsCheckBox(t))
            EXPECT_LE(need + scale.Px(13) + scale.Px(3), t.width) << where;  // box and gap
        else if (t.cls == "Button")
            EXPECT_LE(need + 2 * scale.Px(2), t.width) << where;  // inside the frame
        else
            EXPECT_LE(need, t.width) << where;
        EXPECT_LE(t.needHeight, t.height) << where;
    }
    EXPECT_GE(checked, 8) << "labels, check boxes and buttons";
}

TEST(DisplayScaling, AChangeOfDpiMovesTheDialogAndKeepsEveryCaptionWhole) {
    PluginModule plugin;
    std::string error;
    ASSERT_TRUE(plugin.Load(PluginPath(), error)) << error;
    const ScriptedRun run = PlayScriptedRun(
        plugin, Picture(), "wait 200\ntexts\ndpichanged 0 0\ndpichanged 30 20\ntexts\nok\n");
    std::vector<RECT> windows;
    for (const std::string& line : run.report) {
        RECT r{};
        if (std::sscanf(line.c_str(), "window: %ld %ld %ld %ld", &r.left, &r.top, &r.right,
                        &r.bottom) == 4)
            windows.push_back(r);
    }
    ASSERT_EQ(windows.size(), 2u);
    // Into the suggested rectangle.
    EXPECT_EQ(windows[1].left - windows[0].left, 30);
    EXPECT_EQ(windows[1].top - windows[0].top, 20);
    EXPECT_EQ(windows[1].right - windows[1].left, windows[0].right - windows[0].left);
    // Laid out again at the same DPI, every control is where and as large as
    // it was: nothing doubled, nothing lost.
    std::vector<ShownText> all = Parse(run.report);
    ASSERT_EQ(all.size() % 2, 0u);
    const std::size_t half = all.size() / 2;
    for (std::size_t i = 0; i < half; ++i) {
        EXPECT_EQ(all[i].id, all[half + i].id);
        EXPECT_EQ(all[i].width, all[half + i].width) << all[i].id;
        EXPECT_EQ(all[i].height, all[half + i].height) << all[i].id;
    }
    EXPECT_EQ(run.result, 0);
}
