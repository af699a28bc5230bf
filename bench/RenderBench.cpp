// The blend kernels on a 4096 x 4096 block with a rotated transform: linear,
// radial and picture sources, with and without a selection mask. Each result
// also gives its rate as a fraction of memcpy's rate over the same bytes
// (source to destination), measured in the same run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

#include "ImageFixtures.h"
#include "VexaPlugin.h"

namespace {
constexpr int kSize = 4096;

struct Blocks {
    std::vector<std::uint8_t> source = Pattern(std::size_t(kSize) * kSize * 4, 1);
    std::vector<std::uint8_t> destination = std::vector<std::uint8_t>(source.size());
    std::vector<std::uint8_t> mask = Pattern(std::size_t(kSize) * kSize, 2);
};

Blocks& SharedBlocks() {
    static Blocks blocks;
    return blocks;
}

// Pixels per second of memcpy over the same bytes: the best of a few copies.
double MemcpyRate() {
    static const double rate = [] {
        Blocks& b = SharedBlocks();
        double best = 1e30;
        for (int i = 0; i < 5; ++i) {
            const auto t0 = std::chrono::steady_clock::now();
            std::memcpy(b.destination.data(), b.source.data(), b.source.size());
            benchmark::ClobberMemory();
            const double s =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            best = std::min(best, s);
        }
        return double(kSize) * kSize / best;
    }();
    return rate;
}

std::string PictureFile() {
    static const std::string path = [] {
        PngFixture s;
        s.width = 640;
        s.height = 480;
        s.colorType = 2;
        s.rows = Pattern(640 * 480 * 3, 9);
        const Bytes png = MakePng(s);
        const std::string p = "/tmp/velmora_bench_picture.png";
        std::FILE* f = std::fopen(p.c_str(), "wb");
        std::fwrite(png.data(), 1, png.size(), f);
        std::fclose(f);
        return p;
    }();
    return path;
}

void RenderBlock(benchmark::State& state, int source, bool masked) {
    Blocks& b = SharedBlocks();
    BlendParameters params;
    VexaPlugin plugin;
    plugin.SetParameterRecord(&params);
    plugin.ResetParameters();
    plugin.SetPreviewRegion({0, 0, kSize, kSize});
    params.sourceKind = source == 2 ? kSourcePicture : kSourceGradient;
    params.gradientKind = source == 1 ? kGradientRadial : kGradientLinear;
    params.blendMode = kBlendMultiply;
    params.transform = BlendTransform::Rotation(0.4);
    params.transform.PostMultiply(BlendTransform::Scaling(1.7, 1.3));
    CopyPath(params.imagePath, PictureFile().c_str());
    plugin.PrepareBlend();
    const PixelBlock src{b.source.data(), kSize, kSize, 4, kSize * 4};
    const PixelBlock dst{b.destination.data(), kSize, kSize, 4, kSize * 4};
    const MaskBlock mask{b.mask.data(), kSize, kSize, kSize};
    const TQRect area{0, 0, kSize, kSize};
    const double memcpyRate = MemcpyRate();
    for (auto _ : state) {
        if (masked)
            plugin.RenderTileMasked(src, dst, mask, area);
        else
            plugin.RenderTile(src, dst, area);
        benchmark::ClobberMemory();
    }
    const double pixels = double(state.iterations()) * kSize * kSize;
    state.counters["Mpx/s"] = benchmark::Counter(pixels / 1e6, benchmark::Counter::kIsRate);
    state.counters["memcpy_Mpx/s"] = memcpyRate / 1e6;
    state.counters["vs_memcpy"] =
        benchmark::Counter(pixels / memcpyRate, benchmark::Counter::kIsRate);
}

void BM_Linear(benchmark::State& s) {
    RenderBlock(s, 0, false);
}
void BM_LinearMasked(benchmark::State& s) {
    RenderBlock(s, 0, true);
}
void BM_Radial(benchmark::State& s) {
    RenderBlock(s, 1, false);
}
void BM_RadialMasked(benchmark::State& s) {
    RenderBlock(s, 1, true);
}
void BM_Picture(benchmark::State& s) {
    RenderBlock(s, 2, false);
}
void BM_PictureMasked(benchmark::State& s) {
    RenderBlock(s, 2, true);
}
BENCHMARK(BM_Linear)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LinearMasked)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Radial)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RadialMasked)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Picture)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PictureMasked)->Unit(benchmark::kMillisecond)->UseRealTime();
}  // namespace

BENCHMARK_MAIN();
