/*
 * Holds the number reading and writing of Compat against the standard library's. Readings must
 * agree on the error, the stopping point and the exact bits; written text must read back to the
 * same value and stay close to the shortest form.
 */
#include "platform/base/Compat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace {

// The browser build's floating-point from_chars is ours; here it is held to the standard's.
template <class T>
void ExpectSameReading(const std::string& text) {
    T ours = T(7), standard = T(7);
    const char* first = text.data();
    const char* last = first + text.size();
    const auto mine = Compat::FromChars(first, last, ours);
    const auto theirs = std::from_chars(first, last, standard);
    EXPECT_EQ(mine.ec, theirs.ec) << '"' << text << '"';
    // Compared as a distance from the start, so a partial reading counts too: "1e" must stop after
    // the 1, and "1.2.3" after 1.2.
    EXPECT_EQ(mine.ptr - first, theirs.ptr - first) << '"' << text << '"';
    // After an error there is no value to compare, and a NaN may differ in its bits. For the rest,
    // bytes are compared because == would take -0 for 0.
    if (theirs.ec == std::errc{} && !std::isnan(standard)) {
        EXPECT_EQ(std::memcmp(&ours, &standard, sizeof(T)), 0) << '"' << text << "\": " << ours << " against " << standard;
    }
}

TEST(Compat, FromCharsReadsDecimalsAsTheStandardLibraryDoes) {
    for (const char* text : {"0", "-0", "1.5", "-2.25e3", ".5", "5.", "1e", "1e+", "3.4028235e38", "3.5e38", "1e-50",
                             "1e400", "-1e-400", "0x1p3", "-0x10", "+1", " 1", "", "-", ".", "abc", "12abc", "1.2.3",
                             "inf", "-Infinity", "nan", "0.1000000000000000055511151231257827",
                             "123456789012345678901234567890"}) {
        ExpectSameReading<double>(text);
        // The narrower type has limits of its own: 3.5e38 fits a double but overflows a float.
        ExpectSameReading<float>(text);
    }
}

TEST(Compat, ToCharsWritesTheShortestTextThatReadsBack) {
    for (const double value : {0.0, -0.0, 1.0, 0.1, 1.0 / 3, 123456.789, 1e21, 5e-324, -2.5e-8,
                               std::numeric_limits<double>::max(), std::numeric_limits<double>::infinity()}) {
        char text[32];
        const auto [end, error] = Compat::ToChars(text, text + sizeof text, value);
        ASSERT_EQ(error, std::errc{});
        // The text has no terminating zero, so its length comes from the returned end.
        const std::string written(text, end);
        double back = 0;
        std::from_chars(text, end, back);
        EXPECT_EQ(std::memcmp(&back, &value, sizeof value), 0) << written;
        char standard[32];
        const auto shortest = std::to_chars(standard, standard + sizeof standard, value);
        EXPECT_LE(written.size(), size_t(shortest.ptr - standard) + 4) << written;   // an exponent at most longer
    }
    // Three digits do not fit in two characters, and this must be reported rather than cut short.
    char small[2];
    EXPECT_EQ(Compat::ToChars(small, small + sizeof small, 123.0).ec, std::errc::value_too_large);
}

}  // namespace
