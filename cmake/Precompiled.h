// The headers nearly every source file reads, compiled once per build (cmake/Precompiled.cmake):
// the standard library's most used and glm's make up most of what a file of the project reads.
// Only headers that change with the compiler belong here; the project's own change every day.
#pragma once

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

// The one header of the project here: it stands for <coroutine>, <bit> and <charconv>, which
// differ between the native and the browser library.
#include "platform/base/Compat.h"
