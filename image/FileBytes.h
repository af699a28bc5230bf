// Reads a whole file into memory, refusing files larger than kMaxEncodedBytes.
#pragma once

#include <string>
#include <vector>

bool ReadFileBytes(const std::string& path, std::vector<unsigned char>& bytes);
bool FileExists(const std::string& path);
