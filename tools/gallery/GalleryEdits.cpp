// Rows for the edit boxes: plain boxes empty, with text, focused with a
// selection and the caret, modified and disabled; integer boxes with their
// spin button, normal and disabled.
#include <string>

#include "Gallery.h"
#include "TQCustomEditBox.h"
#include "TQCustomIntegerEditBox.h"

namespace {
// In design pixels.
constexpr int kBoxWidth = 96;
constexpr int kBoxHeight = 21;
constexpr int kGap = 12;

// The stride leaves room for a spin button and a gap after every box, even plain ones, so the
// boxes in both rows line up. Slot 0 starts 8 in. The box is centred in the row: at 96 DPI a
// 34-high row gives a top of (34 - 21) / 2 = 6.
RECT Slot(const GalleryRowContext& c, int index, int width = kBoxWidth) {
    const int left =
        c.area.left + c.Px(8 + index * (kBoxWidth + TQCustomSpinButton::kWidth + kGap));
    const int height = c.Px(kBoxHeight);
    const int top = c.area.top + (c.area.bottom - c.area.top - height) / 2;
    return RECT{left, top, left + c.Px(width), top + height};
}

// The id is nextId + index and nextId is never advanced, so ids follow slot positions and each
// index may be used only once per row.
template <class Box>
Box* Add(GalleryRowContext& c, int index, DWORD style = WS_VISIBLE | WS_TABSTOP) {
    auto box = std::make_unique<Box>();
    box->SetColorScheme(c.scheme);
    box->Create(
        {.parent = c.parent, .rect = Slot(c, index), .id = c.nextId + index, .style = style});
    Box* raw = box.get();
    c.keep->push_back(std::move(box));
    return raw;
}
}  // namespace

std::vector<GalleryRow> EditGalleryRows() {
    return {
        {"Edit: empty, text, focused + selection, modified, disabled", 34,
         [](GalleryRowContext& c) {
             Add<TQCustomEditBox>(c, 0);
             Add<TQCustomEditBox>(c, 1)->SetText("Picture.png", true);
             auto* modified = Add<TQCustomEditBox>(c, 3);
             modified->SetText("Shown", true);
             modified->SetText("Held", false);
             auto* disabled = Add<TQCustomEditBox>(c, 4);
             disabled->SetText("Disabled", true);
             disabled->EnableWindow(false);
             // Only the focused box shows its selection (and the caret, at
             // the selection's moving end).
             auto* focused = Add<TQCustomEditBox>(c, 2);
             focused->SetText("Selection", true);
             SetFocus(*focused);
             // "Selection" has nine characters, so 9 is the end of the text.
             focused->SetSelection(3, 9);
         }},
        {"Integer with spin: 42, wrap -50..50, disabled; no spin", 34,
         [](GalleryRowContext& c) {
             // The third argument is the wrap flag, set only for the -50..50 box.
             auto* value = Add<TQCustomIntegerEditBox>(c, 0);
             value->SetRangeWithSpin(0, 100, false);
             value->SetValue(42);
             auto* negative = Add<TQCustomIntegerEditBox>(c, 1);
             negative->SetRangeWithSpin(-50, 50, true);
             negative->SetValue(-17);
             auto* disabled = Add<TQCustomIntegerEditBox>(c, 2);
             disabled->SetRangeWithSpin(0, 255, false);
             disabled->SetValue(128);
             disabled->EnableWindow(false);
             // With no SetRangeWithSpin call, this box is shown without a spin button.
             auto* plain = Add<TQCustomIntegerEditBox>(c, 3);
             plain->SetValue(100);
         }},
    };
}
