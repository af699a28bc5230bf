// Putting a toolkit control in the place of a dialog template item (Windows
// only). Dialog templates name platform controls; a dialog that wants its own
// owner-drawn control there builds it over the item instead: same control id,
// same rectangle, the item's state and tab-order style bits, and the same
// place among its siblings, so the dialog's tab order does not change.
#pragma once

#include <windows.h>

#include "Wnd.h"

// The style bits a replacement takes over from the item: visible, disabled,
// clip-siblings, clip-children, group and tab stop.
constexpr DWORD kReplacedItemStyleBits =
    WS_VISIBLE | WS_DISABLED | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_GROUP | WS_TABSTOP;

// Creates `control` (a window of our class `className`, named `windowName`)
// over the child of `parent` with control id `id`: the item's rectangle in
// the parent's client coordinates, its id, its applicable style bits plus
// WS_CHILD and WS_CLIPCHILDREN, its extended style (with a sunken client edge
// when the item had WS_BORDER), placed directly after the item in the sibling
// order. The item is destroyed when `destroyItem` is set. False, with the item
// untouched, when the parent has no such child or the window cannot be made.
bool ReplaceDialogItem(CWnd& control, HWND parent, int id, bool destroyItem, const char* className,
                       const char* windowName);

// The rectangle of `parent`'s child with control id `id`, in the parent's
// client coordinates; empty when there is no such child.
RECT DialogItemRect(HWND parent, int id);
