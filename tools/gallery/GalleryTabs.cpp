// Rows for the tab strip: each drawing style, a hot tab, tabs on the left, a
// disabled strip, and ten long names that need the scroll arrows.
#include <string>
#include <vector>

#include "Gallery.h"
#include "TQDragTabCtrl.h"

namespace {
// Keeps its hot tab when the pointer leaves, so the picture can show one.
class HotTabStrip : public TQDragTabCtrl {
protected:
    bool OnMouseLeave() override { return true; }
};

template <class Strip = TQDragTabCtrl>
Strip* AddStrip(GalleryRowContext& c, std::uint32_t style, const RECT& r,
                const std::vector<std::string>& names, int selected = 0) {
    auto strip = std::make_unique<Strip>();
    strip->SetColorScheme(c.scheme);
    strip->SetStyle(style);
    strip->SetTabHeight(c.Px(20));
    strip->Create({.parent = c.parent, .rect = r, .id = c.nextId++});
    for (const std::string& n : names) strip->InsertTab(strip->TabCount(), n);
    strip->SetSelection(selected);
    Strip* raw = strip.get();
    c.keep->push_back(std::move(strip));
    return raw;
}

const std::vector<std::string> kShort = {"Gradients", "Nature", "Stone"};

void StylesRow(GalleryRowContext& c) {
    for (int style = 0; style < 4; ++style)
        AddStrip(c, std::uint32_t(style), c.At(style * 162, 0, style * 162 + 154, 56), kShort,
                 style % 3);
}

void StatesRow(GalleryRowContext& c) {
    HotTabStrip* hot = AddStrip<HotTabStrip>(c, 2, c.At(0, 0, 200, 56), kShort);
    const TQRect t = hot->Model().Tabs()[2].tab;
    SendMessageA(*hot, WM_MOUSEMOVE, 0, MAKELPARAM((t.left + t.right) / 2, (t.top + t.bottom) / 2));
    TQDragTabCtrl* disabled = AddStrip(c, 2, c.At(212, 0, 412, 56), kShort, 1);
    EnableWindow(*disabled, FALSE);
    AddStrip(c, 2 | kTabsOnLeft, c.At(424, 0, 584, 150), kShort, 1);
}

void LongNamesRow(GalleryRowContext& c) {
    const std::vector<std::string> names = {
        "Abstract patterns", "Bricks and walls", "Clouds and skies",   "Desert sands",
        "Exotic fabrics",    "Forest floors",    "Granite and marble", "Handmade papers",
        "Industrial metals", "Jungle leaves"};
    AddStrip(c, 2, c.At(0, 0, 420, 40), names, 0);
    AddStrip(c, 2, c.At(0, 48, 420, 88), names,
             6);  // scrolled to show the selected tab
}
}  // namespace

std::vector<GalleryRow> TabGalleryRows() {
    return {{"Tab strips: styles 0, 1, 2, 3", 56, &StylesRow},
            {"Tab strips: hot tab, disabled, tabs on the left", 150, &StatesRow},
            {"Tab strips: ten long names scroll with the arrows", 88, &LongNamesRow}};
}
