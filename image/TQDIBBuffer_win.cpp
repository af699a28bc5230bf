/*
 * Copies the DIB into one movable global block laid out as a packed, bottom-up DIB: the header and
 * colour table first, then the rows.
 */
#include <windows.h>

#include <cstring>

#include "TQDIBBuffer.h"

void* TQDIBBuffer::ToGlobalMemory(unsigned flags) const {
    if (!info || !bits) return nullptr;
    const int header = HeaderSize(info->bmiHeader);
    const SIZE_T total = SIZE_T(header) + SIZE_T(imageSize);
    HGLOBAL memory = GlobalAlloc(flags | GMEM_MOVEABLE, total);
    if (!memory) return nullptr;
    auto* block = static_cast<unsigned char*>(GlobalLock(memory));
    if (!block) {
        GlobalFree(memory);
        return nullptr;
    }
    std::memcpy(block, info, SIZE_T(header));
    auto* copy = reinterpret_cast<BITMAPINFO*>(block);
    copy->bmiHeader.biHeight = Rows();  // always bottom-up
    copy->bmiHeader.biSizeImage = DWORD(imageSize);
    unsigned char* rows = block + header;
    // Visual row Rows() - 1 - y goes to memory row y, so with 3 rows the top row is stored last,
    // whatever the source's own row order.
    for (int y = 0; y < Rows(); ++y)  // memory row 0 is the bottom row
        std::memcpy(rows + SIZE_T(y) * SIZE_T(rowBytes), RowAddress(Rows() - 1 - y),
                    SIZE_T(rowBytes));
    GlobalUnlock(memory);
    return memory;
}
