// The controls' models at other display scalings: at 96 DPI every measure is
// the design one; at 120, 144 and 192 the geometry grows with the DPI, so a
// layout that fits at 96 fits the same way, and hit areas grow with what they
// hit.
#include <gtest/gtest.h>

#include "ButtonGeometry.h"
#include "DisplayScale.h"
#include "GradientControlModel.h"
#include "SliderModel.h"
#include "TabStripModel.h"

namespace {
constexpr int kDpis[] = {96, 120, 144, 192};
}  // namespace

TEST(ScaledMeasures, TabStripKeepsItsLayoutAtEveryScale) {
    for (int dpi : kDpis) {
        const DisplayScale s = DisplayScale::FromDpi(dpi);
        TabStripModel m;
        m.SetStyle(2);
        m.SetArrowLength(s.Px(TabStripModel::kArrowLength));
        const int margin = s.Px(TabStripModel::kMargin);
        m.SetMargins(TQRect{margin, margin, margin, margin});
        m.SetTabHeight(s.Px(20));
        // Text widths as the font measures them at that scaling; the strip is
        // too short for all three, so the arrows show.
        m.SetClientSize(s.Px(120), s.Px(60));
        for (int w : {50, 40, 45}) m.InsertTab(m.TabCount(), "tab", s.Px(w));
        ASSERT_TRUE(m.ArrowsShown()) << dpi;
        const TQRect arrow = m.ArrowRect(1);
        EXPECT_EQ(arrow.right - arrow.left, s.Px(16)) << dpi;
        // An unselected tab holds its text with the scaled margin each side
        // (besides the frame's fixed bevel).
        const StripTab& second = m.Tabs()[1];
        EXPECT_EQ(second.textRect.right - second.textRect.left, s.Px(40)) << dpi;
        EXPECT_GE(second.textRect.left - second.tab.left, margin) << dpi;
        EXPECT_GE(second.tab.right - second.textRect.right, margin) << dpi;
        if (dpi == 96) EXPECT_EQ(second.tab.right - second.tab.left, 48);
    }
}

TEST(ScaledMeasures, SliderThumbTicksAndTheirReachGrow) {
    for (int dpi : kDpis) {
        const DisplayScale s = DisplayScale::FromDpi(dpi);
        SliderModel m;
        m.SetScale(s);
        m.SetRange(0, 100);
        m.SetPos(50);
        m.AddTick(0, kTickMarkAbove | kTickMarkBelow, s.Px(5), "");
        m.Layout(TQRect{0, 0, s.Px(200), s.Px(30)});
        const TQRect thumb = m.Thumb();
        EXPECT_EQ(thumb.bottom - thumb.top, 2 * s.Px(10)) << dpi;
        // A press just inside the tick's reach (4 design pixels to the side)
        // finds it; the same distance in design pixels at 96 would miss at
        // larger scalings only if the reach did not grow.
        const int tickX = m.ValueToPixel(0);
        const int y = m.Track().top - 1;
        EXPECT_EQ(m.TicksAt(tickX + s.Px(4), y).size(), 1u) << dpi;
        EXPECT_TRUE(m.TicksAt(tickX + s.Px(4) + 1, y).empty()) << dpi;
    }
}

TEST(ScaledMeasures, GradientHandlesArePickedInAScaledSquare) {
    for (int dpi : kDpis) {
        const DisplayScale s = DisplayScale::FromDpi(dpi);
        GradientControlModel m;
        m.SetScale(s);
        m.SetClientSize(s.Px(300), s.Px(40));
        EXPECT_EQ(m.HandleArea().left, s.Px(8)) << dpi;
        const GradientPoint h = m.HandleToPoint(m.GetGradient().handles[0]);
        const int half = s.Px(4);
        EXPECT_EQ(m.HandleAt({h.x + half - 1, h.y - half}), 0) << dpi;
        EXPECT_EQ(m.HandleAt({h.x + half, h.y}), -1) << dpi;
    }
}

TEST(ScaledMeasures, CheckBoxSquareAndGapGrow) {
    for (int dpi : kDpis) {
        const DisplayScale s = DisplayScale::FromDpi(dpi);
        const CheckBoxLayout l = CheckBoxLayoutFor(TQRect{0, 0, s.Px(100), s.Px(20)}, 0, s);
        EXPECT_EQ(l.square.right - l.square.left, s.Px(13)) << dpi;
        EXPECT_EQ(l.caption.left - l.square.right, s.Px(3)) << dpi;
    }
}
