// Rows for the shared drawing routines: borders, arrows and the bands.
#include "ControlDrawing.h"
#include "Gallery.h"
#include "TQControlBase.h"
#include "TQCustomScrollBar.h"

namespace {
// Paints the four border styles and the arrows, enabled and disabled.
class DrawingSampler : public TQControlBase {
public:
    // The sampler keeps its own copy of the row's scale, because Draw runs on every paint, long
    // after the row's context is gone.
    explicit DrawingSampler(DisplayScale scale) : scale_(scale) {}

protected:
    // Sizes are in design pixels from the sampler's own client corner, since the sampler fills the
    // whole row. The four border samples are each 40 wide, one every 48: style 1 spans 8..48 and
    // style 4 spans 152..192, all from 6 to 34 down.
    void Draw(HDC dc) override {
        const RECT client = ClientRect();
        FillSolid(dc, client, Scheme().face);
        const auto px = [this](int designPixels) { return scale_.Px(designPixels); };
        for (int style = 1; style <= 4; ++style) {
            const int left = 8 + (style - 1) * 48;
            const RECT r{px(left), px(6), px(left + 40), px(34)};
            DrawBorder(dc, style, r, Scheme());
        }
        // The arrows are spaced 22 apart at x = 212 + dir * 22, which gives 234, 256, 278 and 300.
        // The top row, at 14, is drawn enabled and the bottom row, at 30, disabled, each with a
        // size of 7.
        for (int dir = 1; dir <= 4; ++dir) {
            DrawArrow(dc, dir, POINT{px(212 + dir * 22), px(14)}, px(7), Scheme(), true);
            DrawArrow(dc, dir, POINT{px(212 + dir * 22), px(30)}, px(7), Scheme(), false);
        }
    }

private:
    DisplayScale scale_;
};
}  // namespace

namespace {
// A scroll bar of range 0..99 with a page of 10 at `position`.
TQCustomScrollBar* AddScrollBar(GalleryRowContext& c, std::uint32_t flags, const RECT& r,
                                int position, unsigned page = 10) {
    // The scheme is set before Create. The id comes from nextId, which then moves on, so the six
    // bars in this row use six ids of the row's hundred.
    auto bar = std::make_unique<TQCustomScrollBar>();
    bar->SetColorScheme(c.scheme);
    bar->Create({.parent = c.parent, .rect = r, .id = c.nextId++}, flags);
    ScrollInfo info{1 | 2 | 4, 0, 99, page, position, 0};
    bar->SetScrollInfo(info);
    // The returned pointer stays valid after the move, because keep holds the unique_ptr, and
    // moving it does not move the bar it owns.
    TQCustomScrollBar* raw = bar.get();
    c.keep->push_back(std::move(bar));
    return raw;
}

// The horizontal bars are 17 high at 0, 24 and 48 down. The vertical bars are 17 wide and 65 high,
// the row's full height.
void ScrollBarRow(GalleryRowContext& c) {
    AddScrollBar(c, 0, c.At(0, 0, 200, 17), 0);
    AddScrollBar(c, 0, c.At(0, 24, 200, 41), 45);
    TQCustomScrollBar* disabled = AddScrollBar(c, 0, c.At(0, 48, 200, 65), 90);
    EnableWindow(*disabled, FALSE);
    AddScrollBar(c, kScrollVertical, c.At(220, 0, 237, 65), 20);
    AddScrollBar(c, kScrollVertical, c.At(250, 0, 267, 65), 0, 200);  // no thumb
    // Pressed: the second arrow of one bar and the track of another, held.
    TQCustomScrollBar* pressed = AddScrollBar(c, 0, c.At(290, 0, 490, 17), 45);
    // The point is in the bar's client pixels: 190 of its 200 across and 8 of its 17 down, so it
    // lands by the right end. No WM_LBUTTONUP is sent, so the press is never released and the bar
    // keeps its held look.
    SendMessageA(*pressed, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(c.Px(190), c.Px(8)));
}
}  // namespace

std::vector<GalleryRow> BaseGalleryRows() {
    return {{"Borders 1-4, arrows enabled and disabled", 40,
             [](GalleryRowContext& c) {
                 auto sampler = std::make_unique<DrawingSampler>(c.scale);
                 sampler->SetColorScheme(c.scheme);
                 // The sampler takes the whole row area and uses c.nextId without advancing it,
                 // since this row makes no other control.
                 sampler->Create({.parent = c.parent, .rect = c.area, .id = c.nextId});
                 c.keep->push_back(std::move(sampler));
             }},
            {"Scroll bars: start, middle, disabled, vertical, no thumb, arrow pressed", 65,
             &ScrollBarRow}};
}
