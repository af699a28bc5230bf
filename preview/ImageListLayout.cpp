/*
 * Computes the image list's geometry from the client size, row count and text height. The metrics
 * feed the thumbnail and caption rectangles, caption tooltips and the horizontal scroll bar. Items
 * fill columns top to bottom and the bar scrolls by whole columns.
 */
#include "ImageListLayout.h"

#include <algorithm>

namespace {
constexpr char kEllipsis[] = "...";
}

ImageListMetrics ComputeImageListMetrics(int rows, int clientHeight, int scrollBarHeight,
                                         int textHeight, const ImageListMeasures& measures) {
    ImageListMetrics m;
    m.margin = measures.margin;
    // With no row count the thumbnail has a fixed size and the item height follows from it, not
    // from the client height.
    if (rows < 1) {
        m.thumbWidth = m.thumbHeight = measures.fixedThumbnail;
        m.columnWidth = m.thumbWidth + 2 * m.margin;
        m.itemHeight = textHeight + m.thumbHeight + m.margin;
        return m;
    }
    // Example: client height 300, a 20-pixel scroll bar and 2 rows give items 140 high. With
    // margin 4 and text 16, thumbnails are 120 square and columns 128 wide.
    m.itemHeight = std::max(clientHeight - scrollBarHeight, 0) / rows;
    // A list too low for a caption still has items of at least a pixel.
    m.itemHeight = std::max(m.itemHeight, 1);
    m.thumbWidth = m.thumbHeight = std::max(m.itemHeight - (m.margin + textHeight), 0);
    m.columnWidth = m.thumbWidth + 2 * m.margin;
    return m;
}

TQRect ThumbnailPlacement(const TQRect& item, const ImageListMetrics& m, int pictureWidth,
                          int pictureHeight) {
    const int left = item.left + m.margin, top = item.top + m.margin;
    // A picture larger than the thumbnail gets no offset and is placed at the top left corner.
    const int dx = pictureWidth < m.thumbWidth ? (m.thumbWidth - pictureWidth) / 2 : 0;
    const int dy = pictureHeight < m.thumbHeight ? (m.thumbHeight - pictureHeight) / 2 : 0;
    return {left + dx, top + dy, left + dx + pictureWidth, top + dy + pictureHeight};
}

TQRect CaptionRect(const TQRect& item, const ImageListMetrics& m) {
    return {item.left, item.top + m.margin + m.thumbHeight, item.right, item.bottom};
}

CaptionFit FitCaption(const std::string& text, int width, const TextWidthFunction& measure) {
    if (measure(text) <= width) return {text, true};
    // `room` may be negative; then nothing fits, `keep` stays 0 and the caption is just "...". The
    // search runs from the longest prefix down, calling `measure` up to once per length.
    const int room = width - measure(kEllipsis);
    // The longest beginning that fits the room left beside "...".
    std::size_t keep = 0;
    for (std::size_t n = text.size(); n > 0; --n)
        if (measure(std::string_view(text).substr(0, n)) <= room) {
            keep = n;
            break;
        }
    return {text.substr(0, keep) + kEllipsis, false};
}

std::vector<CaptionTool> CaptionTools(const std::vector<TQRect>& itemRects,
                                      const std::vector<int>& textWidths,
                                      const ImageListMetrics& m) {
    std::vector<CaptionTool> tools;
    const std::size_t n = std::min(itemRects.size(), textWidths.size());
    for (std::size_t i = 0; i < n; ++i) {
        // Only captions wider than their column get a tool. Tool ids count from 1 in item order,
        // and each tool keeps the item's index.
        if (textWidths[i] <= m.columnWidth) continue;
        const TQRect& r = itemRects[i];
        tools.push_back({int(tools.size()) + 1, int(i),
                         TQRect{r.left, r.top + m.thumbHeight, r.right, r.bottom}});
    }
    return tools;
}

ImageListBar ImageListBarState(int clientWidth, int clientHeight, const ImageListMetrics& m,
                               int itemCount, int topIndex) {
    ImageListBar bar;
    if (m.itemHeight <= 0 || m.columnWidth <= 0) return bar;
    // Example: client height 280 with items 140 high gives 2 per column, so 9 items need 5
    // columns.
    const int perColumn = std::max(clientHeight / m.itemHeight, 1);
    const int columns = (itemCount + perColumn - 1) / perColumn;
    const int visible = clientWidth / m.columnWidth;
    // The bar stays hidden when every column fits. A client 300 wide with columns 128 wide shows 2
    // columns, so 5 columns show the bar with maximum 4 and page 2.
    if (visible >= columns) return bar;
    bar.shown = true;
    bar.maximum = columns - 1;
    bar.page = visible;
    // The position is a column index: the column that holds the top item.
    bar.position = std::max(topIndex, 0) / perColumn;
    return bar;
}

int ScrolledBarPosition(const ImageListBar& bar, int code, int thumb) {
    int p = bar.position;
    switch (code) {
        // Codes 0 and 1 step one column, 2 and 3 a page, 4 and 5 take the thumb position, and 6
        // and 7 jump to either end; other codes keep the position.
        case 0: p -= 1; break;
        case 1: p += 1; break;
        case 2: p -= bar.page; break;
        case 3: p += bar.page; break;
        case 4:
        case 5: p = thumb; break;
        case 6: p = bar.minimum; break;
        case 7: p = bar.maximum; break;
        default: break;
    }
    // The last page must end at the maximum. With maximum 4 and page 2 the position is at most 3,
    // and never below the minimum.
    p = std::min(p, bar.maximum - bar.page + 1);
    return std::max(p, bar.minimum);
}
