// The gradient strip: the default record gradient with its first handle
// selected, three handles with the middle one selected, a single handle, and
// the most handles a gradient holds.
#include <initializer_list>

#include "Gallery.h"
#include "VexaGradientControl.h"

namespace {
Gradient Handles(std::initializer_list<GradientHandle> handles) {
    Gradient g{};
    for (const GradientHandle& h : handles) g.handles[g.handleCount++] = h;
    return g;
}

Gradient Full() {
    Gradient g{};
    for (int i = 0; i < Gradient::kMaxHandles; ++i)
        g.handles[g.handleCount++] = {i / 15.0, (i % 2) ? 0.8 : 0.2};
    return g;
}

void Strips(GalleryRowContext& c) {
    const struct {
        Gradient gradient;
        int selected;
    } cells[] = {{Handles({{0.0, 1.0}, {1.0, 0.0}}), 0},
                 {Handles({{0.0, 0.0}, {0.4, 1.0}, {1.0, 0.3}}), 1},
                 {Handles({{0.6, 0.5}}), 0},
                 {Full(), 15}};
    int left = 0;
    for (const auto& cell : cells) {
        auto strip = std::make_unique<VexaGradientControl>();
        strip->SetColorScheme(c.scheme);
        strip->Create({.parent = c.parent,
                       .rect = c.At(left, 4, left + 150, 68),
                       .id = c.nextId++,
                       .exStyle = WS_EX_CLIENTEDGE});
        strip->SetGradient(cell.gradient);
        strip->SetSelectedHandle(cell.selected);
        c.keep->push_back(std::move(strip));
        left += 158;
    }
}
}  // namespace

std::vector<GalleryRow> GradientGalleryRows() {
    return {{"Gradient strip: default, middle selected, one handle, sixteen", 72, Strips}};
}
