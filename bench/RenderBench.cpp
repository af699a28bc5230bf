// The blend kernels on a 4096 x 4096 block with a rotated transform: linear,
// radial and picture sources, with and without a selection mask (random bytes,
// nearly all selected; and a disc, selected inside, for linear), each with
// the AVX2 and the AVX-512 set where the processor has them. Each result also
// gives its rate as a fraction of memcpy's rate over the same bytes (source to
// destination), measured in the same run. Both are timed in the thread's
// processor time, so that other work on a shared machine slows neither.
#include <benchmark/benchmark.h>

#include <atomic>
#include <thread>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

#include "BlendKernels.h"
#include "ImageFixtures.h"
#include "VexaPlugin.h"

namespace {
constexpr int kSize = 4096;

struct Blocks {
    std::vector<std::uint8_t> source = Pattern(std::size_t(kSize) * kSize * 4, 1);
    std::vector<std::uint8_t> destination = std::vector<std::uint8_t>(source.size());
    std::vector<std::uint8_t> mask = Pattern(std::size_t(kSize) * kSize, 2);
    std::vector<std::uint8_t> disc = Disc();

    static std::vector<std::uint8_t> Disc() {
        std::vector<std::uint8_t> d(std::size_t(kSize) * kSize);
        const double r = kSize * 0.4, c = kSize * 0.5;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x)
                d[std::size_t(y) * kSize + x] =
                    (x - c) * (x - c) + (y - c) * (y - c) < r * r ? 255 : 0;
        return d;
    }
};

Blocks& SharedBlocks() {
    static Blocks blocks;
    return blocks;
}

double ThreadSeconds() {
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + t.tv_nsec * 1e-9;
}

// Pixels per second of memcpy over the same bytes: the best of a few copies.
double MemcpyRate() {
    static const double rate = [] {
        Blocks& b = SharedBlocks();
        double best = 1e30;
        for (int i = 0; i < 9; ++i) {
            const double t0 = ThreadSeconds();
            std::memcpy(b.destination.data(), b.source.data(), b.source.size());
            benchmark::ClobberMemory();
            best = std::min(best, ThreadSeconds() - t0);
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

void RenderBlock(benchmark::State& state, int source, int masked) {
    Blocks& b = SharedBlocks();
    const KernelSet set = KernelSet(state.range(0));
    if (!KernelSetAvailable(set)) {
        state.SkipWithError("the processor lacks this kernel set");
        return;
    }
    SetKernelSetLimit(set);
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
    const MaskBlock mask{(masked == 2 ? b.disc : b.mask).data(), kSize, kSize, kSize};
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
    SetKernelSetLimit(KernelSet::Avx512);
}

void BM_Linear(benchmark::State& s) {
    RenderBlock(s, 0, false);
}
void BM_LinearMasked(benchmark::State& s) {
    RenderBlock(s, 0, true);
}
void BM_LinearDisc(benchmark::State& s) {
    RenderBlock(s, 0, 2);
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
BENCHMARK(BM_Linear)
    ->Arg(int(KernelSet::Avx2))
    ->Arg(int(KernelSet::Avx512))
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LinearMasked)
    ->Arg(int(KernelSet::Avx2))
    ->Arg(int(KernelSet::Avx512))
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LinearDisc)
    ->Arg(int(KernelSet::Avx2))
    ->Arg(int(KernelSet::Avx512))
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Radial)
    ->Arg(int(KernelSet::Avx2))
    ->Arg(int(KernelSet::Avx512))
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RadialMasked)
    ->Arg(int(KernelSet::Avx2))
    ->Arg(int(KernelSet::Avx512))
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Picture)
    ->Arg(int(KernelSet::Avx2))
    ->Arg(int(KernelSet::Avx512))
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PictureMasked)
    ->Arg(int(KernelSet::Avx2))
    ->Arg(int(KernelSet::Avx512))
    ->Unit(benchmark::kMillisecond);

// Host tiles of 128 x 128 over the block, their rows on one thread or split
// in halves over two (each half on a plug-in object of its own, as renders
// are not re-entrant), the second thread handed its half by a spinning flag.
// Timed on the wall clock, as the two threads overlap.
void BM_TileRowsOnThreads(benchmark::State& state) {
    Blocks& b = SharedBlocks();
    const bool two = state.range(0) == 2;
    BlendParameters params[2];
    VexaPlugin plugins[2];
    for (int k = 0; k < 2; ++k) {
        plugins[k].SetParameterRecord(&params[k]);
        plugins[k].ResetParameters();
        plugins[k].SetPreviewRegion({0, 0, kSize, kSize});
        params[k].blendMode = kBlendMultiply;
        params[k].transform = BlendTransform::Rotation(0.4);
        plugins[k].PrepareBlend();
    }
    constexpr int kTile = 128, kHalf = kTile / 2, kAcross = kSize / kTile;
    constexpr int kTiles = kAcross * kAcross;
    auto renderRows = [&](VexaPlugin& plugin, int left, int top, int rows) {
        const std::size_t at = (std::size_t(top) * kSize + left) * 4;
        const PixelBlock src{b.source.data() + at, kTile, rows, 4, kSize * 4};
        const PixelBlock dst{b.destination.data() + at, kTile, rows, 4, kSize * 4};
        plugin.RenderTile(src, dst, {left, top, left + kTile, top + rows});
    };
    std::atomic<int> posted{-1}, finished{-1};
    std::atomic<bool> quit{false};
    std::thread helper;
    if (two)
        helper = std::thread([&] {
            int seen = -1;
            while (!quit.load(std::memory_order_acquire)) {
                const int serial = posted.load(std::memory_order_acquire);
                if (serial == seen) continue;
                seen = serial;
                const int tile = serial % kTiles;
                const int left = tile % kAcross * kTile, top = tile / kAcross * kTile;
                renderRows(plugins[1], left, top + kHalf, kHalf);
                finished.store(serial, std::memory_order_release);
            }
        });
    int serial = 0;
    for (auto _ : state) {
        for (int tile = 0; tile < kTiles; ++tile, ++serial) {
            const int left = tile % kAcross * kTile, top = tile / kAcross * kTile;
            if (!two) {
                renderRows(plugins[0], left, top, kTile);
                continue;
            }
            posted.store(serial, std::memory_order_release);
            renderRows(plugins[0], left, top, kHalf);
            while (finished.load(std::memory_order_acquire) != serial) {
            }
        }
        benchmark::ClobberMemory();
    }
    quit.store(true, std::memory_order_release);
    if (helper.joinable()) helper.join();
    state.counters["Mpx/s"] = benchmark::Counter(double(state.iterations()) * kSize * kSize / 1e6,
                                                 benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TileRowsOnThreads)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();
}  // namespace

BENCHMARK_MAIN();
