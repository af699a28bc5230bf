// Thumbnails of a catalogue group: 50 photographs of about 2 megapixels
// (1732 x 1155, JPEG quality 90, gradients with noise) written to a temporary
// folder, then timed in one run:
//   bare     libjpeg decoding each file whole into a buffer, nothing else
//            (the file read included, as MakeThumbnail reads it too);
//   whole    what a thumbnail costs without reduction: LoadImageFile, then
//            ConvertTo the thumbnail's size;
//   thumbs   MakeThumbnail at 49 x 49 and at 60 x 60 for all 50; the first
//            pass is the group shown, the later ones the group shown again.
// Then the file preview's load of a large PNG and BMP, whole and fitted.
// Each figure is the median of several passes, in seconds for all 50 files.
//
// A plain program (no benchmark library), so the same source runs natively
// and as a Windows program under Wine:
//   build/native-bench/bin/velmora_thumbnail_bench [passes]
//   wine64 build/win64/bin/velmora_thumbnail_bench.exe [passes]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "BareJpeg.h"
#include "FileBytes.h"
#include "ImageFixtures.h"
#include "ImageLoader.h"
#include "TQImage2.h"
#include "Thumbnail.h"

namespace {
constexpr int kFiles = 50;
constexpr int kWidth = 1732, kHeight = 1155;

double Seconds(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Gradients across the picture with noise on top, different for each file.
Bytes Photograph(int width, int height, int channels, unsigned seed) {
    Bytes out(std::size_t(width) * height * channels);
    std::uint32_t noise = 12345u + seed * 7919u;
    std::size_t i = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < channels; ++c, ++i) {
                noise = noise * 1664525u + 1013904223u;
                const int ramp = c == 0   ? (x * 255 / width + int(seed) * 5) % 256
                                 : c == 1 ? y * 255 / height
                                          : (x + y) * 255 / (width + height);
                out[i] = std::uint8_t(std::clamp(ramp + int(noise >> 28) - 8, 0, 255));
            }
    return out;
}

void WriteFile(const std::string& path, const Bytes& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        std::exit(1);
    }
    std::fclose(f);
}

void Fail(const char* what, const std::string& path) {
    std::fprintf(stderr, "%s failed for %s: %s\n", what, path.c_str(), LastImageError().c_str());
    std::exit(1);
}
}  // namespace

int main(int argc, char** argv) {
    const int passes = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / "velmora-thumbnail-bench";
    fs::create_directories(folder);
    std::vector<std::string> paths;
    std::size_t totalBytes = 0;
    const double writing = Seconds([&] {
        for (int i = 0; i < kFiles; ++i) {
            JpegFixture photo;
            photo.width = kWidth;
            photo.height = kHeight;
            photo.components = 3;
            photo.quality = 90;
            photo.pixels = Photograph(kWidth, kHeight, 3, unsigned(i));
            const Bytes file = MakeJpeg(photo);
            totalBytes += file.size();
            paths.push_back((folder / ("photo" + std::to_string(i) + ".jpg")).string());
            WriteFile(paths.back(), file);
        }
    });
    std::printf("%d JPEGs of %d x %d (%.2f MP), %.0f KB on average, written in %.1f s to %s\n",
                kFiles, kWidth, kHeight, kWidth * kHeight / 1e6, totalBytes / 1024.0 / kFiles,
                writing, folder.string().c_str());

    std::vector<double> bare, whole, thumbs49, thumbs60;
    std::vector<unsigned char> pixels;
    for (int pass = 0; pass < passes; ++pass) {
        bare.push_back(Seconds([&] {
            for (const auto& path : paths) {
                Bytes file;
                if (ReadFileBytes(path, file) != ImageError::kNone || !DecodeJpegBare(file, pixels))
                    Fail("bare", path);
            }
        }));
        whole.push_back(Seconds([&] {
            for (const auto& path : paths) {
                TQImage2 picture, scaled;
                if (!LoadImageFile(path, picture, true) ||
                    !scaled.ConvertTo(60, 60, 24, &picture, nullptr))
                    Fail("whole", path);
            }
        }));
        for (auto* run : {&thumbs49, &thumbs60}) {
            const int side = run == &thumbs49 ? 49 : 60;
            run->push_back(Seconds([&] {
                for (const auto& path : paths) {
                    TQImage2 thumb;
                    if (!thumb.Create(side, side, 24, nullptr) ||
                        MakeThumbnail(path, side, side, thumb) != ThumbnailResult::Made)
                        Fail("MakeThumbnail", path);
                }
            }));
        }
    }
    const double b = Median(bare);
    std::printf("\nSeconds for all %d files (median of %d passes):\n", kFiles, passes);
    std::printf("  bare libjpeg, whole size           %.3f\n", b);
    std::printf("  whole decode + ConvertTo 60 x 60   %.3f  (%.2f x bare)\n", Median(whole),
                Median(whole) / b);
    std::printf("  MakeThumbnail 49 x 49              %.3f  (%.2f x bare)  first pass %.3f\n",
                Median(thumbs49), Median(thumbs49) / b, thumbs49.front());
    std::printf("  MakeThumbnail 60 x 60              %.3f  (%.2f x bare)  first pass %.3f\n",
                Median(thumbs60), Median(thumbs60) / b, thumbs60.front());
    const double worst = std::max(*std::max_element(thumbs49.begin(), thumbs49.end()),
                                  *std::max_element(thumbs60.begin(), thumbs60.end()));
    std::printf("  target: a group under 1 s; slowest pass %.3f s: %s\n", worst,
                worst < 1.0 ? "met" : "NOT met");

    // The file preview: a 12-megapixel PNG and BMP, whole and fitted to 300 x 300.
    {
        constexpr int kBigWidth = 4000, kBigHeight = 3000;
        PngFixture png;
        png.width = kBigWidth;
        png.height = kBigHeight;
        png.colorType = 2;
        png.rows = Photograph(kBigWidth, kBigHeight, 3, 99);
        BmpFixture bmp;
        bmp.width = kBigWidth;
        bmp.height = kBigHeight;
        bmp.pixels = png.rows;  // 4000 * 3 bytes a row: already a multiple of 4
        const std::string pngPath = (folder / "big.png").string();
        const std::string bmpPath = (folder / "big.bmp").string();
        WriteFile(pngPath, MakePng(png));
        WriteFile(bmpPath, MakeBmp(bmp));
        std::printf("\nFile preview of %d x %d pictures (seconds, median of %d):\n", kBigWidth,
                    kBigHeight, passes);
        for (const auto& path : {pngPath, bmpPath}) {
            std::vector<double> full, fitted;
            for (int pass = 0; pass < passes; ++pass) {
                TQImage2 a, b2;
                full.push_back(Seconds([&] {
                    if (!LoadImageFile(path, a, true)) Fail("whole", path);
                }));
                fitted.push_back(Seconds([&] {
                    const ImageRequest fit = ImageRequest::FromFile(path, ImageFormat::kAny)
                                                 .Reduced(ImageReduction::ToFit(300, 300));
                    if (!DecodeImage(fit, b2).Ok()) Fail("fit", path);
                }));
            }
            std::printf("  %s  whole %.3f  fitted %.3f\n", path.substr(path.size() - 3).c_str(),
                        Median(full), Median(fitted));
        }
        fs::remove(pngPath);
        fs::remove(bmpPath);
    }
    for (const auto& path : paths) fs::remove(path);
    fs::remove(folder);
    return 0;
}
