// Decoding and palette reduction at 4096 x 4096: DecodePng and DecodeJpeg
// beside libpng and libjpeg decoding the same bytes to the same rows (blue,
// green, red, alpha for PNG; blue, green, red for JPEG) with nothing of ours
// around them, and ConvertTo(8) with dithering through the default palette.
//
// Rates are in megapixels per second. After the table the program prints how
// much slower each of our decoders is than its bare library (ours / bare, by
// median time when --benchmark_repetitions is given).
#include <benchmark/benchmark.h>
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "BareJpeg.h"
#include "ImageFixtures.h"
#include "ImageLoader.h"
#include "TQImage2.h"
#include "TQPalette.h"

namespace {
constexpr int kSide = 4096;
constexpr double kMegapixels = double(kSide) * kSide / 1e6;

// Smooth gradients with noise on top, so that neither compressor meets flat
// colour: roughly what a photograph with a soft background gives.
Bytes Picture(int channels) {
    Bytes out(std::size_t(kSide) * kSide * channels);
    std::uint32_t noise = 12345;
    std::size_t i = 0;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            for (int c = 0; c < channels; ++c, ++i) {
                noise = noise * 1664525u + 1013904223u;
                const int ramp = c == 0   ? x / 16
                                 : c == 1 ? y / 16
                                 : c == 2 ? (x + y) / 32
                                          : 255 - x / 32;
                out[i] = std::uint8_t(std::clamp(ramp + int(noise >> 28) - 8, 0, 255));
            }
    return out;
}

const Bytes& PngFile() {
    static const Bytes file = [] {
        PngFixture s;
        s.width = s.height = kSide;
        s.colorType = 6;
        s.rows = Picture(4);
        return MakePng(s);
    }();
    return file;
}

const Bytes& JpegFile() {
    static const Bytes file = [] {
        JpegFixture s;
        s.width = s.height = kSide;
        s.components = 3;
        s.quality = 90;
        s.pixels = Picture(3);
        return MakeJpeg(s);
    }();
    return file;
}

void SetRate(benchmark::State& state) {
    state.counters["Mpx/s"] =
        benchmark::Counter(kMegapixels, benchmark::Counter::kIsIterationInvariantRate);
}

// --- PNG ---------------------------------------------------------------
void PngOurs(benchmark::State& state) {
    const Bytes& file = PngFile();
    for (auto _ : state) {
        TQImage2 image;
        if (!DecodePng(file.data(), file.size(), image)) state.SkipWithError("DecodePng failed");
        benchmark::DoNotOptimize(image.bits);
    }
    SetRate(state);
}

struct PngSource {
    const Bytes* bytes;
    std::size_t position;
};

void ReadPngBytes(png_structp png, png_bytep out, png_size_t count) {
    auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
    if (count > source->bytes->size() - source->position) png_error(png, "cut short");
    std::memcpy(out, source->bytes->data() + source->position, count);
    source->position += count;
}

// libpng alone: the file straight into a new block of BGRA rows.
bool DecodePngBare(const Bytes& file, std::unique_ptr<unsigned char[]>& pixels) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    PngSource source{&file, 0};
    std::vector<png_bytep> rows;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, &source, &ReadPngBytes);
    png_read_info(png, info);
    png_set_bgr(png);
    png_read_update_info(png, info);
    const std::size_t rowBytes = png_get_rowbytes(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    pixels.reset(new unsigned char[rowBytes * height]);
    rows.resize(height);
    for (png_uint_32 y = 0; y < height; ++y) rows[y] = pixels.get() + rowBytes * y;
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

void PngBare(benchmark::State& state) {
    const Bytes& file = PngFile();
    for (auto _ : state) {
        std::unique_ptr<unsigned char[]> pixels;
        if (!DecodePngBare(file, pixels)) state.SkipWithError("libpng failed");
        benchmark::DoNotOptimize(pixels.get());
    }
    SetRate(state);
}

// --- JPEG --------------------------------------------------------------
void JpegOurs(benchmark::State& state) {
    const Bytes& file = JpegFile();
    for (auto _ : state) {
        TQDIBBuffer buffer;
        if (!DecodeJpeg(file.data(), file.size(), buffer)) state.SkipWithError("DecodeJpeg failed");
        benchmark::DoNotOptimize(buffer.bits);
    }
    SetRate(state);
}

void JpegBare(benchmark::State& state) {
    const Bytes& file = JpegFile();
    for (auto _ : state) {
        std::vector<unsigned char> pixels;
        if (!DecodeJpegBare(file, pixels)) state.SkipWithError("libjpeg failed");
        benchmark::DoNotOptimize(pixels.data());
    }
    SetRate(state);
}

// --- Palette reduction -------------------------------------------------
void ConvertTo8(benchmark::State& state) {
    TQImage2 source;
    if (!source.Create(kSide, kSide, 24, nullptr)) {
        state.SkipWithError("no memory for the source");
        return;
    }
    const Bytes pixels = Picture(3);
    for (int y = 0; y < kSide; ++y)
        std::memcpy(source.RowAddress(y), pixels.data() + std::size_t(y) * kSide * 3, kSide * 3);
    DefaultPalette().NearestTable();  // built once per process, not per conversion
    for (auto _ : state) {
        TQImage2 target;
        if (!target.ConvertTo(8, &source, nullptr)) state.SkipWithError("ConvertTo failed");
        benchmark::DoNotOptimize(target.bits);
    }
    SetRate(state);
}

// Prints ours / bare after the usual table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            Times& t = times_[run.run_name.function_name];
            if (run.run_type == Run::RT_Aggregate) {
                if (run.aggregate_name == "median") t.median = run.GetAdjustedRealTime();
            } else {
                t.sum += run.GetAdjustedRealTime();
                ++t.count;
            }
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\nOur decoders against the bare libraries (time ours / time bare):\n");
        Ratio("PNG 4096 x 4096 RGBA", "png/ours", "png/libpng");
        Ratio("JPEG 4096 x 4096 colour", "jpeg/ours", "jpeg/libjpeg");
    }

private:
    struct Times {
        double median = 0, sum = 0;
        int count = 0;
        double Value() const { return median > 0 ? median : count ? sum / count : 0; }
    };

    void Ratio(const char* what, const std::string& ours, const std::string& bare) {
        const double a = times_[ours].Value(), b = times_[bare].Value();
        if (a <= 0 || b <= 0) {
            std::printf("  %-26s not measured\n", what);
            return;
        }
        std::printf("  %-26s %.3f  (%+.1f%%; ours %.1f Mpx/s, bare %.1f Mpx/s)\n", what, a / b,
                    (a / b - 1) * 100, Rate(a), Rate(b));
    }
    // Times are in milliseconds (see the registrations below).
    static double Rate(double milliseconds) { return kMegapixels / (milliseconds / 1000); }

    std::map<std::string, Times> times_;
};
}  // namespace

int main(int argc, char** argv) {
    // The pictures are encoded before timing starts: a few seconds.
    PngFile();
    JpegFile();
    for (const auto& [name, function] :
         {std::pair{"png/ours", &PngOurs}, std::pair{"png/libpng", &PngBare},
          std::pair{"jpeg/ours", &JpegOurs}, std::pair{"jpeg/libjpeg", &JpegBare},
          std::pair{"convert_24_to_8_dithered", &ConvertTo8}})
        benchmark::RegisterBenchmark(name, function)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
