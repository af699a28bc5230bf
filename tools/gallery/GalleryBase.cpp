// Rows for the shared drawing routines: borders, arrows and the bands.
#include "ControlDrawing.h"
#include "Gallery.h"
#include "TQControlBase.h"
#include "TQCustomScrollBar.h"

namespace {
// Paints the four border styles and the arrows, enabled and disabled.
class DrawingSampler : public TQControlBase {
protected:
    void Draw(HDC dc) override {
        const RECT client = ClientRect();
        FillSolid(dc, client, Scheme().face);
        for (int style = 1; style <= 4; ++style) {
            const RECT r{8 + (style - 1) * 48, 6, 8 + (style - 1) * 48 + 40, 34};
            DrawBorder(dc, style, r, Scheme());
        }
        for (int dir = 1; dir <= 4; ++dir) {
            DrawArrow(dc, dir, POINT{212 + dir * 22, 14}, 7, Scheme(), true);
            DrawArrow(dc, dir, POINT{212 + dir * 22, 30}, 7, Scheme(), false);
        }
    }
};
}  // namespace

namespace {
// A scroll bar of range 0..99 with a page of 10 at `position`.
TQCustomScrollBar* AddScrollBar(GalleryRowContext& c, std::uint32_t flags, const RECT& r,
                                int position, unsigned page = 10) {
    auto bar = std::make_unique<TQCustomScrollBar>();
    bar->SetColorScheme(c.scheme);
    bar->Create({.parent = c.parent, .rect = r, .id = c.nextId++}, flags);
    ScrollInfo info{1 | 2 | 4, 0, 99, page, position, 0};
    bar->SetScrollInfo(info);
    TQCustomScrollBar* raw = bar.get();
    c.keep->push_back(std::move(bar));
    return raw;
}

void ScrollBarRow(GalleryRowContext& c) {
    const int x = c.area.left, y = c.area.top;
    AddScrollBar(c, 0, RECT{x, y, x + 200, y + 17}, 0);
    AddScrollBar(c, 0, RECT{x, y + 24, x + 200, y + 41}, 45);
    TQCustomScrollBar* disabled = AddScrollBar(c, 0, RECT{x, y + 48, x + 200, y + 65}, 90);
    EnableWindow(*disabled, FALSE);
    AddScrollBar(c, kScrollVertical, RECT{x + 220, y, x + 237, y + 65}, 20);
    AddScrollBar(c, kScrollVertical, RECT{x + 250, y, x + 267, y + 65}, 0, 200);  // no thumb
    // Pressed: the second arrow of one bar and the track of another, held.
    TQCustomScrollBar* pressed = AddScrollBar(c, 0, RECT{x + 290, y, x + 490, y + 17}, 45);
    SendMessageA(*pressed, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(190, 8));
}
}  // namespace

std::vector<GalleryRow> BaseGalleryRows() {
    return {{"Borders 1-4, arrows enabled and disabled", 40,
             [](GalleryRowContext& c) {
                 auto sampler = std::make_unique<DrawingSampler>();
                 sampler->SetColorScheme(c.scheme);
                 sampler->Create({.parent = c.parent, .rect = c.area, .id = c.nextId});
                 c.keep->push_back(std::move(sampler));
             }},
            {"Scroll bars: start, middle, disabled, vertical, no thumb, arrow pressed", 65,
             &ScrollBarRow}};
}
