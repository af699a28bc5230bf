/*
 * Forwards each item call to the owner's ItemGridModel. Reads and value writes check Holds first,
 * so a bad index gives empty text or -1 and stores nothing. Each insertion and RemoveAll calls
 * ItemsChanged after the edit.
 */
#include "GridItemCalls.h"

std::string GridItemCalls::ItemText(int index) const {
    return Holds(index) ? Items().Item(index).text : std::string();
}

std::int32_t GridItemCalls::GetItemData(int index) const {
    return Holds(index) ? Items().Item(index).data : -1;
}

void GridItemCalls::SetItemData(int index, std::int32_t value) {
    if (Holds(index)) EditItems().SetItemData(index, value);
}

int GridItemCalls::AddItem(const std::string& text) {
    const int index = EditItems().AddItem(text);
    ItemsChanged();
    return index;
}

int GridItemCalls::InsertSorted(const std::string& text) {
    const int index = EditItems().InsertSorted(text);
    ItemsChanged();
    return index;
}

int GridItemCalls::InsertItem(const std::string& text, int index) {
    // The model clamps the index to 0 .. count, so asking for 9 in a list of 3 items gives 3.
    index = EditItems().InsertItem(text, index);
    ItemsChanged();
    return index;
}

void GridItemCalls::RemoveAll() {
    EditItems().RemoveAll();
    ItemsChanged();
}
