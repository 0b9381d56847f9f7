/*
 * Reads a PNG back into memory and measures it for the desktop checks. Load gives the pixels,
 * three bytes each and row by row; Colours and Differing walk them with boxes clipped to the
 * picture, so a box reaching past an edge is harmless.
 */
#include "tests/app/desktop/Shots.h"

#include <stb_image.h>

#include <algorithm>
#include <cstdlib>
#include <unordered_set>

Shot Shot::Load(const std::string& path) {
    Shot shot;
    int channels = 0;
    // Asking for 3 channels makes stb convert grey or alpha pictures, so the stride of 3 used
    // below holds.
    unsigned char* data = stbi_load(path.c_str(), &shot.width, &shot.height, &channels, 3);
    if (!data) return shot;
    shot.rgb.assign(data, data + size_t(shot.width) * size_t(shot.height) * 3);
    stbi_image_free(data);
    return shot;
}

size_t Shot::Colours(int x0, int y0, int x1, int y1) const {
    std::unordered_set<uint32_t> seen;
    for (int y = std::max(0, y0); y < std::min(height, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(width, x1); ++x) {
            const uint8_t* p = &rgb[(size_t(y) * size_t(width) + size_t(x)) * 3];
            // Packs 15 bits into one key: (255, 128, 7) becomes 31, 16, 0, which is 32256.
            seen.insert(uint32_t(p[0] >> 3) << 10 | uint32_t(p[1] >> 3) << 5 | uint32_t(p[2] >> 3));
        }
    return seen.size();
}

double Differing(const Shot& a, const Shot& b, int x0, int y0, int x1, int y1, int sx0, int sy0, int sx1, int sy1) {
    if (a.width != b.width || a.height != b.height) return 1;
    size_t total = 0, differ = 0;
    for (int y = std::max(0, y0); y < std::min(a.height, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(a.width, x1); ++x) {
            // The default skip box 0, 0, 0, 0 is empty, so it leaves nothing out.
            if (x >= sx0 && x < sx1 && y >= sy0 && y < sy1) continue;
            const size_t i = (size_t(y) * size_t(a.width) + size_t(x)) * 3;
            int d = 0;
            for (int c = 0; c < 3; ++c) d = std::max(d, std::abs(int(a.rgb[i + size_t(c)]) - int(b.rgb[i + size_t(c)])));
            ++total;
            if (d > 24) ++differ;
        }
    // With no pixel compared the share is 0, not a division by zero.
    return total ? double(differ) / double(total) : 0;
}
