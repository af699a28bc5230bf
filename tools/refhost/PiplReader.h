// Reads a plug-in property list the way hosts do: version 0, then `count`
// records of vendor, key, id, length and data, each length already padded.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct PiplProperty {
    std::uint32_t vendor = 0;  // four-char codes as big-endian character values
    std::uint32_t key = 0;
    std::vector<std::uint8_t> data;
};

// False with `error` set when the list is malformed or runs past its end.
bool ParsePipl(const std::uint8_t* bytes, std::size_t size, std::vector<PiplProperty>& out,
               std::string& error);

// The C string of a property's data, up to its first NUL.
std::string PropertyCString(const PiplProperty& p);

constexpr std::uint32_t Key(const char (&s)[5]) {
    return (std::uint32_t(std::uint8_t(s[0])) << 24) | (std::uint32_t(std::uint8_t(s[1])) << 16) |
           (std::uint32_t(std::uint8_t(s[2])) << 8) | std::uint32_t(std::uint8_t(s[3]));
}
