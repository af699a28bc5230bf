/*
 * Turns button style bits and a client rectangle into the decisions a painter needs: which drawing
 * to use, where the content, bitmap, check square and caption go, the check mark's pixels, and how
 * the caption text is aligned. Style bits are read through the masks below, which match the
 * documented platform styles. The functions are independent and keep no state. The disabled bitmap
 * size here is one pixel larger each way, matching the embossed face built elsewhere.
 */
#include "ButtonGeometry.h"

#include <algorithm>

namespace {

constexpr std::uint32_t kPushLike = 0x1000;
constexpr std::uint32_t kLeftText = 0x20;
constexpr std::uint32_t kVerticalMask = 0xC00;
constexpr std::uint32_t kTop = 0x400;
constexpr std::uint32_t kBottom = 0x800;
constexpr std::uint32_t kHorizontalMask = 0x300;
constexpr std::uint32_t kMultiLine = 0x2000;

}  // namespace

ButtonDrawing ButtonDrawingFor(std::uint32_t style) {
    const bool pushLike = (style & kPushLike) != 0;
    // Only the low four bits pick the kind; the push-like bit then turns check boxes and radio
    // buttons into push buttons.
    switch (style & 0xF) {
        case 1: return ButtonDrawing::DefaultPushButton;
        case 2:
        case 3:
        case 5:
        case 6: return pushLike ? ButtonDrawing::PushButton : ButtonDrawing::CheckBox;
        case 4:
        case 9: return pushLike ? ButtonDrawing::PushButton : ButtonDrawing::RadioButton;
        case 7: return ButtonDrawing::GroupBox;
        case 8:
        case 11: return ButtonDrawing::None;
        default: return ButtonDrawing::PushButton;  // 0, 10, 12 to 15
    }
}

TQRect PushButtonContent(const TQRect& client, bool isDefault, bool pushed) {
    const int by = isDefault ? 3 : 2;
    TQRect r{client.left + by, client.top + by, client.right - by, client.bottom - by};
    if (pushed) {
        // All four edges move, so the content keeps its size while shifting one pixel right and
        // down.
        ++r.left, ++r.right, ++r.top, ++r.bottom;
    }
    return r;
}

TQRect BitmapPlacement(const TQRect& content, int width, int height, bool disabled, bool pushed) {
    const int w = width + (disabled ? 1 : 0);
    const int h = height + (disabled ? 1 : 0);
    TQRect r;
    // Integer halves: content width 20 and bitmap 7 give an offset of 6. When the bitmap is wider,
    // the negative difference truncates toward zero, so (-3) / 2 is -1.
    r.left = content.left + (content.Width() - w) / 2;
    r.top = content.top + (content.Height() - h) / 2;
    if (pushed) {
        ++r.left;
        ++r.top;
    }
    r.right = r.left + w;
    r.bottom = r.top + h;
    return r;
}

CheckBoxLayout CheckBoxLayoutFor(const TQRect& client, std::uint32_t style,
                                 const DisplayScale& scale) {
    CheckBoxLayout out;
    const int side = scale.Px(kCheckSquareSize);
    const int gap = scale.Px(kCheckCaptionGap);
    const std::uint32_t vertical = style & kVerticalMask;
    // Centred unless exactly one vertical bit is set; with both, the masked value is 0xC00 and
    // neither branch matches.
    int top = client.top + (client.Height() - side) / 2;
    if (vertical == kTop)
        top = client.top;
    else if (vertical == kBottom)
        top = client.bottom - side;
    out.caption = client;
    if (style & kLeftText) {
        out.square = TQRect{client.right - side, top, client.right, top + side};
        // Clamped so a narrow client gives an empty caption, never an inverted one. A client 10
        // wide with a 13-pixel square gives caption.right == client.left.
        out.caption.right = std::max(client.left, out.square.left - gap);
    } else {
        out.square = TQRect{client.left, top, client.left + side, top + side};
        out.caption.left = std::min(client.right, out.square.right + gap);
    }
    return out;
}

std::vector<TQRect> CheckMarkRuns(const TQRect& inner) {
    std::vector<TQRect> runs;
    // For an inner area 11 x 11 the run length is 5. The runs start at column 10, row 0 and step
    // down to column 4, rows 6 to 10. They then step up, ending at column 0, row 2.
    const int length = (inner.Height() - 1) / 2;
    if (length <= 0 || inner.Width() <= 0) return runs;
    int y = inner.top;
    bool down = true;
    for (int x = inner.right - 1; x >= inner.left; --x) {
        runs.push_back(TQRect{x, y, x + 1, y + length});
        // The turn happens when the next run would end below the inner bottom, which is exclusive.
        if (down && y + 1 + length > inner.bottom) down = false;
        y += down ? 1 : -1;
        // Climbing stops once a run would start above the inner top, even before the left edge.
        if (y < inner.top) break;
    }
    return runs;
}

CaptionFormat CaptionFormatFor(std::uint32_t style, bool pushButton) {
    CaptionFormat f;
    switch (style & kHorizontalMask) {
        case 0x100: f.horizontal = CaptionAlign::Start; break;
        case 0x200: f.horizontal = CaptionAlign::End; break;
        case 0x300: f.horizontal = CaptionAlign::Centre; break;
        // With no horizontal bit, push buttons centre and other buttons start at the left.
        default: f.horizontal = pushButton ? CaptionAlign::Centre : CaptionAlign::Start; break;
    }
    const std::uint32_t vertical = style & kVerticalMask;
    f.vertical = vertical == kTop      ? CaptionAlign::Start
                 : vertical == kBottom ? CaptionAlign::End
                                       : CaptionAlign::Centre;
    f.wordWrap = (style & kMultiLine) != 0;
    return f;
}
