// HostHandles: the handle procedures a host offers its plug-ins, with real
// sizes and lock counts. A handle is a pointer to a record whose first word
// points at the data, as common hosts lay it out.
#pragma once

#include <memory>
#include <vector>

#include "HostInterface.h"

class HostHandles {
public:
    HostHandles();
    ~HostHandles();

    ps::HandleProcs* Procs() { return &procs_; }

    // Makes this the store the C callbacks act on.
    void Activate();

    ps::Handle New(ps::int32 size);
    bool Owns(ps::Handle h) const;
    ps::int32 Size(ps::Handle h) const;
    int LockCount(ps::Handle h) const;
    std::vector<char> Bytes(ps::Handle h) const;

    // What the plug-in still holds of this store: handles made and not
    // disposed, and locks taken and not given back (summed over the handles).
    int LiveCount() const;
    int HeldLocks() const;

    bool failNew = false;         // newProc answers null
    bool reportZeroSize = false;  // getSizeProc answers 0, as some hosts do
    // As above, and setSizeProc does nothing yet answers noErr, disposeProc
    // does nothing: handles keep the size they were made with.
    bool fixedSize = false;
    int badCalls = 0;  // calls with a handle this store never made
    int disposed = 0;

private:
    struct Block;
    Block* Find(ps::Handle h) const;

    static ps::Handle PS_CALLBACK NewProc(ps::int32 size);
    static void PS_CALLBACK DisposeProc(ps::Handle h);
    static ps::int32 PS_CALLBACK GetSizeProc(ps::Handle h);
    static ps::OSErr PS_CALLBACK SetSizeProc(ps::Handle h, ps::int32 size);
    static ps::Ptr PS_CALLBACK LockProc(ps::Handle h, ps::Boolean moveHigh);
    static void PS_CALLBACK UnlockProc(ps::Handle h);
    static void PS_CALLBACK RecoverSpaceProc(ps::int32 size);

    ps::HandleProcs procs_{};
    std::vector<std::unique_ptr<Block>> blocks_;
};
