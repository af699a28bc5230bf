// The tab strip's arithmetic: selection, insets by style, tab positions, hit
// tests, drop positions and moves, scrolling when the tabs do not fit, tabs
// down the left side, and when the strip asks its parent about renames and
// drags.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "TabDragProtocol.h"
#include "TabStripModel.h"

namespace {
// A strip of `widths` (text pixels) over a client area: the model lays
// itself out after each change.
TabStripModel Strip(std::uint32_t style, int tabHeight, int width, int height,
                    std::initializer_list<int> widths) {
    TabStripModel m;
    m.SetStyle(style);
    m.SetTabHeight(tabHeight);
    m.SetClientSize(width, height);
    // Tabs are appended, each named from the count before it: tab 0, tab 1 and so on.
    for (int w : widths) m.InsertTab(m.TabCount(), "tab " + std::to_string(m.TabCount()), w);
    return m;
}

TEST(TabStripModel, FirstTabIsSelectedAndLaterInsertsKeepIt) {
    TabStripModel m;
    // An index past the end is clamped to the count, so the first tab lands at 0 and becomes the
    // selection.
    EXPECT_EQ(m.InsertTab(5, "Gradients", 40), 0);  // clamped into 0..count
    EXPECT_EQ(m.Selection(), 0);
    m.InsertTab(1, "Nature", 30);
    // INT_MAX is clamped too and appends at index 2.
    m.InsertTab(INT_MAX, "Stone", 30);
    EXPECT_EQ(m.Selection(), 0);
    EXPECT_EQ(m.Tabs()[0].text, "Gradients");
    EXPECT_EQ(m.Tabs()[0].data, -1);
    EXPECT_EQ(m.Tabs()[2].text, "Stone");
    // Inserting before the selected tab keeps that tab selected.
    m.SetSelection(1);
    // The selected index moves from 1 to 2 along with its tab.
    m.InsertTab(0, "First", 20);
    EXPECT_EQ(m.Tabs()[std::size_t(m.Selection())].text, "Nature");
}

TEST(TabStripModel, SelectionIsClampedIntoTheTabs) {
    struct Case {
        const char* name;
        int tabs, asked, expected;
    } cases[] = {
        {"inside", 3, 1, 1},   {"past the end", 3, 7, 2},        {"negative", 3, -4, 0},
        {"no tabs", 0, 0, -1}, {"no tabs, any index", 0, 7, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TabStripModel m;
        for (int i = 0; i < c.tabs; ++i) m.InsertTab(i, "t", 10);
        // Selection is clamped into 0..count - 1; with no tabs it is -1 whatever is asked.
        EXPECT_EQ(m.SetSelection(c.asked), c.expected);
        EXPECT_EQ(m.Selection(), c.expected);
    }
}

TEST(TabStripModel, RemovingTabsKeepsTheSelectionInRange) {
    TabStripModel m;
    for (int i = 0; i < 3; ++i) m.InsertTab(i, std::string(1, char('a' + i)), 10);
    m.SetSelection(2);
    // Removing the selected last tab selects the one before it, removing a tab before the
    // selection shifts the index down by one, and removing the only tab leaves -1.
    m.RemoveTab(2);
    EXPECT_EQ(m.Selection(), 1);
    m.RemoveTab(0);
    EXPECT_EQ(m.Selection(), 0);
    EXPECT_EQ(m.Tabs()[0].text, "b");
    m.RemoveTab(0);
    EXPECT_EQ(m.Selection(), -1);
    m.RemoveTab(0);  // nothing left: ignored
    EXPECT_EQ(m.TabCount(), 0);
}

TEST(TabStripModel, InsetAndSelectedInflationByStyle) {
    struct Case {
        std::uint32_t style;
        TQRect inset, inflation;
    } cases[] = {
        {0, {1, 1, 1, 0}, {1, 1, 1, 1}},
        {1, {1, 1, 1, 0}, {1, 1, 1, 1}},
        {2, {2, 2, 2, 0}, {2, 2, 2, 1}},
        {3, {3, 3, 3, 3}, {0, 0, 0, 0}},
        {2 | kTabsOnLeft | kTabRenameOnClick, {2, 2, 2, 0}, {2, 2, 2, 1}},
    };
    // Styles 0 and 1 inset by 1 and style 2 by 2, with no inset on the body side, where the
    // selected tab grows by 1. Style 3 insets all four sides by 3, and its selected tab does not
    // grow. The kTabsOnLeft and rename bits change none of this.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        const TabStripModel m = Strip(c.style, 20, 300, 100, {50});
        EXPECT_EQ(m.Inset(), c.inset);
        EXPECT_EQ(m.SelectedInflation(), c.inflation);
    }
}

TEST(TabStripModel, TabsSitSideBySideAndTheSelectedOneIsEnlarged) {
    // Style 2, row 20 high: tab lengths 2+2+50+2+2 = 58 and 38.
    const TabStripModel m = Strip(2, 20, 300, 100, {50, 30});
    EXPECT_EQ(m.TabRow(), (TQRect{0, 0, 300, 20}));
    EXPECT_EQ(m.Body(), (TQRect{0, 20, 300, 100}));
    EXPECT_FALSE(m.ArrowsShown());
    EXPECT_EQ(m.Tabs()[0].tab, (TQRect{0, 0, 62, 21}));       // 2..60 enlarged by 2, 2, 2, 1
    EXPECT_EQ(m.Tabs()[0].textRect, (TQRect{6, 4, 56, 16}));  // raised by 2
    // Tab 1 starts where tab 0 ends, at 60; its text box starts 4 in and ends at 94, holding 30
    // pixels of text.
    EXPECT_EQ(m.Tabs()[1].tab, (TQRect{60, 2, 98, 20}));
    EXPECT_EQ(m.Tabs()[1].textRect, (TQRect{64, 6, 94, 18}));
    // The whole client height when the tab height is -1: no body.
    const TabStripModel whole = Strip(0, -1, 200, 24, {10});
    EXPECT_EQ(whole.TabRow(), (TQRect{0, 0, 200, 24}));
    EXPECT_TRUE(whole.Body().IsEmpty());
}

TEST(TabStripModel, HitTestsAndDropPositions) {
    const TabStripModel m = Strip(2, 20, 300, 100, {50, 30, 30});  // tabs 0..62, 60..98, 98..136
    struct Case {
        const char* name;
        int x, y, hit, drop;
    } cases[] = {
        {"selected tab", 10, 10, 0, 0},
        {"overlap of the enlarged selected tab", 61, 10, 0, 1},
        {"second tab", 70, 10, 1, 1},
        {"second half of the second tab", 90, 10, 1, 2},
        {"above an unselected tab", 70, 1, -1, 1},
        {"after the last tab", 200, 10, -1, 3},
        {"in the body", 10, 50, -1, 0},
        {"left of the strip", -5, 10, -1, 0},
    };
    // Hits use the enlarged selected tab drawn over tab 1, so x 61 hits 0. Drop positions follow
    // the unenlarged tabs: 61 is past tab 0's middle of 31 and drops at 1, and 90 is past tab 1's
    // middle of 79 and drops at 2. Row y 1 is above tab 1, which starts at 2, and misses.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(m.HitTest({c.x, c.y}), c.hit);
        EXPECT_EQ(m.DropPosition({c.x, c.y}), c.drop);
    }
}

TEST(TabStripModel, MovesAndTheSelectionFollowsItsTab) {
    struct Case {
        const char* name;
        int from, position, selected;
        const char* order;
        int movedTo, selectedAfter;
    } cases[] = {
        {"first to position 3 of 4", 0, 3, 0, "bcad", 2, 2},
        {"first to the end", 0, 4, 0, "bcda", 3, 3},
        {"last to the front", 3, 0, 0, "dabc", 0, 1},
        {"onto its own place", 1, 1, 1, "abcd", 1, 1},
        {"just after itself", 1, 2, 1, "abcd", 1, 1},
        {"another tab past the selection", 0, 3, 1, "bcad", 2, 0},
        {"position out of range", 0, 9, 0, "abcd", -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TabStripModel m;
        for (int i = 0; i < 4; ++i) m.InsertTab(i, std::string(1, char('a' + i)), 10);
        m.SetSelection(c.selected);
        // The position is a gap between tabs, 0..count. A forward move lands the tab at position -
        // 1, as MovedIndex(0, 3) = 2 shows, and the selection follows whichever tab it was on.
        // Position 9 returns -1 and changes nothing.
        EXPECT_EQ(m.MoveTab(c.from, c.position), c.movedTo);
        std::string order;
        for (const StripTab& t : m.Tabs()) order += t.text;
        EXPECT_EQ(order, c.order);
        EXPECT_EQ(m.Selection(), c.selectedAfter);
    }
    EXPECT_EQ(TabStripModel::MovedIndex(0, 3), 2);
    EXPECT_EQ(TabStripModel::MovedIndex(3, 1), 1);
}

TEST(TabStripModel, TenLongTabsScrollAndEveryTabCanBeReached) {
    // Ten tabs of 100 + 8 pixels in a 300-pixel row: arrows take the last 32.
    TabStripModel m = Strip(2, 20, 300, 100, {100, 100, 100, 100, 100, 100, 100, 100, 100, 100});
    // Each tab is 108 long; the two arrows take 16 each, 268..284 and 284..300.
    ASSERT_TRUE(m.ArrowsShown());
    EXPECT_EQ(m.ArrowState(0), kArrowDisabled);
    EXPECT_EQ(m.ArrowState(1), kArrowNormal);
    EXPECT_EQ(m.ArrowRect(0), (TQRect{268, 2, 284, 20}));
    EXPECT_EQ(m.HitTest({270, 10}), kTabHitPrevious);
    EXPECT_EQ(m.HitTest({290, 10}), kTabHitNext);
    EXPECT_EQ(m.HitTest({250, 10}), 2);  // a tab cut by the arrows is still reachable
    // The order 9, 0, 5, 4, 9 scrolls both forwards and backwards, and each selected tab must then
    // lie whole in the visible row and be hit at its middle.
    for (int i : {9, 0, 5, 4, 9}) {
        SCOPED_TRACE(i);
        m.SetSelection(i);  // scrolled into view by the model itself
        const TQRect& r = m.Tabs()[std::size_t(i)].tab;
        EXPECT_GE(r.left, m.VisibleRow().left);
        EXPECT_LE(r.right, m.VisibleRow().right);
        EXPECT_EQ(m.HitTest({(r.left + r.right) / 2, 10}), i);
    }
    EXPECT_EQ(m.ArrowState(1), kArrowDisabled);  // at the end
    // At the last scroll place, ScrollBy(1) moves nothing and returns false; ScrollBy(-100) is
    // held at the first tab.
    EXPECT_FALSE(m.ScrollBy(1));
    EXPECT_TRUE(m.ScrollBy(-100));
    EXPECT_EQ(m.FirstVisible(), 0);
    EXPECT_EQ(m.ArrowState(0), kArrowDisabled);
    // Wider again: everything fits, arrows hidden, scrolled back to the start.
    m.ScrollBy(3);
    m.SetClientSize(1200, 100);
    EXPECT_FALSE(m.ArrowsShown());
    EXPECT_EQ(m.FirstVisible(), 0);
    // Unscrolled and with no arrows, x 290 falls on tab 2 again.
    EXPECT_EQ(m.HitTest({290, 10}), 2);
}

TEST(TabStripModel, KeysMoveTheSelectionWithinTheTabs) {
    TabStripModel m = Strip(2, 20, 300, 100, {40, 40, 40, 40});
    m.SetSelection(1);
    struct Case {
        int key, target;
    } cases[] = {{kTabKeyLeft, 0}, {kTabKeyUp, 0},  {kTabKeyRight, 2}, {kTabKeyDown, 2},
                 {kTabKeyHome, 0}, {kTabKeyEnd, 3}, {0x41, -1}};
    // Left and up pick the previous tab, right and down the next, and Home and End the two ends;
    // an unlisted key gives -1.
    for (const Case& c : cases) EXPECT_EQ(m.KeyTarget(c.key), c.target) << c.key;
    m.SetSelection(3);
    EXPECT_EQ(m.KeyTarget(kTabKeyRight), 3) << "clamped at the end";
    EXPECT_EQ(TabStripModel().KeyTarget(kTabKeyLeft), -1) << "no tabs";
}

TEST(TabStripModel, TabsDownTheLeftSideExchangeTheAxes) {
    // Client 100 wide, 300 high; the row is the left 20 pixels.
    const TabStripModel m = Strip(2 | kTabsOnLeft, 20, 100, 300, {50, 30});
    // ToClient exchanges x and y, so tab 1 at 60..98 along the row becomes y 60..98 in the client.
    EXPECT_EQ(m.ToClient(m.TabRow()), (TQRect{0, 0, 20, 300}));
    EXPECT_EQ(m.ToClient(m.Body()), (TQRect{20, 0, 100, 300}));
    EXPECT_EQ(m.ToClient(m.Tabs()[1].tab), (TQRect{2, 60, 20, 98}));
    EXPECT_EQ(m.HitTest({10, 70}), 1);
    EXPECT_EQ(m.HitTest({70, 10}), -1);
    // y 90 is past tab 1's middle of 79, so the drop goes after it, at 2.
    EXPECT_EQ(m.DropPosition({10, 90}), 2);
    // The turned text runs upwards from the bottom of its box.
    EXPECT_EQ(m.TextOrigin(1).x, 6);
    // 94 is the end of tab 1's text box, 64..94 along the row, and 6 is its top.
    EXPECT_EQ(m.TextOrigin(1).y, 94);
}

TEST(TabStripModel, EmptyOrTinyStripsAnswerSafely) {
    for (int size : {0, 1, 30}) {
        SCOPED_TRACE(size);
        // For sizes 0, 1 and 30 with no tabs, each query gives its no-tab answer instead of an
        // index.
        TabStripModel m = Strip(2, 20, size, size, {});
        EXPECT_EQ(m.Selection(), -1);
        EXPECT_EQ(m.HitTest({0, 0}), -1);
        EXPECT_EQ(m.DropPosition({0, 0}), 0);
        EXPECT_EQ(m.MoveTab(0, 0), -1);
        EXPECT_FALSE(m.ArrowsShown());
        EXPECT_FALSE(m.ScrollIntoView(0));
        EXPECT_EQ(m.TextOrigin(0).x, 0);
    }
    // One tab wider than a tiny row: arrows, and the tab still starts the row.
    TabStripModel tiny = Strip(0, 20, 10, 30, {100});
    EXPECT_TRUE(tiny.ArrowsShown());
    // With one tab the last first-visible index is 0, so there is nowhere to scroll.
    EXPECT_EQ(tiny.LastFirstVisible(), 0);
    EXPECT_EQ(tiny.Tabs()[0].tab.left, 0);
    EXPECT_FALSE(tiny.ScrollBy(1));
}

TEST(TabDragProtocol, RenameIsAskedOnlyForAClickOnTheTabSelectedBefore) {
    struct Case {
        const char* name;
        std::uint32_t style;
        bool pressSelected, onSelected, asks;
    } cases[] = {
        {"click on the selected tab", kTabRenameOnClick, false, true, true},
        {"the press selected it", kTabRenameOnClick, true, true, false},
        {"click beside the tabs", kTabRenameOnClick, false, false, false},
        {"style without the bit", kTabRenameOnDouble | 2, false, true, false},
        {"both bits", kTabRenameOnClick | kTabRenameOnDouble, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TabDragProtocol d;
        d.Press(c.pressSelected);
        // A click asks for a rename only with kTabRenameOnClick, only on the selected tab, and
        // only when the press did not itself select that tab.
        EXPECT_EQ(d.ClickAsksRename(c.style, c.onSelected), c.asks);
    }
    // A double click asks only with kTabRenameOnDouble and only on the selected tab.
    EXPECT_TRUE(TabDragProtocol::DoubleClickAsksRename(kTabRenameOnDouble, true));
    EXPECT_FALSE(TabDragProtocol::DoubleClickAsksRename(kTabRenameOnClick, true));
    EXPECT_FALSE(TabDragProtocol::DoubleClickAsksRename(kTabRenameOnDouble, false));
}

TEST(TabDragProtocol, DropQuestionsFollowPositionChangesOfAnAllowedDrag) {
    TabDragProtocol refused;
    // A drag the parent refused asks nothing and ends without a drop.
    refused.Start(false);
    EXPECT_FALSE(refused.Over(2));  // never asked
    EXPECT_FALSE(refused.End());

    TabDragProtocol d;
    d.Start(true);
    EXPECT_EQ(d.DropPosition(), -1);
    EXPECT_TRUE(d.Over(0));
    // Over asks only when the drop position changes.
    EXPECT_FALSE(d.Over(0));  // same place: no question
    EXPECT_TRUE(d.Over(3));
    // The answer is stored, so the drop is not allowed at 3.
    d.Answer(false);
    EXPECT_FALSE(d.DropAllowed());
    EXPECT_EQ(d.DropPosition(), 3);
    EXPECT_TRUE(d.End());  // asked once more before the move
    EXPECT_FALSE(d.Dragging());
    EXPECT_EQ(d.DropPosition(), -1);
    // End resets the protocol: the position goes back to -1 and drops are allowed again.
    EXPECT_TRUE(d.DropAllowed());

    d.Start(true);
    d.Over(1);
    // Cancel ends the drag, so End has nothing left to ask.
    d.Cancel();
    EXPECT_FALSE(d.Dragging());
    EXPECT_FALSE(d.End());  // nothing to drop after a cancel
}
}  // namespace
