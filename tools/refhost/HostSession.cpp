/*
 * A filter host session that fills a FilterRecord from a HostImage and HostOptions and drives the
 * plug-in through Invoke, one selector at a time. CheckRect checks the tile requests the plug-in
 * writes into the record, and ServeRequests serves them. It either points into the stored image
 * and mask, or hands over packed copies made by Sample. Copied output is remembered in servedOut_
 * and put back by WriteBack before the next request or around Finish. The static C callbacks reach
 * the session through activeHost, which Call sets for each selector and restores afterwards.
 */
#include "HostSession.h"

#include <algorithm>
#include <cstring>

namespace {
// Non-null only while some session's Call is running; with it null the callbacks answer neutral
// values.
HostSession* activeHost = nullptr;

// Continue calls after which a plug-in that never empties its requests is
// declared stuck instead of looping for ever.
constexpr int kMaxContinueCalls = 100000;

// Zero or negative extent on either axis counts as empty, so inverted rectangles are also "no
// request".
bool IsEmpty(const ps::Rect& r) {
    return r.right <= r.left || r.bottom <= r.top;
}

// Strict comparisons, so rectangles that only touch do not meet: columns 0..10 and 10..20 share
// none.
bool Meet(const ps::Rect& a, const ps::Rect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Called only for non-empty rectangles, and used only for the largestRequestBytes statistic.
std::size_t RectBytes(const ps::Rect& r, int planes) {
    return std::size_t(r.right - r.left) * std::size_t(r.bottom - r.top) * std::size_t(planes);
}

// A rate of 0 (left unset) means every pixel. CheckRect has already refused fractions, so 2 *
// kFixedOne gives a step of 2.
int WholeRate(ps::Fixed rate) {
    return rate == 0 ? 1 : rate / ps::kFixedOne;
}

// Planes lo .. lo + n - 1 of the pixels of `rect` at whole rate k into `buf`,
// rows packed; answers the row bytes. Rectangles are in reduced coordinates:
// reduced pixel (X, Y) is image pixel (min(X k, width - 1), min(Y k, height - 1)),
// every k-th pixel from the top-left corner. A computed document is read
// through `generate` instead of its stored pixels.
int Sample(const HostImage& img, const PixelFunction& generate, const ps::Rect& rect, int k, int lo,
           int n, std::vector<std::uint8_t>& buf) {
    const int w = rect.right - rect.left, h = rect.bottom - rect.top;
    // Every byte below is written, so a buffer of the right size is reused as
    // it is: clearing it first would cost a pass over each tile.
    buf.resize(std::size_t(w) * h * n);
    // With every plane wanted, the source and packed layouts match, which allows whole-row copies.
    const bool wholePixels = lo == 0 && n == img.planes;
    // One computed row segment, or one computed pixel at a time when sampling.
    std::vector<std::uint8_t> computed;
    // At rate 1 a whole row segment is generated once per row; when sampling, only the one sampled
    // pixel is generated per call.
    if (generate) computed.resize(std::size_t(k == 1 ? w : 1) * img.planes);
    for (int y = 0; y < h; ++y) {
        // Reduced row Y reads image row Y*k: at k 2, reduced rows 0, 1 and 2 read image rows 0, 2
        // and 4. The min keeps the index inside the image.
        const int sy = std::min((rect.top + y) * k, img.height - 1);
        std::uint8_t* out = &buf[std::size_t(y) * w * n];
        if (k == 1 && wholePixels) {  // whole pixels at full size: whole rows
            if (generate)
                generate(rect.left, sy, w, out);
            else
                std::memcpy(out, img.Row(sy) + std::size_t(rect.left) * n, std::size_t(w) * n);
            continue;
        }
        // Otherwise pixels are copied one by one, each pixel giving up planes lo .. lo + n - 1.
        const std::uint8_t* row = nullptr;
        if (k == 1) {
            if (generate) generate(rect.left, sy, w, computed.data());
            row = generate ? computed.data() : img.Row(sy) + std::size_t(rect.left) * img.planes;
        }
        for (int x = 0; x < w; ++x) {
            const std::uint8_t* src;
            if (k == 1) {
                src = row + std::size_t(x) * img.planes;
            } else {
                const int sx = std::min((rect.left + x) * k, img.width - 1);
                if (generate) generate(sx, sy, 1, computed.data());
                src = generate ? computed.data() : img.Row(sy) + std::size_t(sx) * img.planes;
            }
            // For example, lo 1 and n 2 of an RGBA pixel copy G and B.
            std::memcpy(out + std::size_t(x) * n, src + lo, std::size_t(n));
        }
    }
    // Packed row bytes, which the caller stores as the record's row spacing.
    return w * n;
}
}  // namespace

// The record is filled once here. Later changes through Options() reach only the flags that Run,
// CheckRect, ServeRequests and the callbacks read, not the fields set below.
HostSession::HostSession(HostImage image, HostOptions options)
    : image_(std::move(image)), options_(options) {
    ps::FilterRecord& r = record_;
    r.abortProc = options_.noAbortProc ? nullptr : &AbortProc;
    r.progressProc = &ProgressProc;
    r.imageSize = {ps::int16(image_.height), ps::int16(image_.width)};
    r.planes = ps::int16(image_.planes);
    r.filterRect = options_.hasFilterRect
                       ? options_.filterRect
                       : ps::Rect{0, 0, ps::int16(image_.height), ps::int16(image_.width)};
    r.background = {0xFFFF, 0xFFFF, 0xFFFF};
    r.foreground = {0, 0, 0};
    // 64 << 20 bytes (64 MiB) is offered as both the maximum and the buffer space.
    r.maxSpace = r.bufferSpace = 64 << 20;
    r.autoMask = 1;
    r.hostSig = ps::FourCC('V', 'R', 'H', 'T');
    r.imageMode = 3;  // RGB
    r.imageHRes = r.imageVRes = 72 * ps::kFixedOne;
    r.wholeSize = r.imageSize;
    r.platformData = &platform_;
    r.handleProcs = handles_.Procs();
    // The four-plane image gets 4 and the flat one 1; SetMask moves these to 5 and 2.
    r.filterCase = image_.planes == 4 ? 4 : 1;
    r.advanceState = &AdvanceStateProc;
    // Whole-number rates, or none: a host that cannot sample leaves the rates 0.
    r.samplingSupport = options_.noSampling ? 0 : 1;
    r.inputRate = r.maskRate = options_.noSampling ? 0 : ps::kFixedOne;
    r.inLayerPlanes = r.outLayerPlanes = 3;
    // Only a four-plane image reports a transparency plane; the layer plane counts stay 3 either
    // way.
    r.inTransparencyMask = r.outTransparencyMask = image_.planes == 4 ? 1 : 0;
    r.inColumnBytes = r.outColumnBytes = image_.planes;
    r.inPlaneBytes = r.outPlaneBytes = 1;
    // This points into the session's 256-byte buffer, room for a length byte and 255 characters;
    // ErrorText reads it back.
    r.errorString = options_.noErrorString ? nullptr : errorString_;
    r.descriptorParameters = options_.emptyDescriptor ? &emptyDescriptor_ : nullptr;
    // The flag is copied into the handle store once, so changing the option after construction
    // does not reach the handles.
    handles_.fixedSize = options_.fixedHandles;
    r.depth = 8;
}

// Cleared only if it still points here, so a callback arriving later finds no host rather than a
// destroyed one.
HostSession::~HostSession() {
    if (activeHost == this) activeHost = nullptr;
}

// Any generator from GenerateMask is dropped, so a stored mask replaces a computed one.
void HostSession::SetMask(HostImage mask) {
    mask_ = std::move(mask);
    maskFunction_ = nullptr;
    record_.haveMask = 1;
    record_.filterCase = image_.planes == 4 ? 5 : 2;
}

void HostSession::GeneratePixels(PixelFunction image) {
    imageFunction_ = std::move(image);
}

void HostSession::GenerateMask(PixelFunction mask) {
    // An empty pixel vector is enough: with maskFunction_ set, masks are always served through
    // Sample, which reads only the size. The assignment must follow SetMask, which clears the
    // function.
    SetMask(HostImage{image_.width, image_.height, 1, {}});
    maskFunction_ = std::move(mask);
}

// Saves the previous activeHost and restores it afterwards, so a selector called from inside
// another session's callback hands the callbacks back when it returns.
ps::OSErr HostSession::Call(ps::int16 selector, ps::int16 resultWord) {
    HostSession* outer = activeHost;
    activeHost = this;
    handles_.Activate();
    ps::int16 result = resultWord;
    ps::AboutRecord about{};
    void* record = &record_;
    // About gets its own zeroed AboutRecord with only the platform data set; every other selector
    // gets the session's FilterRecord.
    if (selector == ps::kSelectorAbout) {
        about.platformData = &platform_;
        record = &about;
    }
    // dataWord_ persists across calls and runs, so whatever the plug-in stores there survives
    // unless noPersistence clears it.
    Invoke(selector, record, &dataWord_, &result);
    activeHost = outer;
    return result;
}

ps::OSErr HostSession::Run() {
    advanceCalls = abortCalls = continueCalls = 0;
    progress.clear();
    largestRequestBytes = 0;
    // This happens before Parameters and Prepare, so every run looks like a first run to the
    // plug-in.
    if (options_.noPersistence) {
        // The old handle stays with the host, as such hosts leave it.
        record_.parameters = nullptr;
        dataWord_ = 0;
    }
    std::vector<std::uint8_t> source;
    // The pre-run pixels are kept only when Reblend can use them: a computed image or mask has no
    // stored bytes to blend.
    if (options_.reblendByMask && record_.haveMask && !imageFunction_ && !maskFunction_)
        source = image_.pixels;
    ps::OSErr err = ps::noErr;
    // The first failing selector up to Start returns at once, without Finish or write-back.
    if (options_.runParameters && (err = Call(ps::kSelectorParameters)) != ps::noErr) return err;
    if ((err = Call(ps::kSelectorPrepare)) != ps::noErr) return err;
    if ((err = Call(ps::kSelectorStart)) != ps::noErr) return err;
    // In continueUntilZero mode, a rectangle that is empty but has a nonzero right keeps the loop
    // going; otherwise any empty rectangle counts as done.
    auto pending = [&] {
        if (options_.continueUntilZero)
            return record_.inRect.right != 0 || record_.outRect.right != 0 ||
                   (record_.haveMask && record_.maskRect.right != 0);
        return !IsEmpty(record_.inRect) || !IsEmpty(record_.outRect) ||
               (record_.haveMask && !IsEmpty(record_.maskRect));
    };
    while (pending()) {
        // Hitting the limit returns at once, skipping write-back and Finish.
        if (++continueCalls > kMaxContinueCalls) return ps::kGenericFailure;
        // Requests set in Start or the last Continue are served before each Continue. A failure
        // breaks out of the loop but still reaches Finish.
        if ((err = ServeRequests()) != ps::noErr) break;
        if ((err = Call(ps::kSelectorContinue)) != ps::noErr) break;
    }
    // By default the last output enters the image before Finish. With lateWriteBack it is taken
    // after, so anything Finish writes into the buffer lands too.
    if (!options_.lateWriteBack) WriteBack();
    const ps::OSErr finish = Call(ps::kSelectorFinish);
    if (options_.lateWriteBack) WriteBack();
    if (!source.empty() && err == ps::noErr && finish == ps::noErr) Reblend(source);
    // A loop failure wins over Finish's code.
    return err != ps::noErr ? err : finish;
}

void HostSession::Reblend(const std::vector<std::uint8_t>& source) {
    const ps::Rect& f = record_.filterRect;
    // filterRect is clipped to the image; pixels outside it keep the filtered result.
    const int left = std::max<int>(f.left, 0), right = std::min<int>(f.right, image_.width);
    const int top = std::max<int>(f.top, 0), bottom = std::min<int>(f.bottom, image_.height);
    const int planes = image_.planes;
    for (int y = top; y < bottom; ++y) {
        std::uint8_t* row = image_.Row(y);
        const std::uint8_t* src = source.data() + std::size_t(y) * image_.width * planes;
        const std::uint8_t* m = mask_.Row(y);
        for (int x = left; x < right; ++x)
            for (int p = 0; p < planes; ++p) {
                const std::size_t i = std::size_t(x) * planes + p;
                // The +127 rounds to nearest. With mask 128, source 100 and result 200: (100*127 +
                // 200*128 + 127) / 255 = 150.
                row[i] = std::uint8_t((src[i] * (255 - m[x]) + row[i] * m[x] + 127) / 255);
            }
    }
}

// Any size or plane mismatch answers false and leaves the document untouched.
bool HostSession::ReplaceImage(const HostImage& image) {
    if (image.width != image_.width || image.height != image_.height ||
        image.planes != image_.planes)
        return false;
    image_.pixels = image.pixels;
    imageFunction_ = nullptr;
    // Dropping the pending output keeps WriteBack from copying an old buffer over the new pixels.
    servedOut_ = {};
    return true;
}

std::string HostSession::ErrorText() const {
    // The first byte is the length and that many characters follow; a zero length gives an empty
    // string.
    return std::string(reinterpret_cast<const char*>(errorString_ + 1), errorString_[0]);
}

// The store answers empty bytes for a null, disposed or foreign handle.
std::vector<char> HostSession::ParameterBytes() const {
    return handles_.Bytes(record_.parameters);
}

void HostSession::RestoreParameters(const std::vector<char>& bytes) {
    // The new handle replaces record_.parameters without the old one being disposed.
    ps::Handle h = handles_.New(ps::int32(bytes.size()));
    if (!bytes.empty()) std::memcpy(*h, bytes.data(), bytes.size());
    record_.parameters = h;
}

bool HostSession::CheckRect(ps::Rect& r, ps::Fixed rate, bool wanted, const char* what) {
    if (!wanted || IsEmpty(r)) return true;
    if (options_.noSampling) rate = ps::kFixedOne;  // ignored, whatever it says
    // Rates are Fixed with kFixedOne per unit. Negative rates and rates with a fractional part are
    // refused; 0 passes and means 1.
    if (rate < 0 || (rate != 0 && rate % ps::kFixedOne != 0)) {
        lastRequestError = std::string(what) + ": rate is not a whole number";
        return false;
    }
    const int k = WholeRate(rate);
    // The reduced size rounds up: width 10 at k 3 gives 4 columns, the last reading image column
    // 9.
    const int w = (image_.width + k - 1) / k, h = (image_.height + k - 1) / k;
    if (options_.clampRequests) {
        // Clamping may leave an empty rectangle (left and right both pushed to w), which is then
        // served as no request.
        r.left = ps::int16(std::clamp<int>(r.left, 0, w));
        r.right = ps::int16(std::clamp<int>(r.right, 0, w));
        r.top = ps::int16(std::clamp<int>(r.top, 0, h));
        r.bottom = ps::int16(std::clamp<int>(r.bottom, 0, h));
        return true;
    }
    if (r.left < 0 || r.top < 0 || r.right > w || r.bottom > h) {
        lastRequestError = std::string(what) + ": rectangle outside the image at its rate";
        return false;
    }
    return true;
}

ps::OSErr HostSession::ServeRequests() {
    // The previous copied output goes into the image before any buffer is refilled or input is
    // read. That way the new input already shows what the plug-in wrote.
    WriteBack();
    ps::FilterRecord& r = record_;
    const int planes = image_.planes;
    // The plane range is inclusive and must lie within 0 .. planes - 1.
    auto planesOk = [&](ps::int16 lo, ps::int16 hi) { return 0 <= lo && lo <= hi && hi < planes; };
    // Output is always checked at rate 1, and the mask only when the record has one.
    if (!CheckRect(r.inRect, r.inputRate, true, "inRect") ||
        !CheckRect(r.outRect, ps::kFixedOne, true, "outRect") ||
        !CheckRect(r.maskRect, r.maskRate, r.haveMask != 0, "maskRect"))
        return ps::paramErr;
    if (!IsEmpty(r.inRect) && !planesOk(r.inLoPlane, r.inHiPlane)) {
        lastRequestError = "inLoPlane/inHiPlane out of range";
        return ps::paramErr;
    }
    if (!IsEmpty(r.outRect) && !planesOk(r.outLoPlane, r.outHiPlane)) {
        lastRequestError = "outLoPlane/outHiPlane out of range";
        return ps::paramErr;
    }

    // A host that cannot sample serves every request at full resolution.
    auto rateOf = [&](ps::Fixed rate) { return options_.noSampling ? 1 : WholeRate(rate); };

    // Whole pixels at full size are handed over where the image keeps them,
    // as a host with the layer in one block can, with the image's row spacing
    // (wider than the request). The output that way is already the current
    // pixels and needs no writing back; the input is then copied where it
    // meets the output, so that no plug-in reads what it has just written.
    const bool outInPlace = !IsEmpty(r.outRect) && !imageFunction_ && !options_.lateWriteBack &&
                            r.outHiPlane - r.outLoPlane + 1 == planes;
    std::size_t requestBytes = 0;
    if (IsEmpty(r.inRect)) {
        r.inData = nullptr;
        r.inRowBytes = 0;
    } else {
        const int n = r.inHiPlane - r.inLoPlane + 1;
        const int k = rateOf(r.inputRate);
        requestBytes += RectBytes(r.inRect, n);
        // Input is served in place only at full rate, with every plane, from stored pixels, and
        // when it does not overlap in-place output. Otherwise it is copied.
        if (k == 1 && n == planes && !imageFunction_ &&
            !(outInPlace && Meet(r.inRect, r.outRect))) {
            // The image's full row spacing, wider than the request whenever the rectangle is
            // narrower than the image.
            r.inRowBytes = image_.width * planes;
            r.inData = image_.Row(r.inRect.top) + std::size_t(r.inRect.left) * planes;
        } else {
            r.inRowBytes = Sample(image_, imageFunction_, r.inRect, k, r.inLoPlane, n, inBuffer_);
            r.inData = inBuffer_.data();
        }
    }
    if (IsEmpty(r.outRect)) {
        r.outData = nullptr;
        r.outRowBytes = 0;
    } else {
        const int n = r.outHiPlane - r.outLoPlane + 1;
        requestBytes += RectBytes(r.outRect, n);
        // In-place output leaves servedOut_ alone, so WriteBack has nothing to copy for it.
        if (outInPlace) {
            r.outRowBytes = image_.width * planes;
            r.outData = image_.Row(r.outRect.top) + std::size_t(r.outRect.left) * planes;
        } else {
            r.outRowBytes =
                Sample(image_, imageFunction_, r.outRect, 1, r.outLoPlane, n, outBuffer_);
            r.outData = outBuffer_.data();
            // Kept so WriteBack knows which rows, columns and planes the buffer maps to.
            servedOut_ = r.outRect;
            servedOutLo_ = r.outLoPlane;
            servedOutHi_ = r.outHiPlane;
        }
    }
    if (!r.haveMask || IsEmpty(r.maskRect)) {
        r.maskData = nullptr;
        r.maskRowBytes = 0;
    } else {
        requestBytes += RectBytes(r.maskRect, 1);
        const int k = rateOf(r.maskRate);
        if (k == 1 && !maskFunction_) {  // in place, as above
            // The mask has one plane, so its width is its row spacing.
            r.maskRowBytes = mask_.width;
            r.maskData = mask_.Row(r.maskRect.top) + r.maskRect.left;
        } else {
            r.maskRowBytes = Sample(mask_, maskFunction_, r.maskRect, k, 0, 1, maskBuffer_);
            r.maskData = maskBuffer_.data();
        }
    }
    largestRequestBytes = std::max(largestRequestBytes, requestBytes);
    return ps::noErr;
}

void HostSession::WriteBack() {
    if (IsEmpty(servedOut_)) return;
    if (imageFunction_) {  // a computed document keeps no output
        servedOut_ = {};
        return;
    }
    const int w = servedOut_.right - servedOut_.left;
    const int n = servedOutHi_ - servedOutLo_ + 1;
    for (int y = servedOut_.top; y < servedOut_.bottom; ++y) {
        const std::uint8_t* src = &outBuffer_[std::size_t(y - servedOut_.top) * w * n];
        // A buffer with every plane is copied back as whole row segments. Otherwise each pixel's
        // planes lo .. hi go back into their interleaved place.
        if (servedOutLo_ == 0 && n == image_.planes) {
            std::memcpy(image_.Row(y) + std::size_t(servedOut_.left) * n, src, std::size_t(w) * n);
            continue;
        }
        for (int x = 0; x < w; ++x)
            std::memcpy(
                image_.Row(y) + std::size_t(servedOut_.left + x) * image_.planes + servedOutLo_,
                src + std::size_t(x) * n, std::size_t(n));
    }
    // Clearing it makes a second WriteBack do nothing until a new output is served.
    servedOut_ = {};
}

ps::Boolean PS_CALLBACK HostSession::AbortProc() {
    HostSession* h = activeHost;
    if (!h) return 0;
    ++h->abortCalls;
    // With abortAfterTiles 3 the answers are false, false, then true from the third call on. A
    // value of 0 or less never aborts.
    return h->options_.abortAfterTiles > 0 && h->abortCalls >= h->options_.abortAfterTiles;
}

void PS_CALLBACK HostSession::ProgressProc(ps::int32 done, ps::int32 total) {
    if (activeHost) activeHost->progress.emplace_back(done, total);
}

ps::OSErr PS_CALLBACK HostSession::AdvanceStateProc() {
    HostSession* h = activeHost;
    if (!h) return ps::paramErr;
    ++h->advanceCalls;
    // With failAdvanceAfter 2, calls 1 and 2 serve requests and every later call returns
    // failAdvanceCode without serving; -1 never fails.
    if (h->options_.failAdvanceAfter >= 0 && h->advanceCalls > h->options_.failAdvanceAfter)
        return h->options_.failAdvanceCode;
    return h->ServeRequests();
}

std::string ResultName(ps::OSErr code) {
    switch (code) {
        case ps::noErr: return "noErr";
        case ps::userCanceledErr: return "userCanceledErr";
        case ps::memFullErr: return "memFullErr";
        case ps::nilHandleErr: return "nilHandleErr";
        case ps::paramErr: return "paramErr";
        case ps::filterBadParameters: return "filterBadParameters";
        case ps::filterBadMode: return "filterBadMode";
        case ps::errPlugInHostInsufficient: return "errPlugInHostInsufficient";
        case ps::errReportString: return "errReportString";
        case ps::kGenericFailure: return "generic failure (-1)";
        // Codes without a name here read as "error" followed by the number.
        default: return "error " + std::to_string(code);
    }
}
