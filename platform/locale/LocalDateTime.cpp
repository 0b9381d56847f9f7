/*
 * Converts between calendar fields and milliseconds since 1970 by way of a day number, and between
 * the fields and ISO text. Parsing checks the shape, then the digits, then the ranges, so it
 * yields a real date or nothing. Counting back from milliseconds clamps first, so its result stays
 * within the supported years.
 */
#include "platform/locale/LocalDateTime.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace {

bool IsLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeap(year) ? 29 : days[month - 1];
}

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's days_from_civil).
int64_t DaysFromCivil(int64_t y, int m, int d) {
    // Years are counted from March, which puts the leap day last; January and February belong to
    // the year before.
    y -= m <= 2;
    // An era is 400 years, or 146097 days. The shift by 399 makes the division round down, so year
    // -1 falls in era -1.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // Days since 1 March: the formula gives 0 for March, 31 for April and 61 for May, following
    // the month lengths without a table.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void CivilFromDays(int64_t z, int& year, int& month, int& day) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // Takes out the leap days before dividing by 365. Day 0 has doe 135080, less 92 plus 3 is
    // 134991, so yoe is 369; with era 4 and the January carry below, that is 1970.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    day = int(doy - (153 * mp + 2) / 5 + 1);
    month = int(mp < 10 ? mp + 3 : mp - 9);
    year = int(yoe + era * 400 + (month <= 2));
}

int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

bool Digits(std::string_view text, size_t at, size_t count, int& value) {
    if (at + count > text.size()) return false;
    const char* first = text.data() + at;
    // Checked by hand because from_chars would accept a leading minus sign.
    for (size_t i = 0; i < count; ++i)
        if (first[i] < '0' || first[i] > '9') return false;
    return std::from_chars(first, first + count, value).ec == std::errc{};
}

}  // namespace

bool LocalDateTime::IsValid() const {
    // The month is tested before DaysInMonth, which uses it as a table index.
    return year >= minYear && year <= maxYear && month >= 1 && month <= 12 && day >= 1 &&
           day <= DaysInMonth(year, month) && hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 &&
           second < 60 && millisecond >= 0 && millisecond < 1000;
}

int64_t LocalDateTime::Milliseconds() const {
    const int64_t days = DaysFromCivil(year, month, day);
    return days * millisecondsPerDay + ((int64_t(hour) * 60 + minute) * 60 + second) * 1000 + millisecond;
}

LocalDateTime LocalDateTime::FromMilliseconds(int64_t ms) {
    // Both bounds are worked out once, on the first call.
    static const int64_t lowest = LocalDateTime{minYear, 1, 1}.Milliseconds();
    static const int64_t highest = LocalDateTime{maxYear, 12, 31, 23, 59, 59, 999}.Milliseconds();
    ms = std::clamp(ms, lowest, highest);
    // Rounding down keeps the rest between 0 and one day even before 1970: -1 ms is day -1 with
    // 86399999 ms left, or 1969-12-31 23:59:59.999.
    const int64_t days = FloorDiv(ms, millisecondsPerDay);
    int64_t rest = ms - days * millisecondsPerDay;
    LocalDateTime t;
    CivilFromDays(days, t.year, t.month, t.day);
    t.millisecond = int(rest % 1000);
    rest /= 1000;
    t.second = int(rest % 60);
    rest /= 60;
    t.minute = int(rest % 60);
    t.hour = int(rest / 60);
    return t;
}

std::optional<LocalDateTime> LocalDateTime::FromIso(std::string_view text) {
    // YYYY-MM-DDTHH:MM:SS
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
        text[16] != ':')
        return std::nullopt;
    LocalDateTime t;
    if (!Digits(text, 0, 4, t.year) || !Digits(text, 5, 2, t.month) || !Digits(text, 8, 2, t.day) ||
        !Digits(text, 11, 2, t.hour) || !Digits(text, 14, 2, t.minute) || !Digits(text, 17, 2, t.second))
        return std::nullopt;
    // Digits alone would let through 2026-02-30 or hour 24.
    if (!t.IsValid()) return std::nullopt;
    return t;
}

std::string LocalDateTime::Iso() const {
    // Milliseconds are dropped, so a trip through text and FromIso returns the start of the
    // second.
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", year, month, day, hour, minute, second);
    return text;
}
