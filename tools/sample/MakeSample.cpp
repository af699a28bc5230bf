// velmora-sample: writes the sample documents the demo and the tests use.
//   velmora-sample rgba FILE.png W H   colour bands under an opaque disc on a
//                                      half-transparent field
//   velmora-sample rgb  FILE.png W H   the same colours without alpha
//   velmora-sample mask FILE.png W H   a grey selection: a centred rectangle
//   velmora-sample photo FILE.png W H  the rgba layer with grain in every
//                                      plane, which compresses about as
//                                      poorly as a photograph
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: velmora-sample rgba|rgb|mask|photo FILE.png WIDTH HEIGHT\n");
        return 2;
    }
    const std::string kind = argv[1];
    const int w = std::atoi(argv[3]), h = std::atoi(argv[4]);
    if (w <= 0 || h <= 0 || w > 30000 || h > 30000 ||
        (kind != "rgba" && kind != "rgb" && kind != "mask" && kind != "photo")) {
        std::fprintf(stderr, "velmora-sample: bad kind or size\n");
        return 2;
    }
    const int planes = kind == "rgba" || kind == "photo" ? 4 : kind == "rgb" ? 3 : 1;
    const bool grain = kind == "photo";
    std::vector<unsigned char> pixels(std::size_t(w) * h * planes);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            unsigned char* p = &pixels[(std::size_t(y) * w + x) * planes];
            if (planes == 1) {
                const bool inside = x >= w / 4 && x < w - w / 4 && y >= h / 4 && y < h - h / 4;
                p[0] = inside ? 255 : 0;
                continue;
            }
            p[0] = static_cast<unsigned char>(255 * x / w);
            p[1] = static_cast<unsigned char>(255 * y / h);
            p[2] = static_cast<unsigned char>(((x / 16 + y / 16) % 2) ? 200 : 60);
            if (planes == 4) {
                const double dx = x - w / 2.0, dy = y - h / 2.0;
                const double r = 0.35 * (w < h ? w : h);
                p[3] = dx * dx + dy * dy < r * r ? 255 : 128;
            }
            for (int k = 0; grain && k < planes; ++k) {
                // A hash of the position and plane, -16 .. 15.
                unsigned v =
                    unsigned(x) * 73856093u ^ unsigned(y) * 19349663u ^ unsigned(k) * 83492791u;
                v ^= v >> 13;
                v *= 0x5bd1e995u;
                v ^= v >> 15;
                const int n = p[k] + int(v & 31u) - 16;
                p[k] = static_cast<unsigned char>(n < 0 ? 0 : n > 255 ? 255 : n);
            }
        }
    }
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = png_uint_32(w);
    png.height = png_uint_32(h);
    png.format = planes == 4 ? PNG_FORMAT_RGBA : planes == 3 ? PNG_FORMAT_RGB : PNG_FORMAT_GRAY;
    if (!png_image_write_to_file(&png, argv[2], 0, pixels.data(), 0, nullptr)) {
        std::fprintf(stderr, "velmora-sample: %s\n", png.message);
        return 1;
    }
    return 0;
}
