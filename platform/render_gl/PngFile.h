#pragma once
// Writes RGB pixels (top row first) as a PNG file; false when the file cannot be written.

#include <cstdint>
#include <string>
#include <vector>

bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgb);
