// PSImageListBox: an owner-drawn, multi-column list of pictures shown as
// thumbnails with their names below (Windows only). Items fill the list top
// to bottom, column by column; the list scrolls sideways with the toolkit's
// scroll bar (control id 10) along its bottom edge, shown only when columns
// are hidden. A name too wide for its column is cut with "..." and gets a
// tooltip with the whole name.
//
// Each item owns its thumbnail, made when the item is added: the picture
// file stretched to the thumbnail size (decoded no larger than the stretch
// needs), or a "cannot be read" mark when no reader takes it. The geometry lives in
// ImageListLayout; the colour scheme is not owned. Points and rectangles are client pixels.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "ColorScheme.h"
#include "ImageListLayout.h"
#include "ListBox.h"
#include "TQCustomScrollBar.h"
#include "TooltipOwner.h"
#include "TQImage2.h"

class PSImageListBox : public CListBox {
public:
    static constexpr UINT kScrollBarId = 10;

    PSImageListBox();
    ~PSImageListBox() override;

    // Items per column; below 1 the fixed metrics. Set before Create.
    void SetRows(int rows) { rows_ = rows; }
    // Null: the default scheme. Passed on to the scroll bar.
    void SetColorScheme(const ColorScheme* scheme);
    const ColorScheme& Scheme() const { return *scheme_; }
    const ImageListMetrics& Metrics() const { return metrics_; }

    // Empties the list and destroys the thumbnails.
    void RemoveAllPictures();
    // Appends `name` with the thumbnail of the picture at `path`; false when
    // the picture could not be read (its thumbnail then says so).
    bool AddPicture(const std::string& name, const std::string& path);
    // After the items were added: the tooltips and the scroll bar follow.
    void PicturesChanged();
    // Selects as a program does; the scroll bar and tooltips follow.
    void SelectPicture(int index);

    int PictureCount() const { return int(thumbnails_.size()); }
    const TQImage2* Thumbnail(int index) const;
    bool IsReadable(int index) const;
    const std::vector<CaptionTool>& Tools() const { return tools_; }
    TQCustomScrollBar& ScrollBar() { return bar_; }
    // What the bar shows now (hidden when every column fits).
    const ImageListBar& BarState() const { return barState_; }

protected:
    void PreCreate(DWORD& style, DWORD& exStyle) override;
    void AfterCreate() override;
    void DrawItem(const DRAWITEMSTRUCT& item) override;
    bool OnReflectedCommand(int code) override;
    bool OnHScroll(int code, int position, HWND bar) override;
    bool OnEraseBackground(HDC dc) override;
    bool OnNcPaint() override;
    bool HandleMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;

private:
    void RebuildTooltips();
    void UpdateScrollBar();
    void PlaceScrollBar();
    int TextWidth(HDC dc, const std::string& text) const;

    int rows_ = -1;
    ImageListMetrics metrics_;
    std::vector<std::unique_ptr<TQImage2>> thumbnails_;
    std::vector<bool> readable_;
    std::vector<CaptionTool> tools_;
    TooltipOwner tooltip_;
    const ColorScheme* scheme_;
    TQCustomScrollBar bar_;
    ImageListBar barState_;
};
