// Rows for the item grid and the drop-down grid: each layout mode with a
// selection, a disabled grid, and drop-downs closed, focused, disabled and open
// with the pointer's item tracked.
#include "Gallery.h"
#include "TQGridControlPopup.h"

namespace {
const char* const kNames[] = {"Normal",     "Multiply", "Screen",     "Overlay",
                              "Darken",     "Lighten",  "Difference", "Hue",
                              "Saturation", "Colour",   "Luminosity", "Dissolve"};

TQGridControl* AddGrid(GalleryRowContext& c, const RECT& r, std::uint32_t style, int items,
                       int selected, int rows = 1, int columns = 1, int widthMode = 4) {
    auto grid = std::make_unique<TQGridControl>();
    grid->SetColorScheme(c.scheme);
    grid->SetStyle(style);
    grid->SetRows(rows);
    grid->SetColumns(columns);
    grid->SetCellWidth(widthMode);
    for (int i = 0; i < items; ++i) grid->AddItem(kNames[i % 12]);
    grid->Create(
        {.parent = c.parent, .rect = r, .id = c.nextId++, .style = kVisibleChild | WS_BORDER});
    grid->SetSelection(selected);
    TQGridControl* raw = grid.get();
    c.keep->push_back(std::move(grid));
    return raw;
}

void GridRow(GalleryRowContext& c) {
    // The whole row's height; columns in design pixels.
    const auto column = [&c](int left, int right) {
        return RECT{c.area.left + c.Px(left), c.area.top, c.area.left + c.Px(right), c.area.bottom};
    };
    // A plain list that scrolls.
    AddGrid(c, column(0, 110), kGridNotify, 12, 3);
    // Rows across, as many columns as fit.
    AddGrid(c, column(120, 330), kGridNotify, 12, 7, 1, -1);
    // Columns down, as many rows as fit, scrolling sideways.
    AddGrid(c, column(340, 520), kGridNotify | kGridColumnMajor, 12, 5, -1, 1, 2);
    // Disabled.
    TQGridControl* off = AddGrid(c, column(530, 640), kGridNotify, 4, 1);
    EnableWindow(*off, FALSE);
}

// `left` in design pixels from the row's left.
TQGridControlPopup* AddDropDown(GalleryRowContext& c, int left, int selected) {
    auto drop = std::make_unique<TQGridControlPopup>();
    drop->SetColorScheme(c.scheme);
    for (const char* name : kNames) drop->AddItem(name);
    drop->Create({.parent = c.parent,
                  .rect = c.At(left, 0, left + 120, 22),
                  .id = c.nextId++,
                  .style = kVisibleChild | WS_TABSTOP});
    drop->SetSelection(selected);
    TQGridControlPopup* raw = drop.get();
    c.keep->push_back(std::move(drop));
    return raw;
}

void DropDownRow(GalleryRowContext& c) {
    AddDropDown(c, 0, 0);
    AddDropDown(c, 130, 1);
    TQGridControlPopup* off = AddDropDown(c, 260, 2);
    EnableWindow(*off, FALSE);
    // Open, with the pointer over the fourth item.
    TQGridControlPopup* open = AddDropDown(c, 390, 1);
    open->Open();
    RECT cell = open->List().CellRect(3);
    POINT p{cell.left + c.Px(10), cell.top + c.Px(4)};
    MapWindowPoints(open->List(), *open, &p, 1);
    SendMessageA(*open, WM_MOUSEMOVE, 0, MAKELPARAM(p.x, p.y));
    // The open list is a window of its own above the gallery, which the
    // picture of the gallery's client area does not hold: a child copy of it
    // stands in its place, drawn by the same code.
    RECT list{};
    GetWindowRect(open->List(), &list);
    MapWindowPoints(nullptr, c.parent, reinterpret_cast<POINT*>(&list), 2);
    TQGridControl* copy = AddGrid(c, list, 0, 12, open->GetSelection());
    copy->ScrollToCell(0);
}
}  // namespace

std::vector<GalleryRow> GridGalleryRows() {
    return {{"Item grids: list, rows across, columns down, disabled", 84, &GridRow},
            {"Drop-down grids: closed, disabled, open (focused) with the pointer's item", 230,
             &DropDownRow}};
}
