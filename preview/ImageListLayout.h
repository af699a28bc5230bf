// ImageListLayout: the arithmetic of the thumbnail list (PSImageListBox)
// without a window: the item metrics, where a thumbnail sits in its item, how
// a caption is cut to its width, which items get a tooltip, and the state of
// the list's own horizontal scroll bar. All values are client pixels; the
// list is multi-column, filled top to bottom, column by column.
#pragma once

#include <string>
#include <vector>

#include "DisplayScale.h"
#include "PathEllipsis.h"
#include "TQRect.h"

struct ImageListMetrics {
    int columnWidth = 0;
    int itemHeight = 0;
    int thumbWidth = 0;
    int thumbHeight = 0;
    int margin = 5;
};

// The lengths the metrics start from, 96 DPI values by default.
struct ImageListMeasures {
    int margin = 5;           // around the thumbnail cell, left, right and above
    int fixedThumbnail = 60;  // the cell's side with the fixed metrics
    static ImageListMeasures At(DisplayScale s) { return {s.Px(5), s.Px(60)}; }
};

// rows < 1: the fixed metrics (60 x 60 thumbnails in 70-pixel columns at 96
// DPI); otherwise `rows` items fill the client height left above the scroll
// bar. `textHeight` is the height of a caption line in the list's font.
ImageListMetrics ComputeImageListMetrics(int rows, int clientHeight, int scrollBarHeight,
                                         int textHeight, const ImageListMeasures& measures = {});

// The thumbnail's place in an item: the cell (margin in from the item's
// top-left, thumbWidth x thumbHeight) with a smaller picture centred in it.
TQRect ThumbnailPlacement(const TQRect& item, const ImageListMetrics& m, int pictureWidth,
                          int pictureHeight);
// The caption band: below the thumbnail cell to the item's bottom.
TQRect CaptionRect(const TQRect& item, const ImageListMetrics& m);

struct CaptionFit {
    std::string text;
    bool centred = true;  // false: cut with "...", drawn from the left edge
};
// A caption wider than `width` is cut to the longest beginning that fits
// together with "..." and gets "..." appended.
CaptionFit FitCaption(const std::string& text, int width, const TextWidthFunction& measure);

// The tooltip areas: one per item whose text is wider than the column, over
// the item from the bottom of its thumbnail down; tool ids count from 1.
struct CaptionTool {
    int id;
    int item;
    TQRect rect;
};
std::vector<CaptionTool> CaptionTools(const std::vector<TQRect>& itemRects,
                                      const std::vector<int>& textWidths,
                                      const ImageListMetrics& m);

// The horizontal bar along the bottom: hidden while every column fits.
struct ImageListBar {
    bool shown = false;
    int minimum = 0;
    int maximum = 0;
    int page = 0;
    int position = 0;
};
ImageListBar ImageListBarState(int clientWidth, int clientHeight, const ImageListMetrics& m,
                               int itemCount, int topIndex);

// The bar's position after a scroll code (0 line left, 1 line right, 2 page
// left, 3 page right, 4 and 5 the thumb at `thumb`, 6 far left, 7 far right),
// kept within minimum .. maximum - page + 1 and then at least the minimum.
int ScrolledBarPosition(const ImageListBar& bar, int code, int thumb);
