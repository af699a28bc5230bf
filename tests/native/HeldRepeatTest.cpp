// The held repeat of the toolkit's arrows, pages, spin halves and navigation
// buttons: when it steps, what it does with its timer, and every way it ends.
#include <gtest/gtest.h>

#include <string>

#include "HeldRepeat.h"

namespace {
// The events of a hold written as a string, one letter an event:
//   p press on part 1    t timer tick    o pointer off the part
//   n pointer back on    e the hold ends (released, capture or focus lost,
//                        disabled, destroyed: the same for the model)
// and what came of them: "S400" the timer started at 400 ms, "K" kept, "X"
// stopped, "+" a step (a tick that stepped), "-" a tick that did not, "*"
// the pressed look changed.
std::string Play(const std::string& events, const RepeatTiming& timing) {
    HeldRepeat r;
    std::string out;
    auto timer = [&](HeldRepeat::TimerAction a) {
        if (a.kind == HeldRepeat::TimerAction::Start) out += "S" + std::to_string(a.ms);
        if (a.kind == HeldRepeat::TimerAction::Keep) out += "K";
        if (a.kind == HeldRepeat::TimerAction::Stop) out += "X";
    };
    for (char c : events) {
        switch (c) {
            case 'p': timer(r.Press(1, timing)); break;
            case 'o': out += r.PointerOn(0) ? "*" : ""; break;
            case 'n': out += r.PointerOn(1) ? "*" : ""; break;
            case 'e': timer(r.End()); break;
            case 't': {
                bool step = false;
                const HeldRepeat::TimerAction a = r.Tick(step);
                out += step ? "+" : "-";
                timer(a);
                break;
            }
        }
        out += ' ';
    }
    return out;
}
}  // namespace

TEST(HeldRepeat, StepsTheTimerAndEveryEnd) {
    const RepeatTiming spin{400, 50, true};
    const RepeatTiming slider{500, 500, false};
    struct Case {
        const char* name;
        const char* events;
        RepeatTiming timing;
        const char* expected;
    } cases[] = {
        {"first delay, then the interval", "pttte", spin, "S400 +S50 +K +K X "},
        {"released in the first delay: no step", "pe", spin, "S400 X "},
        {"off the part: the look changes, no steps, back on: steps again", "ptotnte", spin,
         "S400 +S50 * -K * +K X "},
        {"a part that does not pause steps off the part too", "potte", slider, "S500 * +K +K X "},
        {"equal delays keep the timer running", "ptte", slider, "S500 +K +K X "},
        {"a tick after the end stops a stray timer and steps nothing", "pete", spin,
         "S400 X -X X "},
        {"a second press while held is ignored", "pptte", spin, "S400 K +S50 +K X "},
        {"pointer moves without a hold change nothing", "onte", spin, "  -X X "},
    };
    for (const Case& c : cases) EXPECT_EQ(Play(c.events, c.timing), c.expected) << c.name;
}

TEST(HeldRepeat, StateForDrawing) {
    HeldRepeat r;
    EXPECT_FALSE(r.Held());
    r.Press(2, RepeatTiming{});
    EXPECT_EQ(r.Part(), 2);
    EXPECT_TRUE(r.Pressed());
    EXPECT_TRUE(r.InFirstDelay());
    r.PointerOn(1);
    EXPECT_TRUE(r.Held());
    EXPECT_FALSE(r.Pressed()) << "held, but the pointer is on another part";
    bool step = false;
    r.Tick(step);
    EXPECT_FALSE(r.InFirstDelay());
    r.End();
    EXPECT_EQ(r.Part(), 0);
    EXPECT_FALSE(r.Pressed());
}

TEST(HeldRepeat, KeyboardTiming) {
    EXPECT_EQ(ScrollFirstDelayMs(0), 250);
    EXPECT_EQ(ScrollFirstDelayMs(1), 500);
    EXPECT_EQ(ScrollFirstDelayMs(3), 1000);
    EXPECT_EQ(ScrollFirstDelayMs(9), 1000);
    EXPECT_EQ(ScrollRepeatMs(0), 400);
    EXPECT_EQ(ScrollRepeatMs(31), 33);
    EXPECT_EQ(ScrollRepeatMs(99), 33);
    const RepeatTiming t = KeyboardRepeatTiming(1, 31);
    EXPECT_EQ(t.firstDelayMs, 500u);
    EXPECT_EQ(t.intervalMs, 33u);
    EXPECT_TRUE(t.pauseOffPart);
}
