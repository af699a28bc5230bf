// How the toolkit's buttons are pressed: the mouse and Space, every way a
// press ends, the check value a click leaves and the radio group it clears.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ButtonPressModel.h"

namespace {
// Events, one letter each: d mouse down (button not focused), i pointer in,
// o pointer out, u mouse up over the button, U mouse up off it, s Space down,
// S Space up, c cancelled (capture or focus lost, disabled, Escape), a the
// window going. Effects: f focus, m capture, r release, P pushed, N not
// pushed, h pressed hook, C click, E ended hook; "." for nothing.
std::string Play(const std::string& events) {
    ButtonPressModel b;
    std::string out;
    for (char c : events) {
        ButtonPressModel::Effect e;
        switch (c) {
            case 'd': e = b.MouseDown(false); break;
            case 'i': e = b.MouseMove(true); break;
            case 'o': e = b.MouseMove(false); break;
            case 'u': e = b.MouseUp(true); break;
            case 'U': e = b.MouseUp(false); break;
            case 's': e = b.SpaceDown(); break;
            case 'S': e = b.SpaceUp(); break;
            case 'c': e = b.Cancel(); break;
            case 'a': e = b.Abandon(); break;
        }
        std::string effect;
        if (e.takeFocus) effect += 'f';
        if (e.captureMouse) effect += 'm';
        if (e.releaseMouse) effect += 'r';
        if (e.pushedChanged) effect += e.showPushed ? 'P' : 'N';
        if (e.pressed) effect += 'h';
        if (e.click) effect += 'C';
        if (e.ended) effect += 'E';
        out += (effect.empty() ? "." : effect) + " ";
    }
    return out;
}
}  // namespace

TEST(ButtonPressModel, PressesAndTheirEnds) {
    struct Case {
        const char* name;
        const char* events;
        const char* expected;
    } cases[] = {
        {"a click", "du", "fmPh rNCE "},
        {"out and back in while held", "doiu", "fmPh N P rNCE "},
        {"released off the button: no click", "doU", "fmPh N rE "},
        {"Space", "sS", "Ph NCE "},
        {"a key repeat of Space is one press", "ssS", "Ph . NCE "},
        {"Space while the mouse holds it changes nothing", "dsSu", "fmPh . . rNCE "},
        {"a release with no press here clicks nothing", "uS", ". . "},
        {"the capture or focus lost, Escape: no click", "dc", "fmPh rNE "},
        {"Space cancelled by Tab: no click, and its key-up clicks nothing", "scS", "Ph NE . "},
        {"the window going tells no hook", "da", "fmPh rN "},
        {"a new press after a cancel", "dcdu", "fmPh rNE fmPh rNCE "},
    };
    for (const Case& c : cases) EXPECT_EQ(Play(c.events), c.expected) << c.name;
}

TEST(ButtonPressModel, CheckAfterClick) {
    struct Case {
        unsigned kind;
        int before, after;
    } cases[] = {
        {3, 0, 1}, {3, 1, 0}, {3, 2, 0},  // automatic check box
        {6, 0, 1}, {6, 1, 2}, {6, 2, 0},  // automatic three-state
        {9, 0, 1}, {9, 1, 1},             // automatic radio button
        {0, 0, 0}, {2, 1, 1}, {5, 2, 2},  // push button, plain check box, plain three-state
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckAfterClick(c.kind, c.before), c.after) << c.kind << " from " << c.before;
}

TEST(ButtonPressModel, RadioWalkClearsTheRestOfTheGroup) {
    // g starts a group, r is a radio button, x anything else.
    auto siblings = [](const std::string& s) {
        std::vector<RadioSibling> out;
        for (std::size_t i = 0; i < s.size(); i += 2) out.push_back({s[i] == 'g', s[i + 1] == 'r'});
        return out;
    };
    struct Case {
        const char* name;
        const char* layout;  // two letters a window: group start, kind
        int self;
        std::vector<int> cleared;
    } cases[] = {
        {"the group around the button", "grrr.rgr", 1, {0, 2}},
        {"the last of a group", "grrr.rgr", 2, {0, 1}},
        {"a group of its own", "grrr.rgr", 3, {}},
        {"no group start before it: from the first window", ".r.rgr", 0, {1}},
        {"other kinds are not cleared", "gr.x.r", 2, {0}},
        {"out of range", "gr", 5, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RadioButtonsToClear(siblings(c.layout), c.self), c.cleared) << c.name;
}
