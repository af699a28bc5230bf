// VexaPlugin: this plug-in. It supplies the parameter record to the filter
// framework, runs the Start selector and (later) renders the blend.
//
// Exactly one object exists, as a static of the library, so its members keep
// their values between selector calls and between runs while the host keeps
// the library loaded. The parameter record it points at belongs to the host.
#pragma once

#include "BlendParameters.h"
#include "TQPSFilter.h"
#include "TQRect.h"

class VexaPlugin : public TQPSFilter {
public:
    VexaPlugin();
    ~VexaPlugin() override;

    void OnStart() override;

    std::int32_t GetParameterSize() override;
    void SetParameterRecord(void* record) override;
    void ResetParameters() override;

    BlendParameters* Params() const { return params_; }
    bool BlendSourceChanged() const { return blendSourceChanged_; }
    void SetBlendSourceChanged(bool on) { blendSourceChanged_ = on; }
    const TQRect& SelectionBounds() const { return selectionBounds_; }

    // The modal blend dialog: 1 OK, 2 Cancel, -1 when it could not be created.
    // Provided by the dialog layer on Windows; natively a stand-in answers OK.
    virtual int RunBlendDialog();

private:
    BlendParameters* params_ = nullptr;
    TQRect selectionBounds_;
    bool blendSourceChanged_ = true;
};
