#include "TQPSFilter.h"

#include <algorithm>
#include <cstring>
#include <exception>

#include "LiveCounts.h"
#include "PluginFailure.h"

using namespace ps;

TQPSFilter::TQPSFilter() = default;
TQPSFilter::~TQPSFilter() = default;

void TQPSFilter::Dispatch(int16 selector, void* record, std::intptr_t* /*data*/,
                          int16* result) noexcept {
    // About hands an AboutRecord, which must never be read as a FilterRecord.
    filterRecord_ = selector == kSelectorAbout ? nullptr : static_cast<FilterRecord*>(record);
    result_ = result;

    OSErr code = noErr;
    try {
        CallHandler(selector);
    } catch (const TQMessageFailure& failure) {
        WriteErrorString(failure.what());
        code = errReportString;
    } catch (const TQHostErrorFailure& failure) {
        code = failure.Code();
    } catch (...) {
        code = kGenericFailure;
    }
    if (code != noErr) {
        // A modal dialog interrupted by the failure may have left its owner disabled.
        ReenableMainWindow();
        if (result_) *result_ = code;
    }
    if (selector != kSelectorAbout) {
        try {
            UnlockParameters();
        } catch (...) {
        }
    }
    // What the window and GDI owners still hold, for hosts that check for leaks.
    PublishLiveCounts();
}

void TQPSFilter::CallHandler(int16 selector) {
    switch (selector) {
        case kSelectorAbout: OnAbout(); break;
        case kSelectorParameters: OnParameters(); break;
        case kSelectorPrepare: OnPrepare(); break;
        case kSelectorStart: OnStart(); break;
        case kSelectorContinue: OnContinue(); break;
        case kSelectorFinish: OnFinish(); break;
        default: break;  // unknown selectors do nothing
    }
}

void TQPSFilter::WriteErrorString(const std::string& text) noexcept {
    if (!filterRecord_ || !filterRecord_->errorString) return;
    const std::size_t n = std::min<std::size_t>(text.size(), 255);
    filterRecord_->errorString[0] = static_cast<unsigned char>(n);
    std::memcpy(filterRecord_->errorString + 1, text.data(), n);
}

void TQPSFilter::OnParameters() {
    AcquireParameters();
}

void TQPSFilter::OnPrepare() {
    AcquireParameters();
    const FilterRecord& r = *filterRecord_;
    wholeImageRect_ = {0, 0, r.wholeSize.h, r.wholeSize.v};
    SetPreviewRegion(
        TQRect{r.filterRect.left, r.filterRect.top, r.filterRect.right, r.filterRect.bottom});
}

void TQPSFilter::OnContinue() {
    // All three, always: hosts keep calling Continue while any is non-empty.
    filterRecord_->inRect = Rect{};
    filterRecord_->outRect = Rect{};
    filterRecord_->maskRect = Rect{};
}

void TQPSFilter::AdvanceState() {
    if (!filterRecord_ || !filterRecord_->advanceState) RaiseHostError(errPlugInHostInsufficient);
    const OSErr err = filterRecord_->advanceState();
    if (err != noErr) RaiseHostError(err);
}

void TQPSFilter::TestAbort() {
    if (filterRecord_ && filterRecord_->abortProc && filterRecord_->abortProc())
        RaiseHostError(userCanceledErr);
}

void TQPSFilter::UpdateProgress(std::int32_t done, std::int32_t total) {
    if (filterRecord_ && filterRecord_->progressProc) filterRecord_->progressProc(done, total);
}

template <typename Proc>
Proc TQPSFilter::HandleProc(HandleRoutine k, Proc HandleProcs::*field) const {
    const HandleProcs* procs = filterRecord_ ? filterRecord_->handleProcs : nullptr;
    if (!procs || procs->numHandleProcs < k) return nullptr;
    return procs->*field;
}

Ptr TQPSFilter::LockHandle(Handle h) {
    const auto lock = HandleProc(kLockProc, &HandleProcs::lockProc);
    if (!lock) RaiseHostError(errPlugInHostInsufficient);
    Ptr p = lock(h, 1);
    if (!p) RaiseHostError(nilHandleErr);
    return p;
}

void TQPSFilter::AcquireParameters() {
    if (!filterRecord_) RaiseHostError(paramErr);
    if (filterRecord_->parameters) {
        AdoptParameters(filterRecord_->parameters);
        return;
    }
    const std::int32_t size = GetParameterSize();
    if (size > 0) CreateParameters(size);
}

void TQPSFilter::AdoptParameters(Handle h) {
    const std::int32_t needed = GetParameterSize();
    // A handle smaller than the record would be read and written past its end:
    // replace it by one of the right size, with defaults. Some hosts answer 0
    // for every handle, so 0 means "unknown" and the record is used as found.
    const auto getSize = HandleProc(kGetSizeProc, &HandleProcs::getSizeProc);
    const std::int32_t size = getSize ? getSize(h) : 0;
    if (needed > 0 && size > 0 && size < needed) {
        if (const auto dispose = HandleProc(kDisposeProc, &HandleProcs::disposeProc)) dispose(h);
        filterRecord_->parameters = nullptr;
        CreateParameters(needed);
        return;
    }
    SetParameterRecord(LockHandle(h));
    ParametersRestored();
}

void TQPSFilter::CreateParameters(std::int32_t size) {
    const auto newHandle = HandleProc(kNewProc, &HandleProcs::newProc);
    Handle h = newHandle ? newHandle(size) : nullptr;
    if (!h) RaiseHostError(memFullErr);
    filterRecord_->parameters = h;
    SetParameterRecord(LockHandle(h));
    ResetParameters();
}

void TQPSFilter::UnlockParameters() {
    if (!filterRecord_ || !filterRecord_->parameters) return;
    if (const auto unlock = HandleProc(kUnlockProc, &HandleProcs::unlockProc))
        unlock(filterRecord_->parameters);
}
