#include "HostHandles.h"

#include <algorithm>
#include <cstring>

namespace {
HostHandles* active = nullptr;
// Fresh handle memory is filled with this, so a plug-in that reads a field it
// never wrote gets garbage, not a lucky zero.
constexpr unsigned char kFreshFill = 0xA5;
}  // namespace

struct HostHandles::Block {
    char* data = nullptr;  // must stay first: the Handle points here
    std::vector<char> storage;
    int lockCount = 0;
    bool live = true;
};

HostHandles::HostHandles() {
    procs_.handleProcsVersion = 1;
    procs_.numHandleProcs = 8;
    procs_.newProc = &NewProc;
    procs_.disposeProc = &DisposeProc;
    procs_.getSizeProc = &GetSizeProc;
    procs_.setSizeProc = &SetSizeProc;
    procs_.lockProc = &LockProc;
    procs_.unlockProc = &UnlockProc;
    procs_.recoverSpaceProc = &RecoverSpaceProc;
    procs_.disposeRegularHandleProc = &DisposeProc;
}

HostHandles::~HostHandles() {
    if (active == this) active = nullptr;
}

void HostHandles::Activate() {
    active = this;
}

ps::Handle HostHandles::New(ps::int32 size) {
    if (size < 0) return nullptr;
    auto block = std::make_unique<Block>();
    block->storage.assign(std::size_t(size) + 1, char(kFreshFill));
    block->data = block->storage.data();
    auto h = reinterpret_cast<ps::Handle>(&block->data);
    blocks_.push_back(std::move(block));
    return h;
}

HostHandles::Block* HostHandles::Find(ps::Handle h) const {
    for (const auto& b : blocks_)
        if (reinterpret_cast<ps::Handle>(&b->data) == h && b->live) return b.get();
    return nullptr;
}

int HostHandles::LiveCount() const {
    return int(
        std::count_if(blocks_.begin(), blocks_.end(), [](const auto& b) { return b->live; }));
}

int HostHandles::HeldLocks() const {
    int locks = 0;
    for (const auto& b : blocks_)
        if (b->live) locks += b->lockCount;
    return locks;
}

bool HostHandles::Owns(ps::Handle h) const {
    return Find(h) != nullptr;
}

ps::int32 HostHandles::Size(ps::Handle h) const {
    const Block* b = Find(h);
    return b ? ps::int32(b->storage.size() - 1) : 0;
}

int HostHandles::LockCount(ps::Handle h) const {
    const Block* b = Find(h);
    return b ? b->lockCount : 0;
}

std::vector<char> HostHandles::Bytes(ps::Handle h) const {
    const Block* b = Find(h);
    if (!b) return {};
    return std::vector<char>(b->storage.begin(), b->storage.end() - 1);
}

ps::Handle PS_CALLBACK HostHandles::NewProc(ps::int32 size) {
    if (!active || active->failNew) return nullptr;
    return active->New(size);
}

void PS_CALLBACK HostHandles::DisposeProc(ps::Handle h) {
    if (!active || active->fixedSize) return;
    Block* b = active->Find(h);
    if (!b) {
        ++active->badCalls;
        return;
    }
    // The record stays, so a second dispose is still recognised as bad; the
    // memory goes, as in a host that runs all day.
    b->live = false;
    std::vector<char>().swap(b->storage);
    b->data = nullptr;
    ++active->disposed;
}

ps::int32 PS_CALLBACK HostHandles::GetSizeProc(ps::Handle h) {
    if (!active) return 0;
    if (!active->Find(h)) {
        ++active->badCalls;
        return 0;
    }
    return active->reportZeroSize || active->fixedSize ? 0 : active->Size(h);
}

ps::OSErr PS_CALLBACK HostHandles::SetSizeProc(ps::Handle h, ps::int32 size) {
    Block* b = active ? active->Find(h) : nullptr;
    if (!b) return ps::nilHandleErr;
    if (size < 0) return ps::paramErr;
    if (active->fixedSize) return ps::noErr;
    if (b->lockCount > 0) return ps::memFullErr;  // locked data must not move
    b->storage.resize(std::size_t(size) + 1, char(kFreshFill));
    b->data = b->storage.data();
    return ps::noErr;
}

ps::Ptr PS_CALLBACK HostHandles::LockProc(ps::Handle h, ps::Boolean) {
    Block* b = active ? active->Find(h) : nullptr;
    if (!b) {
        if (active) ++active->badCalls;
        return nullptr;
    }
    ++b->lockCount;
    return b->data;
}

void PS_CALLBACK HostHandles::UnlockProc(ps::Handle h) {
    Block* b = active ? active->Find(h) : nullptr;
    if (!b) {
        if (active) ++active->badCalls;
        return;
    }
    // Plug-ins unlock after every selector, also when they did not lock;
    // like real hosts, an unlocked handle stays unlocked.
    b->lockCount = std::max(0, b->lockCount - 1);
}

void PS_CALLBACK HostHandles::RecoverSpaceProc(ps::int32) {}
