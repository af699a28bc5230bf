// TQPSFilter: the filter framework between the host and the plug-in.
//
// It keeps the host's FilterRecord for the duration of one PluginMain call,
// dispatches the selector to its handler, turns raised failures into the host's
// result code, and keeps the parameter record in the host's parameter handle.
// Its preview model is a FilterPreviews it owns, served through the
// PreviewServices it implements (the record, advanceState, the rendering).
// The FilterRecord and everything reached through it belong to the host; the
// pointer is only valid during the current call.
//
// Rectangles here are image pixels, right and bottom exclusive.
#pragma once

#include <cstdint>
#include <string>

#include "FilterPreviews.h"
#include "HostInterface.h"
#include "PixelBlock.h"
#include "PreviewViewport.h"
#include "TQImage2.h"
#include "TQPSPlugin.h"
#include "TQRect.h"

class TQPSFilter : public TQPSPlugin, public PreviewServices {
public:
    TQPSFilter();
    ~TQPSFilter() override;

    // One host call. Never throws: failures become the result word. The
    // host's `data` word is not used: all state lives in this object.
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

    // Rendering hooks. `area` is the image rectangle a block stands for; the
    // block may have fewer pixels than the area (a reduced preview).
    void BeginRendering(bool /*preview*/) override {}
    void RenderTile(const PixelBlock& /*source*/, const PixelBlock& /*destination*/,
                    const TQRect& /*area*/) override {}
    void RenderTileMasked(const PixelBlock& source, const PixelBlock& destination,
                          const MaskBlock& /*mask*/, const TQRect& area) override {
        RenderTile(source, destination, area);
    }
    // The default run: the preview region in 128 x 128 tiles through
    // RenderTile or RenderTileMasked, after BeginRendering(false).
    virtual void RunFilter();

    // Host services through the stored FilterRecord; failures are raised.
    void AdvanceState() override;  // host code on error
    void TestAbort();              // userCanceledErr when the user aborted
    void UpdateProgress(std::int32_t done, std::int32_t total);
    void AcquireParameters();
    void UnlockParameters();

    static constexpr int kTileSize = 128;

    ps::FilterRecord* Record() const override { return filterRecord_; }
    const TQRect& WholeImageRect() const override { return wholeImageRect_; }
    bool ContextHelpEnabled() const { return contextHelpEnabled_; }

    // Help (TQPSFilterHelp.cpp): the compiled help file beside the library and
    // its topics ("::/Welcome.htm"). Windows are opaque handles; maps are
    // help-id maps (HelpIdMap.h), screen points are in pixels.
    virtual std::string GetHelpFilePath();
    // The topic in a help window that has no owner.
    void ShowHelp(const std::string& topic);
    // The pop-up help for a control window that asked for help (F1).
    void ShowContextHelp(void* window, const std::string& topic, const std::uint32_t* map);
    // The right-click "What's This?" menu over the dialog's mapped controls;
    // returns whether a menu was handled (never while context help is disabled).
    bool ShowWhatsThisMenu(void* dialog, const std::string& topic, const std::uint32_t* map,
                           std::int32_t x, std::int32_t y);

    // The preview model, kept in FilterPreviews; these forward to it so that
    // callers of the filter object reach the previews as before.
    FilterPreviews& Previews() { return previews_; }
    const FilterPreviews& Previews() const { return previews_; }
    void SetPreviewSize(std::int32_t width, std::int32_t height) {
        previews_.SetPreviewSize(width, height);
    }
    void ZoomIn() { previews_.ZoomIn(); }
    void ZoomOut() { previews_.ZoomOut(); }
    bool CanZoomIn() const { return previews_.CanZoomIn(); }
    bool CanZoomOut() const { return previews_.CanZoomOut(); }
    std::int32_t GetZoomLevel() const { return previews_.GetZoomLevel(); }
    ViewExtent GetViewExtent() const { return previews_.GetViewExtent(); }
    TQRect GetViewRect() const { return previews_.GetViewRect(); }
    void SetViewRect(const TQRect& rect) { previews_.SetViewRect(rect); }
    void ScrollView(std::int32_t dx, std::int32_t dy) { previews_.ScrollView(dx, dy); }
    TQRect GetPreviewRegion() const { return previews_.GetPreviewRegion(); }
    void SetPreviewRegion(const TQRect& r) { previews_.SetPreviewRegion(r); }
    bool UsesAlpha() const { return previews_.UsesAlpha(); }
    const PreviewViewport& Viewport() const { return previews_.Viewport(); }

    void RefreshInputPreview() { previews_.RefreshInputPreview(); }
    void RefreshInputPreview(const TQRect& exposed) { previews_.RefreshInputPreview(exposed); }
    void RefreshMaskedPreview() { previews_.RefreshMaskedPreview(); }
    void RefreshMaskedPreview(const TQRect& exposed) { previews_.RefreshMaskedPreview(exposed); }
    void RefreshMaskPreview() { previews_.RefreshMaskPreview(); }
    void RefreshMaskPreview(const TQRect& exposed) { previews_.RefreshMaskPreview(exposed); }
    void RefreshProcessedPreview() { previews_.RefreshProcessedPreview(); }
    void RefreshProcessedPreview(const TQRect& exposed) {
        previews_.RefreshProcessedPreview(exposed);
    }

    const TQImage2* GetInputPreview() const { return previews_.GetInputPreview(); }
    const TQImage2* GetComparisonPreview() const { return previews_.GetComparisonPreview(); }
    const TQImage2* GetMaskPreview() const { return previews_.GetMaskPreview(); }
    const TQImage2* GetProcessedPreview() const { return previews_.GetProcessedPreview(); }
    const TQImage2* GetLocatorThumbnail() const { return previews_.GetLocatorThumbnail(); }
    void BuildLocatorThumbnail(std::int32_t width, std::int32_t height) {
        previews_.BuildLocatorThumbnail(width, height);
    }
    void* GetDragCursor() const { return previews_.GetDragCursor(); }

protected:
    // The one call into the help viewer, HtmlHelpA(owner, file and topic,
    // command, data). Tests override it to see the call that is made, since
    // pop-up help shows nothing under Wine.
    virtual std::intptr_t CallHelpViewer(void* owner, const std::string& fileAndTopic,
                                         unsigned command, std::uintptr_t data);
    // The tile walk shared by the run and RunFilter: requests every tile of
    // the preview region with all planes (and the mask when the host has
    // one), renders it, tests for abort and reports progress.
    void RunTiles();
    // On only when the host's document has more than three planes.
    void SetUseAlpha(bool on) { previews_.SetUseAlpha(on); }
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
    TQRect wholeImageRect_;
    FilterPreviews previews_{*this};
    bool contextHelpEnabled_ = true;
};
