#include "TQPSPluginDialog.h"

#include <cstring>

#include "ControlDrawing.h"
#include "DialogBackground.h"

TQPSPluginDialog::TQPSPluginDialog(int templateId, HWND parent)
    : CDialog(templateId, parent),
      scheme_(PluginDialogColorScheme()),
      listScheme_(PluginListColorScheme()) {}

TQPSPluginDialog::~TQPSPluginDialog() = default;

void TQPSPluginDialog::LoadBackground() {
    TQImage2 texture;
    if (!GetBackgroundImage(texture)) return;
    auto built = std::make_unique<TQImage2>();
    if (!background::BuildFromTexture(texture, scheme_, *built)) return;
    TQImage2 overlay;
    if (GetBackgroundOverlay(overlay) && overlay.HasAlpha()) {
        // An overlay larger than the texture (a banner over the whole dialog)
        // is blended whole onto the texture tiled to its size; blended over
        // the texture alone it would be cut to one tile and repeated with it.
        background::TileToCover(*built, overlay.Width(), overlay.Rows());
        background::BlendOverlay(*built, overlay);
    }
    // Kept in a DIB section with its own memory DC, so each tile is a plain
    // BitBlt: StretchDIBits counts a top-down source's rows differently for
    // some source rectangles under Wine. Without a section the image draws
    // itself.
    auto shown = std::make_unique<TQImage2>();
    if (shown->CreateSection(built->Width(), built->Rows(), 24, nullptr, true)) {
        for (int y = 0; y < built->Rows(); ++y)
            std::memcpy(shown->RowAddress(y), built->RowAddress(y),
                        std::size_t(built->Width()) * 3);
        GdiFlush();
        built = std::move(shown);
    }
    background_ = std::move(built);
}

bool TQPSPluginDialog::DrawBackground(HDC dc, const RECT& rect, POINT origin) {
    if (!background_ || background_->IsEmpty()) return false;
    const TQImage2& image = *background_;
    background::ForEachTile(
        ToTQRect(rect), origin.x, origin.y, image.Width(), image.Rows(),
        [&](const background::Tile& t) {
            const TQRect source{t.sourceX, t.sourceY, t.sourceX + t.destination.Width(),
                                t.sourceY + t.destination.Height()};
            if (image.memoryDC)
                BitBlt(dc, t.destination.left, t.destination.top, t.destination.Width(),
                       t.destination.Height(), static_cast<HDC>(image.memoryDC), t.sourceX,
                       t.sourceY, SRCCOPY);
            else
                image.Draw(dc, t.destination, source);
        });
    return true;
}

bool TQPSPluginDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    // Before any control of the dialog measures or paints text.
    controlFont_ = std::make_unique<ControlFontScope>(GetSafeHwnd());
    LoadBackground();
    // The focus is left to the platform: the first tab stop gets it.
    return true;
}

bool TQPSPluginDialog::OnEraseBackground(HDC dc) {
    return DrawBackground(dc, ClientRect(), POINT{0, 0});
}

bool TQPSPluginDialog::HandleMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
    if (msg == WM_NCDESTROY) controlFont_.reset();  // the controls are gone by now
    if (msg == WM_DPICHANGED) {
        // The template's dialog units and the toolkit font stay as they were
        // made; the pictures and every pixel measure follow the new DPI.
        if (const RECT* r = reinterpret_cast<const RECT*>(lp))
            SetWindowPos(m_hWnd, nullptr, r->left, r->top, r->right - r->left, r->bottom - r->top,
                         SWP_NOZORDER | SWP_NOACTIVATE);
        LoadBackground();
        OnDisplayScaleChanged();
        RedrawWindow(m_hWnd, nullptr, nullptr,
                     RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
        result = 0;
        return true;
    }
    if (msg == WM_SYSCOLORCHANGE) {
        // The platform's own reaction does not touch the background, so the
        // order does not matter: rebuild, then let the platform have it.
        LoadBackground();
        return false;
    }
    return CDialog::HandleMessage(msg, wp, lp, result);
}
