// GridItemCalls: the item calls of the toolkit's item grid, written once for
// the grid and for its drop-down form, which keeps its items in its list.
//
// The owner hands over the items it edits and is told after every change of
// the list of items (the layout is out of date; whatever shows them repaints).
// A changed item value shows nowhere and tells nothing. An index outside the
// items reads as the platform list box's error (empty text, value -1) and
// stores nothing.
#pragma once

#include <cstdint>
#include <string>

#include "ItemGridModel.h"

class GridItemCalls {
public:
    int ItemCount() const { return Items().ItemCount(); }
    std::string ItemText(int index) const;
    std::int32_t GetItemData(int index) const;
    void SetItemData(int index, std::int32_t value);
    // Each returns the new item's index.
    int AddItem(const std::string& text);
    int InsertSorted(const std::string& text);
    int InsertItem(const std::string& text, int index);
    void RemoveAll();

protected:
    ~GridItemCalls() = default;

    virtual const ItemGridModel& Items() const = 0;
    virtual ItemGridModel& EditItems() = 0;
    virtual void ItemsChanged() = 0;

private:
    bool Holds(int index) const { return index >= 0 && index < ItemCount(); }
};
