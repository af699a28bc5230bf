/*
 * Keeps the strip's press, rename and drag flags. Start and Cancel reset the drop position to -1,
 * which no real position equals, so the first Over of a drag always returns true and the parent is
 * asked.
 */
#include "TabDragProtocol.h"

#include "TabStripModel.h"

bool TabDragProtocol::ClickAsksRename(std::uint32_t style, bool onSelectedTab) const {
    return !justSelected_ && onSelectedTab && (style & kTabRenameOnClick) != 0;
}

bool TabDragProtocol::DoubleClickAsksRename(std::uint32_t style, bool onSelectedTab) {
    return onSelectedTab && (style & kTabRenameOnDouble) != 0;
}

void TabDragProtocol::Start(bool allowed) {
    dragging_ = allowed;
    dropPosition_ = -1;
    allowed_ = true;
}

bool TabDragProtocol::Over(int position) {
    if (!dragging_ || position == dropPosition_) return false;
    dropPosition_ = position;
    return true;
}

// The flag is read before Cancel clears it.
bool TabDragProtocol::End() {
    const bool ran = dragging_;
    Cancel();
    return ran;
}

void TabDragProtocol::Cancel() {
    dragging_ = false;
    dropPosition_ = -1;
    allowed_ = true;
}
