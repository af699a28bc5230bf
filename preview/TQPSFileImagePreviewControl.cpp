/*
 * Loads the file named by path_ into picture_ and paints it through an off-screen buffer. SetPath,
 * SetColorScheme, TakeOver and OnSize all lead to PreparePicture, which does nothing until a
 * window exists and records the client size it prepared for, so that OnSize redoes the work only
 * when that size changes. Draw never decodes or resamples: it only copies the prepared picture
 * into pictureRect_, so the cost of loading falls on path, scheme and size changes rather than on
 * every paint.
 */
#include "TQPSFileImagePreviewControl.h"

#include "CheckerboardComposite.h"
#include "ControlDrawing.h"
#include "FilePreviewPlacement.h"
#include "GdiOwners.h"
#include "ImageLoader.h"
#include "WindowDpi.h"

TQPSFileImagePreviewControl::TQPSFileImagePreviewControl() : scheme_(&DefaultColorScheme()) {}

TQPSFileImagePreviewControl::~TQPSFileImagePreviewControl() {
    DestroyWindow();
}

bool TQPSFileImagePreviewControl::Create(const ControlArgs& args) {
    return CreateEx(args.exStyle, OwnWindowClass("VelmoraFilePreview"), "", args.style | WS_CHILD,
                    args.rect, args.parent, UINT(args.id));
}

bool TQPSFileImagePreviewControl::TakeOver(int id, HWND parent) {
    // PreparePicture needs m_hWnd, so it can only run once the subclassing has attached the
    // window; a path set before the takeover is prepared here.
    if (!SubclassDlgItem(id, parent)) return false;
    PreparePicture();
    return true;
}

void TQPSFileImagePreviewControl::SetPath(const std::string& path) {
    // An unchanged path returns at once, so setting the same path again neither reloads the file
    // nor repaints.
    if (path == path_) return;
    path_ = path;
    PreparePicture();
}

void TQPSFileImagePreviewControl::SetColorScheme(const ColorScheme* scheme) {
    scheme_ = scheme ? scheme : &DefaultColorScheme();
    // Transparent parts were flattened onto the old face colour.
    PreparePicture();
    if (m_hWnd) Invalidate();
}

bool TQPSFileImagePreviewControl::OnSize(UINT, int width, int height) {
    // Creation sends the first size: a path set before is prepared then.
    if (width != preparedWidth_ || height != preparedHeight_) PreparePicture();
    return false;
}

void TQPSFileImagePreviewControl::PreparePicture() {
    if (!m_hWnd) return;
    // Cleared first, so every failure below (empty path, an area too small, a decode error or a
    // failed conversion) leaves no picture, and Draw shows only the face and the border.
    picture_.Empty();
    pictureRect_ = {};
    const TQRect client = ToTQRect(ClientRect());
    preparedWidth_ = client.Width();
    preparedHeight_ = client.Height();
    const DisplayScale scale = ScaleOfWindow(m_hWnd);
    const int inset = scale.Px(kFilePreviewInset);
    // The decoder is asked to reduce to the area inside the inset: a 200x150 client with a scaled
    // inset of 4 asks for a fit within 192x142.
    const int fitWidth = client.Width() - 2 * inset;
    const int fitHeight = client.Height() - 2 * inset;
    TQImage2 loaded;
    if (!path_.empty() && fitWidth > 0 && fitHeight > 0 &&
        DecodeImage(ImageRequest::FromFile(path_, ImageFormat::kAny)
                        .Reduced(ImageReduction::ToFit(fitWidth, fitHeight)),
                    loaded)
            .Ok()) {
        const TQRect target = FitPictureRect(client, loaded.Width(), loaded.Rows(), inset);
        // A colour key becomes an alpha channel in 32 bits, so that the checker composite below
        // treats both kinds of transparency the same way.
        if (loaded.HasTransparentColour()) {
            const TQColour key = loaded.TransparentColour();
            if (loaded.ConvertTo(32, nullptr, nullptr)) {
                loaded.SetHasAlpha(true);
                loaded.TransparentColourToAlpha(key);
            }
        }
        bool ready = false;
        // Images with alpha are resampled to the target size in 32 bits and then composed over the
        // face-coloured checker into 24 bits. Opaque images are resampled straight to 24 bits.
        if (!target.IsEmpty() && loaded.HasAlpha() && loaded.BitCount() == 32) {
            TQImage2 scaled;
            if (scaled.ConvertTo(target.Width(), target.Height(), 32, &loaded, nullptr)) {
                scaled.SetHasAlpha(true);
                // Both squares take `face`, so transparent parts read as the
                // background.
                const TQColour face = Scheme().face;
                ready = picture_.ComposeOverChecker(24, CheckerMeasures::At(scale).square, face,
                                                    face, scaled, nullptr);
            }
        } else if (!target.IsEmpty()) {
            ready = picture_.ConvertTo(target.Width(), target.Height(), 24, &loaded, nullptr);
        }
        if (ready) {
            // Alpha and the key are cleared so that Draw copies the flattened result as opaque
            // pixels.
            picture_.SetHasAlpha(false);
            picture_.SetTransparentColour(kNoColour);
            pictureRect_ = target;
        } else {
            picture_.Empty();
        }
    }
    Invalidate();
}

void TQPSFileImagePreviewControl::Draw(HDC dc, const RECT& client) {
    const ColorScheme& s = Scheme();
    FillSolid(dc, client, s.face);
    DrawBorder(dc, 1, client, s);
    // The picture was resampled to exactly this rectangle inside the border.
    if (!picture_.IsEmpty() && !pictureRect_.IsEmpty())
        picture_.Draw(dc, pictureRect_, TQRect{0, 0, picture_.Width(), picture_.Rows()});
}

bool TQPSFileImagePreviewControl::OnPaint() {
    const RECT client = ClientRect();
    // The client rectangle is read once, before buffering, and Draw fills and borders exactly that
    // rectangle.
    buffer_.PaintWindow(m_hWnd, [&](HDC dc) { Draw(dc, client); });
    return true;
}

bool TQPSFileImagePreviewControl::HandleMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
    // A taken-over item goes with its dialog while this object lives on: the
    // buffer's bitmap and DC go with the window.
    if (msg == WM_NCDESTROY) buffer_.Release();
    return CWnd::HandleMessage(msg, wp, lp, result);
}
