// A main for the fuzz targets without libFuzzer: runs LLVMFuzzerTestOneInput
// once on every file named on the command line and on every file below the
// folders named, in name order. ctest uses it to replay the committed seeds
// and saved crashers in every tree, the Windows ones under Wine included.
//
// A name that does not exist, or a command line that finds no file at all,
// fails the run: a replay test that quietly replays nothing would pass
// forever. Each file is announced before it runs, so a crash names its input.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <system_error>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

#if defined(__SANITIZE_ADDRESS__)
#define VELMORA_REPLAY_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELMORA_REPLAY_ASAN 1
#endif
#endif
#ifdef VELMORA_REPLAY_ASAN
// No single allocation may exceed the largest picture (1 GiB, ImageLimits.h)
// by much. A small file that makes a decoder or library allocate more is a
// defect even when the pages are never touched and the run would pass; the
// libFuzzer runs catch the same with -malloc_limit_mb.
extern "C" const char* __asan_default_options() {
    return "max_allocation_size_mb=1280";
}
#endif

namespace fs = std::filesystem;

namespace {
bool Collect(const fs::path& name, std::vector<fs::path>& files) {
    std::error_code error;
    if (fs::is_regular_file(name, error)) {
        files.push_back(name);
        return true;
    }
    if (!fs::is_directory(name, error)) return false;
    for (fs::recursive_directory_iterator it(name, error), end; !error && it != end;
         it.increment(error))
        if (it->is_regular_file(error)) files.push_back(it->path());
    return !error;
}

bool ReadFile(const fs::path& name, std::vector<std::uint8_t>& bytes) {
    std::ifstream in(name, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}
}  // namespace

int main(int argc, char** argv) {
    std::vector<fs::path> files;
    for (int i = 1; i < argc; ++i) {
        if (!Collect(argv[i], files)) {
            std::fprintf(stderr, "replay: cannot read '%s'\n", argv[i]);
            return 2;
        }
    }
    if (files.empty()) {
        std::fprintf(stderr, "replay: no input files given\n");
        return 2;
    }
    std::sort(files.begin(), files.end());
    std::vector<std::uint8_t> bytes;
    for (const fs::path& file : files) {
        if (!ReadFile(file, bytes)) {
            std::fprintf(stderr, "replay: cannot read '%s'\n", file.string().c_str());
            return 2;
        }
        std::fprintf(stderr, "replay: %s (%zu bytes)\n", file.string().c_str(), bytes.size());
        std::fflush(stderr);
        // An exact-size copy, so that a read one byte past the input is caught.
        const std::size_t size = bytes.size();
        std::unique_ptr<std::uint8_t[]> input(new std::uint8_t[std::max<std::size_t>(size, 1)]);
        std::copy(bytes.begin(), bytes.end(), input.get());
        LLVMFuzzerTestOneInput(input.get(), size);
    }
    std::printf("replay: %zu inputs ran\n", files.size());
    return 0;
}
