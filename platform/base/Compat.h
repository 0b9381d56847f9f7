#pragma once
// The few C++20 library parts the browser build's older C++ library lacks, given under their
// standard names there; everywhere else this header only includes the standard ones.
//     #include "platform/base/Compat.h"   // instead of <coroutine>, <bit> or <charconv>
// SMASH_CONSTINIT stands for constinit where the library's constructors allow it (its
// std::vector() is not constexpr there; those tables are then initialised before main).

#include <bit>
#include <charconv>
#include <version>

#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif

#ifndef __cpp_lib_bit_cast
namespace std {
template <class To, class From>
constexpr To bit_cast(const From& from) noexcept {
    return __builtin_bit_cast(To, from);
}
}  // namespace std
#endif

// Whether the build has threads. The browser build runs on the page's one thread (threads there
// need cross-origin isolation, which a page on plain http never has): the engine's workers then
// do each job in line, when it is handed over, and the owner's waits find it done.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
#define SMASH_THREADS 0
#else
#define SMASH_THREADS 1
#endif

#ifdef __cpp_lib_constexpr_vector
#define SMASH_CONSTINIT constinit
#else
#define SMASH_CONSTINIT
#endif

// Decimal floating point as from_chars reads it: no leading blank or '+', the longest number
// that fits, the C locale's point (the browser build has no other); and the shortest text that
// reads back as the same value. Built everywhere, so that the desktop's tests hold them to the
// standard library's; std::from_chars and std::to_chars for floating point where it has none.
namespace Compat {
std::from_chars_result FromChars(const char* first, const char* last, double& value);
std::from_chars_result FromChars(const char* first, const char* last, float& value);
std::to_chars_result ToChars(char* first, char* last, double value);
}  // namespace Compat

#ifndef __cpp_lib_to_chars
namespace std {
from_chars_result from_chars(const char* first, const char* last, double& value);
from_chars_result from_chars(const char* first, const char* last, float& value);
to_chars_result to_chars(char* first, char* last, double value);   // may write an exponent where the standard does not
}  // namespace std
#endif
