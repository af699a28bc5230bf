// Rows for the item grid and the drop-down grid: each layout mode with a
// selection, a disabled grid, and drop-downs closed, focused, disabled and open
// with the pointer's item tracked.
#include "Gallery.h"
#include "TQGridControlPopup.h"

namespace {
const char* const kNames[] = {"Normal", "Multiply", "Screen", "Overlay", "Darken", "Lighten",
                              "Difference", "Hue", "Saturation", "Colour", "Luminosity", "Dissolve"};

TQGridControl* AddGrid(GalleryRowContext& c, const RECT& r, std::uint32_t style, int items, int selected) {
    auto grid = std::make_unique<TQGridControl>();
    grid->SetColorScheme(c.scheme);
    grid->SetStyle(style);
    for (int i = 0; i < items; ++i) grid->AddItem(kNames[i % 12]);
    grid->Create(WS_VISIBLE | WS_BORDER, r, c.parent, c.nextId++);
    grid->SetSelection(selected);
    TQGridControl* raw = grid.get();
    c.keep->push_back(std::move(grid));
    return raw;
}

void GridRow(GalleryRowContext& c) {
    const int x = c.area.left, y = c.area.top, h = c.area.bottom - c.area.top;
    // A plain list that scrolls, with the focus.
    TQGridControl* list = AddGrid(c, RECT{x, y, x + 110, y + h}, kGridNotify, 12, 3);
    SetFocus(*list);
    // Rows across, as many columns as fit.
    TQGridControl* across = AddGrid(c, RECT{x + 120, y, x + 330, y + h}, kGridNotify, 12, 7);
    across->SetColumns(-1);
    // Columns down, as many rows as fit, scrolling sideways.
    TQGridControl* down = AddGrid(c, RECT{x + 340, y, x + 520, y + h}, kGridNotify | kGridColumnMajor, 12, 5);
    down->SetRows(-1);
    down->SetCellWidth(2);
    // Disabled.
    TQGridControl* off = AddGrid(c, RECT{x + 530, y, x + 640, y + h}, kGridNotify, 4, 1);
    EnableWindow(*off, FALSE);
}

TQGridControlPopup* AddDropDown(GalleryRowContext& c, int x, int selected) {
    auto drop = std::make_unique<TQGridControlPopup>();
    drop->SetColorScheme(c.scheme);
    for (const char* name : kNames) drop->AddItem(name);
    drop->Create(WS_VISIBLE | WS_TABSTOP, RECT{x, c.area.top, x + 120, c.area.top + 22}, c.parent, c.nextId++);
    drop->SetSelection(selected);
    TQGridControlPopup* raw = drop.get();
    c.keep->push_back(std::move(drop));
    return raw;
}

void DropDownRow(GalleryRowContext& c) {
    const int x = c.area.left;
    AddDropDown(c, x, 0);
    AddDropDown(c, x + 130, 1);
    TQGridControlPopup* off = AddDropDown(c, x + 260, 2);
    EnableWindow(*off, FALSE);
    // Open, with the pointer over the fourth item.
    TQGridControlPopup* open = AddDropDown(c, x + 390, 1);
    open->Open();
    RECT cell = open->List().CellRect(3);
    POINT p{cell.left + 10, cell.top + 4};
    MapWindowPoints(open->List(), *open, &p, 1);
    SendMessageA(*open, WM_MOUSEMOVE, 0, MAKELPARAM(p.x, p.y));
}
}  // namespace

std::vector<GalleryRow> GridGalleryRows() {
    return {{"Item grids: list (focused), rows across, columns down, disabled", 84, &GridRow},
            {"Drop-down grids: closed, second, disabled, open with the pointer's item", 230, &DropDownRow}};
}
