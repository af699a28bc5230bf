// TQPSFilter: the filter framework between the host and the plug-in.
//
// It keeps the host's FilterRecord for the duration of one PluginMain call,
// dispatches the selector to its handler, turns raised failures into the host's
// result code, and keeps the parameter record in the host's parameter handle.
// The FilterRecord and everything reached through it belong to the host; the
// pointer is only valid during the current call.
//
// Rectangles here are image pixels, right and bottom exclusive.
#pragma once

#include <cstdint>
#include <string>

#include "HostInterface.h"
#include "TQPSPlugin.h"
#include "TQRect.h"

class TQPSFilter : public TQPSPlugin {
public:
    TQPSFilter();
    ~TQPSFilter() override;

    // One host call. Never throws: failures become the result word.
    void Dispatch(ps::int16 selector, void* record, std::intptr_t* data,
                  ps::int16* result) noexcept;

    void OnParameters() override;
    void OnPrepare() override;
    void OnContinue() override;

    // Hooks for the plug-in's parameter record.
    virtual std::int32_t GetParameterSize() { return 0; }
    virtual void SetParameterRecord(void* /*record*/) {}
    virtual void ResetParameters() {}
    virtual void ParametersRestored() {}

    // Host services through the stored FilterRecord; failures are raised.
    void AdvanceState();                        // host code on error
    void TestAbort();                           // userCanceledErr when the user aborted
    void UpdateProgress(std::int32_t done, std::int32_t total);
    void AcquireParameters();
    void UnlockParameters();

    ps::FilterRecord* Record() const { return filterRecord_; }
    const TQRect& WholeImageRect() const { return wholeImageRect_; }
    const TQRect& PreviewRegion() const { return previewRegion_; }
    void SetPreviewRegion(const TQRect& r) { previewRegion_ = r; }
    bool UseAlpha() const { return useAlpha_; }
    bool ContextHelpEnabled() const { return contextHelpEnabled_; }

protected:
    void SetUseAlpha(bool on) { useAlpha_ = on; }
    void SetContextHelpEnabled(bool on) { contextHelpEnabled_ = on; }

private:
    void CallHandler(ps::int16 selector);
    void WriteErrorString(const std::string& text) noexcept;
    // The host's handle procedure k (1-based), or null when the host did not fill it.
    template <typename Proc>
    Proc HandleProc(ps::HandleRoutine k, Proc ps::HandleProcs::*field) const;
    ps::Ptr LockHandle(ps::Handle h);
    void AdoptParameters(ps::Handle h);
    void CreateParameters(std::int32_t size);

    ps::FilterRecord* filterRecord_ = nullptr;
    ps::int16* result_ = nullptr;
    std::intptr_t* data_ = nullptr;  // stored, never used: all state lives here
    bool useAlpha_ = false;
    TQRect wholeImageRect_;
    TQRect previewRegion_;
    bool contextHelpEnabled_ = true;
};
