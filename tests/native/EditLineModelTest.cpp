// The single-line edit model: caret and selection moves, editing over a
// selection, and the horizontal scroll that keeps the caret in view.
#include <gtest/gtest.h>

#include <functional>

#include "EditLineModel.h"

namespace {
// Sets the text before the selection because SetText puts the caret back at the start and drops
// any selection, as the SetText test shows.
EditLineModel Make(const char* text, std::size_t anchor, std::size_t caret) {
    EditLineModel m;
    m.SetText(text);
    m.SetSelection(anchor, caret);
    return m;
}
}  // namespace

// Each row builds a fresh model, runs op and checks its return (whether the text changed), then
// the text, anchor and caret; for example, typing x over anchor 3, caret 1 of abcd replaces bc and
// leaves both ends at 2.
TEST(EditLineModel, Operations) {
    struct Row {
        const char* name;
        const char* text;
        std::size_t anchor, caret;
        // Returns whether the text changed; the move rows always return false because moving never
        // edits.
        std::function<bool(EditLineModel&)> op;
        bool changed;
        const char* after;
        std::size_t afterAnchor, afterCaret;
    };
    const Row rows[] = {
        {"type at caret", "abc", 1, 1, [](EditLineModel& m) { return m.Insert("x"); }, true, "axbc",
         2, 2},
        {"type over selection", "abcd", 3, 1, [](EditLineModel& m) { return m.Insert("x"); }, true,
         "axd", 2, 2},
        {"backspace at start", "abc", 0, 0, [](EditLineModel& m) { return m.Backspace(); }, false,
         "abc", 0, 0},
        {"backspace", "abc", 2, 2, [](EditLineModel& m) { return m.Backspace(); }, true, "ac", 1,
         1},
        {"backspace selection", "abcd", 1, 3, [](EditLineModel& m) { return m.Backspace(); }, true,
         "ad", 1, 1},
        {"delete at end", "abc", 3, 3, [](EditLineModel& m) { return m.Delete(); }, false, "abc", 3,
         3},
        {"delete", "abc", 1, 1, [](EditLineModel& m) { return m.Delete(); }, true, "ac", 1, 1},
        {"delete selection", "abcd", 4, 0, [](EditLineModel& m) { return m.Delete(); }, true, "", 0,
         0},
        {"insert nothing", "abc", 1, 1, [](EditLineModel& m) { return m.Insert(""); }, false, "abc",
         1, 1},
        {"left collapses to start", "abcd", 3, 1,
         [](EditLineModel& m) {
             // With a selection, an unshifted Left only collapses it to its left end, 1, rather
             // than stepping past it.
             m.MoveLeft(false);
             return false;
         },
         false, "abcd", 1, 1},
        {"right collapses to end", "abcd", 1, 3,
         [](EditLineModel& m) {
             // Likewise Right collapses to the selection's right end, 3.
             m.MoveRight(false);
             return false;
         },
         false, "abcd", 3, 3},
        {"shift left extends", "abcd", 2, 2,
         [](EditLineModel& m) {
             // Shift keeps the anchor at 2 and moves only the caret, to 1.
             m.MoveLeft(true);
             return false;
         },
         false, "abcd", 2, 1},
        {"shift right past end", "ab", 1, 2,
         [](EditLineModel& m) {
             // At the end of the text the caret cannot pass 2, even with Shift.
             m.MoveRight(true);
             return false;
         },
         false, "ab", 1, 2},
        {"left at start", "ab", 0, 0,
         [](EditLineModel& m) {
             m.MoveLeft(false);
             return false;
         },
         false, "ab", 0, 0},
        {"shift home", "abcd", 2, 2,
         [](EditLineModel& m) {
             m.Home(true);
             return false;
         },
         false, "abcd", 2, 0},
        {"end", "abcd", 0, 2,
         [](EditLineModel& m) {
             // Without Shift the anchor at 0 is dropped and both ends go to the text length, 4.
             m.End(false);
             return false;
         },
         false, "abcd", 4, 4},
        {"selection cut to text", "ab", 9, 7, [](EditLineModel&) { return false; }, false, "ab", 2,
         2},
        {"select all", "abc", 1, 1,
         [](EditLineModel& m) {
             m.SelectAll();
             return false;
         },
         false, "abc", 0, 3},
    };
    for (const Row& r : rows) {
        // The row selection cut to text gives anchor 9 and caret 7 on ab; the model is expected to
        // clamp both to the length, 2.
        EditLineModel m = Make(r.text, r.anchor, r.caret);
        EXPECT_EQ(r.op(m), r.changed) << r.name;
        EXPECT_EQ(m.Text(), r.after) << r.name;
        EXPECT_EQ(m.Anchor(), r.afterAnchor) << r.name;
        EXPECT_EQ(m.Caret(), r.afterCaret) << r.name;
    }
}

// SetText reports true only for a new text: setting xy a second time returns false, and the caret
// ends at 0 with no selection.
TEST(EditLineModel, SetTextPutsCaretAtStart) {
    EditLineModel m = Make("abc", 1, 3);
    EXPECT_EQ(m.SelectedText(), "bc");
    EXPECT_TRUE(m.SetText("xy"));
    EXPECT_FALSE(m.SetText("xy"));
    EXPECT_EQ(m.Caret(), 0u);
    EXPECT_FALSE(m.HasSelection());
}

// Traced from the rows: a caret at 150 in a 100-wide view gives offset 51, which puts the caret on
// the last visible pixel; a caret at 20, left of offset 60, scrolls to 20; text 50 wide fits and
// goes back to 0; a zero-wide box expects the caret's own x.
TEST(EditLineModel, ScrollOffset) {
    struct Row {
        const char* name;
        int offset, caretX, textWidth, visible, expected;
    };
    const Row rows[] = {
        {"fits", 0, 30, 30, 100, 0},
        {"caret past right edge", 0, 150, 150, 100, 51},
        {"caret left of view", 60, 20, 200, 100, 20},
        {"caret inside view", 40, 90, 200, 100, 40},
        {"text shortened", 80, 10, 50, 100, 0},
        {"partly shortened", 80, 120, 150, 100, 51},
        {"zero width box", 0, 10, 20, 0, 10},
    };
    for (const Row& r : rows)
        EXPECT_EQ(EditScrollOffset(r.offset, r.caretX, r.textWidth, r.visible), r.expected)
            << r.name;
}
