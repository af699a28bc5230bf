// Rows for the slider family: the toolkit slider in its states, with ticks
// and labels, with its value box, and the plug-in's slider.
#include <string>

#include "Gallery.h"
#include "TQCustomSliderCtrl.h"
#include "VexaSliderCtrl.h"

namespace {

// `count` equal cells across the row's area, `gap` design pixels apart.
RECT Cell(const GalleryRowContext& c, int index, int count, int designGap = 12) {
    const RECT& area = c.area;
    const int gap = c.Px(designGap);
    const int width = (area.right - area.left - gap * (count - 1)) / count;
    const int left = area.left + index * (width + gap);
    return RECT{left, area.top, left + width, area.bottom};
}

// A slider that shows its thumb held: the press in its model alone, as a
// real one would leave it, without taking the mouse (which one control at a
// time can have, and another row of the gallery holds).
class HeldThumbSlider : public TQCustomSliderCtrl {
public:
    void HoldThumb() {
        const TQRect thumb = model_.Thumb();
        model_.Press((thumb.left + thumb.right) / 2, (thumb.top + thumb.bottom) / 2);
        Invalidate();
    }
};

template <typename Slider>
Slider& Add(GalleryRowContext& c, std::unique_ptr<Slider> slider, const RECT& r, int minimum,
            int maximum, int pos) {
    slider->SetColorScheme(c.scheme);
    slider->SetRange(minimum, maximum);
    slider->SetPos(pos);
    slider->Create(
        {.parent = c.parent, .rect = r, .id = c.nextId++, .style = kVisibleChild | WS_TABSTOP});
    Slider& added = *slider;
    c.keep->push_back(std::move(slider));
    return added;
}

// Shows the focused look without taking the gallery's one focus.
void ShowFocused(HWND hwnd) {
    SendMessageA(hwnd, WM_SETFOCUS, 0, 0);
}

}  // namespace

std::vector<GalleryRow> SliderGalleryRows() {
    std::vector<GalleryRow> rows;
    rows.push_back(
        {"Slider: normal, focused, thumb held, disabled", 28, [](GalleryRowContext& c) {
             Add(c, std::make_unique<TQCustomSliderCtrl>(), Cell(c, 0, 4), 0, 100, 30);
             ShowFocused(Add(c, std::make_unique<TQCustomSliderCtrl>(), Cell(c, 1, 4), 0, 100, 50));
             Add(c, std::make_unique<HeldThumbSlider>(), Cell(c, 2, 4), 0, 100, 70).HoldThumb();
             auto& disabled =
                 Add(c, std::make_unique<TQCustomSliderCtrl>(), Cell(c, 3, 4), 0, 100, 90);
             disabled.EnableWindow(false);
         }});
    rows.push_back(
        {"Slider: ticks above and below with labels, automatic ticks", 52,
         [](GalleryRowContext& c) {
             auto& labelled =
                 Add(c, std::make_unique<TQCustomSliderCtrl>(), Cell(c, 0, 2), 0, 100, 25);
             for (int v = 0; v <= 100; v += 25)
                 labelled.AddTick(v, kTickMarkAbove | kTickMarkBelow | kTickLabelBelow, c.Px(5),
                                  std::to_string(v));
             labelled.AddTick(60, kTickMarkAbove | kTickLabelAbove, c.Px(4), "hi");
             Add(c,
                 std::make_unique<TQCustomSliderCtrl>(TQCustomSliderCtrl::kAutomaticTicks,
                                                      kTickMarkAbove | kTickMarkBelow),
                 Cell(c, 1, 2), 0, 10, 4);
         }});
    rows.push_back({"Slider with value box: right, left, below", 48, [](GalleryRowContext& c) {
                        const int flags[] = {4, 8, 0};
                        for (int i = 0; i < 3; ++i)
                            Add(c,
                                std::make_unique<TQCustomSliderCtrl>(
                                    TQCustomSliderCtrl::kWithEditBox, flags[i]),
                                Cell(c, i, 3), -255, 255, 40 * (i + 1));
                    }});
    rows.push_back(
        {"Plug-in slider, tick at 0: normal, focused, disabled", 24, [](GalleryRowContext& c) {
             for (int i = 0; i < 3; ++i) {
                 auto& added = Add(c, std::make_unique<VexaSliderCtrl>(), Cell(c, i, 3), -255, 255,
                                   40 - 100 * i);
                 added.AddTick(0, kTickMarkAbove | kTickMarkBelow,
                               c.Px(5));  // after the range, as offsets
                 if (i == 1) ShowFocused(added);
                 if (i == 2) added.EnableWindow(false);
             }
         }});
    return rows;
}
