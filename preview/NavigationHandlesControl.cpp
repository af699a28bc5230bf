#include "NavigationHandlesControl.h"

#include "ControlDrawing.h"
#include "PictureSizes.h"
#include "TileGrid.h"
#include "WinApp.h"
#include "WindowDpi.h"

namespace {
constexpr COLORREF kHandleColour = RGB(82, 193, 229);

POINT ToPOINT(PanePoint p) {
    return POINT{p.x, p.y};
}

// A glyph's four points at its frame position, as offsets that turn with the frame.
void GlyphPolygon(const NavigationOverlay& overlay, const HandleGlyph& h, const PanePoint (&at)[4],
                  POINT (&out)[4]) {
    for (int i = 0; i < 4; ++i)
        out[i] = ToPOINT(overlay.Map(GlyphPoint{h.x, h.y, at[i].x, at[i].y}));
}

void DrawLines(HDC dc, const NavigationOverlay& overlay, const GlyphLine* lines, int count) {
    for (int i = 0; i < count; ++i) {
        const POINT p[2] = {ToPOINT(overlay.Map(lines[i].from)), ToPOINT(overlay.Map(lines[i].to))};
        Polyline(dc, p, 2);
    }
}
}  // namespace

NavigationHandlesControl::NavigationHandlesControl(FilterPreviews* previews, int kind)
    : TQPSNavigationPreviewControl(previews, kind), hoverTimerId_(UINT_PTR(NextId())) {}

NavigationHandlesControl::~NavigationHandlesControl() {
    hoverTimer_.Stop();
    DestroyWindow();
}

void NavigationHandlesControl::SyncSavedTransform() {
    gesture_.SyncSavedTransform(GetTransform());
    if (m_hWnd) Invalidate();
}

void NavigationHandlesControl::SetNavigationShown(bool on) {
    if (on == navigationShown_) return;
    navigationShown_ = on;
    if (m_hWnd) Invalidate();
}

NavigationOverlay NavigationHandlesControl::Overlay() {
    // The scale is read each time, so the overlay follows the dialog's DPI.
    return NavigationOverlay(ToTQRect(ClientRect()), GetTransform(), gesture_.Saved(), View(),
                             ScaleOfWindow(m_hWnd));
}

NavigationMode NavigationHandlesControl::HitTest(POINT point) {
    return Overlay().HitTest(PanePoint{point.x, point.y});
}

HCURSOR NavigationHandlesControl::CursorFor(NavigationMode mode) const {
    const char* system = IDC_ARROW;
    switch (mode) {
        case kNavigateMove: system = IDC_SIZEALL; break;
        case kNavigateScale: system = IDC_SIZENESW; break;
        case kNavigateScaleHorizontally: system = IDC_SIZEWE; break;
        case kNavigateScaleVertically: system = IDC_SIZENS; break;
        case kNavigateRotate:
            if (HCURSOR rotate = RotateCursor()) return rotate;
            break;
        default: break;
    }
    return LoadCursorA(nullptr, system);
}

// The size follows the pane's DPI rather than SM_CXCURSOR: that metric is
// the system DPI's cursor size, wrong for a per-monitor aware host whose
// dialog sits on a monitor with another scale, while in the other awareness
// modes the two agree. Each size is loaded at its own pixels, not stretched.
HCURSOR NavigationHandlesControl::RotateCursor() const {
    const int percent = ScaleOfWindow(m_hWnd).PicturePercent();
    CursorOwner& cursor = rotateCursors_[percent == 200 ? 2 : percent == 150 ? 1 : 0];
    if (!cursor.Get()) {
        LoadScaledPicture(kRotateCursorId, percent, [&](unsigned id) {
            cursor.Reset(static_cast<HCURSOR>(
                LoadImageA(static_cast<HINSTANCE>(CurrentModuleHandle()), MAKEINTRESOURCEA(id),
                           IMAGE_CURSOR, 0, 0, LR_DEFAULTCOLOR)));
            return cursor.Get() != nullptr;
        });
    }
    return cursor.Get();
}

void NavigationHandlesControl::ShowCursor(HCURSOR cursor) {
    shown_ = cursor;
    SetCursor(cursor);
}

bool NavigationHandlesControl::OnSetCursor(HWND over, int hitTest) {
    // The class cursor would replace the handle's cursor before every move.
    if (over != m_hWnd || hitTest != HTCLIENT || !shown_) return false;
    SetCursor(shown_);
    return true;
}

void NavigationHandlesControl::OnMouseHover(POINT p, UINT) {
    if (hover_.MouseMoved()) {
        hoverTimer_.Start(m_hWnd, hoverTimerId_, NavigationHover::kPeriodMs);
        Invalidate();
    }
    if (!Dragging()) ShowCursor(CursorFor(HitTest(p)));
}

bool NavigationHandlesControl::OnTimer(UINT_PTR id) {
    if (id != hoverTimerId_) return TQPSNavigationPreviewControl::OnTimer(id);
    POINT cursor{};
    RECT window{};
    GetCursorPos(&cursor);
    GetWindowRect(m_hWnd, &window);
    if (hover_.Tick(PtInRect(&window, cursor) != FALSE, Dragging())) {
        hoverTimer_.Stop();
        Invalidate();
    }
    return true;
}

bool NavigationHandlesControl::OnMouseWheel(UINT keys, int delta, POINT screen) {
    TQPSNavigationPreviewControl::OnMouseWheel(keys, delta, screen);
    gesture_.SyncSavedTransform(GetTransform());
    return true;
}

void NavigationHandlesControl::OnLeftDragStart(POINT anchor, UINT) {
    const NavigationMode mode = HitTest(anchor);
    ShowCursor(CursorFor(mode));
    gesture_.Begin(mode, PanePoint{anchor.x, anchor.y}, GetTransform());
}

void NavigationHandlesControl::OnLeftDrag(POINT p, UINT) {
    if (gesture_.Move(PanePoint{p.x, p.y}, PaneCentre(), View(), &GetTransform()))
        TransformChanged();
}

void NavigationHandlesControl::OnLeftDragEnd(POINT p, UINT) {
    // A drag that began away from every handle changed nothing: it reports
    // nothing either.
    const bool changed = gesture_.Mode() != kNavigateNone;
    gesture_.End(GetTransform());
    if (changed) TransformChanged();
    ShowCursor(CursorFor(HitTest(p)));
}

void NavigationHandlesControl::OnLeftDragCancel(POINT, UINT) {
    const bool changed = gesture_.Mode() != kNavigateNone;
    gesture_.End(GetTransform());
    if (changed) TransformChanged();
    ShowCursor(LoadCursorA(nullptr, IDC_ARROW));
}

void NavigationHandlesControl::Draw(HDC dc) {
    DrawPreview(dc);
    if (hover_.OverlayShown(navigationShown_)) DrawOverlay(dc);
}

void NavigationHandlesControl::DrawOverlay(HDC dc) {
    const RECT client = ClientRect();
    const NavigationOverlay overlay = Overlay();
    const DisplayScale scale = overlay.Scale();
    const int previousRop = GetROP2(dc);
    {
        // The tile grid inverts what it crosses, so it shows on any preview.
        // A wider line is still one stroke: each pixel inverted once.
        PenOwner widePen(scale.Line(1) > 1 ? CreatePen(PS_SOLID, scale.Line(1), RGB(0, 0, 0))
                                           : nullptr);
        SelectedObject pen(dc, widePen ? widePen.Get() : GetStockObject(BLACK_PEN));
        SelectedObject brush(dc, GetStockObject(NULL_BRUSH));
        SetROP2(dc, R2_NOT);
        for (const GridSegment& s :
             TileGridLines(GetTransform(), View(), PlacementRect(), ToTQRect(client))) {
            MoveToEx(dc, s.from.x, s.from.y, nullptr);
            LineTo(dc, s.to.x, s.to.y);
        }
        SetROP2(dc, previousRop);
    }
    PenOwner wide(CreatePen(PS_SOLID, scale.Line(3), RGB(0, 0, 0)));
    PenOwner thin(CreatePen(PS_SOLID, scale.Line(1), RGB(0, 0, 0)));
    PenOwner cyan(CreatePen(PS_SOLID, scale.Line(1), kHandleColour));
    if (!wide || !thin || !cyan) return;
    SelectedObject brush(dc, GetStockObject(NULL_BRUSH));
    SelectedObject pen(dc, wide.Get());
    for (const GlyphLine& line : NavigationOverlay::kConnectors) {
        SelectObject(dc, wide.Get());
        DrawLines(dc, overlay, &line, 1);
        SelectObject(dc, cyan.Get());
        DrawLines(dc, overlay, &line, 1);
    }
    SelectObject(dc, thin.Get());
    for (const HandleGlyph& h : NavigationOverlay::kHandles) {
        POINT outline[4];
        GlyphPolygon(overlay, h, h.outline, outline);
        Polygon(dc, outline, 4);
    }
    SelectObject(dc, cyan.Get());
    if (hover_.Hovering()) SelectObject(dc, GetStockObject(WHITE_BRUSH));
    for (const HandleGlyph& h : NavigationOverlay::kHandles) {
        POINT inside[4];
        GlyphPolygon(overlay, h, h.inside, inside);
        Polygon(dc, inside, 4);
    }
    SelectObject(dc, thin.Get());
    DrawLines(dc, overlay, NavigationOverlay::kCentreCross, 2);
    // The SelectedObject owners put the DC's own pen and brush back; the pens
    // go after them.
}
