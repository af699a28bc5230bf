/*
 * A tab strip drawn and driven by the toolkit. TabStripModel holds the tabs, layout, scrolling,
 * hit tests and drop positions in row coordinates, which ToClient turns for drawing. drag_ decides
 * when presses become drags or renames, and arrowRepeat_ repeats a held scroll arrow. Each user
 * choice goes to the parent as a WM_NOTIFY through Ask, whose nonzero answer means yes. A rename
 * runs in an owned child edit box; a finished box is parked in retired_ and freed by a message
 * posted to the strip.
 */
#include "TQDragTabCtrl.h"

#include <algorithm>
#include <cstring>

#include "ControlDrawing.h"
#include "TQTabRenameEdit.h"
#include "WindowDpi.h"

namespace {
// Posted to itself to free a rename box that ended inside its own handler.
constexpr UINT kFreeRenameBox = WM_APP + 0x54;

// Moves each edge inward by the matching field of by: {0,0,100,20} shrunk by {3,2,3,2} gives
// {3,2,97,18}.
TQRect Shrunk(const TQRect& r, const TQRect& by) {
    return TQRect{r.left + by.left, r.top + by.top, r.right - by.right, r.bottom - by.bottom};
}
}  // namespace

TQDragTabCtrl::TQDragTabCtrl() {
    // Asks for arrows and characters, so they reach OnKeyDown rather than the dialog's navigation.
    SetDialogCode(DLGC_WANTARROWS | DLGC_WANTCHARS);
}

TQDragTabCtrl::~TQDragTabCtrl() {
    // The box must not report into a strip that is going away.
    if (rename_) rename_->DetachOwner();
    rename_.reset();
    retired_.reset();
    // The repeat timer is ended while the window still exists.
    arrowRepeat_.End();
    DestroyWindow();
}

bool TQDragTabCtrl::Create(const ControlArgs& args) {
    // Children (the rename box) are not painted over by the buffer's copy.
    if (!CreateEx(args.exStyle, ControlWindowClass(), "TQDragTabCtrl",
                  args.style | WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, args.rect, args.parent,
                  UINT(args.id)))
        return false;
    // The repeat timer's id is taken only after the window exists.
    repeatId_ = UINT_PTR(NextId());
    return true;
}

bool TQDragTabCtrl::OnCreate(const CREATESTRUCTA& cs) {
    LOGFONTA font{};
    GetObjectA(ControlFont(), sizeof font, &font);
    // The copy of the control font keeps its size and weight; only the face changes. The zeroed
    // LOGFONT keeps the name terminated.
    std::strncpy(font.lfFaceName, "Arial", LF_FACESIZE - 1);
    // Tabs on the left are measured in the face they are written in.
    uprightFont_.Reset(CreateFontIndirectA(&font));
    // 900 tenths of a degree turns the text a quarter turn counterclockwise, for tabs on the left.
    font.lfEscapement = font.lfOrientation = 900;
    turnedFont_.Reset(CreateFontIndirectA(&font));
    // Scale first, so the first layout uses device-pixel margins and arrows. The size comes from
    // the creation structure.
    ApplyScale();
    model_.SetClientSize(cs.cx, cs.cy);
    model_.Layout();
    return true;
}

int TQDragTabCtrl::Measure(const std::string& text) const {
    MemoryDC dc(nullptr);
    // The memory DC is used only for measuring; an empty text measures 0.
    SelectedObject font(dc, model_.Vertical() && uprightFont_ ? uprightFont_.Get() : ControlFont());
    SIZE size{};
    if (!text.empty()) GetTextExtentPoint32A(dc, text.data(), int(text.size()), &size);
    return size.cx;
}

void TQDragTabCtrl::Repaint() {
    if (!m_hWnd) return;
    // FALSE skips erasing, and UpdateWindow paints before returning, so each change shows at once.
    InvalidateRect(m_hWnd, nullptr, FALSE);
    UpdateWindow(m_hWnd);
}

int TQDragTabCtrl::InsertTab(int index, const std::string& text) {
    // Returns the index the model reports for the new tab.
    index = model_.InsertTab(index, text, Measure(text));
    Repaint();
    return index;
}

void TQDragTabCtrl::RemoveTab(int index) {
    model_.RemoveTab(index);
    Repaint();
}

void TQDragTabCtrl::SetTabText(int index, const std::string& text) {
    model_.SetText(index, text, Measure(text));
    Repaint();
}

void TQDragTabCtrl::SetSelection(int index) {
    model_.SetSelection(index);
    Repaint();
}

void TQDragTabCtrl::SetStyle(std::uint32_t style) {
    const bool wasVertical = model_.Vertical();
    model_.SetStyle(style);
    // Turned or upright, the captions are written in another face.
    if (model_.Vertical() != wasVertical)
        for (int i = 0; i < model_.TabCount(); ++i) {
            const std::string text = model_.Tabs()[std::size_t(i)].text;
            model_.SetText(i, text, Measure(text));
        }
    Repaint();
}

void TQDragTabCtrl::SetTabHeight(int height) {
    model_.SetTabHeight(height);
    Repaint();
}

void TQDragTabCtrl::ApplyScale() {
    // The model starts with the 96-DPI measures: only a change lays it out.
    const DisplayScale scale = ScaleOfWindow(m_hWnd);
    // An unchanged scale leaves the model alone, which keeps the call from OnSize cheap.
    if (scale == scale_) return;
    scale_ = scale;
    model_.SetArrowLength(scale_.Px(TabStripModel::kArrowLength));
    const int margin = scale_.Px(TabStripModel::kMargin);
    model_.SetMargins(TQRect{margin, margin, margin, margin});
}

bool TQDragTabCtrl::OnSize(UINT, int width, int height) {
    ApplyScale();  // a move to a display of another DPI comes with a size
    model_.SetClientSize(width, height);
    Invalidate();
    return false;
}

LRESULT TQDragTabCtrl::Ask(int code, int tab, int position) {
    // The note lives on the stack, which is enough because SendMessageA returns only after the
    // parent has handled it. The parent's result is the answer.
    TabStripNotification note{NMHDR{m_hWnd, UINT_PTR(GetDlgCtrlID()), UINT(code)}, tab, position};
    return SendMessageA(GetParent(), WM_NOTIFY, WPARAM(note.header.idFrom),
                        reinterpret_cast<LPARAM>(&note));
}

void TQDragTabCtrl::SelectByUser(int index) {
    // Invalid indices and the current selection give no notification. The repaint comes before
    // kSelected, so the parent sees the new state.
    if (index < 0 || index >= model_.TabCount() || index == model_.Selection()) return;
    model_.SetSelection(index);
    Repaint();
    Ask(kSelected, index);
}

// Renaming.

bool TQDragTabCtrl::BeginRename() {
    const int selected = model_.Selection();
    // Refused without a selection, while a box is open, or before the window exists. The parent
    // vetoes by answering 0.
    if (selected < 0 || rename_ || !m_hWnd) return false;
    if (Ask(kMayRename, selected) == 0) return false;
    // The box covers the tab less its sides, at least tall enough for a line
    // of text; for tabs on the left it lies across the tab into the body.
    const StripTab& tab = model_.Tabs()[std::size_t(selected)];
    const TQRect inset = model_.Inset();
    TQRect r{tab.tab.left + inset.left, tab.tab.top, tab.tab.right - inset.right, tab.tab.bottom};
    // At least 40 pixels wide at 96 DPI, scaled.
    r.right = std::max(r.right, r.left + scale_.Px(40));
    RECT box = ToRECT(model_.ToClient(r));
    // For a vertical strip, the box keeps the row rectangle's width and height from the mapped
    // top-left corner. A tab 60 long and 18 deep gets a box 60 wide and 18 high.
    if (model_.Vertical())
        box = RECT{box.left, box.top, box.left + (r.right - r.left), box.top + (r.bottom - r.top)};
    // At least 20 pixels tall at 96 DPI, scaled.
    box.bottom = std::max<LONG>(box.bottom, box.top + scale_.Px(20));
    rename_ = CreateRenameBox(box, tab.text);
    return rename_ != nullptr;
}

std::unique_ptr<TQTabRenameEdit> TQDragTabCtrl::CreateRenameBox(const RECT& rect,
                                                                const std::string& text) {
    // The box shares the strip's scheme and is a child of the strip. On failure, null is returned,
    // so rename_ stays empty.
    auto box = std::make_unique<TQTabRenameEdit>(this);
    box->SetColorScheme(&Scheme());
    if (!box->Create({.parent = m_hWnd, .rect = rect, .id = kRenameBoxId})) return nullptr;
    box->SetText(text, true);
    // All of the text is selected, and the focus moves into the box so typing replaces it.
    box->SetSelection(0, text.size());
    ::SetFocus(*box);
    return box;
}

void TQDragTabCtrl::EndRename(bool accept) {
    if (!rename_) return;
    // Moving the box out of rename_ first makes any further call return at once.
    std::unique_ptr<TQTabRenameEdit> box = std::move(rename_);
    box->DetachOwner();
    // The text is read before the box is hidden and detached for good.
    const std::string text = box->Text();
    // The box is usually inside one of its own handlers now: hide it and
    // free it once that has returned.
    box->ShowWindow(SW_HIDE);
    retired_ = std::move(box);
    PostMessageA(m_hWnd, kFreeRenameBox, 0, 0);
    const int selected = model_.Selection();
    if (accept) {
        // SetTabText re-measures and repaints before kRenamed is sent. With rename_ now empty, the
        // focus rectangle is drawn again.
        SetTabText(selected, text);
        Ask(kRenamed, selected);
    } else {
        Ask(kRenameCancelled, selected);
    }
    Repaint();
}

bool TQDragTabCtrl::HandleMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
    if (msg == kFreeRenameBox) {
        // This message arrives after the handler that ended the rename has returned, so the box
        // can be freed now.
        retired_.reset();
        result = 0;
        return true;
    }
    return TQControlBase::HandleMessage(msg, wp, lp, result);
}

// The mouse.

void TQDragTabCtrl::OnLeftButtonDown(POINT p, UINT) {
    ::SetFocus(m_hWnd);  // ends a rename in progress, accepting it
    // The drag protocol is told of each press. It is told true only when the press has just
    // selected another tab.
    drag_.Press(false);
    const int hit = model_.HitTest({p.x, p.y});
    if (hit == kTabHitPrevious || hit == kTabHitNext) {
        // Part 0 of the repeat means nothing held, so the arrows are parts 1 and 2. OnMouseHover
        // uses the same numbers.
        const int which = hit == kTabHitPrevious ? 0 : 1;
        // One step at once, then repeats at the system's keyboard repeat delay and rate.
        arrowRepeat_.Press(m_hWnd, repeatId_, which + 1, SystemKeyboardRepeatTiming());
        ShowHeldArrow();
        ScrollStep(which);
        return;
    }
    // A press on the tab already selected changes nothing here; OnLeftClick may turn it into a
    // rename.
    if (hit >= 0 && hit != model_.Selection()) {
        SelectByUser(hit);
        drag_.Press(true);
    }
}

void TQDragTabCtrl::ScrollStep(int which) {
    // 0 scrolls one tab back, and anything else scrolls one forward.
    model_.ScrollBy(which == 0 ? -1 : 1);
    Repaint();
}

void TQDragTabCtrl::ShowHeldArrow() {
    for (int which : {0, 1})
        model_.SetArrowPressed(which, arrowRepeat_.Pressed() && HeldArrow() == which);
}

void TQDragTabCtrl::StopArrowRepeat() {
    arrowRepeat_.End();
    ShowHeldArrow();
}

bool TQDragTabCtrl::OnTimer(UINT_PTR id) {
    bool step = false;
    // Timers other than the repeat's go to the base class.
    if (!arrowRepeat_.OnTimer(id, step)) return TQControlBase::OnTimer(id);
    // A held arrow repeats only while the pointer stays on it.
    if (step) ScrollStep(HeldArrow());
    return true;
}

void TQDragTabCtrl::OnLeftClick(POINT p, UINT) {
    // A click that ends an arrow press only stops the repeat.
    if (HeldArrow() >= 0) {
        StopArrowRepeat();
        Repaint();
        return;
    }
    const int selected = model_.Selection();
    // The protocol decides from the style and whether the click landed on the selected tab.
    if (drag_.ClickAsksRename(model_.Style(),
                              selected >= 0 && model_.HitTest({p.x, p.y}) == selected))
        BeginRename();
}

void TQDragTabCtrl::OnLeftDoubleClick(POINT p, UINT) {
    const int hit = model_.HitTest({p.x, p.y});
    // The second click of a quick pair on an arrow still scrolls.
    if (hit == kTabHitPrevious || hit == kTabHitNext)
        return ScrollStep(hit == kTabHitPrevious ? 0 : 1);
    if (TabDragProtocol::DoubleClickAsksRename(model_.Style(),
                                               hit >= 0 && hit == model_.Selection()))
        BeginRename();
}

void TQDragTabCtrl::OnLeftDragStart(POINT anchor, UINT) {
    // Only a press on a tab drags it; one on an arrow keeps scrolling.
    if (HeldArrow() >= 0 || model_.HitTest({anchor.x, anchor.y}) < 0 || model_.Selection() < 0)
        return;
    // The parent's kMayDrag answer decides whether the drag really starts.
    drag_.Start(Ask(kMayDrag, model_.Selection()) != 0);
}

void TQDragTabCtrl::OnLeftDrag(POINT p, UINT) {
    const int position = model_.DropPosition({p.x, p.y});
    // The parent is asked, and the cursor and marker updated, only when drag_.Over accepts the new
    // position.
    if (!drag_.Over(position)) return;
    drag_.Answer(Ask(kMayDrop, model_.Selection(), position) != 0);
    SetCursor(LoadCursor(nullptr, drag_.DropAllowed() ? IDC_ARROW : IDC_NO));
    Repaint();
}

void TQDragTabCtrl::OnLeftDragEnd(POINT p, UINT) {
    StopArrowRepeat();
    if (drag_.End()) {
        const int from = model_.Selection();
        const int position = model_.DropPosition({p.x, p.y});
        // Asked again at the release point, since the last answer may have been for another
        // position. On yes, the model moves the tab, then kMoved follows; otherwise kDropRefused.
        if (Ask(kMayDrop, from, position) != 0) {
            model_.MoveTab(from, position);
            Ask(kMoved, from, position);
        } else {
            Ask(kDropRefused, from, position);
        }
        SetCursor(LoadCursor(nullptr, IDC_ARROW));
    }
    Repaint();
}

void TQDragTabCtrl::OnLeftDragCancel(POINT, UINT) {
    StopArrowRepeat();
    // The cursor is restored only when a drag had changed it.
    if (drag_.Dragging()) SetCursor(LoadCursor(nullptr, IDC_ARROW));
    drag_.Cancel();
    Repaint();
}

bool TQDragTabCtrl::OnSetCursor(HWND over, int hitTest) {
    if (!drag_.Dragging()) return TQControlBase::OnSetCursor(over, hitTest);
    // During a drag, the drop answer keeps the cursor as arrow or no-entry whatever the system
    // asks.
    SetCursor(LoadCursor(nullptr, drag_.DropAllowed() ? IDC_ARROW : IDC_NO));
    return true;
}

void TQDragTabCtrl::OnMouseHover(POINT p, UINT) {
    if (!trackingLeave_) {
        // TME_LEAVE fires once, so OnMouseLeave clears the flag and the next move asks again.
        TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, m_hWnd, 0};
        trackingLeave_ = TrackMouseEvent(&track) != FALSE;
    }
    const int hit = model_.HitTest({p.x, p.y});
    bool changed = false;
    // PointerOn reports a change when the pointer crosses onto or off the held arrow; the arrows
    // are then redrawn up or down.
    if (arrowRepeat_.PointerOn(hit == kTabHitPrevious ? 1 : hit == kTabHitNext ? 2 : 0)) {
        ShowHeldArrow();
        changed = true;
    }
    // Arrows and empty space have negative hit codes and count as no hot tab.
    const int hot = hit >= 0 ? hit : -1;
    if (hot != hot_) {
        hot_ = hot;
        changed = true;
    }
    if (changed) Repaint();
}

bool TQDragTabCtrl::OnMouseLeave() {
    trackingLeave_ = false;
    if (hot_ != -1) {
        hot_ = -1;
        Repaint();
    }
    return true;
}

bool TQDragTabCtrl::OnMouseWheel(UINT keys, int delta, POINT screen) {
    // Without scroll arrows, the wheel goes to the base class.
    if (!model_.ArrowsShown()) return TQControlBase::OnMouseWheel(keys, delta, screen);
    // Forward (a positive distance) moves towards the first tab.
    const int notches = delta / WHEEL_DELTA;
    if (notches != 0 && model_.ScrollBy(-notches)) Repaint();
    return true;
}

// Keys and focus.

void TQDragTabCtrl::OnKeyDown(UINT key, UINT previousState, UINT system) {
    // Keys with Alt go to the base class.
    if (system) return TQControlBase::OnKeyDown(key, previousState, system);
    if (key == VK_F2) {
        // F2 is swallowed even when neither rename style is set.
        if (model_.Style() & (kTabRenameOnClick | kTabRenameOnDouble)) BeginRename();
        return;
    }
    const int target = model_.KeyTarget(int(key));
    // KeyTarget maps the key to a tab index; a negative answer passes the key on. During a drag
    // the selection is frozen.
    if (target < 0) return TQControlBase::OnKeyDown(key, previousState, system);
    if (!drag_.Dragging()) SelectByUser(target);
}

// Drawing, in row coordinates turned to client ones.

void TQDragTabCtrl::FillRow(HDC dc, const TQRect& rowRect, COLORREF colour) const {
    // Empty rectangles are skipped before conversion to client coordinates.
    if (rowRect.IsEmpty()) return;
    FillSolid(dc, ToRECT(model_.ToClient(rowRect)), colour);
}

void TQDragTabCtrl::DrawTab(HDC dc, int index) const {
    const ColorScheme& s = Scheme();
    const StripTab& tab = model_.Tabs()[std::size_t(index)];
    const TQRect& r = tab.tab;
    if (r.IsEmpty()) return;
    const bool selected = index == model_.Selection();
    // A hot tab shows lighter, unless it is the selected one.
    FillRow(dc, r, index == hot_ && !selected ? s.light : s.face);
    const int l = r.left, t = r.top, rt = r.right, b = r.bottom;
    // Style 1 draws single-pixel lines, light on the left and top and dark on the right. Style 2
    // draws two-pixel bevels. Style 3 draws a border inset one pixel, sunken when selected. Any
    // other style draws black lines.
    switch (model_.DrawingStyle()) {
        case 1:
            FillRow(dc, {l, t, l + 1, b}, s.highlight);
            FillRow(dc, {l, t, rt, t + 1}, s.highlight);
            FillRow(dc, {rt - 1, t, rt, b}, s.darkShadow);
            break;
        case 2:
            FillRow(dc, {l, t + 1, l + 1, b}, s.highlight);
            FillRow(dc, {l + 1, t, rt - 1, t + 1}, s.highlight);
            FillRow(dc, {l + 1, t + 1, l + 2, b}, s.light);
            FillRow(dc, {l + 2, t + 1, rt - 2, t + 2}, s.light);
            FillRow(dc, {rt - 1, t + 1, rt, b}, s.darkShadow);
            FillRow(dc, {rt - 2, t + 1, rt - 1, b}, s.shadow);
            break;
        case 3:
            DrawBorder(dc, selected ? kBorderSunken : kBorderRaised,
                       ToRECT(model_.ToClient({l + 1, t + 1, rt - 1, b - 1})), s);
            break;
        default:
            FillRow(dc, {l, t, l + 1, b}, 0);
            FillRow(dc, {l, t, rt, t + 1}, 0);
            FillRow(dc, {rt - 1, t, rt, b}, 0);
            break;
    }
    // The text, clipped to the tab less its inset.
    const int saved = SaveDC(dc);
    const RECT clip = ToRECT(model_.ToClient(Shrunk(r, model_.Inset())));
    IntersectClipRect(dc, clip.left, clip.top, clip.right, clip.bottom);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, IsWindowEnabled(m_hWnd) ? s.text : s.disabledText);
    const TabPoint origin = model_.TextOrigin(index);
    TextOutA(dc, origin.x, origin.y, tab.text.data(), int(tab.text.size()));
    RestoreDC(dc, saved);
    // The focus rectangle is drawn one pixel around the text, only on the selected tab of a
    // focused strip with no rename box open.
    if (selected && GetFocus() == m_hWnd && !rename_) {
        const TQRect& tr = tab.textRect;
        RECT focus =
            ToRECT(model_.ToClient({tr.left - 1, tr.top - 1, tr.right + 1, tr.bottom + 1}));
        SetTextColor(dc, s.text);
        SetBkColor(dc, s.face);
        DrawFocusRect(dc, &focus);
    }
}

void TQDragTabCtrl::DrawBody(HDC dc) const {
    const ColorScheme& s = Scheme();
    const TQRect b = model_.Body();
    if (b.IsEmpty()) return;
    const TQRect visible = model_.VisibleRow();
    // The top edge leaves a gap under the selected tab where it shows.
    int gapFrom = b.right, gapTo = b.right;
    if (model_.Selection() >= 0) {
        const TQRect& sel = model_.Tabs()[std::size_t(model_.Selection())].tab;
        // The gap is clamped to the visible row. For a selected tab spanning 40 to 100 in a row
        // visible from 0 to 80, the gap runs from 41 to 80. A tab wholly out of view gives a
        // zero-width gap.
        gapFrom = std::clamp(sel.left + 1, visible.left, visible.right);
        gapTo = std::clamp(sel.right - 1, visible.left, visible.right);
    }
    FillRow(dc, {b.left, b.top + 1, b.right, b.bottom}, s.face);
    FillRow(dc, {b.left, b.top, gapFrom, b.top + 1}, s.highlight);
    // The max keeps the right piece from starting inside the gap.
    FillRow(dc, {std::max(gapTo, gapFrom), b.top, b.right, b.top + 1}, s.highlight);
    const int h = b.bottom - b.top;
    FillRow(dc, {b.left, b.top, b.left + 1, b.bottom}, s.highlight);
    FillRow(dc, {b.left + 1, b.top + 1, b.left + 2, b.bottom - 1}, s.light);
    // The bottom shadows are drawn only when the body is tall enough not to cover its top edge.
    if (h > 2) FillRow(dc, {b.left, b.bottom - 1, b.right, b.bottom}, s.darkShadow);
    if (h > 3) FillRow(dc, {b.left + 1, b.bottom - 2, b.right - 1, b.bottom - 1}, s.shadow);
    FillRow(dc, {b.right - 1, b.top, b.right, b.bottom}, s.darkShadow);
    FillRow(dc, {b.right - 2, b.top + 1, b.right - 1, b.bottom - 1}, s.shadow);
}

void TQDragTabCtrl::DrawArrows(HDC dc) const {
    if (!model_.ArrowsShown()) return;
    const ColorScheme& s = Scheme();
    const bool enabled = IsWindowEnabled(m_hWnd) != FALSE;
    for (int which = 0; which < 2; ++which) {
        const RECT r = ToRECT(model_.ToClient(model_.ArrowRect(which)));
        const int state = model_.ArrowState(which);
        FillSolid(dc, r, s.face);
        // A pressed arrow is drawn sunken with its glyph one pixel down and right; a disabled
        // arrow gets a greyed glyph.
        DrawBorder(dc, state == kArrowPressed ? kBorderSunken : kBorderRaised, r, s);
        const int direction = model_.Vertical() ? (which == 0 ? kArrowUp : kArrowDown)
                                                : (which == 0 ? kArrowLeft : kArrowRight);
        const int shift = state == kArrowPressed ? 1 : 0;
        DrawArrow(dc, direction,
                  POINT{(r.left + r.right) / 2 + shift, (r.top + r.bottom) / 2 + shift},
                  scale_.Px(4), s, enabled && state != kArrowDisabled);
    }
}

void TQDragTabCtrl::DrawDropMarker(HDC dc) const {
    if (!drag_.Dragging() || drag_.DropPosition() < 0) return;
    const int x = model_.DropMarkerAt(drag_.DropPosition());
    // A triangle 11 pixels wide at the edge, pointing 7 pixels in at x, all scaled. For a vertical
    // strip, x and y are swapped.
    const TabPoint corners[3] = {{x - scale_.Px(5), 0}, {x + scale_.Px(6), 0}, {x, scale_.Px(7)}};
    POINT points[3];
    for (int i = 0; i < 3; ++i)
        points[i] = model_.Vertical() ? POINT{corners[i].y, corners[i].x}
                                      : POINT{corners[i].x, corners[i].y};
    SelectedObject pen(dc, GetStockObject(BLACK_PEN));
    SelectedObject brush(dc, GetStockObject(WHITE_BRUSH));
    Polygon(dc, points, 3);
}

void TQDragTabCtrl::Draw(HDC dc) {
    const ColorScheme& s = Scheme();
    FillSolid(dc, ClientRect(), s.face);
    // Turned text is used for vertical strips, when the turned font exists.
    SelectedObject font(dc, model_.Vertical() && turnedFont_
                                ? static_cast<HGDIOBJ>(turnedFont_.Get())
                                : ControlFont());
    {
        // Tabs show only before the arrows; the selected one lies over its
        // neighbours.
        const int saved = SaveDC(dc);
        const RECT visible = ToRECT(model_.ToClient(model_.VisibleRow()));
        const TQRect body = model_.ToClient(model_.Body());
        // The enlarged selected tab reaches one pixel into the body.
        RECT clip = visible;
        // The clip reaches one pixel past the row when the body extends that far. With the row
        // ending at 24 and the body at 200, the clip ends at 25.
        if (model_.Vertical())
            clip.right = std::min<LONG>(clip.right + 1, std::max(body.right, int(clip.right)));
        else
            clip.bottom = std::min<LONG>(clip.bottom + 1, std::max(body.bottom, int(clip.bottom)));
        IntersectClipRect(dc, clip.left, clip.top, clip.right, clip.bottom);
        // The selected tab is drawn last, so it lies over its neighbours.
        for (int i = 0; i < model_.TabCount(); ++i)
            if (i != model_.Selection()) DrawTab(dc, i);
        if (model_.Selection() >= 0) DrawTab(dc, model_.Selection());
        RestoreDC(dc, saved);
    }
    // The marker, the body and the arrows are painted after the clip is restored, so the row clip
    // does not cut them.
    DrawDropMarker(dc);
    DrawBody(dc);
    DrawArrows(dc);
}
