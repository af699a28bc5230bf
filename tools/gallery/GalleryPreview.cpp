// Rows for the preview side: the navigation pane over a processed preview
// with its overlay (shown, shown and hovered, hidden) and a navigation button.
// The previews come from the plug-in object run by a host session in this
// process, as in the dialog.
#include <cstdint>
#include <vector>

#include "Gallery.h"
#include "HostSession.h"
#include "NavigationHandlesControl.h"
#include "TQPSNavigationButton.h"
#include "VexaPlugin.h"
#include "resource.h"

namespace {
// In design pixels.
constexpr int kPaneWidth = 160;
constexpr int kPaneHeight = 120;

// The plug-in whose dialog step only fits the previews to a pane of `width` x
// `height` pixels, then cancels: the previews stay with the object after the run.
class PreviewSource : public VexaPlugin {
public:
    PreviewSource(int width, int height)
        : VexaPlugin([width, height](VexaPlugin& self) {
              self.SetPreviewSize(width, height);
              return 2;
          }) {}

protected:
    void BuildCatalogue() override {}
};

class Session : public HostSession {
public:
    Session(VexaPlugin& plugin, HostImage image) : HostSession(std::move(image)), plugin_(plugin) {}

protected:
    void Invoke(ps::int16 selector, void* record, std::intptr_t* data, ps::int16* result) override {
        plugin_.Dispatch(selector, record, data, result);
    }

private:
    VexaPlugin& plugin_;
};

// A warm picture whose lower right fades out, so the checkerboard shows.
HostImage Picture() {
    const int w = 240, h = 180;
    HostImage img{w, h, 4, std::vector<std::uint8_t>(std::size_t(w) * h * 4)};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = &img.pixels[(std::size_t(y) * w + x) * 4];
            p[0] = std::uint8_t(120 + x / 2);
            p[1] = std::uint8_t(60 + y / 2);
            p[2] = std::uint8_t(40 + (x + y) / 4);
            p[3] = std::uint8_t(x + y < 260 ? 255 : 255 - (x + y - 260) * 255 / 160);
        }
    return img;
}

// The previews, made once for the panes at `scale`; the object lives as long
// as the program.
VexaPlugin& Source(const DisplayScale& scale) {
    static PreviewSource plugin(scale.Px(kPaneWidth), scale.Px(kPaneHeight));
    static const bool made = [] {
        Session session(plugin, Picture());
        session.Call(ps::kSelectorPrepare);
        session.Call(ps::kSelectorStart);  // cancelled after fitting
        return true;
    }();
    (void)made;
    return plugin;
}

// A pane over a transform of its own; with `stayHovered` the hover look
// stays after one pointer move (there is no pointer in the gallery).
class GalleryPane : public NavigationHandlesControl {
public:
    GalleryPane(const DisplayScale& scale, bool stayHovered)
        : NavigationHandlesControl(&Source(scale).Previews(), kProcessedPane),
          stayHovered_(stayHovered) {}
    ~GalleryPane() override { DestroyWindow(); }
    BlendTransform& GetTransform() override { return transform_; }
    void TransformChanged() override { Invalidate(); }

protected:
    bool OnTimer(UINT_PTR id) override {
        if (stayHovered_ && id == HoverTimerId()) return true;
        return NavigationHandlesControl::OnTimer(id);
    }

private:
    BlendTransform transform_ = BlendTransform::Identity();
    bool stayHovered_;
};

void NavigationRow(GalleryRowContext& c) {
    const struct { bool shown, hovered; } looks[] = {{true, false}, {true, true}, {false, false}};
    int x = 0;
    for (const auto& look : looks) {
        auto pane = std::make_unique<GalleryPane>(c.scale, look.hovered);
        pane->SetColorScheme(c.scheme);
        pane->SetNavigationShown(look.shown);
        pane->Create({.parent = c.parent,
                      .rect = c.At(x, 0, x + kPaneWidth, kPaneHeight),
                      .id = c.nextId++});
        if (look.hovered) SendMessageA(*pane, WM_MOUSEMOVE, 0, MAKELPARAM(c.Px(5), c.Px(5)));
        c.keep->push_back(std::move(pane));
        x += kPaneWidth + 12;
    }
    auto button = std::make_unique<TQPSNavigationButton>();
    button->SetColorScheme(c.scheme);
    button->Create({.parent = c.parent,
                    .rect = c.At(x, 0, x + 24, 24),
                    .id = c.nextId++,
                    .style = kVisibleChild | BS_PUSHBUTTON,
                    .text = ">"});
    if (GalleryLibrary()) button->LoadFace(GalleryLibrary(), IDB_MOVE_RIGHT);
    c.keep->push_back(std::move(button));
}
}  // namespace

std::vector<GalleryRow> PreviewGalleryRows() {
    return {{"Navigation pane: overlay shown, hovered, hidden; navigation button", kPaneHeight,
             &NavigationRow}};
}
