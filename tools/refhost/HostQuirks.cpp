/*
 * Maps each host-habit command-line option to one boolean of HostOptions through a table of
 * pointers to members, and supplies the matching usage lines. Parsing only ever sets flags and
 * never clears them, so options combine and repeating one has no further effect.
 */
#include "HostQuirks.h"

namespace {
struct Quirk {
    const char* option;
    // A pointer to a bool member, so one loop can set whichever flag a table row names.
    bool HostOptions::*flag;
};

constexpr Quirk kQuirks[] = {
    {"--no-persistence", &HostOptions::noPersistence},
    {"--continue-until-zero", &HostOptions::continueUntilZero},
    {"--no-abort-proc", &HostOptions::noAbortProc},
    {"--reblend-mask", &HostOptions::reblendByMask},
    {"--clamp-requests", &HostOptions::clampRequests},
    {"--fixed-handles", &HostOptions::fixedHandles},
    {"--empty-descriptor", &HostOptions::emptyDescriptor},
    {"--late-write-back", &HostOptions::lateWriteBack},
};
}  // namespace

// Matches whole strings exactly, so a prefix or an `--option=value` form answers false and the
// caller can try its other options.
bool ParseQuirkOption(const std::string& arg, HostOptions& options) {
    for (const Quirk& q : kQuirks)
        if (arg == q.option) {
            options.*q.flag = true;
            return true;
        }
    return false;
}

// The lines follow the order of kQuirks, one entry per table row.
const char* QuirkUsage() {
    return "  host habits (sSPBasic is always null in this host):\n"
           "  --no-persistence        parameters null and the data word 0 at every run\n"
           "  --continue-until-zero   Continue is called until inRect, outRect and maskRect\n"
           "                          all have right == 0, not merely until they are empty\n"
           "  --no-abort-proc         abortProc null\n"
           "  --reblend-mask          blend the result with the source by the mask again\n"
           "  --clamp-requests        cut requests to the image instead of refusing them\n"
           "  --fixed-handles         handle sizes read 0, setSizeProc does nothing and\n"
           "                          answers noErr, disposeProc does nothing\n"
           "  --empty-descriptor      descriptorParameters non-null with empty contents\n"
           "  --late-write-back       take the last output back after Finish";
}
