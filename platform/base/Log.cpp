#include "platform/base/Log.h"

void Log::Write(LogLevel level, std::string_view text) {
    // Room for every kept line at once, so a line written in play moves nothing.
    if (lines.capacity() < maxLines) lines.reserve(maxLines);
    if (lines.size() >= maxLines) lines.erase(lines.begin(), lines.begin() + maxLines / 2);
    lines.push_back({level, std::string(text)});
    ++written;
    if (FILE* to = level == LogLevel::Info ? infoEcho : echo) {
        const char* tag = level == LogLevel::Info ? "" : level == LogLevel::Warning ? "warning: " : "error: ";
        std::fprintf(to, "%s%.*s\n", tag, int(text.size()), text.data());
    }
}

bool Log::Contains(std::string_view fragment) const {
    for (const LogLine& line : lines)
        if (line.text.find(fragment) != std::string::npos) return true;
    return false;
}
