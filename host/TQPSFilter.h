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
#include <memory>
#include <string>
#include <vector>

#include "HostInterface.h"
#include "PixelBlock.h"
#include "PreviewViewport.h"
#include "TQImage2.h"
#include "TQPSPlugin.h"
#include "TQRect.h"

class TQPSFilter : public TQPSPlugin {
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
    virtual void BeginRendering(bool /*preview*/) {}
    virtual void RenderTile(const PixelBlock& /*source*/, const PixelBlock& /*destination*/,
                            const TQRect& /*area*/) {}
    virtual void RenderTileMasked(const PixelBlock& source, const PixelBlock& destination,
                                  const MaskBlock& /*mask*/, const TQRect& area) {
        RenderTile(source, destination, area);
    }
    // The default run: the preview region in 128 x 128 tiles through
    // RenderTile or RenderTileMasked, after BeginRendering(false).
    virtual void RunFilter();

    // Host services through the stored FilterRecord; failures are raised.
    void AdvanceState();  // host code on error
    void TestAbort();     // userCanceledErr when the user aborted
    void UpdateProgress(std::int32_t done, std::int32_t total);
    void AcquireParameters();
    void UnlockParameters();

    static constexpr int kTileSize = 128;

    ps::FilterRecord* Record() const { return filterRecord_; }
    const TQRect& WholeImageRect() const { return wholeImageRect_; }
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

    // The preview model (TQPSFilterPreview.cpp), called from the dialog on
    // the host's thread. Every change of the view refreshes the input, masked
    // input, mask and processed previews in that order, acquiring them from
    // the host at the current sampling rate; a host error leaves the image
    // just made in place and is raised with the host's code. The *Preview
    // accessors return null while there is no such image.
    void SetPreviewSize(std::int32_t width, std::int32_t height);
    void ZoomIn();
    void ZoomOut();
    bool CanZoomIn() const { return viewport_.CanZoomIn(); }
    bool CanZoomOut() const { return viewport_.CanZoomOut(); }
    std::int32_t GetZoomLevel() const { return viewport_.GetZoomLevel(); }
    ViewExtent GetViewExtent() const { return viewport_.GetViewExtent(); }
    TQRect GetViewRect() const { return viewport_.GetViewRect(); }
    void SetViewRect(const TQRect& rect);
    void ScrollView(std::int32_t dx, std::int32_t dy);
    TQRect GetPreviewRegion() const { return viewport_.GetPreviewRegion(); }
    // The caller calls SetPreviewSize again afterwards.
    void SetPreviewRegion(const TQRect& r) { viewport_.SetPreviewRegion(r); }
    bool UsesAlpha() const { return useAlpha_; }
    const PreviewViewport& Viewport() const { return viewport_; }

    // Each refresh replaces its image whole. The variants given the newly
    // exposed band refresh the whole image as well.
    void RefreshInputPreview();
    void RefreshInputPreview(const TQRect& exposed);
    void RefreshMaskedPreview();
    void RefreshMaskedPreview(const TQRect& exposed);
    void RefreshMaskPreview();
    void RefreshMaskPreview(const TQRect& exposed);
    void RefreshProcessedPreview();
    void RefreshProcessedPreview(const TQRect& exposed);

    const TQImage2* GetInputPreview() const { return inputPreview_.get(); }
    // The masked input preview when the host has a selection mask, else the
    // input preview.
    const TQImage2* GetComparisonPreview() const;
    const TQImage2* GetMaskPreview() const { return maskPreview_.get(); }
    const TQImage2* GetProcessedPreview() const { return processedPreview_.get(); }
    const TQImage2* GetLocatorThumbnail() const { return locatorThumbnail_.get(); }
    void BuildLocatorThumbnail(std::int32_t width, std::int32_t height);
    // The cursor (HCURSOR) shown while a preview is grabbed: the four-headed
    // move arrow. Null where there are no cursors.
    virtual void* GetDragCursor();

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
    void SetUseAlpha(bool on);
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
    void RefreshAllPreviews();
    // Acquires the pixels of `source` (reduced coordinates) at whole `rate`:
    // `planes` host planes into `pixels` and/or the mask into `mask`, each
    // tightly packed, rows from the top (PreviewAcquisition.cpp).
    void AcquirePreviewPixels(const TQRect& source, std::int32_t rate, std::int32_t planes,
                              std::vector<std::uint8_t>* pixels, std::vector<std::uint8_t>* mask);

    ps::FilterRecord* filterRecord_ = nullptr;
    ps::int16* result_ = nullptr;
    bool useAlpha_ = false;
    TQRect wholeImageRect_;
    PreviewViewport viewport_;
    std::unique_ptr<TQImage2> inputPreview_;
    std::unique_ptr<TQImage2> maskedPreview_;
    std::unique_ptr<TQImage2> maskPreview_;
    std::unique_ptr<TQImage2> processedPreview_;
    std::unique_ptr<TQImage2> locatorThumbnail_;
    bool contextHelpEnabled_ = true;
};
