/*
 * Reads and writes decimal numbers through strtod and snprintf, behind checks that bring their
 * results to the from_chars and to_chars conventions. The std functions at the end forward here,
 * and exist only where the library lacks its own.
 */
#include "platform/base/Compat.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// strtod reads a copy ended by a zero, as the range given need not be; it also takes leading
// blanks, a '+' and hexadecimal, which from_chars does not.
template <class T>
std::from_chars_result ReadDecimal(const char* first, const char* last, T& value) {
    char text[128];
    const size_t count = std::min(size_t(last - first), sizeof text - 1);
    std::copy(first, first + count, text);
    text[count] = '\0';
    const std::from_chars_result none{first, std::errc::invalid_argument};
    const size_t sign = count > 0 && text[0] == '-' ? 1 : 0;
    if (count == sign) return none;
    const char lead = text[sign];
    // The letters let inf and nan through to strtod; a blank or '+' stops here.
    if (!(std::isdigit(static_cast<unsigned char>(lead)) || lead == '.' || lead == 'i' || lead == 'I' ||
          lead == 'n' || lead == 'N'))
        return none;
    // For "0x1F" the result is 0 with the end at the 'x', where strtod would read 31.
    if (lead == '0' && count > sign + 1 && (text[sign + 1] == 'x' || text[sign + 1] == 'X')) {
        value = sign ? T(-0.0) : T(0);   // from_chars reads the "0" alone
        return {first + sign + 1, std::errc{}};
    }
    char* end = nullptr;
    // strtod sets errno on a range error but never clears it, so an old ERANGE would be taken for
    // this number's.
    errno = 0;
    const double read = std::strtod(text, &end);
    if (end == text) return none;
    const std::from_chars_result done{first + (end - text), std::errc{}};
    // strtod checks only the range of double. For a float, 1e39 turns infinite and 1e-50 turns to
    // 0, and both are refused here with value left unchanged.
    const bool outOfRange =
        errno == ERANGE || (std::isfinite(read) && !std::isfinite(T(read))) || (read != 0 && T(read) == 0);
    if (outOfRange) return {done.ptr, std::errc::result_out_of_range};
    value = T(read);
    return done;
}

}  // namespace

namespace Compat {

std::from_chars_result FromChars(const char* first, const char* last, double& value) {
    return ReadDecimal(first, last, value);
}

std::from_chars_result FromChars(const char* first, const char* last, float& value) {
    return ReadDecimal(first, last, value);
}

std::to_chars_result ToChars(char* first, char* last, double value) {
    char text[32];
    int length = 0;
    // Takes the fewest digits that read back equal: 0.1 needs one, while 1500 fails as "2e+03" and
    // passes as "1.5e+03". Seventeen are enough for every finite double. Infinities and NaN stop
    // at once, as NaN never equals itself.
    for (int digits = 1; digits <= 17; ++digits) {
        length = std::snprintf(text, sizeof text, "%.*g", digits, value);
        if (!std::isfinite(value) || std::strtod(text, nullptr) == value) break;
    }
    // Nothing is written when the text does not fit, and no ending zero is added when it does.
    if (length < 0 || length > last - first) return {last, std::errc::value_too_large};
    return {std::copy(text, text + length, first), std::errc{}};
}

}  // namespace Compat

#ifndef __cpp_lib_to_chars
namespace std {
from_chars_result from_chars(const char* first, const char* last, double& value) {
    return Compat::FromChars(first, last, value);
}
from_chars_result from_chars(const char* first, const char* last, float& value) {
    return Compat::FromChars(first, last, value);
}
to_chars_result to_chars(char* first, char* last, double value) { return Compat::ToChars(first, last, value); }
}  // namespace std
#endif
