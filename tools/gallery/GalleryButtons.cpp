// Rows for the buttons and the static: push buttons, check boxes, push-like
// radio buttons and bitmap buttons in each state, and labels and frames.
#include <string>

#include "Gallery.h"
#include "TQBitmapButton2.h"
#include "TQCustomButton.h"
#include "TQCustomStatic.h"
#include "resource.h"

namespace {
// Column n starts n * 84 design pixels from the row's left. Buttons 76 wide leave a gap of 8, and
// check boxes 80 wide leave a gap of 4.
constexpr int kCell = 84;  // design pixels

// A button that always shows the focus look: only one window can hold the
// focus, and the gallery shows several at once.
template <typename Base>
class FocusedLook : public Base {
protected:
    // The state comes from BM_GETSTATE, so pressed and checked still show. The focus look is drawn
    // whether or not the window holds the focus. The type is the style's low four bits, the button
    // type mask. Check boxes that are not push-like get the check-box drawing. Everything else,
    // including push-like check boxes and radio buttons, is drawn as a push button, with the
    // default look only for BS_DEFPUSHBUTTON.
    void Paint(HDC dc) override {
        const RECT client = this->ClientRect();
        const UINT state = UINT(SendMessageA(this->GetSafeHwnd(), BM_GETSTATE, 0, 0));
        const UINT style = UINT(GetWindowLongPtrA(this->GetSafeHwnd(), GWL_STYLE));
        const UINT type = style & 0xF;
        if ((type == BS_CHECKBOX || type == BS_AUTOCHECKBOX) && !(style & BS_PUSHLIKE))
            this->DrawCheckBox(dc, client, state, true, true);
        else
            this->DrawPushButton(dc, client, state, true, true, type == BS_DEFPUSHBUTTON);
    }
};

// Order matters: Add disables every value from Disabled onward, so a value added after Disabled
// would also come out disabled.
enum class Look { Normal, Pressed, Checked, Focused, Disabled, DisabledChecked };

// `width` and `height` in design pixels.
template <typename Button>
Button* Add(GalleryRowContext& c, std::unique_ptr<Button> b, const char* text, DWORD style,
            int column, int width, int height, Look look) {
    // Centres the button in the row. For a 34-high row and a 24-high button at 96 DPI, top =
    // area.top + (34 - 24) / 2 = area.top + 5.
    const int top = c.area.top + ((c.area.bottom - c.area.top) - c.Px(height)) / 2;
    // Both edges are scaled from design offsets. At 96 DPI, column 2 with width 76 spans 168..244
    // from the row's left.
    const RECT r{c.area.left + c.Px(column * kCell), top,
                 c.area.left + c.Px(column * kCell + width), top + c.Px(height)};
    b->SetColorScheme(c.scheme);
    b->Create({.parent = c.parent,
               .rect = r,
               .id = c.nextId++,
               .style = kVisibleChild | style | (look >= Look::Disabled ? WS_DISABLED : 0),
               .text = text});
    // Pressed and checked are set after Create, on the live window. Focused sets nothing here:
    // that look comes only from passing a FocusedLook object.
    if (look == Look::Pressed) b->SetPushed(true);
    if (look == Look::Checked || look == Look::DisabledChecked) b->SetCheck(true);
    // Callers get a raw pointer that keep owns; BitmapButtons uses it to load the face after
    // creation.
    Button* raw = b.get();
    c.keep->push_back(std::move(b));
    return raw;
}

// There are six columns, 0 to 5. Column 4 is a default button with the focus look.
void PushButtons(GalleryRowContext& c) {
    Add(c, std::make_unique<TQCustomButton>(), "Normal", BS_PUSHBUTTON, 0, 76, 24, Look::Normal);
    Add(c, std::make_unique<TQCustomButton>(), "Pressed", BS_PUSHBUTTON, 1, 76, 24, Look::Pressed);
    Add(c, std::make_unique<FocusedLook<TQCustomButton>>(), "Focused", BS_PUSHBUTTON, 2, 76, 24,
        Look::Focused);
    Add(c, std::make_unique<TQCustomButton>(), "Default", BS_DEFPUSHBUTTON, 3, 76, 24,
        Look::Normal);
    Add(c, std::make_unique<FocusedLook<TQCustomButton>>(), "OK", BS_DEFPUSHBUTTON, 4, 76, 24,
        Look::Focused);
    Add(c, std::make_unique<TQCustomButton>(), "Disabled", BS_PUSHBUTTON, 5, 76, 24,
        Look::Disabled);
}

// There are seven columns of 80 by 20. Column 6 adds BS_LEFTTEXT to put the text left of the box.
void CheckBoxes(GalleryRowContext& c) {
    Add(c, std::make_unique<TQCustomButton>(), "Tile", BS_AUTOCHECKBOX, 0, 80, 20, Look::Normal);
    Add(c, std::make_unique<TQCustomButton>(), "Checked", BS_AUTOCHECKBOX, 1, 80, 20,
        Look::Checked);
    Add(c, std::make_unique<TQCustomButton>(), "Pressed", BS_AUTOCHECKBOX, 2, 80, 20,
        Look::Pressed);
    Add(c, std::make_unique<FocusedLook<TQCustomButton>>(), "Focused", BS_AUTOCHECKBOX, 3, 80, 20,
        Look::Focused);
    Add(c, std::make_unique<TQCustomButton>(), "Disabled", BS_AUTOCHECKBOX, 4, 80, 20,
        Look::Disabled);
    Add(c, std::make_unique<TQCustomButton>(), "Disabled", BS_AUTOCHECKBOX, 5, 80, 20,
        Look::DisabledChecked);
    Add(c, std::make_unique<TQCustomButton>(), "Left text", BS_AUTOCHECKBOX | BS_LEFTTEXT, 6, 80,
        20, Look::Checked);
}

// WS_GROUP on the first button starts the group the automatic radio buttons share. Radial is
// checked directly through SetCheck.
void RadioButtons(GalleryRowContext& c) {
    const DWORD radio = BS_AUTORADIOBUTTON | BS_PUSHLIKE;
    Add(c, std::make_unique<TQCustomButton>(), "Linear", radio | WS_GROUP, 0, 76, 24, Look::Normal);
    Add(c, std::make_unique<TQCustomButton>(), "Radial", radio, 1, 76, 24, Look::Checked);
    Add(c, std::make_unique<TQCustomButton>(), "Pressed", radio, 2, 76, 24, Look::Pressed);
    Add(c, std::make_unique<FocusedLook<TQCustomButton>>(), "Focused", radio, 3, 76, 24,
        Look::Focused);
    Add(c, std::make_unique<TQCustomButton>(), "Disabled", radio, 4, 76, 24, Look::Disabled);
    Add(c, std::make_unique<TQCustomButton>(), "Disabled", radio, 5, 76, 24, Look::DisabledChecked);
}

// The buttons are 24 by 24 but still stand in 84-wide columns. Without the library they are
// created with no face and empty text.
void BitmapButtons(GalleryRowContext& c) {
    struct Cell {
        UINT bitmap;
        Look look;
        DWORD style;
    };
    const Cell cells[] = {
        {IDB_ZOOM_IN, Look::Normal, BS_PUSHBUTTON},
        {IDB_ZOOM_OUT, Look::Pressed, BS_PUSHBUTTON},
        {IDB_TOGGLE_NAVIGATION, Look::Checked, BS_AUTOCHECKBOX | BS_PUSHLIKE},
        {IDB_ROTATE_LEFT, Look::Focused, BS_PUSHBUTTON},
        {IDB_MOVE_LEFT, Look::Disabled, BS_PUSHBUTTON},
        {IDB_GRADIENT_RADIAL, Look::Normal, BS_AUTORADIOBUTTON | BS_PUSHLIKE},
        {IDB_HANDLE_ADD, Look::Disabled, BS_PUSHBUTTON},
    };
    int column = 0;
    for (const Cell& cell : cells) {
        std::unique_ptr<TQBitmapButton2> b;
        // The pointer's type stays TQBitmapButton2 either way, so Add deduces that type for both
        // and can return a pointer usable for LoadFace.
        if (cell.look == Look::Focused)
            b = std::make_unique<FocusedLook<TQBitmapButton2>>();
        else
            b = std::make_unique<TQBitmapButton2>();
        TQBitmapButton2* raw = Add(c, std::move(b), "", cell.style, column++, 24, 24, cell.look);
        if (GalleryLibrary()) raw->LoadFace(GalleryLibrary(), cell.bitmap);
    }
}

// Each static spans the row's height less 2 pixels top and bottom. The lefts 0, 84, 184 and 268
// leave gaps of 8. The empty third static shows only its client edge, as a frame.
void Statics(GalleryRowContext& c) {
    const int top = c.area.top + c.Px(2), bottom = c.area.bottom - c.Px(2);
    auto add = [&](const char* text, int left, int right, DWORD exStyle, DWORD style) {
        auto s = std::make_unique<TQCustomStatic>();
        s->SetColorScheme(c.scheme);
        s->Create({.parent = c.parent,
                   .rect = RECT{c.area.left + c.Px(left), top, c.area.left + c.Px(right), bottom},
                   .id = c.nextId++,
                   .style = kVisibleChild | style,
                   .exStyle = exStyle,
                   .text = text});
        c.keep->push_back(std::move(s));
    };
    add("Strength", 0, 76, 0, 0);
    add("Disabled label", 84, 176, 0, WS_DISABLED);
    add("", 184, 260, WS_EX_CLIENTEDGE, 0);
    add("Framed", 268, 344, 0, WS_BORDER);
}
}  // namespace

// Columns, left to right. Push buttons: normal, pressed, focused, default,
// default focused, disabled. Check boxes: unchecked, checked, pressed,
// focused, disabled, disabled checked, text on the left. Radio buttons: one
// checked, pressed, focused, disabled, disabled checked. Bitmap buttons:
// normal, pressed, checked, focused, disabled, radio, disabled.
std::vector<GalleryRow> ButtonGalleryRows() {
    return {
        {"Push buttons (no hover look)", 34, PushButtons}, {"Check boxes", 30, CheckBoxes},
        {"Push-like radio buttons", 34, RadioButtons},     {"Bitmap buttons", 30, BitmapButtons},
        {"Statics: labels, frames", 30, Statics},
    };
}

// The bitmaps live in the library next to the gallery program.
HMODULE GalleryLibrary() {
    // A function-local static, so the library is looked up once. A failed load stays null and is
    // not retried.
    static HMODULE library = [] {
        char path[MAX_PATH] = {};
        GetModuleFileNameA(nullptr, path, MAX_PATH);
        std::string folder(path);
        // With no separator, find_last_of returns npos, and npos + 1 wraps to 0, so the whole
        // string is erased and the library is loaded by its bare name.
        folder.erase(folder.find_last_of("\\/") + 1);
        // As a data file, the module is mapped only to read its resources; none of its code runs.
        return LoadLibraryExA((folder + "XVelmora.8bf").c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    }();
    return library;
}
