// The mouse routing of the toolkit's base: drag threshold, ids and counted capture, and the
// router's sequences.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "CaptureCount.h"
#include "ControlIdCounter.h"
#include "DragThreshold.h"
#include "MouseRouter.h"

// The drag starts only when the move strictly exceeds 4 pixels across or 3 pixels up or down from
// 10,10. Exactly 4 or 3 stays a press.
TEST(ControlBase, DragThreshold) {
    struct Row {
        const char* name;
        int x, y;
        bool drag;
    };
    const Row rows[] = {
        {"still", 10, 10, false},
        {"exactly the width", 14, 10, false},
        {"past the width", 15, 10, true},
        {"past the height, upwards", 10, 6, true},
        {"exactly the height, upwards", 10, 7, false},
        {"far ends", INT_MIN, INT_MAX, true},
    };
    // The extreme coordinates must also report a drag.
    for (const Row& r : rows)
        EXPECT_EQ(ExceedsDragThreshold(10, 10, r.x, r.y, 4, 3), r.drag) << r.name;
}

TEST(ControlBase, IdsAndCapture) {
    // The counter begins at 555 and Next hands out the current id before advancing. After 555, 556
    // and three more, Peek shows 560 without taking it.
    ControlIdCounter ids;
    EXPECT_EQ(ids.Next(), 555);
    EXPECT_EQ(ids.Next(), 556);
    for (int i = 0; i < 3; ++i) ids.Next();
    EXPECT_EQ(ids.Peek(), 560);

    // Only the first Acquire reports true, and only the Release that brings the count back to
    // zero. An extra Release reports false, and the next Acquire starts fresh. Lost drops any held
    // count, so a later Acquire is first again.
    CaptureCount c;
    EXPECT_TRUE(c.Acquire());
    EXPECT_FALSE(c.Acquire());
    EXPECT_FALSE(c.Release());
    EXPECT_TRUE(c.Release());
    EXPECT_FALSE(c.Release()) << "unbalanced release";
    EXPECT_TRUE(c.Acquire()) << "a negative count is reset";
    c.Lost();
    EXPECT_TRUE(c.Acquire());
}

// Next still returns INT_MAX itself, then the counter restarts at 555.
TEST(ControlBase, IdCounterRestartsInsteadOfOverflowing) {
    ControlIdCounter ids(INT_MAX);
    EXPECT_EQ(ids.Next(), INT_MAX);
    EXPECT_EQ(ids.Next(), 555);
}

namespace {

// The operations of a list of actions, hover left out, as a compact string:
// P press, C click, D double-click, S drag start, M drag, E drag end,
// X drag cancel, c capture, r release capture, a/s auto-scroll start/stop.
std::string Ops(const std::vector<MouseAction>& actions) {
    // Hover actions are skipped, so a string compares only the operations that matter to the
    // sequences.
    std::string s;
    for (const MouseAction& a : actions) {
        switch (a.op) {
            case MouseOp::Hover: break;
            case MouseOp::Press: s += 'P'; break;
            case MouseOp::Click: s += 'C'; break;
            case MouseOp::DoubleClick: s += 'D'; break;
            case MouseOp::DragStart: s += 'S'; break;
            case MouseOp::Drag: s += 'M'; break;
            case MouseOp::DragEnd: s += 'E'; break;
            case MouseOp::DragCancel: s += 'X'; break;
            case MouseOp::CaptureMouse: s += 'c'; break;
            case MouseOp::ReleaseMouse: s += 'r'; break;
            case MouseOp::StartAutoScroll: s += 'a'; break;
            case MouseOp::StopAutoScroll: s += 's'; break;
        }
    }
    return s;
}

}  // namespace

// A press captures the mouse and then reports; a release within the threshold (4 across, 3 down)
// gives up capture and then clicks. While the left button drags, right-button events produce
// nothing. A drag starts with drag start, auto-scroll start and the first drag move. It ends with
// release capture, auto-scroll stop and drag end.
TEST(MouseRouter, Sequences) {
    const auto L = MouseButton::Left;
    const auto R = MouseButton::Right;
    {
        SCOPED_TRACE("press and release within the threshold: one press, one click");
        MouseRouter m;
        EXPECT_EQ(Ops(m.Press(L, 10, 10)), "cP");
        EXPECT_EQ(Ops(m.Move(14, 13, 4, 3)), "");
        EXPECT_EQ(Ops(m.Release(L, 14, 13)), "rC");
        EXPECT_EQ(m.Active(), MouseButton::None);
    }
    {
        SCOPED_TRACE("drag, with a right press and release ignored on the way");
        MouseRouter m;
        m.Press(L, 10, 10);
        const std::vector<MouseAction> start = m.Move(15, 10, 4, 3);
        EXPECT_EQ(Ops(start), "SaM");
        EXPECT_EQ(start[1].x, 10) << "drag start at the anchor";
        EXPECT_EQ(Ops(m.Press(R, 20, 20)), "");
        EXPECT_EQ(Ops(m.Release(R, 20, 20)), "");
        EXPECT_EQ(Ops(m.Move(30, 10, 4, 3)), "M");
        EXPECT_EQ(Ops(m.Release(L, 30, 10)), "rsE");
    }
    {
        // Cancel during a drag stops auto-scroll, cancels and releases capture. On a press that
        // has not dragged, no auto-scroll was started, so only cancel and release appear. Either
        // way the following button release is ignored.
        SCOPED_TRACE("Escape cancels a drag, and a press that has not dragged yet");
        MouseRouter m;
        EXPECT_EQ(Ops(m.Cancel()), "") << "nothing pressed: nothing to cancel";
        m.Press(L, 10, 10);
        m.Move(10, 20, 4, 3);
        EXPECT_EQ(Ops(m.Cancel()), "sXr");
        EXPECT_EQ(Ops(m.Release(L, 10, 20)), "") << "the release after a cancel is ignored";
        EXPECT_EQ(Ops(m.Press(L, 0, 0)), "cP");
        EXPECT_EQ(Ops(m.Cancel()), "Xr") << "a held press ends without a click";
        EXPECT_EQ(Ops(m.Release(L, 0, 0)), "");
    }
    {
        // A lost capture emits no release-capture operation. The button is freed, so the next
        // press captures again.
        SCOPED_TRACE("capture lost during a drag, then a new press captures again");
        MouseRouter m;
        m.Press(R, 10, 10);
        m.Move(30, 10, 4, 3);
        EXPECT_EQ(Ops(m.CaptureLost()), "ssX");
        EXPECT_EQ(Ops(m.Press(L, 0, 0)), "cP");
    }
    {
        SCOPED_TRACE("capture lost without a drag cancels the press and frees the button");
        MouseRouter m;
        m.Press(L, 10, 10);
        EXPECT_EQ(Ops(m.CaptureLost()), "sX");
        EXPECT_EQ(Ops(m.Press(L, 0, 0)), "cP");
    }
    {
        // Abandon stops auto-scroll and releases capture without a drag end or cancel. Once
        // nothing is active, a second Abandon emits nothing.
        SCOPED_TRACE("the window going ends the press with no operation");
        MouseRouter m;
        m.Press(L, 10, 10);
        m.Move(30, 10, 4, 3);
        EXPECT_EQ(Ops(m.Abandon()), "sr");
        EXPECT_EQ(m.Active(), MouseButton::None);
        EXPECT_EQ(Ops(m.Abandon()), "");
    }
    {
        SCOPED_TRACE("double-click changes no state");
        MouseRouter m;
        EXPECT_EQ(Ops(m.DoubleClick(L, 1, 1)), "D");
        EXPECT_EQ(m.Active(), MouseButton::None);
    }
    {
        // When the capture count is already held, the press does not capture and the release does
        // not release. The outer holder's own Release then brings the count to zero.
        SCOPED_TRACE("nested capture: the drag's release keeps a drop-down's capture");
        MouseRouter m;
        EXPECT_TRUE(m.Capture().Acquire());
        EXPECT_EQ(Ops(m.Press(L, 0, 0)), "P");
        EXPECT_EQ(Ops(m.Release(L, 0, 0)), "C");
        EXPECT_TRUE(m.Capture().Release());
    }
}
