// HostSession: one document in a filter host, without the window system. It
// fills the FilterRecord the way real hosts do, serves the plug-in's tile
// requests through advanceState, calls the selectors in the hosts' order and
// keeps the parameter handle between runs of one session. Portable: native
// tests drive an in-process plug-in object through it; RefHost (Windows)
// drives a loaded .8bf.
//
// The plug-in's callbacks are plain C functions, so only one session is
// active (receives callbacks) at a time: the one whose Call is running.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "HostHandles.h"
#include "HostImage.h"
#include "HostInterface.h"

struct HostOptions {
    bool runParameters = false;  // call Parameters before Prepare
    int abortAfterTiles = -1;    // abortProc answers true from its N-th call on (N >= 1)
    int failAdvanceAfter = -1;   // advanceState fails on every call after the first N
    ps::OSErr failAdvanceCode = ps::memFullErr;
    bool noErrorString = false;    // errorString left null
    bool misalignedStack = false;  // x86: call the entry with esp at 4 (mod 16)
    bool hasFilterRect = false;
    ps::Rect filterRect{};  // default: the whole image
    // A host that cannot sample (samplingSupport 0): it leaves the rates 0,
    // ignores inputRate and maskRate and serves full-resolution pixels for
    // the rectangle numbers it is given.
    bool noSampling = false;

    // Habits of real hosts that a plug-in must survive, one behaviour each.
    bool noPersistence = false;  // parameters null and the data word 0 at every run
    // The Continue loop ends only when inRect, outRect and (with a mask)
    // maskRect all have right == 0, not when they are merely empty.
    bool continueUntilZero = false;
    bool noAbortProc = false;  // abortProc null
    // After the run the host blends the result with the source by the
    // selection mask again: source + (result - source) * mask / 255.
    bool reblendByMask = false;
    // Requests reaching outside the image are cut to it (and the record's
    // rectangle with them) instead of refused.
    bool clampRequests = false;
    // Handles the host made read as size 0 and never change size: setSizeProc
    // does nothing yet answers noErr, disposeProc does nothing.
    bool fixedHandles = false;
    bool emptyDescriptor = false;  // descriptorParameters points at a block of zeros
    // The last output is taken back after Finish instead of before it.
    bool lateWriteBack = false;
};

// Pixels of a computed document: fills `count` pixels of row y from column
// x, every plane, interleaved like HostImage rows.
using PixelFunction = std::function<void(int x, int y, int count, std::uint8_t* out)>;

class HostSession {
public:
    HostSession(HostImage image, HostOptions options = {});
    virtual ~HostSession();
    HostSession(const HostSession&) = delete;
    HostSession& operator=(const HostSession&) = delete;

    void SetMask(HostImage mask);  // 1-plane selection, 255 selected

    // Documents too large to hold (up to the 32767-pixel limit of the
    // interface): the image's pixels, or the selection mask's bytes, are
    // computed on demand instead of read from stored pixels. The image passed
    // at construction then gives only the size and planes, and output that
    // the plug-in writes back is dropped.
    void GeneratePixels(PixelFunction image);
    void GenerateMask(PixelFunction mask);  // also sets haveMask

    // One selector call; the result word starts at `resultWord` (hosts use 0).
    ps::OSErr Call(ps::int16 selector, ps::int16 resultWord = 0);

    // A whole run: [Parameters,] Prepare, Start, the Continue loop, Finish.
    // Stops at the first failing selector and answers its code. The counters
    // below start again at every run.
    ps::OSErr Run();

    // Puts new pixels of the same size and planes in the document, as a host
    // that filters the same picture again; the record and its handles stay.
    bool ReplaceImage(const HostImage& image);

    // Serves the requests standing in the record, as advanceState and the
    // Continue loop do: writes back the last output, checks each request and
    // fills the buffers. A bad request gets paramErr and lastRequestError.
    ps::OSErr ServeRequests();

    const HostImage& Image() const { return image_; }
    ps::FilterRecord& Record() { return record_; }
    HostHandles& Handles() { return handles_; }
    HostOptions& Options() { return options_; }

    // The Pascal string in errorString, as text.
    std::string ErrorText() const;

    // The parameter handle's bytes, and a new handle from stored bytes, as a
    // host that keeps settings for the session does.
    std::vector<char> ParameterBytes() const;
    void RestoreParameters(const std::vector<char>& bytes);

    int advanceCalls = 0;
    int abortCalls = 0;
    int continueCalls = 0;
    std::vector<std::pair<int, int>> progress;  // (done, total) per progressProc call
    // The most bytes one served request covered (input, output and mask
    // together), so tests can bound what a plug-in asks for.
    std::size_t largestRequestBytes = 0;
    std::string lastRequestError;  // why the last refused request was refused

protected:
    // Hands one selector to the plug-in.
    virtual void Invoke(ps::int16 selector, void* record, std::intptr_t* data,
                        ps::int16* result) = 0;
    ps::PlatformData& Platform() { return platform_; }

private:
    bool CheckRect(ps::Rect& r, ps::Fixed rate, bool wanted, const char* what);
    void WriteBack();

    void Reblend(const std::vector<std::uint8_t>& source);

    static ps::Boolean PS_CALLBACK AbortProc();
    static void PS_CALLBACK ProgressProc(ps::int32 done, ps::int32 total);
    static ps::OSErr PS_CALLBACK AdvanceStateProc();

    HostImage image_;
    HostImage mask_;
    PixelFunction imageFunction_;
    PixelFunction maskFunction_;
    HostOptions options_;
    HostHandles handles_;
    ps::FilterRecord record_{};
    ps::PlatformData platform_{};
    unsigned char errorString_[256] = {};
    // Scripting data as a host without scripting hands it: present, all empty.
    struct EmptyDescriptor {
        ps::int16 version, playInfo, recordInfo;
        void* descriptor;
        void* writeProcs;
        void* readProcs;
    } emptyDescriptor_{};
    std::intptr_t dataWord_ = 0;
    std::vector<std::uint8_t> inBuffer_, outBuffer_, maskBuffer_;
    ps::Rect servedOut_{};  // the outRect whose buffer is with the plug-in
    ps::int16 servedOutLo_ = 0, servedOutHi_ = -1;
};

// "noErr", "userCanceledErr", ... or the number.
std::string ResultName(ps::OSErr code);
