// The blend dialog driven the way a user drives it: a script of real input is
// played on the dialog inside the reference host, then the record's transform
// is compared with the navigation model and the output image with the engine
// rendering the same record.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "BlendEngine.h"
#include "BlendParameters.h"
#include "ColorScheme.h"
#include "DialogScript.h"
#include "GradientControlModel.h"
#include "HostImage.h"
#include "NavigationEdits.h"
#include "NavigationView.h"
#include "PreviewViewport.h"
#include "RefHost.h"
#include "ScriptedRun.h"
#include "RunReference.h"
#include "TestPaths.h"
#include "resource.h"

namespace {
constexpr int kWidth = 480, kHeight = 360;

HostImage Picture() {
    HostImage img{kWidth, kHeight, 4, {}};
    img.pixels.resize(std::size_t(kWidth) * kHeight * 4);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            std::uint8_t* p = img.Row(y) + x * 4;
            p[0] = std::uint8_t(x / 2);
            p[1] = std::uint8_t(y / 2);
            p[2] = std::uint8_t((x + y) / 4);
            p[3] = std::uint8_t(128 + (x % 64));
        }
    return img;
}

struct DialogRun : ScriptedRun {
    int paneWidth = 0, paneHeight = 0;  // of the "Preview" pane, from the script's probe
};

class BlendDialog : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(plugin_.Load(PluginPath(), error)) << error;
    }

    // Plays `actions` (after a probe of the "Preview" pane), then `answer`.
    DialogRun Run(const std::string& actions, const std::string& answer = "ok",
                  const HostImage* mask = nullptr, const BlendParameters* stored = nullptr) {
        const std::string text = "wait 100\nprobe " + std::to_string(IDC_PREVIEW) + "\n" + actions +
                                 "\n" + answer + "\n";
        DialogRun run;
        static_cast<ScriptedRun&>(run) = PlayScriptedRun(plugin_, Picture(), text, stored, mask);
        for (const std::string& line : run.report) {
            std::istringstream in(line);
            std::string word, client;
            int id = 0;
            if (in >> word >> id && word == "probe" && id == IDC_PREVIEW) {
                in.ignore(1);  // the colon
                in >> client >> run.paneWidth >> run.paneHeight;
            }
        }
        return run;
    }

    // The navigation view of the pane at the fit level, where the first
    // previews are: the whole region, drawn at its own size, centred.
    static NavigationView FitView(int paneWidth, int paneHeight) {
        PreviewViewport v;
        v.SetPreviewRegion({0, 0, kWidth, kHeight});
        v.SetPreviewSize(paneWidth, paneHeight);
        const TQRect source = v.GetSourceRect();
        const TQRect placement =
            v.Placement({0, 0, paneWidth, paneHeight}, source.Width(), source.Height());
        return NavigationView::Make(v.GetViewRect(), v.GetPreviewRegion(), placement);
    }

    // The engine's rendering of the picture with the record over `region`
    // (the whole picture by default), in the run's 128-pixel tiles, with the
    // selection mask when there is one.
    static HostImage Expected(const BlendParameters& p, TQRect region = {0, 0, kWidth, kHeight},
                              const HostImage* mask = nullptr) {
        return RenderLikeTheRun(Picture(), p, region, nullptr, mask);
    }

    // The client size a probe of control `id` reported, or 0 x 0.
    static GradientPoint ProbedSize(const DialogRun& run, int id) {
        for (const std::string& line : run.report) {
            std::istringstream in(line);
            std::string word, client;
            int probed = 0;
            GradientPoint size;
            if (in >> word >> probed && word == "probe" && probed == id) {
                in.ignore(1);
                if (in >> client >> size.x >> size.y) return size;
            }
        }
        return {};
    }

    static void ExpectTransform(const BlendTransform& actual, const BlendTransform& expected) {
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                EXPECT_NEAR(actual.m[r][c], expected.m[r][c], 1e-9)
                    << "m[" << r << "][" << c << "]";
    }

    PluginModule plugin_;
};

TEST_F(BlendDialog, WheelWithEachModifierEditsTheTransformAsTheModelSays) {
    struct Case {
        const char* keys;
        bool shift, ctrl, alt;
    } cases[] = {{"", false, false, false},
                 {"shift", true, false, false},
                 {"ctrl", false, true, false},
                 {"shift ctrl", true, true, false},
                 {"alt", false, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        const DialogRun run =
            Run("wheel " + std::to_string(IDC_PREVIEW) + " 1 " + std::string(c.keys));
        ASSERT_EQ(run.result, ps::noErr);
        ASSERT_GT(run.paneWidth, 0);
        BlendTransform expected = BlendTransform::Identity();
        navigation::WheelStep(expected, FitView(run.paneWidth, run.paneHeight), WHEEL_DELTA,
                              c.shift, c.ctrl, c.alt);
        ExpectTransform(run.params.transform, expected);
        EXPECT_EQ(run.output.pixels, Expected(run.params).pixels);
    }
}

TEST_F(BlendDialog, DraggingTheCentreHandleMovesTheBlendWithThePointer) {
    // The pane's centre is the move handle; the drag ends 40 pixels right
    // and 10 up of where it started.
    const DialogRun probe = Run("");
    ASSERT_GT(probe.paneWidth, 0);
    const int cx = probe.paneWidth / 2, cy = probe.paneHeight / 2;
    const DialogRun run =
        Run("drag " + std::to_string(IDC_PREVIEW) + " " + std::to_string(cx) + " " +
            std::to_string(cy) + " " + std::to_string(cx + 40) + " " + std::to_string(cy - 10));
    ASSERT_EQ(run.result, ps::noErr);
    BlendTransform expected = BlendTransform::Identity();
    FitView(run.paneWidth, run.paneHeight).TranslateByPixels(expected, 40, -10);
    ExpectTransform(run.params.transform, expected);
    EXPECT_EQ(run.output.pixels, Expected(run.params).pixels);
}

TEST_F(BlendDialog, EscapeDuringADragEndsTheDragAloneAndTheDialogStaysOpen) {
    // The dialog manager turns Escape into Cancel unless the control with the
    // focus asks for it: a control in a gesture does, and only ends that.
    const DialogRun probe = Run("");
    ASSERT_GT(probe.paneWidth, 0);
    const int cx = probe.paneWidth / 2, cy = probe.paneHeight / 2;
    auto drag = [](int id, int x0, int y0, int x1, int y1) {
        const std::string c = std::to_string(id);
        return "press " + c + " " + std::to_string(x0) + " " + std::to_string(y0) + "\nmoveto " +
               c + " " + std::to_string(x1) + " " + std::to_string(y1) +
               "\nkey 0 escape\nrelease\nwait 100\nprobe " + std::to_string(IDC_PREVIEW);
    };
    struct Case {
        const char* name;
        std::string actions;
    } cases[] = {
        {"a handle on \"Preview\"", drag(IDC_PREVIEW, cx, cy, cx + 40, cy - 10)},
        {"a pan on \"Original Preview\"", drag(IDC_ORIGINAL_PREVIEW, cx, cy, cx + 30, cy + 10)},
        {"the Strength thumb", drag(IDC_STRENGTH, 58, 10, 90, 10)},
        {"a gradient handle", drag(IDC_GRADIENT_STRIP, 5, 5, 160, 30)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DialogRun run = Run(c.actions);
        // Ended by the script's OK, not by the Escape: the probe after it ran.
        EXPECT_EQ(run.result, ps::noErr);
        int probes = 0;
        for (const std::string& line : run.report) {
            probes += line.rfind("probe " + std::to_string(IDC_PREVIEW), 0) == 0;
            EXPECT_EQ(line.find("closed"), std::string::npos) << line;
        }
        EXPECT_EQ(probes, 2) << "the dialog closed on Escape";
        // What the cancelled drag left (a handle drag keeps the blend where it
        // was moved to) is what OK applies.
        EXPECT_EQ(run.output.pixels, Expected(run.params).pixels);
    }
}

TEST_F(BlendDialog, AHoldEndsWhenTheFocusGoes) {
    // Held with Space, then Tab: the button comes up and the blend stops.
    const std::string button = std::to_string(IDC_MOVE_RIGHT);
    const DialogRun tabbed =
        Run("keydown " + button + " space\nwait 300\nkey 0 tab\nwait 600\nkeyup space");
    const DialogRun held = Run("keydown " + button + " space\nwait 300\nkeyup space");
    ASSERT_EQ(tabbed.result, ps::noErr);
    ASSERT_EQ(held.result, ps::noErr);
    const double moved = std::fabs(tabbed.params.transform.m[0][2]),
                 heldFor300 = std::fabs(held.params.transform.m[0][2]);
    EXPECT_GT(heldFor300, 0.0);
    // About the same distance; it went on for 900 ms when the focus's going ended nothing.
    EXPECT_LT(moved, heldFor300 * 2) << moved << " against " << heldFor300;
    EXPECT_EQ(tabbed.output.pixels, Expected(tabbed.params).pixels);
}

TEST_F(BlendDialog, AHeldNavigationButtonMovesAtASteadySpeed) {
    const DialogRun run = Run("hold " + std::to_string(IDC_MOVE_RIGHT) + " 400");
    ASSERT_EQ(run.result, ps::noErr);
    // 50 pane pixels a second: about 20 pixels for the hold, however the
    // repeats fell. The blend moved right only.
    const NavigationView view = FitView(run.paneWidth, run.paneHeight);
    const double pixels = -run.params.transform.m[0][2] / view.UnitsPerPixelX();
    EXPECT_GT(pixels, 15.0);
    EXPECT_LT(pixels, 35.0);
    EXPECT_EQ(run.params.transform.m[1][2], 0.0);
    EXPECT_EQ(run.params.transform.m[0][0], 1.0);
    EXPECT_EQ(run.output.pixels, Expected(run.params).pixels);
}

TEST_F(BlendDialog, ZoomButtonsFollowTheViewAndLeaveTheBlendAlone) {
    const std::string in = std::to_string(IDC_ZOOM_IN), out = std::to_string(IDC_ZOOM_OUT);
    const DialogRun run = Run("probe " + in + "\nprobe " + out + "\nclick " + in + "\nprobe " +
                              out + "\nclick " + out + "\nprobe " + out);
    ASSERT_EQ(run.result, ps::noErr);
    // At the fit level only In is possible; one step in enables Out; back out disables it.
    const std::vector<std::string> expected = {
        "probe " + in + ": client 22 22 enabled", "probe " + out + ": client 22 22 disabled",
        "probe " + out + ": client 22 22 enabled", "probe " + out + ": client 22 22 disabled"};
    std::vector<std::string> probes;
    for (const std::string& line : run.report)
        if (line.rfind("probe " + in, 0) == 0 || line.rfind("probe " + out, 0) == 0)
            probes.push_back(line);
    EXPECT_EQ(probes, expected);
    ExpectTransform(run.params.transform, BlendTransform::Identity());
}
TEST_F(BlendDialog, BlendModeSlidersTileAndResetWriteTheRecord) {
    const std::string strength = std::to_string(IDC_STRENGTH),
                      contrast = std::to_string(IDC_CONTRAST),
                      list = std::to_string(IDC_BLEND_MODE);
    struct Case {
        const char* name;
        std::string actions;
        std::int32_t blendMode, strength, contrast, tile;
    } cases[] = {
        {"defaults", "", kBlendReplace, 0, 0, 1},
        // Down opens the closed list, then moves in it; Enter chooses.
        {"Multiply from the list", "key " + list + " down 2\nkey " + list + " enter",
         kBlendMultiply, 0, 0, 1},
        {"Add from the list", "key " + list + " down 3\nkey " + list + " enter", kBlendAdd, 0, 0,
         1},
        {"Strength by keys", "key " + strength + " right 10", kBlendReplace, 10, 0, 1},
        {"Contrast by keys", "key " + contrast + " left 7", kBlendReplace, 0, -7, 1},
        {"Tile off", "click " + std::to_string(IDC_TILE), kBlendReplace, 0, 0, 0},
        {"Reset after edits",
         "key " + strength + " right 5\nwheel " + std::to_string(IDC_PREVIEW) + " 1 shift\nclick " +
             std::to_string(IDC_RESET),
         kBlendReplace, 0, 0, 1},
        // Either slider moving reads both: Strength must show the reset too.
        {"Reset, then Contrast by keys",
         "key " + strength + " right 10\nclick " + std::to_string(IDC_RESET) + "\nkey " + contrast +
             " left 2",
         kBlendReplace, 0, -2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DialogRun run = Run(c.actions);
        ASSERT_EQ(run.result, ps::noErr);
        EXPECT_EQ(run.params.blendMode, c.blendMode);
        EXPECT_EQ(run.params.strength, c.strength);
        EXPECT_EQ(run.params.contrast, c.contrast);
        EXPECT_EQ(run.params.tile, c.tile);
        ExpectTransform(run.params.transform, BlendTransform::Identity());
        EXPECT_EQ(run.output.pixels, Expected(run.params).pixels);
    }
}

TEST_F(BlendDialog, CancelLeavesTheImageAndKeepsTheEdits) {
    const DialogRun run = Run("key " + std::to_string(IDC_STRENGTH) + " right 10", "cancel");
    EXPECT_EQ(run.result, ps::userCanceledErr);
    EXPECT_EQ(run.params.strength, 10);
    EXPECT_EQ(run.output.pixels, Picture().pixels);
}
TEST_F(BlendDialog, JustSelectionFramesTheBlendOnTheSelectionOrTheWholeImage) {
    // A selection from (100, 50) to (300, 250).
    HostImage mask{kWidth, kHeight, 1, std::vector<std::uint8_t>(std::size_t(kWidth) * kHeight)};
    for (int y = 50; y < 250; ++y)
        for (int x = 100; x < 300; ++x) mask.Row(y)[x] = 255;
    const TQRect bounds{100, 50, 300, 250}, whole{0, 0, kWidth, kHeight};
    struct Case {
        const char* name;
        std::string actions;
        std::int32_t justSelection;
        TQRect region;
    } cases[] = {
        {"on: the selection's bounds", "", 1, bounds},
        {"turned off: the whole image", "click " + std::to_string(IDC_JUST_SELECTION), 0, whole}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DialogRun run = Run(c.actions, "ok", &mask);
        ASSERT_EQ(run.result, ps::noErr);
        EXPECT_EQ(run.params.justSelection, c.justSelection);
        EXPECT_EQ(run.output.pixels, Expected(run.params, c.region, &mask).pixels);
    }
}

TEST_F(BlendDialog, WithoutASelectionJustSelectionCannotBeChosen) {
    const DialogRun run = Run("probe " + std::to_string(IDC_JUST_SELECTION) + "\nclick " +
                              std::to_string(IDC_JUST_SELECTION));
    ASSERT_EQ(run.result, ps::noErr);
    EXPECT_EQ(run.params.justSelection, 1);  // untouched by the click
    bool probed = false;
    for (const std::string& line : run.report)
        if (line.rfind("probe " + std::to_string(IDC_JUST_SELECTION), 0) == 0) {
            probed = true;
            EXPECT_NE(line.find("disabled"), std::string::npos) << line;
        }
    EXPECT_TRUE(probed);
}

TEST_F(BlendDialog, TheTabStripChoosesTheSource) {
    const std::string tabs = "10";
    const DialogRun picture = Run("key " + tabs + " right");
    EXPECT_EQ(picture.params.selectedTab, 1);
    EXPECT_EQ(picture.params.sourceKind, kSourcePicture);
    const DialogRun back = Run("key " + tabs + " right\nkey " + tabs + " left");
    EXPECT_EQ(back.params.selectedTab, 0);
    EXPECT_EQ(back.params.sourceKind, kSourceGradient);
    EXPECT_EQ(back.output.pixels, Expected(back.params).pixels);
}

TEST_F(BlendDialog, EnterIsOkAndEscapeIsCancel) {
    const std::string slider = std::to_string(IDC_STRENGTH);
    // The answer after the key is never reached: the dialog has closed.
    const DialogRun ok = Run("key " + slider + " right 3\nkey " + slider + " enter", "cancel");
    EXPECT_EQ(ok.result, ps::noErr);
    EXPECT_EQ(ok.params.strength, 3);
    EXPECT_EQ(ok.output.pixels, Expected(ok.params).pixels);
    const DialogRun cancel = Run("key " + slider + " escape", "ok");
    EXPECT_EQ(cancel.result, ps::userCanceledErr);
    EXPECT_EQ(cancel.output.pixels, Picture().pixels);
}
TEST_F(BlendDialog, TabReachesEveryControl) {
    std::string actions = "key 1 tab\nfocus";
    for (int k = 0; k < 45; ++k) actions += "\nkey 0 tab\nfocus";
    const DialogRun run = Run(actions);
    std::set<int> visited;
    for (const std::string& line : run.report)
        if (line.rfind("focus: ", 0) == 0) visited.insert(std::atoi(line.c_str() + 7));
    // Zoom Out and the locator are disabled at the fit level, and Just
    // Selection without a selection.
    for (int id : {IDC_ZOOM_IN,
                   IDC_BLEND_ZOOM_IN,
                   IDC_BLEND_ZOOM_OUT,
                   IDC_ROTATE_LEFT,
                   IDC_ROTATE_RIGHT,
                   IDC_TOGGLE_NAVIGATION,
                   IDC_RESET,
                   IDC_SQUASH_H,
                   IDC_SPREAD_H,
                   IDC_SQUASH_V,
                   IDC_SPREAD_V,
                   IDC_MOVE_LEFT,
                   IDC_MOVE_RIGHT,
                   IDC_MOVE_UP,
                   IDC_MOVE_DOWN,
                   IDC_BLEND_MODE,
                   IDC_STRENGTH,
                   IDC_CONTRAST,
                   10,
                   IDC_TILE,
                   IDOK,
                   IDCANCEL,
                   IDC_HELP_BUTTON})
        EXPECT_EQ(visited.count(id), 1u) << "control " << id;
}
TEST_F(BlendDialog, StoredValuesOutsideTheListsAreShownSafelyAndKept) {
    // A blend mode no list item has: the list shows its first item and the
    // record keeps the mode, which the engine treats as it always has.
    BlendParameters stored;
    SetDefaultParameters(stored);
    stored.blendMode = 7;
    const DialogRun mode = Run("", "ok", nullptr, &stored);
    ASSERT_EQ(mode.result, ps::noErr);
    EXPECT_EQ(mode.params.blendMode, 7);
    EXPECT_EQ(mode.output.pixels, Expected(mode.params).pixels);
    // A tab past the last (a category that has gone since): the strip shows
    // its last tab, a picture category, and the source follows it.
    SetDefaultParameters(stored);
    stored.selectedTab = 40;
    const DialogRun tab = Run("", "ok", nullptr, &stored);
    ASSERT_EQ(tab.result, ps::noErr);
    EXPECT_EQ(tab.params.sourceKind, kSourcePicture);
}
TEST_F(BlendDialog, GradientPageEditsReachTheRecordAndTheOutput) {
    const std::string strip = std::to_string(IDC_GRADIENT_STRIP);
    const DialogRun probe = Run("probe " + strip);
    ASSERT_EQ(probe.result, ps::noErr);
    const GradientPoint size = ProbedSize(probe, IDC_GRADIENT_STRIP);
    ASSERT_GT(size.x, 100);
    ASSERT_GT(size.y, 40);
    // The strip's arithmetic at the size the page gave it, on the default gradient.
    GradientControlModel model;
    model.SetClientSize(size.x, size.y);
    model.SetGradient(probe.params.gradient);
    const Gradient start = model.GetGradient();
    const GradientPoint first = model.HandleToPoint(start.handles[0]);
    const GradientPoint last = model.HandleToPoint(start.handles[1]);
    auto at = [](GradientPoint p) { return std::to_string(p.x) + " " + std::to_string(p.y); };

    struct Case {
        const char* name;
        std::string actions;
        Gradient expected;
        int kind;
    };
    std::vector<Case> cases;
    {
        // The first handle dragged 60 pixels right and 20 down.
        GradientControlModel dragged = model;
        const GradientPoint to{first.x + 60, first.y + 20};
        dragged.BeginDrag(first);
        dragged.DragTo(to);
        cases.push_back({"a handle dragged", "drag " + strip + " " + at(first) + " " + at(to),
                         dragged.GetGradient(), 0});
    }
    {
        Gradient added = start;
        added.AddHandle();
        cases.push_back({"a handle added", "click " + std::to_string(IDC_HANDLE_ADD), added, 0});
    }
    {
        // The last handle picked (a press without a move), then removed.
        Gradient removed = start;
        removed.RemoveHandle(1);
        cases.push_back({"the picked handle removed",
                         "drag " + strip + " " + at(last) + " " + at(last) + "\nclick " +
                             std::to_string(IDC_HANDLE_REMOVE),
                         removed, 0});
    }
    {
        Gradient reversed = start;
        reversed.Reverse();
        cases.push_back({"reversed", "click " + std::to_string(IDC_GRADIENT_REVERSE), reversed, 0});
    }
    cases.push_back({"radial", "click " + std::to_string(IDC_GRADIENT_RADIAL), start, 1});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DialogRun run = Run(c.actions);
        ASSERT_EQ(run.result, ps::noErr);
        for (const std::string& line : run.report)
            EXPECT_EQ(line.find("no control"), std::string::npos) << line;
        const Gradient& g = run.params.gradient;
        ASSERT_EQ(g.handleCount, c.expected.handleCount);
        for (int i = 0; i < g.handleCount; ++i) {
            EXPECT_EQ(g.handles[i].position, c.expected.handles[i].position) << "handle " << i;
            EXPECT_EQ(g.handles[i].opacity, c.expected.handles[i].opacity) << "handle " << i;
        }
        EXPECT_EQ(run.params.gradientKind, c.kind);
        EXPECT_EQ(run.params.sourceKind, 0);
        EXPECT_EQ(run.output.pixels, Expected(run.params).pixels);
    }
}

TEST_F(BlendDialog, HandleButtonsFollowTheHandleCount) {
    // One handle left: "-" is disabled. Fifteen more: "+" is disabled at 16.
    const std::string add = std::to_string(IDC_HANDLE_ADD);
    const std::string remove = std::to_string(IDC_HANDLE_REMOVE);
    std::string actions = "click " + remove + "\nprobe " + remove + "\nprobe " + add;
    for (int k = 0; k < 15; ++k) actions += "\nclick " + add;
    actions += "\nprobe " + add + "\nprobe " + remove;
    const DialogRun run = Run(actions);
    ASSERT_EQ(run.result, ps::noErr);
    std::vector<std::string> states;
    for (const std::string& line : run.report)
        if (line.rfind("probe " + add, 0) == 0 || line.rfind("probe " + remove, 0) == 0)
            states.push_back(line.substr(0, line.find(':')) + line.substr(line.rfind(' ')));
    const std::vector<std::string> expected = {
        "probe " + remove + " disabled", "probe " + add + " enabled", "probe " + add + " disabled",
        "probe " + remove + " enabled"};
    EXPECT_EQ(states, expected);
    EXPECT_EQ(run.params.gradient.handleCount, 16);
    EXPECT_EQ(run.output.pixels, Expected(run.params).pixels);
}

// A picture as it showed on the screen (a `pixels` action's file).
HostImage Shown(const std::string& path) {
    HostImage image;
    std::string error;
    EXPECT_TRUE(ReadPng(path, 3, image, error)) << path << ": " << error;
    return image;
}

// Pixels clearly apart from the dialog's face colour: text, thumbs, tracks.
int DrawnPixels(const HostImage& image) {
    const COLORREF face = PluginDialogColorScheme().face;
    const int f[3] = {GetRValue(face), GetGValue(face), GetBValue(face)};
    int n = 0;
    for (std::size_t i = 0; i + 2 < image.pixels.size(); i += 3)
        n += std::abs(image.pixels[i] - f[0]) + std::abs(image.pixels[i + 1] - f[1]) +
                 std::abs(image.pixels[i + 2] - f[2]) >
             60;
    return n;
}

TEST_F(BlendDialog, TheSliderRowStaysDrawnAfterAClickOnThePage) {
    // Screenshots once showed this row half drawn after this click: they were
    // copied before what the dialog painted had reached the screen. What the
    // user sees, after a whole repaint as when the dialog is uncovered, must
    // hold both labels and the slider.
    const std::string label = TempFile("contrast-label.png"),
                      slider = TempFile("contrast-slider.png"),
                      strength = TempFile("strength-label.png");
    // The demo's steps up to the click on "Radial".
    const DialogRun run =
        Run("wait 400\nhold " + std::to_string(IDC_MOVE_RIGHT) + " 600\nkey " +
            std::to_string(IDC_STRENGTH) + " right 60\nwheel " + std::to_string(IDC_PREVIEW) +
            " 2 shift\ndrag " + std::to_string(IDC_GRADIENT_STRIP) + " 5 5 160 30\nclick " +
            std::to_string(IDC_GRADIENT_RADIAL) + "\nwait 300\nscreenshot " +
            TempFile("radial.png") + "\npixels " + std::to_string(IDC_CONTRAST_LABEL) + " " +
            label + "\npixels " + std::to_string(IDC_CONTRAST) + " " + slider + "\npixels " +
            std::to_string(IDC_STRENGTH_LABEL) + " " + strength);
    ASSERT_EQ(run.result, ps::noErr);
    for (const std::string& line : run.report)
        EXPECT_EQ(line.rfind("script:", 0), std::string::npos) << line;
    EXPECT_GT(DrawnPixels(Shown(label)), 20) << "\"Contrast\" is not drawn";
    EXPECT_GT(DrawnPixels(Shown(strength)), 20) << "\"Strength\" is not drawn";
    EXPECT_GT(DrawnPixels(Shown(slider)), 20) << "the Contrast slider is not drawn";
}

TEST_F(BlendDialog, TheBandAboveThePanesCarriesTheBanner) {
    // The lettering is the darkest thing there; the texture alone is light.
    const std::string shot = TempFile("client.png");
    const DialogRun run = Run("pixels client " + shot);
    ASSERT_EQ(run.result, ps::noErr);
    const HostImage client = Shown(shot);
    ASSERT_GT(client.height, 60);
    HostImage band = client;
    band.height = 60;
    band.pixels.resize(std::size_t(client.width) * 60 * 3);
    int dark = 0;
    for (std::size_t i = 0; i + 2 < band.pixels.size(); i += 3)
        dark += band.pixels[i] + band.pixels[i + 1] + band.pixels[i + 2] < 3 * 110;
    EXPECT_GT(dark, 400) << "no name in the band";
}

TEST_F(BlendDialog, JustSelectionRedrawsTheZoomRatioAndTheLocator) {
    // A selection that fits at 1:1, in a picture that does not: turning Just
    // Selection off must show what a dialog opened on the whole picture shows.
    HostImage mask{kWidth, kHeight, 1, std::vector<std::uint8_t>(std::size_t(kWidth) * kHeight)};
    for (int y = 50; y < 130; ++y)
        for (int x = 100; x < 200; ++x) mask.Row(y)[x] = 255;
    BlendParameters wholeFromTheStart;
    SetDefaultParameters(wholeFromTheStart);
    wholeFromTheStart.justSelection = 0;
    const std::string ratio = std::to_string(IDC_ZOOM_RATIO);
    auto look = [&](const std::string& name, const std::string& first,
                    const BlendParameters* stored) {
        const std::string ratioShot = TempFile(name + "-ratio.png"),
                          locatorShot = TempFile(name + "-locator.png");
        const DialogRun run =
            Run(first + "\nwait 200\npixels " + ratio + " " + ratioShot + "\nclick " +
                    std::to_string(IDC_ZOOM_IN) + "\npress " + std::to_string(IDC_LOCATOR) +
                    "\nwait 200\npixels popup " + locatorShot + "\nrelease",
                "ok", &mask, stored);
        EXPECT_EQ(run.result, ps::noErr);
        for (const std::string& line : run.report)
            EXPECT_EQ(line.rfind("script:", 0), std::string::npos) << line;
        return std::make_pair(Shown(ratioShot), Shown(locatorShot));
    };
    const auto toggled = look("toggled", "click " + std::to_string(IDC_JUST_SELECTION), nullptr);
    const auto whole = look("whole", "", &wholeFromTheStart);
    EXPECT_EQ(toggled.first.pixels, whole.first.pixels) << "the zoom ratio shows the old region's";
    ASSERT_FALSE(whole.second.pixels.empty());
    EXPECT_EQ(toggled.second.pixels, whole.second.pixels)
        << "the locator shows the old region's thumbnail";
}

TEST_F(BlendDialog, AControlDisabledUnderTheFocusPassesItOn) {
    // Space on Zoom Out brings the previews back to the fit level, which
    // disables Zoom Out: the keyboard must still reach a control.
    const DialogRun run = Run("click " + std::to_string(IDC_ZOOM_IN) + "\nkey " +
                              std::to_string(IDC_ZOOM_OUT) + " space\nfocus\nkey 0 tab\nfocus");
    ASSERT_EQ(run.result, ps::noErr);
    std::vector<int> focus;
    for (const std::string& line : run.report)
        if (line.rfind("focus: ", 0) == 0) focus.push_back(std::atoi(line.c_str() + 7));
    ASSERT_EQ(focus.size(), 2u);
    EXPECT_NE(focus[0], 0) << "no control has the focus";
    EXPECT_NE(focus[0], IDC_ZOOM_OUT);
    EXPECT_NE(focus[1], 0);
}
}  // namespace
