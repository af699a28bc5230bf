// SliderModel: the state and arithmetic of the owner-drawn horizontal slider,
// without a window. The view turns messages into calls here, paints the
// rectangles it reads back and sends the returned notification codes to its
// parent (the trackbar's scroll codes, below).
//
// Values: the model keeps the offset (position - minimum) as the platform
// trackbar reports it. The span and offset are 64-bit, so a range from the
// smallest to the largest 32-bit value neither overflows nor wraps. SetPos
// takes any position; every user action (keys, pages, drag, wheel, tick jump)
// limits the offset to 0 .. span (to 0 when the minimum lies above the maximum).
//
// Geometry: client pixels, right and bottom exclusive. Layout() derives the
// track (where values map to pixels) and the thumb from the client rectangle.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "DisplayScale.h"
#include "TQRect.h"

// Scroll codes sent to the parent; they match the platform trackbar's (line
// up and down, page up and down, thumb position, thumb track, end scroll).
enum SliderNotification : int {
    kSliderDecreasedByOne = 0,
    kSliderIncreasedByOne = 1,
    kSliderDecreasedByPage = 2,
    kSliderIncreasedByPage = 3,
    kSliderThumbPosition = 4,  // final position
    kSliderThumbTrack = 5,     // thumb moving
    kSliderEndScroll = 8,
};

enum SliderTickFlags : int {
    kTickMarkAbove = 1,
    kTickMarkBelow = 2,
    kTickLabelAbove = 4,
    kTickLabelBelow = 8,
};

struct SliderTick {
    std::int64_t offset = 0;  // value - minimum when the tick was added
    int flags = 0;
    int length = 0;  // pixels
    std::string label;
};

// A tick mark line from (x, from) towards (x, to), `to` excluded as the
// platform draws lines.
struct SliderTickLine {
    std::int32_t x;
    std::int32_t from;
    std::int32_t to;
};

enum class SliderPressKind {
    Thumb,         // thumb grabbed: notify 5
    PageIncrease,  // offset + page: notify 3; repeat timer runs
    PageDecrease,  // offset - page: notify 2; repeat timer runs
    TrackOnThumb,  // in the track over the thumb's own value: nothing, timer runs
    Tick,          // jumped to one or more ticks: notify 4 then 8 per jump
    Outside,       // nothing
};

struct SliderPressResult {
    SliderPressKind kind = SliderPressKind::Outside;
    bool startRepeatTimer = false;
    std::vector<int> notifications;  // in the order to send them
};

class SliderModel {
public:
    static constexpr int kRepeatIntervalMs = 500;
    static constexpr int kWheelDelta = 120;
    static constexpr int kCtrlWheelFactor = 5;
    // Automatic ticks (one per value) are added only while the range holds at
    // most this many values: more could not be told apart on any screen, and a
    // tick per value of a wide range would exhaust memory.
    static constexpr std::int64_t kMaxAutomaticTicks = 4096;
    // Virtual-key codes of the keys the slider answers.
    static constexpr int kVkLeft = 0x25, kVkUp = 0x26, kVkRight = 0x27, kVkDown = 0x28;
    static constexpr int kVkPageUp = 0x21, kVkPageDown = 0x22, kVkEnd = 0x23, kVkHome = 0x24;

    // Range and position.
    void SetRangeMin(std::int32_t minimum);
    void SetRangeMax(std::int32_t maximum);
    void SetRange(std::int32_t minimum, std::int32_t maximum);
    std::int32_t Minimum() const { return minimum_; }
    std::int32_t Maximum() const { return maximum_; }
    std::int64_t Span() const { return static_cast<std::int64_t>(maximum_) - minimum_; }
    std::int64_t Offset() const { return offset_; }
    // minimum + offset, held inside the 32-bit range.
    std::int32_t Pos() const;
    // Not limited to the range: the thumb is then drawn outside the track.
    void SetPos(std::int32_t pos);

    // -1 (or any value below 1) means automatic: span / 5 when the span is a
    // positive multiple of 5, else 1. A page is never below 1, so a page
    // repeat always moves.
    void SetPageSize(std::int32_t page) { pageSize_ = page; }
    std::int64_t Page() const;

    // Geometry. The pixel measures (thumb, tick offsets, hit reach, the
    // automatic ticks' length) are 96-DPI ones scaled by `scale`; lay out
    // again after a change.
    void SetScale(const DisplayScale& scale) { scale_ = scale; }
    const DisplayScale& Scale() const { return scale_; }
    void Layout(const TQRect& client);
    const TQRect& Client() const { return client_; }
    const TQRect& Track() const { return track_; }
    // Where the thumb stands for the current value: always up to date.
    TQRect Thumb() const;
    // round(offset / span x track width + track.left); halves round down. With a
    // span of 0 or an empty track every offset maps to track.left.
    std::int32_t ValueToPixel(std::int64_t offset) const;
    // round((x - track.left) / track width x span); 0 for a span of 0 or an
    // empty track.
    std::int64_t PixelToValue(std::int64_t x) const;
    bool ThumbHitTest(std::int32_t x, std::int32_t y) const;

    // User actions. Each returns what to notify; -1 for nothing.
    // Left/Up: offset - 1, notify 0; Right/Down: offset + 1, notify 1.
    // Page Up: offset - page, notify 2; Page Down: offset + page, notify 3,
    // as a trackbar pages. Home and End go to either end and notify the final
    // position (4), a code every parent of the slider already handles.
    int KeyDown(int virtualKey);
    // Releasing any of those keys ends the scroll: 8.
    int KeyUp(int virtualKey) const;
    // delta / 120 notches (x5 with Ctrl); always notify 4 (no 8).
    int Wheel(std::int32_t wheelDelta, bool ctrl);
    // A left press at (x, y), by a single or a double click; see
    // SliderPressKind. The press is held until Release.
    SliderPressResult Press(std::int32_t x, std::int32_t y, bool byDoubleClick = false);
    bool Held() const { return held_ != PressHold::None; }
    bool HeldByDoubleClick() const { return held_ == PressHold::ByDoubleClick; }
    // The thumb is held: it shows pressed.
    bool ThumbHeld() const { return held_ != PressHold::None && thumbGrabbed_; }
    bool Dragging() const { return dragging_; }
    // The end of the press, released (`insideTrack`: where the button came
    // up) or cancelled: the codes to send. A held thumb, dragged or not,
    // ends with 4 then 8 and stays where it was left; paging ends with 8
    // wherever the button comes up; any other press ends with 8 inside the
    // track and nothing outside it.
    std::vector<int> Release(bool insideTrack);
    // A repeat timer tick for a press at pressX: the page code to notify, or
    // -1 when the thumb has reached the press point and the timer must stop.
    int RepeatTick(std::int32_t pressX);
    // Whether paging toward pressX has nothing left to do: the thumb has
    // reached or passed the press point.
    bool PagingReached(std::int32_t pressX) const;
    bool PagingUp() const { return pageUp_; }
    // The pointer crossed the drag distance: remembers the offset there; a
    // held thumb starts a drag (5), anything else none (-1).
    int BeginDrag();
    // The offset for the pointer at x of a drag pressed at pressX: notify 5.
    int DragTo(std::int32_t pressX, std::int32_t x);

    // A value typed into the attached box: text without a number gives -1 and
    // changes nothing; otherwise a number inside the range that differs from
    // the position becomes the position, and 4 is notified in every case.
    int TakeTypedText(const std::string& text);

    // Ticks.
    // False when a tick at that value exists already; else appended.
    bool AddTick(std::int32_t value, int flags, int length, const std::string& label);
    // A tick at every value of the range, marks per `flags & 3`, length 3.
    void AddAutomaticTicks(int flags);
    const std::vector<SliderTick>& Ticks() const { return ticks_; }
    std::vector<SliderTickLine> TickLines(const SliderTick& tick) const;
    // The box of a label of textWidth x textHeight pixels, above or below the
    // track by the tick's flags, moved inside the client rectangle.
    TQRect TickLabelBox(const SliderTick& tick, std::int32_t textWidth, std::int32_t textHeight,
                        bool below) const;
    // Indices of the ticks whose mark square holds the point: x - 4 .. x + 4,
    // and for a mark above track.top - length - 4 .. track.top, for a mark
    // below track.bottom + 2 .. track.bottom + length + 4 (ends included).
    std::vector<std::size_t> TicksAt(std::int32_t x, std::int32_t y) const;

private:
    DisplayScale scale_;
    enum class PressHold { None, ByPress, ByDoubleClick };

    SliderPressResult PressAt(std::int32_t x, std::int32_t y);
    std::int64_t Limited(std::int64_t offset) const;

    std::int32_t minimum_ = 0;
    std::int32_t maximum_ = 100;
    std::int64_t offset_ = 0;
    std::int64_t dragStartOffset_ = 0;
    std::int32_t pageSize_ = -1;
    bool pageUp_ = false;
    TQRect client_;
    TQRect track_;
    PressHold held_ = PressHold::None;
    bool thumbGrabbed_ = false;
    bool paging_ = false;
    bool dragging_ = false;
    std::vector<SliderTick> ticks_;
    std::set<std::int64_t> tickOffsets_;
};
