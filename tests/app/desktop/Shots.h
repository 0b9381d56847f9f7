#pragma once
// Screenshots read back for checks: pixels, how many colours they hold, and how much two differ.

#include <cstdint>
#include <string>
#include <vector>

struct Shot {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;   // top row first

    static Shot Load(const std::string& path);     // empty when unreadable
    bool empty() const { return rgb.empty(); }
    // Distinct colours, each channel cut to 5 bits, within [x0, x1) x [y0, y1) (top-left origin).
    size_t Colours(int x0, int y0, int x1, int y1) const;
    size_t Colours() const { return Colours(0, 0, width, height); }
};

// Share of pixels in the box (top-left origin) that differ by more than a little; optionally
// leaving out a second box.
double Differing(const Shot& a, const Shot& b, int x0, int y0, int x1, int y1, int skipX0 = 0, int skipY0 = 0,
                 int skipX1 = 0, int skipY1 = 0);
