/*
 * Checks size and pixel count, then has stb_image_write store tightly packed rows of width * 3
 * bytes.
 */
#include "platform/render_gl/PngFile.h"

#include <stb_image_write.h>

bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgb) {
    if (width <= 0 || height <= 0 || rgb.size() < size_t(width) * size_t(height) * 3) return false;
    return stbi_write_png(path.c_str(), width, height, 3, rgb.data(), width * 3) != 0;
}
