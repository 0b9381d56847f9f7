#pragma once
// A stored number read as a narrower type: one that does not fit reads as the default, and the
// first such read of a key says so.

#include "platform/store/KeyValueFile.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace StoreRange {

template <class T>
T Held(const KeyValueFile& file, std::string_view key, std::optional<int64_t> stored, T defaultValue) {
    if (!stored) return defaultValue;
    if (std::in_range<T>(*stored)) return T(*stored);
    if (file.FirstReport(key))
        file.Report(key, "holds " + std::to_string(*stored) + ", outside " +
                             std::to_string(std::numeric_limits<T>::min()) + " to " +
                             std::to_string(std::numeric_limits<T>::max()) + "; read as the default");
    return defaultValue;
}

template <class T>
T Held(const KeyValueFile& file, std::string_view key, std::optional<double> stored, T defaultValue) {
    if (!stored) return defaultValue;
    const double v = *stored;
    if (!std::isfinite(v) || std::fabs(v) <= double(std::numeric_limits<T>::max())) return T(v);
    if (file.FirstReport(key)) {
        char text[128];
        std::snprintf(text, sizeof text, "holds %g, beyond the largest %g; read as the default", v,
                      double(std::numeric_limits<T>::max()));
        file.Report(key, text);
    }
    return defaultValue;
}

}  // namespace StoreRange
