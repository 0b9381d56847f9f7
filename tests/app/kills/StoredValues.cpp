/*
 * Writes raw bytes in the escaped form that stored values are compared in, and words the
 * differences between two sets of stores for a failure message. Difference passes the save values
 * and then the preferences through Compare, which appends to one shared string, so an empty string
 * at the end means that both stores match.
 */
#include "tests/app/kills/StoredValues.h"

std::string Escaped(std::string_view bytes) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : bytes) {
        // Where char is signed, a byte above 127 would be negative and the shift below would index
        // outside hex; as unsigned, 0xC3 gives %C3.
        const auto u = static_cast<unsigned char>(c);
        if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || c == '_' || c == '.' ||
            c == '+' || c == '-') {
            out += c;
        } else {
            out += '%';
            out += hex[u >> 4];
            out += hex[u & 15];
        }
    }
    return out;
}

namespace {

void Compare(const char* store, const Values& found, const Values& expected, std::string& out) {
    auto differs = [&](const std::string& key, const std::string& a, const std::string& b) {
        out += std::string(out.empty() ? "" : ", ") + store + "." + key + " " + (a.empty() ? "absent" : a) + " (expected " +
               (b.empty() ? "absent" : b) + ")";
    };
    for (const auto& [key, value] : found) {
        const auto e = expected.find(key);
        if (e == expected.end()) differs(key, value, "");
        else if (e->second != value) differs(key, value, e->second);
    }
    // The pass above cannot meet keys that only the expected side has. This one adds just those,
    // so a changed value is not listed twice.
    for (const auto& [key, value] : expected)
        if (!found.contains(key)) differs(key, "", value);
}

}  // namespace

std::string Difference(const StoredValues& found, const StoredValues& expected) {
    std::string out;
    Compare("save", found.save, expected.save, out);
    Compare("preferences", found.preferences, expected.preferences, out);
    return out.empty() ? "the same" : out;
}
