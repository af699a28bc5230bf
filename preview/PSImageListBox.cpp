/*
 * Turns a list box into an owner-drawn thumbnail list. AfterCreate measures the font and fixes
 * item metrics, AddPicture builds one thumbnail per appended string, and DrawItem paints picture
 * and fitted caption from those metrics. The thumbnails_ and readable_ vectors run parallel to the
 * list's items and are indexed by item id. A separate scroll bar child mirrors the list's sideways
 * position through barState_, and caption tooltips are rebuilt from item rectangles; both are
 * refreshed after selecting, scrolling and keys.
 */
#include "PSImageListBox.h"

#include <commctrl.h>

#include <algorithm>

#include "ControlDrawing.h"
#include "GestureEnd.h"
#include "GdiOwners.h"
#include "Thumbnail.h"
#include "LiveCounts.h"
#include "WindowDpi.h"

namespace {
RECT ToRect(const TQRect& r) {
    return RECT{r.left, r.top, r.right, r.bottom};
}

TQRect FromRect(const RECT& r) {
    return TQRect{r.left, r.top, r.right, r.bottom};
}

}  // namespace

PSImageListBox::PSImageListBox() : scheme_(&DefaultColorScheme()) {}

PSImageListBox::~PSImageListBox() {
    // The handlers use the members: the window goes while they live.
    if (HWND h = GetSafeHwnd(); h && IsWindow(h)) ::DestroyWindow(h);
    tooltip_.Destroy();
}

void PSImageListBox::SetColorScheme(const ColorScheme* scheme) {
    // A null scheme falls back to the default, so scheme_ is never null and DrawItem can
    // dereference it.
    scheme_ = scheme ? scheme : &DefaultColorScheme();
    bar_.SetColorScheme(scheme_);
    if (GetSafeHwnd()) ::InvalidateRect(GetSafeHwnd(), nullptr, TRUE);
}

void PSImageListBox::PreCreate(DWORD& style, DWORD& exStyle) {
    // Fixed owner-drawn items that keep their strings, so GetText returns the names that DrawItem
    // paints; multi-column lays items out in columns.
    style |= WS_VISIBLE | WS_TABSTOP | WS_CLIPCHILDREN | LBS_NOTIFY | LBS_OWNERDRAWFIXED |
             LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT | LBS_MULTICOLUMN;
    exStyle |= WS_EX_CLIENTEDGE;
}

void PSImageListBox::AfterCreate() {
    HWND list = GetSafeHwnd();
    SendMessageA(list, WM_SETFONT, reinterpret_cast<WPARAM>(ControlFont()), FALSE);
    const DisplayScale scale = ScaleOfWindow(list);
    // The font's own height; the fallback is its height at 96 DPI, scaled.
    int textHeight = scale.Px(13);
    {
        ClientDC dc(list);
        SelectedObject font(dc, ControlFont());
        SIZE size{};
        // The height of "T" in the control font; if the call fails, the scaled fallback stays.
        if (GetTextExtentPoint32A(dc, "T", 1, &size)) textHeight = size.cy;
    }
    const RECT client = ClientRect();
    // The metrics depend on the client height and the system scroll-bar height; the item height
    // and column width are set from them here only.
    metrics_ = ComputeImageListMetrics(rows_, client.bottom, GetSystemMetrics(SM_CYHSCROLL),
                                       textHeight, ImageListMeasures::At(scale));
    SetItemHeight(metrics_.itemHeight);
    SetColumnWidth(metrics_.columnWidth);

    tooltip_.Create(list, static_cast<HINSTANCE>(GetModuleHandleA(nullptr)),
                    TTS_ALWAYSTIP | TTS_NOPREFIX);
    bar_.SetColorScheme(scheme_);
    const int h = GetSystemMetrics(SM_CYHSCROLL);
    // The bar sits along the client bottom, one system scroll-bar height tall, and starts hidden;
    // UpdateScrollBar shows it when its state says so.
    bar_.Create({.parent = list,
                 .rect = RECT{0, client.bottom - h, client.right, client.bottom},
                 .id = kScrollBarId});
    if (bar_.GetSafeHwnd()) ::ShowWindow(bar_.GetSafeHwnd(), SW_HIDE);
}

void PSImageListBox::RemoveAllPictures() {
    // The strings and both parallel vectors are cleared together so item ids keep indexing them.
    if (GetSafeHwnd()) ResetContent();
    thumbnails_.clear();
    readable_.clear();
}

bool PSImageListBox::AddPicture(const std::string& name, const std::string& path) {
    if (!GetSafeHwnd()) return false;
    auto thumb = std::make_unique<TQImage2>();
    bool readable = false;
    // At least 1x1, so a zero metric still asks for a section; when the section cannot be made,
    // the thumbnail is still stored and the item counts as unreadable.
    if (thumb->CreateSection(std::max(metrics_.thumbWidth, 1), std::max(metrics_.thumbHeight, 1),
                             24, nullptr, true))
        readable =
            MakeThumbnail(path, thumb->Width(), thumb->Rows(), *thumb) == ThumbnailResult::Made;
    // The string and both vector entries are appended on every call, even for an unreadable
    // picture, so list index i matches vector index i.
    AddString(name);
    thumbnails_.push_back(std::move(thumb));
    readable_.push_back(readable);
    return readable;
}

void PSImageListBox::PicturesChanged() {
    // AddPicture refreshes neither tooltips nor bar, so this is called once after a batch.
    RebuildTooltips();
    UpdateScrollBar();
}

void PSImageListBox::SelectPicture(int index) {
    if (!GetSafeHwnd()) return;
    SetCurSel(index);
    UpdateScrollBar();
    RebuildTooltips();
}

const TQImage2* PSImageListBox::Thumbnail(int index) const {
    if (index < 0 || index >= int(thumbnails_.size())) return nullptr;
    return thumbnails_[std::size_t(index)].get();
}

bool PSImageListBox::IsReadable(int index) const {
    return index >= 0 && index < int(readable_.size()) && readable_[std::size_t(index)];
}

int PSImageListBox::TextWidth(HDC dc, const std::string& text) const {
    SIZE size{};
    GetTextExtentPoint32A(dc, text.c_str(), int(text.size()), &size);
    return size.cx;
}

void PSImageListBox::DrawItem(const DRAWITEMSTRUCT& item) {
    HDC dc = item.hDC;
    // Every exit restores the saved DC state, undoing the font, colours and background mode chosen
    // below.
    const int saved = SaveDC(dc);
    const TQRect itemRect = FromRect(item.rcItem);
    const TQImage2* thumb = Thumbnail(int(item.itemID));
    // A negative id, or one beyond the thumbnails, is filled with the window colour only.
    if (!thumb || int(item.itemID) < 0) {
        FillSolid(dc, item.rcItem, scheme_->window);
        RestoreDC(dc, saved);
        return;
    }
    const bool disabled = (item.itemState & ODS_DISABLED) != 0;
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    // Disabled takes precedence over selected, and selected over normal, for both text and
    // background.
    const COLORREF text = disabled   ? scheme_->disabledText
                          : selected ? scheme_->selectedText
                                     : scheme_->text;
    const COLORREF background = disabled   ? scheme_->face
                                : selected ? scheme_->selection
                                           : scheme_->window;

    // cell is where a full-size thumbnail would go, and only its bottom is used; picture places
    // the actual image by its own size.
    const TQRect cell =
        ThumbnailPlacement(itemRect, metrics_, metrics_.thumbWidth, metrics_.thumbHeight);
    const TQRect picture = ThumbnailPlacement(itemRect, metrics_, thumb->Width(), thumb->Rows());
    // Everything of the item above the caption but the picture: background.
    const RECT upper{item.rcItem.left, item.rcItem.top, item.rcItem.right, cell.bottom};
    FillAround(dc, upper, ToRect(picture), background);
    BitBlt(dc, picture.left, picture.top, picture.Width(), picture.Height(),
           static_cast<HDC>(thumb->memoryDC), 0, 0, SRCCOPY);

    const RECT caption = ToRect(CaptionRect(itemRect, metrics_));
    SelectObject(dc, ControlFont());
    SetTextColor(dc, text);
    SetBkColor(dc, background);
    SetBkMode(dc, OPAQUE);
    const std::string name = GetText(int(item.itemID));
    // FitCaption measures candidate strings through TextWidth on the item DC, where the control
    // font was just selected.
    const CaptionFit fit = FitCaption(name, caption.right - caption.left, [&](std::string_view s) {
        return TextWidth(dc, std::string(s));
    });
    const int width = TextWidth(dc, fit.text);
    // Example: a caption 100 pixels wide and text 60 wide give x = left + 20 when centred;
    // otherwise the text starts at the left.
    const int x =
        fit.centred ? caption.left + (caption.right - caption.left - width) / 2 : caption.left;
    ExtTextOutA(dc, x, caption.top, ETO_OPAQUE | ETO_CLIPPED, &caption, fit.text.c_str(),
                UINT(fit.text.size()), nullptr);
    RestoreDC(dc, saved);
}

void PSImageListBox::RebuildTooltips() {
    if (!tooltip_.Window() || !GetSafeHwnd()) return;
    // Old tools are removed by their saved ids before tools_ is replaced, so no earlier rectangle
    // lingers.
    for (const CaptionTool& t : tools_) tooltip_.RemoveTool(GetSafeHwnd(), UINT_PTR(t.id));
    std::vector<TQRect> rects;
    std::vector<int> widths;
    std::vector<std::string> texts;
    {
        ClientDC dc(GetSafeHwnd());
        SelectedObject font(dc, ControlFont());
        for (int i = 0; i < GetCount(); ++i) {
            texts.push_back(GetText(i));
            rects.push_back(FromRect(GetItemRect(i)));
            widths.push_back(TextWidth(dc, texts.back()));
        }
    }
    // t.item indexes texts, which holds one entry per list item.
    tools_ = CaptionTools(rects, widths, metrics_);
    for (const CaptionTool& t : tools_)
        tooltip_.AddRectTool(GetSafeHwnd(), UINT_PTR(t.id), ToRect(t.rect),
                             texts[std::size_t(t.item)].c_str());
}

void PSImageListBox::UpdateScrollBar() {
    if (!GetSafeHwnd()) return;
    const RECT client = ClientRect();
    // The state comes from the client size, the metrics, the item count and the top index; while
    // it is hidden, no scroll info is sent.
    barState_ = ImageListBarState(client.right, client.bottom, metrics_, GetCount(), GetTopIndex());
    if (!bar_.GetSafeHwnd()) return;
    if (!barState_.shown) {
        ::ShowWindow(bar_.GetSafeHwnd(), SW_HIDE);
        return;
    }
    PlaceScrollBar();
    ScrollInfo info;
    info.mask = 1 | 2 | 4;
    info.minimum = barState_.minimum;
    info.maximum = barState_.maximum;
    info.page = std::uint32_t(barState_.page);
    info.position = barState_.position;
    bar_.SetScrollInfo(info);
    ::ShowWindow(bar_.GetSafeHwnd(), SW_SHOWNA);
}

void PSImageListBox::PlaceScrollBar() {
    const RECT client = ClientRect();
    const int h = GetSystemMetrics(SM_CYHSCROLL);
    // The bar is put back at the client bottom whenever it is shown with new state and after each
    // scroll.
    MoveWindow(bar_.GetSafeHwnd(), 0, client.bottom - h, client.right, h, TRUE);
}

bool PSImageListBox::OnReflectedCommand(int code) {
    // A user's selection change can scroll the list, so the bar and tips follow as in
    // SelectPicture.
    if (code == LBN_SELCHANGE) {
        UpdateScrollBar();
        RebuildTooltips();
    }
    return false;  // the parent hears of it too
}

bool PSImageListBox::OnHScroll(int code, int position, HWND bar) {
    // Only the list's own bar, and only while it is shown; other scroll messages go on to the base
    // handling.
    if (bar != bar_.GetSafeHwnd() || !barState_.shown) return false;
    // The list scrolls its columns itself; the bar then follows.
    DefaultProc(WM_HSCROLL, MAKEWPARAM(code, position), 0);
    barState_.position = ScrolledBarPosition(barState_, code, position);
    bar_.SetPos(barState_.position);
    PlaceScrollBar();
    RebuildTooltips();
    return true;
}

bool PSImageListBox::OnEraseBackground(HDC dc) {
    FillSolid(dc, ClientRect(), scheme_->window);
    return true;
}

bool PSImageListBox::OnNcPaint() {
    return DrawNonClientBorder(GetSafeHwnd(), *scheme_);
}

bool PSImageListBox::HandleMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
    switch (msg) {
        case WM_MOUSEMOVE:
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP:
        case WM_MBUTTONDOWN:
        // Mouse messages are relayed so the tooltip sees the pointer over caption tools; the break
        // lets the base still handle them.
        case WM_MBUTTONUP: tooltip_.Relay(GetSafeHwnd(), msg, wp, lp); break;
        case WM_GETDLGCODE:
            // Escape during the list's own tracking or a drag on its bar ends
            // that, not the dialog (see GestureEnd.h).
            result = GestureDialogCode(GetSafeHwnd(), UINT(DefaultProc(msg, wp, lp)),
                                       reinterpret_cast<const MSG*>(lp), false);
            return true;
        case WM_KILLFOCUS: CancelGestureInside(GetSafeHwnd()); break;
        case WM_KEYDOWN:
            // Escape is taken only when it actually ended a gesture; otherwise it falls through to
            // the default key handling.
            if (wp == VK_ESCAPE && CancelGestureInside(GetSafeHwnd(), true)) {
                result = 0;
                return true;
            }
            [[fallthrough]];
        case WM_MOUSEWHEEL: {
            // The list may scroll its columns on its own: the bar follows.
            result = DefaultProc(msg, wp, lp);
            UpdateScrollBar();
            return true;
        }
        default: break;
    }
    return CListBox::HandleMessage(msg, wp, lp, result);
}
