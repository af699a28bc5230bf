// TQGridControlPopup: the drop-down form of the item grid (Windows only). The
// field shows the selected item; the arrow opens a TQGridControl list in a
// bordered pop-up window, created on the first opening and kept with the
// control. The list is as wide as the field and stops after the item that
// crosses 200 pixels (it scrolls beyond); while open the item under the
// pointer becomes the selection and the arrow keys move it. Accepting keeps
// the choice, cancelling (Escape, a press elsewhere, losing the focus) puts
// back the one from before the opening. The parent hears the drop-down codes
// 7, 9 then 1, and 10. Item operations reach the list's items.
#pragma once

#include "TQControlPopup.h"
#include "TQGridControl.h"

class TQGridControlPopup : public TQControlPopup, public GridItemCalls {
public:
    static constexpr int kListLimit = 200;  // pixels of cells before the list scrolls, at 96 DPI

    ~TQGridControlPopup() override;

    // A child (see ControlArgs; the text is not used).
    bool Create(const ControlArgs& args);

    // Hands the scheme to the field and to the list.
    void SetColorScheme(const ColorScheme* scheme);

    int GetSelection() const { return list_.GetSelection(); }
    void SetSelection(int index);

    TQGridControl& List() { return list_; }

protected:
    HWND PopupWindow() override;
    void PreparePopup() override;
    void RestoreChoice() override;
    void DrawSelection(HDC dc, const RECT& content) override;
    void OnPopupMouseMove(POINT popupClient, UINT keys) override;
    void OnPopupKey(UINT key) override;
    void OnLeftButtonDown(POINT p, UINT keys) override;
    bool OnMouseWheel(UINT keys, int delta, POINT screen) override;

    // The items are the list's; a change shows in the list and in the field.
    const ItemGridModel& Items() const override { return list_.Model(); }
    ItemGridModel& EditItems() override { return list_.EditItems(); }
    void ItemsChanged() override;

private:
    // The grid, with its item hooks open to the field that shows its choice.
    class DropList : public TQGridControl {
    public:
        using TQGridControl::EditItems;
        using TQGridControl::ItemsChanged;
    };

    void FieldChanged();

    DropList list_;
    int choiceAtOpen_ = -1;
};
