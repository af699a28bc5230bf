// The portable half of the owner-drawn buttons: which drawing a button style
// gets, where the content, the bitmap, the check square and the caption go,
// how the caption is aligned, and the pixels of the check mark. Client pixels,
// right and bottom exclusive. Style bits are the platform button styles.
#pragma once

#include <cstdint>
#include <vector>

#include "DisplayScale.h"
#include "TQRect.h"

enum class ButtonDrawing { PushButton, DefaultPushButton, CheckBox, RadioButton, GroupBox, None };

// Dispatch on the low four bits of the style; check boxes and radio buttons
// with the push-like style (0x1000) draw as push buttons.
ButtonDrawing ButtonDrawingFor(std::uint32_t style);

// The push button's content: the client rectangle deflated by 2 (3 for the
// default button), moved one pixel right and down while pushed.
TQRect PushButtonContent(const TQRect& client, bool isDefault, bool pushed);

// A bitmap of width x height (one more each when disabled, for the embossed
// face) centred in the content with integer halves, one pixel right and down
// while pushed.
TQRect BitmapPlacement(const TQRect& content, int width, int height, bool disabled, bool pushed);

constexpr int kCheckSquareSize = 13;  // pixels at 96 DPI, as the gap
constexpr int kCheckCaptionGap = 3;

struct CheckBoxLayout {
    TQRect square;
    TQRect caption;
};

// The 13 x 13 square at the top (0x400), bottom (0x800) or centred (neither,
// or both); at the right edge with the left-text style (0x20), the caption
// then ending 3 pixels left of it; otherwise at the left edge, the caption
// starting 3 pixels right of it. A client too narrow leaves an empty caption.
CheckBoxLayout CheckBoxLayoutFor(const TQRect& client, std::uint32_t style,
                                 const DisplayScale& scale = {});

// The check mark inside `inner` (the square deflated by one), one vertical run
// of (inner height - 1) / 2 pixels per column from the right edge leftwards:
// the first run starts at the inner top, each next one pixel lower until its
// end would pass the inner bottom, then each one pixel higher until a run
// would start above the top or the left edge is passed. Returned as 1-pixel
// wide rectangles; nothing for an inner area too small to hold a run.
std::vector<TQRect> CheckMarkRuns(const TQRect& inner);

enum class CaptionAlign { Start, Centre, End };

struct CaptionFormat {
    CaptionAlign horizontal;
    CaptionAlign vertical;
    bool wordWrap;  // multi-line style (0x2000); one line otherwise
};

// Horizontal: left (0x100), right (0x200), centre (0x300); with none, centred
// for push buttons and left for check boxes. Vertical: top (0x400), bottom
// (0x800), otherwise centred.
CaptionFormat CaptionFormatFor(std::uint32_t style, bool pushButton);
