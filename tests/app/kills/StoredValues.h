#pragma once
// What a kill harness compares: each store's values by key, as the game's commit record writes
// them ("TYPE:VALUE", bytes other than letters, digits and "_.+-" as %XX).

#include <map>
#include <string>
#include <string_view>

using Values = std::map<std::string, std::string, std::less<>>;

struct StoredValues {
    Values save, preferences;
    bool operator==(const StoredValues&) const = default;
};

std::string Escaped(std::string_view bytes);

// A line for a failure message: the keys whose values differ, with both sides.
std::string Difference(const StoredValues& found, const StoredValues& expected);
