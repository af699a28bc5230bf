// Rows for the shared drawing routines: borders, arrows and the bands.
#include "ControlDrawing.h"
#include "Gallery.h"
#include "TQControlBase.h"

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

std::vector<GalleryRow> BaseGalleryRows() {
    return {{"Borders 1-4, arrows enabled and disabled", 40, [](GalleryRowContext& c) {
                 auto sampler = std::make_unique<DrawingSampler>();
                 sampler->SetColorScheme(c.scheme);
                 sampler->Create(WS_VISIBLE, c.area, c.parent, c.nextId);
                 c.keep->push_back(std::move(sampler));
             }}};
}
