#pragma once
// A date and time of day as a wall clock shows it: no time zone, proleptic Gregorian calendar,
// years 1 to 9999. Arithmetic counts civil seconds (every day 86400 s), so the span between two
// readings is what the two clock faces differ by.

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct LocalDateTime {
    int year = 1970;
    int month = 1;            // 1 to 12
    int day = 1;              // 1 to the month's length
    int hour = 0;             // 0 to 23
    int minute = 0;
    int second = 0;
    int millisecond = 0;

    auto operator<=>(const LocalDateTime&) const = default;

    static constexpr int minYear = 1;
    static constexpr int maxYear = 9999;

    bool IsValid() const;                                // every field in its range
    bool SameDate(const LocalDateTime& other) const {    // year, month and day; the time is ignored
        return year == other.year && month == other.month && day == other.day;
    }

    // Milliseconds since 1970-01-01 00:00:00 on the same clock face (negative before), and back.
    int64_t Milliseconds() const;
    static LocalDateTime FromMilliseconds(int64_t milliseconds);  // held within years 1 to 9999
    LocalDateTime AddMilliseconds(int64_t milliseconds) const { return FromMilliseconds(Milliseconds() + milliseconds); }
    LocalDateTime AddSeconds(int64_t seconds) const { return AddMilliseconds(seconds * 1000); }

    // "2026-12-22T20:00:00", seconds required; none for any other text or an impossible date.
    static std::optional<LocalDateTime> FromIso(std::string_view text);
    std::string Iso() const;
};

inline constexpr int64_t millisecondsPerDay = 86'400'000;
