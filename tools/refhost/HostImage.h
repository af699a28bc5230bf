// HostImage: the document the reference host filters. Pixels are interleaved
// (R, G, B[, A] or one grey byte), rows top-down with no padding.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct HostImage {
    int width = 0;
    int height = 0;
    int planes = 0;  // 4 RGBA, 3 RGB, 1 grey (selection masks)
    std::vector<std::uint8_t> pixels;

    std::uint8_t* Row(int y) { return pixels.data() + std::size_t(y) * width * planes; }
    const std::uint8_t* Row(int y) const { return pixels.data() + std::size_t(y) * width * planes; }
};

// Reads a PNG. `wantPlanes` 1 reads it as grey; 0 keeps RGBA when the file has
// alpha and RGB otherwise. Returns false with `error` set on failure.
bool ReadPng(const std::string& path, int wantPlanes, HostImage& image, std::string& error);
bool WritePng(const std::string& path, const HostImage& image, std::string& error);
