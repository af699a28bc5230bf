// The image file chooser's controls: the file name box with a long path
// shortened, a short path whole and disabled, and the picture preview with
// a picture and without one; and the image page's thumbnail list, with a
// selection, a name cut short, an unreadable file and its scroll bar.
#include "Gallery.h"
#include "PSImageListBox.h"
#include "TQPSFileEdit.h"
#include "TQPSFileImagePreviewControl.h"

namespace {
void FileEdits(GalleryRowContext& c) {
    const struct {
        const char* path;
        bool enabled;
    } cells[] = {
        {"C:\\Users\\Someone\\Pictures\\Holidays\\2026\\Coast\\sunset over the bay.png", true},
        {"C:\\Pictures\\sky.jpg", true},
        {"C:\\Users\\Someone\\Pictures\\Textures\\paper.bmp", false},
    };
    int left = 0;
    for (const auto& cell : cells) {
        auto box = std::make_unique<TQPSFileEdit>();
        box->SetColorScheme(c.scheme);
        box->Create({.parent = c.parent,
                     .rect = c.At(left, 4, left + 180, 26),
                     .id = c.nextId++,
                     .style = kVisibleChild | (cell.enabled ? 0 : WS_DISABLED)});
        box->SetPath(cell.path);
        c.keep->push_back(std::move(box));
        left += 188;
    }
}

void Previews(GalleryRowContext& c) {
    const char* paths[] = {VELMORA_GALLERY_PICTURE, ""};
    int left = 0;
    for (const char* path : paths) {
        auto preview = std::make_unique<TQPSFileImagePreviewControl>();
        preview->SetColorScheme(c.scheme);
        preview->SetPath(path);
        preview->Create(
            {.parent = c.parent, .rect = c.At(left, 4, left + 116, 100), .id = c.nextId++});
        c.keep->push_back(std::move(preview));
        left += 124;
    }
}
void ThumbnailLists(GalleryRowContext& c) {
    // A list wider than its pictures need, and one whose columns scroll.
    const int widths[] = {300, 240};
    int left = 0;
    for (int k = 0; k < 2; ++k) {
        auto list = std::make_unique<PSImageListBox>();
        list->SetColorScheme(c.scheme);
        list->SetRows(2);
        if (!list->Create({.parent = c.parent,
                           .rect = c.At(left, 4, left + widths[k], 156),
                           .id = c.nextId++}))
            continue;
        list->AddPicture("picture", VELMORA_GALLERY_PICTURE);
        list->AddPicture("a name longer than its column", VELMORA_GALLERY_PICTURE);
        list->AddPicture("unreadable", "no such file.png");
        for (int i = 0; k == 1 && i < 6; ++i)
            list->AddPicture("more " + std::to_string(i + 1), VELMORA_GALLERY_PICTURE);
        list->PicturesChanged();
        list->SelectPicture(k == 0 ? 0 : 3);
        c.keep->push_back(std::move(list));
        left += widths[k] + 8;
    }
}
}  // namespace

std::vector<GalleryRow> FileChooserGalleryRows() {
    return {
        {"File name box: shortened, whole, disabled", 30, FileEdits},
        {"File preview: a picture, none", 104, Previews},
        {"Thumbnail list: selected, cut name, unreadable; columns scrolled", 160, ThumbnailLists}};
}
