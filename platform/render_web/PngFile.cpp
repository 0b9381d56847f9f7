// The browser's screenshots are the page's own (the canvas), so no PNG is written here.
#include "platform/render_gl/PngFile.h"

bool WritePng(const std::string&, int, int, const std::vector<uint8_t>&) { return false; }
