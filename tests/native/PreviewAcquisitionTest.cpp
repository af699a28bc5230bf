// The preview images as a host serves them: a plug-in object in this process
// drives its preview model during Start, where the dialog runs, against host
// sessions that sample and that cannot sample. The expected pixels come from
// the host's image by the sampling rule written out here: reduced pixel
// (X, Y) at rate k is image pixel (min(X k, width - 1), min(Y k, height - 1)).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "BlendEngine.h"
#include "FullResolutionFetch.h"
#include "InProcessHost.h"
#include "VexaPlugin.h"

namespace {
using namespace ps;

using Script = std::function<void(TQPSFilter&)>;

// A bare filter: Start takes the alpha plane when the host has one and then
// runs the script with the host's record in place.
class FilterProbe : public TQPSFilter {
public:
    Script script;
    void OnStart() override {
        SetUseAlpha(Record()->planes > 3);
        if (script) script(*this);
    }
};

// This plug-in's own Start (selection bounds, Just Selection) up
// to its dialog, where the script runs; the dialog then answers Cancel, so
// the run ends as cancelled without rendering the document.
class BlendProbe : public VexaPlugin {
public:
    BlendProbe()
        : VexaPlugin([this](VexaPlugin&) {
              if (script) script(*this);
              return 2;
          }) {}
    Script script;

protected:
    void BuildCatalogue() override {}  // no picture folders needed
};

// The bytes of a preview image that carry pixels (no row padding).
struct Snapshot {
    int width = 0, rows = 0, bits = 0;
    std::vector<std::uint8_t> bytes;
    bool operator==(const Snapshot& o) const {
        return width == o.width && rows == o.rows && bits == o.bits && bytes == o.bytes;
    }
};

void PrintTo(const Snapshot& s, std::ostream* os) {
    *os << s.width << " x " << s.rows << " at " << s.bits << " bits";
}

Snapshot Snap(const TQImage2* image) {
    Snapshot s;
    if (!image) return s;
    s.width = image->Width();
    s.rows = image->Rows();
    s.bits = image->BitCount();
    const std::size_t rowLength = std::size_t(s.width) * s.bits / 8;
    for (int y = 0; y < s.rows; ++y)
        s.bytes.insert(s.bytes.end(), image->RowAddress(y), image->RowAddress(y) + rowLength);
    return s;
}

// The preview of `source` (reduced coordinates) at rate k as the filter
// stores it: blue, green, red[, alpha]; with a mask, colours at
// ((m + 255) v) >> 9.
Snapshot Expected(const HostImage& img, const TQRect& source, int k,
                  const HostImage* mask = nullptr) {
    Snapshot s{source.Width(), source.Height(), img.planes * 8, {}};
    for (int y = source.top; y < source.bottom; ++y) {
        const int sy = std::min(y * k, img.height - 1);
        for (int x = source.left; x < source.right; ++x) {
            const int sx = std::min(x * k, img.width - 1);
            const std::uint8_t* p = img.Row(sy) + std::size_t(sx) * img.planes;
            const unsigned m = mask ? mask->Row(sy)[sx] + 255u : 0;
            auto colour = [&](std::uint8_t v) { return mask ? std::uint8_t((m * v) >> 9) : v; };
            s.bytes.push_back(colour(p[2]));
            s.bytes.push_back(colour(p[1]));
            s.bytes.push_back(colour(p[0]));
            if (img.planes == 4) s.bytes.push_back(p[3]);
        }
    }
    return s;
}

Snapshot ExpectedMask(const HostImage& mask, const TQRect& source, int k) {
    Snapshot s{source.Width(), source.Height(), 8, {}};
    for (int y = source.top; y < source.bottom; ++y)
        for (int x = source.left; x < source.right; ++x)
            s.bytes.push_back(
                mask.Row(std::min(y * k, mask.height - 1))[std::min(x * k, mask.width - 1)]);
    return s;
}

// A selection with every value from 0 to 255 somewhere, selecting nearly all.
HostImage GradedMask(int w, int h) {
    HostImage m{w, h, 1, std::vector<std::uint8_t>(std::size_t(w) * h)};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) m.Row(y)[x] = std::uint8_t(x * 5 + y * 3);
    return m;
}

// A document too large to store, served as computed: row y is a window into
// one long patterned row, shifted by y % 251, so that neighbouring pixels,
// rows and planes differ and a row costs one copy.
struct ComputedDocument {
    int planes;
    std::vector<std::uint8_t> pattern;
    ComputedDocument(int width, int planes_) : planes(planes_) {
        pattern.resize(std::size_t(width + 251) * planes);
        for (std::size_t i = 0; i < pattern.size(); ++i) pattern[i] = std::uint8_t(i * 7 + i / 13);
    }
    std::uint8_t At(int x, int y, int plane) const {
        return pattern[std::size_t(x + y % 251) * planes + plane];
    }
    PixelFunction Rows() const {
        return [this](int x, int y, int count, std::uint8_t* out) {
            std::memcpy(out, &pattern[std::size_t(x + y % 251) * planes],
                        std::size_t(count) * planes);
        };
    }
};

HostOptions Sampling(bool samples) {
    HostOptions o;
    o.noSampling = !samples;
    return o;
}

// Where a view goes: the pane, the zoom level, (unless empty) a position for
// SetViewRect, and then a scroll in image pixels.
struct View {
    int paneWidth, paneHeight;
    int level;
    TQRect at;
    int dx = 0, dy = 0;
};

void ZoomTo(TQPSFilter& f, int level) {
    while (f.GetZoomLevel() > level && f.CanZoomIn()) f.ZoomIn();
    while (f.GetZoomLevel() < level && f.CanZoomOut()) f.ZoomOut();
}

void Show(TQPSFilter& f, const View& v) {
    f.SetPreviewSize(v.paneWidth, v.paneHeight);
    ZoomTo(f, v.level);
    if (!v.at.IsEmpty()) f.SetViewRect(v.at);
    if (v.dx || v.dy) f.ScrollView(v.dx, v.dy);
}

struct Previews {
    Snapshot input, comparison, mask, processed, thumbnail;
    TQRect view;
    int level = 0, rate = 1;
    // The view in reduced coordinates: each coordinate divided by the rate.
    TQRect Source() const {
        return {view.left / rate, view.top / rate, view.right / rate, view.bottom / rate};
    }
};

Previews Take(TQPSFilter& f) {
    Previews p;
    p.input = Snap(f.GetInputPreview());
    p.comparison = Snap(f.GetComparisonPreview());
    p.mask = Snap(f.GetMaskPreview());
    p.processed = Snap(f.GetProcessedPreview());
    p.thumbnail = Snap(f.GetLocatorThumbnail());
    p.view = f.GetViewRect();
    p.level = f.GetZoomLevel();
    p.rate = f.Viewport().GetAcquisitionRate();
    return p;
}

// One run of this plug-in's Start with the dialog showing `v`, plus the
// locator thumbnail for the pane; the previews as they were then. Some hosts
// leave wholeSize unset.
Previews Capture(const HostImage& image, const HostImage* mask, bool samples, const View& v,
                 bool noWholeSize = false) {
    BlendProbe plugin;
    Previews seen;
    plugin.script = [&](TQPSFilter& f) {
        Show(f, v);
        f.BuildLocatorThumbnail(v.paneWidth, v.paneHeight);
        seen = Take(f);
    };
    InProcessHost host(plugin, image, Sampling(samples));
    if (mask) host.SetMask(*mask);
    if (noWholeSize) host.Record().wholeSize = Point{0, 0};
    EXPECT_EQ(host.Run(), userCanceledErr);
    return seen;
}
}  // namespace

TEST(PreviewAcquisition, InputPreviewIsTheSampledViewInImageOrder) {
    // A 157 x 91 document in a 40 x 30 pane fits at level 4.
    struct Case {
        const char* name;
        int planes;
        View view;
        int level;  // where the view ends up
    } cases[] = {
        {"fit, RGBA", 4, {40, 30, 9, {}}, 4},
        {"fit, RGB", 3, {40, 30, 9, {}}, 4},
        {"1:3 at the bottom right", 4, {40, 30, 3, {150, 80, 151, 81}}, 3},
        {"1:2 off the sampling grid", 4, {40, 30, 2, {13, 7, 14, 8}}, 2},
        {"1:1 in the middle", 3, {40, 30, 1, {60, 20, 61, 21}}, 1},
        {"2:1", 4, {40, 30, 0, {}}, 0},
        {"5:1 at the top left", 4, {40, 30, -3, {0, 0, 1, 1}}, -3},
    };
    for (const Case& c : cases) {
        for (const bool samples : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (samples ? ", sampling host" : ", full-size host"));
            const HostImage image = PatternImage(157, 91, c.planes);
            FilterProbe plugin;
            Previews seen;
            plugin.script = [&](TQPSFilter& f) {
                Show(f, c.view);
                seen = Take(f);
                const ViewExtent e = f.GetViewExtent();
                EXPECT_EQ(seen.view.Width(), e.width);
                EXPECT_EQ(seen.view.Height(), e.height);
                // On the sampling grid the preview holds extent / rate pixels.
                if (seen.view.left % seen.rate == 0 && seen.view.top % seen.rate == 0) {
                    EXPECT_EQ(seen.input.width, e.width / seen.rate);
                    EXPECT_EQ(seen.input.rows, e.height / seen.rate);
                }
            };
            InProcessHost host(plugin, image, Sampling(samples));
            ASSERT_EQ(host.Run(), noErr);
            EXPECT_EQ(seen.level, c.level);
            EXPECT_EQ(seen.rate, std::max(c.level, 1));
            EXPECT_EQ(seen.input, Expected(image, seen.Source(), seen.rate));
            // Without a mask the comparison pane shows the input.
            EXPECT_EQ(seen.comparison, seen.input);
            EXPECT_EQ(seen.mask.bits, 0);
        }
    }
}

TEST(PreviewAcquisition, MaskedAndMaskPreviewsFollowTheSelection) {
    const HostImage mask = GradedMask(120, 100);
    for (const int planes : {4, 3}) {
        const HostImage image = PatternImage(120, 100, planes);
        for (const int level : {3, 1}) {
            for (const bool samples : {true, false}) {
                SCOPED_TRACE(testing::Message() << planes << " planes, level " << level
                                                << (samples ? ", sampling host" : ""));
                FilterProbe plugin;
                Previews seen;
                int paletteSize = 0;
                plugin.script = [&](TQPSFilter& f) {
                    Show(f, {50, 40, level, {}});
                    seen = Take(f);
                    EXPECT_NE(f.GetComparisonPreview(), f.GetInputPreview());
                    const TQImage2* m = f.GetMaskPreview();
                    if (!m) return;
                    paletteSize = m->ColourCount();
                    for (int i = 0; i < paletteSize; ++i) {
                        const RGBQUAD q = m->ColourTable()[i];
                        ASSERT_TRUE(q.rgbRed == i && q.rgbGreen == i && q.rgbBlue == i) << i;
                    }
                };
                InProcessHost host(plugin, image, Sampling(samples));
                host.SetMask(mask);
                ASSERT_EQ(host.Run(), noErr);
                ASSERT_EQ(seen.level, level);
                EXPECT_EQ(seen.input, Expected(image, seen.Source(), seen.rate));
                // Colours at about half where unselected, alpha as the host has it.
                EXPECT_EQ(seen.comparison, Expected(image, seen.Source(), seen.rate, &mask));
                EXPECT_EQ(seen.mask, ExpectedMask(mask, seen.Source(), seen.rate));
                EXPECT_EQ(paletteSize, 256);
            }
        }
    }
}

TEST(PreviewAcquisition, ProcessedPreviewIsTheEngineRenderingTheView) {
    const HostImage image = PatternImage(130, 110);
    const HostImage mask = GradedMask(130, 110);
    struct Case {
        const char* name;
        bool masked;
        View view;
    } cases[] = {
        {"fit", false, {60, 50, 9, {}}},
        {"fit, masked", true, {60, 50, 9, {}}},
        {"1:2, masked", true, {60, 50, 2, {40, 30, 41, 31}}},
        {"3:1", false, {60, 50, -1, {70, 60, 71, 61}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BlendProbe plugin;
        Snapshot processed, reference, input;
        plugin.script = [&](TQPSFilter& f) {
            Show(f, c.view);
            processed = Snap(f.GetProcessedPreview());
            input = Snap(f.GetInputPreview());
            // The engine prepared from the record as it is, rendering a copy
            // of the input preview over the view.
            BlendEngine engine;
            engine.Prepare(*plugin.Params(), plugin.GetPreviewRegion(), &plugin.BlendPicture());
            const TQImage2& in = *f.GetInputPreview();
            const int w = in.Width(), h = in.Rows();
            std::vector<std::uint8_t> src(input.bytes), dst(input.bytes);
            const PixelBlock s{src.data(), w, h, 4, w * 4}, d{dst.data(), w, h, 4, w * 4};
            if (c.masked) {
                const TQImage2& m = *f.GetMaskPreview();
                const MaskBlock mb{m.RowAddress(0), m.Width(), m.Rows(),
                                   int(TQDIBBuffer::RowBytesFor(m.Width(), 8))};
                engine.Render(s, d, &mb, f.GetViewRect());
            } else {
                engine.Render(s, d, nullptr, f.GetViewRect());
            }
            reference = input;
            reference.bytes = dst;
        };
        InProcessHost host(plugin, image);
        if (c.masked) host.SetMask(mask);
        ASSERT_EQ(host.Run(), userCanceledErr);
        ASSERT_FALSE(processed.bytes.empty());
        EXPECT_EQ(processed, reference);
        EXPECT_FALSE(processed == input);  // the default blend does change the alpha
    }
}

TEST(PreviewAcquisition, SamplingAndFullSizeHostsGiveTheSamePreviews) {
    // 203 x 157 in a 50 x 40 pane fits at level 5; the views include the
    // right and bottom edges, where the last sampled pixels are.
    const HostImage image = PatternImage(203, 157);
    const HostImage mask = GradedMask(203, 157);
    const View views[] = {
        {50, 40, 9, {}},
        {50, 40, 4, {300, 300, 301, 301}},
        {50, 40, 3, {0, 300, 1, 301}},
        {50, 40, 3, {37, 11, 38, 12}},
        {50, 40, 2, {300, 0, 301, 1}},
        {50, 40, 1, {300, 300, 301, 301}},
        {50, 40, -2, {101, 77, 102, 78}},
        {23, 71, 9, {}},
        {50, 40, 3, {}, 1000, -1000},  // scrolled to the top right
        {50, 40, 2, {64, 64, 65, 65}, -7, 9},
    };
    for (const HostImage* m : {static_cast<const HostImage*>(nullptr), &mask}) {
        for (const View& v : views) {
            SCOPED_TRACE(testing::Message() << "level " << v.level << " at " << v.at.left << ","
                                            << v.at.top << (m ? ", masked" : ""));
            const Previews a = Capture(image, m, true, v);
            const Previews b = Capture(image, m, false, v);
            ASSERT_EQ(a.view, b.view);
            ASSERT_FALSE(a.input.bytes.empty());
            EXPECT_EQ(a.input, b.input);
            EXPECT_EQ(a.comparison, b.comparison);
            EXPECT_EQ(a.mask, b.mask);
            EXPECT_EQ(a.processed, b.processed);
            EXPECT_EQ(a.thumbnail, b.thumbnail);
            EXPECT_EQ(a.input, Expected(image, a.Source(), a.rate));
        }
    }
    // The locator thumbnail of a 50 x 40 pane samples the whole image every
    // fourth pixel.
    const Previews fit = Capture(image, nullptr, false, views[0]);
    EXPECT_EQ(fit.thumbnail, Expected(image, {0, 0, 203 / 4, 157 / 4}, 4));
    // A host that leaves wholeSize 0 still gets the same previews.
    const Previews unsized = Capture(image, &mask, false, views[1], true);
    EXPECT_EQ(unsized.input, Capture(image, &mask, true, views[1]).input);
    EXPECT_EQ(unsized.thumbnail, fit.thumbnail);
}

TEST(PreviewAcquisition, AHugeLayerPreviewsInBoundedMemory) {
    // 30000 x 30000 RGBA with a selection, computed rather than stored (3.6 GB
    // of pixels), in a 400 x 400 pane: the fit level is 75.
    constexpr int kSide = 30000;
    const ComputedDocument pixels(kSide, 4), selection(kSide, 1);
    for (const bool samples : {true, false}) {
        SCOPED_TRACE(samples ? "sampling host" : "full-size host");
        FilterProbe plugin;
        Previews seen;
        plugin.script = [&](TQPSFilter& f) {
            f.SetPreviewSize(400, 400);
            seen = Take(f);
        };
        InProcessHost host(plugin, HostImage{kSide, kSide, 4, {}}, Sampling(samples));
        host.GeneratePixels(pixels.Rows());
        host.GenerateMask(selection.Rows());
        ASSERT_EQ(host.Run(), noErr);
        ASSERT_EQ(seen.level, 75);
        ASSERT_EQ(seen.input.width, 400);
        ASSERT_EQ(seen.input.rows, 400);
        // The largest request the host served: at most the band limit and
        // one full-resolution row with its mask byte.
        EXPECT_LE(host.largestRequestBytes,
                  FullResolutionFetch::kMaxBandBytes + std::size_t(kSide) * 5);
        const std::pair<int, int> spots[] = {{0, 0}, {399, 0}, {17, 233}, {399, 399}};
        for (const auto& [x, y] : spots) {
            const std::uint8_t* p = &seen.input.bytes[(std::size_t(y) * 400 + x) * 4];
            const std::uint8_t* q = &seen.comparison.bytes[(std::size_t(y) * 400 + x) * 4];
            const int sx = x * 75, sy = y * 75;
            const unsigned m = selection.At(sx, sy, 0) + 255u;
            for (int plane = 0; plane < 4; ++plane) {
                const int stored = plane < 3 ? 2 - plane : 3;  // blue, green, red, alpha
                const unsigned v = pixels.At(sx, sy, plane);
                EXPECT_EQ(p[stored], v) << x << "," << y;
                EXPECT_EQ(q[stored], plane < 3 ? (m * v) >> 9 : v) << x << "," << y;
            }
            EXPECT_EQ(seen.mask.bytes[std::size_t(y) * 400 + x], selection.At(sx, sy, 0));
        }
    }
}

TEST(PreviewAcquisition, NoPreviewRegionOrPaneMeansNoHostCalls) {
    HostImage nothingSelected{160, 120, 1, std::vector<std::uint8_t>(160 * 120, 0)};
    struct Case {
        const char* name;
        HostOptions options;
        const HostImage* mask;
        int paneWidth, paneHeight;
    } cases[] = {
        {"selection selects nothing", {}, &nothingSelected, 80, 60},
        {"zero-wide filter rectangle", {}, nullptr, 80, 60},
        {"zero-high filter rectangle", {}, nullptr, 80, 60},
        {"pane without area", {}, nullptr, 0, 0},
        {"pane without width", {}, nullptr, 0, 60},
    };
    cases[1].options.hasFilterRect = true;
    cases[1].options.filterRect = {10, 40, 90, 40};
    cases[2].options.hasFilterRect = true;
    cases[2].options.filterRect = {50, 0, 50, 160};
    for (const Case& c : cases) {
        for (const bool samples : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (samples ? ", sampling host" : ", full-size host"));
            BlendProbe plugin;
            InProcessHost* session = nullptr;
            int callsDuringDialog = -1;
            plugin.script = [&](TQPSFilter& f) {
                const int before = session->advanceCalls;
                f.SetPreviewSize(c.paneWidth, c.paneHeight);
                EXPECT_FALSE(f.CanZoomIn());
                EXPECT_FALSE(f.CanZoomOut());
                f.ZoomIn();
                f.ZoomOut();
                f.ScrollView(7, -5);
                f.SetViewRect({3, 3, 40, 40});
                f.BuildLocatorThumbnail(c.paneWidth, c.paneHeight);
                f.RefreshProcessedPreview();
                callsDuringDialog = session->advanceCalls - before;
                EXPECT_EQ(f.GetInputPreview(), nullptr);
                EXPECT_EQ(f.GetComparisonPreview(), nullptr);
                EXPECT_EQ(f.GetMaskPreview(), nullptr);
                EXPECT_EQ(f.GetProcessedPreview(), nullptr);
                EXPECT_EQ(f.GetLocatorThumbnail(), nullptr);
                const ViewExtent e = f.GetViewExtent();
                EXPECT_EQ(e.width, 0);
                EXPECT_EQ(e.height, 0);
            };
            HostOptions options = c.options;
            options.noSampling = !samples;
            InProcessHost host(plugin, PatternImage(160, 120), options);
            session = &host;
            if (c.mask) host.SetMask(*c.mask);
            ASSERT_EQ(host.Run(), userCanceledErr);
            EXPECT_EQ(callsDuringDialog, 0);
        }
    }
}

TEST(PreviewAcquisition, AHostErrorIsRaisedWithTheHostsCode) {
    // A 30000 x 3000 layer (computed) in a 400 x 40 pane fits at level 75; a
    // full-size host is asked for one band of full-resolution rows per
    // preview row, so the error can also come in the middle of the bands.
    constexpr int kWidth = 30000, kHeight = 3000;
    const ComputedDocument pixels(kWidth, 4);
    struct Case {
        const char* name;
        bool samples;
        int failAfter;
    } cases[] = {
        {"sampling host, first request", true, 0},
        {"full-size host, first band", false, 0},
        {"full-size host, a later band", false, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BlendProbe plugin;
        bool reachedEnd = false;
        plugin.script = [&](TQPSFilter& f) {
            f.SetPreviewSize(400, 40);
            reachedEnd = true;
        };
        HostOptions options = Sampling(c.samples);
        options.failAdvanceAfter = c.failAfter;
        options.failAdvanceCode = -4242;
        InProcessHost host(plugin, HostImage{kWidth, kHeight, 4, {}}, options);
        host.GeneratePixels(pixels.Rows());
        EXPECT_EQ(host.Run(), -4242);
        EXPECT_FALSE(reachedEnd);
        EXPECT_EQ(host.advanceCalls, c.failAfter + 1);

        // The same object previews normally in the next run.
        host.Options().failAdvanceAfter = -1;
        Previews seen;
        plugin.script = [&](TQPSFilter& f) {
            f.SetPreviewSize(400, 40);
            seen = Take(f);
        };
        EXPECT_EQ(host.Run(), userCanceledErr);
        ASSERT_EQ(seen.rate, 75);
        ASSERT_EQ(seen.input.width, 400);
        ASSERT_EQ(seen.input.rows, 40);
        const std::uint8_t* last = &seen.input.bytes[(std::size_t(39) * 400 + 399) * 4];
        EXPECT_EQ(last[2], pixels.At(399 * 75, 39 * 75, 0));
        EXPECT_EQ(last[3], pixels.At(399 * 75, 39 * 75, 3));
    }
}

TEST(PreviewAcquisition, APreviewModelNeedsOnlyTheServicesItIsHanded) {
    // A model of its own over services that reach the host through the filter
    // but render by themselves: it acquires what the filter's own model does
    // and renders the view through the hooks it was handed, masked when the
    // host has a selection.
    struct Services : PreviewServices {
        TQPSFilter* filter = nullptr;
        std::vector<std::string> calls;
        TQRect area;
        ps::FilterRecord* Record() const override { return filter->Record(); }
        const TQRect& WholeImageRect() const override { return filter->WholeImageRect(); }
        void AdvanceState() override { filter->AdvanceState(); }
        void BeginRendering(bool preview) override {
            calls.push_back(preview ? "begin preview" : "begin run");
        }
        void RenderTile(const PixelBlock&, const PixelBlock& destination,
                        const TQRect& a) override {
            calls.push_back("tile");
            area = a;
            destination.data[0] = 7;
        }
        void RenderTileMasked(const PixelBlock&, const PixelBlock& destination, const MaskBlock&,
                              const TQRect& a) override {
            calls.push_back("masked tile");
            area = a;
            destination.data[0] = 7;
        }
    };
    const HostImage image = PatternImage(120, 100);
    const HostImage mask = GradedMask(120, 100);
    for (const bool masked : {false, true}) {
        SCOPED_TRACE(masked ? "masked" : "no mask");
        FilterProbe plugin;
        Services services;
        Previews own, filters;
        Snapshot processed;
        plugin.script = [&](TQPSFilter& f) {
            services.filter = &f;
            FilterPreviews model(services);
            model.SetUseAlpha(true);
            model.SetPreviewRegion(f.GetPreviewRegion());
            model.SetPreviewSize(50, 40);
            Show(f, {50, 40, model.GetZoomLevel(), {}});
            own.input = Snap(model.GetInputPreview());
            own.comparison = Snap(model.GetComparisonPreview());
            own.mask = Snap(model.GetMaskPreview());
            own.view = model.GetViewRect();
            processed = Snap(model.GetProcessedPreview());
            filters = Take(f);
        };
        InProcessHost host(plugin, image);
        if (masked) host.SetMask(mask);
        ASSERT_EQ(host.Run(), noErr);
        EXPECT_EQ(own.input, filters.input);
        EXPECT_EQ(own.comparison, filters.comparison);
        EXPECT_EQ(own.mask, filters.mask);
        EXPECT_EQ(own.view, filters.view);
        const std::vector<std::string> expected = {"begin preview",
                                                   masked ? "masked tile" : "tile"};
        EXPECT_EQ(services.calls, expected);
        EXPECT_EQ(services.area, own.view);
        // What the hook wrote, over a copy of the input.
        ASSERT_EQ(processed.bytes.size(), own.input.bytes.size());
        EXPECT_EQ(processed.bytes[0], 7);
        EXPECT_TRUE(std::equal(processed.bytes.begin() + 1, processed.bytes.end(),
                               own.input.bytes.begin() + 1));
    }
}
