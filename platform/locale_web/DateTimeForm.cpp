// The browser's DateTimeForm: the culture's patterns come from the page's Intl.DateTimeFormat
// (the same CLDR data ICU reads), asked once for the fields of the date ("yMd") and of the time
// with seconds ("jms"); writing and reading then follow those fields here, strictly.
#include "platform/locale/DateTimeForm.h"

#include <emscripten.h>

#include <cstdlib>
#include <sstream>
#include <vector>

// Lines: "F<letters>" for a field (y, M, MM, d, dd, H, HH, h, hh, K, k, mm, ss, a), "L<text>" for
// literal text, then "P<am>" and "P<pm>"; none when Intl does not know the culture.
EM_JS(char*, smash_culture_fields, (const char* culture, int length), {
    try {
        const name = UTF8ToString(culture, length);
        if (!name || Intl.DateTimeFormat.supportedLocalesOf([name]).length === 0) return 0;
        const date = new Intl.DateTimeFormat(name, {timeZone: 'UTC', year: 'numeric', month: 'numeric', day: 'numeric'});
        const time = new Intl.DateTimeFormat(name, {timeZone: 'UTC', hour: 'numeric', minute: 'numeric', second: 'numeric'});
        const early = Date.UTC(2001, 1, 3, 4, 5, 6);   // every field one digit
        const late = Date.UTC(2001, 1, 3, 16, 5, 6);
        const hour = {h11: 'K', h12: 'h', h23: 'H', h24: 'k'}[time.resolvedOptions().hourCycle] || 'H';
        const letters = {year: 'y', month: 'M', day: 'd', hour: hour, minute: 'm', second: 's'};
        const lines = [];
        const fields = (format) => format.formatToParts(early).forEach(function(part) {
            if (part.type === 'dayPeriod') lines.push('Fa');
            else if (letters[part.type] === undefined) lines.push('L' + part.value);
            else if (part.type === 'year') lines.push('Fy');
            else lines.push('F' + letters[part.type].repeat(part.value.length >= 2 ? 2 : 1));
        });
        fields(date);
        lines.push('L ');
        fields(time);
        const period = (when) => (time.formatToParts(when).find((p) => p.type === 'dayPeriod') || {value: ""}).value;
        lines.push('P' + period(early), 'P' + period(late));
        return allocateUTF8(lines.join('\n'));
    } catch (e) {
        return 0;
    }
});

namespace {

constexpr std::string_view narrowNoBreakSpace = "\u202F";

struct Token {
    bool field = false;
    std::string text;   // the field's letters, or the literal
};

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

std::string Number(int value, size_t width) {
    std::string digits = std::to_string(value);
    if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
    return digits;
}

// Reads 1 to `most` digits; false when there are none.
bool ReadNumber(std::string_view text, size_t& at, size_t most, int& value) {
    size_t digits = 0;
    value = 0;
    while (at < text.size() && digits < most && text[at] >= '0' && text[at] <= '9') {
        value = value * 10 + (text[at++] - '0');
        ++digits;
    }
    return digits > 0;
}

}  // namespace

struct DateTimeForm::Formats {
    std::vector<Token> tokens;
    std::string pattern;
    std::string am, pm;
};

DateTimeForm::DateTimeForm(std::string_view culture) : name(culture) {}

DateTimeForm::~DateTimeForm() = default;

const DateTimeForm::Formats& DateTimeForm::formats() const {
    if (made) return *made;
    made = std::make_unique<Formats>();
    char* fields = smash_culture_fields(name.data(), int(name.size()));
    if (!fields) return *made;
    std::istringstream lines(fields);
    std::free(fields);
    std::vector<std::string> periods;
    for (std::string line; std::getline(lines, line);) {
        if (line.empty()) continue;
        const std::string rest = line.substr(1);
        if (line[0] == 'P') periods.push_back(rest);
        else made->tokens.push_back({line[0] == 'F', rest});
    }
    if (periods.size() == 2) made->am = periods[0], made->pm = periods[1];
    // The space before a day period is the narrow one, as ICU writes it.
    for (size_t i = 0; i + 1 < made->tokens.size(); ++i)
        if (!made->tokens[i].field && made->tokens[i].text == " " && made->tokens[i + 1].text == "a" &&
            made->tokens[i + 1].field)
            made->tokens[i].text = narrowNoBreakSpace;
    for (const Token& t : made->tokens) {
        if (t.field) {
            made->pattern += t.text;
            continue;
        }
        bool quoted = false;
        for (char c : t.text) quoted = quoted || IsLetter(c);
        made->pattern += quoted ? "'" + t.text + "'" : t.text;
    }
    return *made;
}

std::string DateTimeForm::pattern() const { return formats().pattern; }

std::string DateTimeForm::Format(const LocalDateTime& value) const {
    const Formats& built = formats();
    std::string out;
    for (const Token& t : built.tokens) {
        if (!t.field) {
            out += t.text;
            continue;
        }
        const char letter = t.text[0];
        const size_t width = t.text.size();
        switch (letter) {
        case 'y': out += std::to_string(value.year); break;
        case 'M': out += Number(value.month, width); break;
        case 'd': out += Number(value.day, width); break;
        case 'H': out += Number(value.hour, width); break;
        case 'k': out += Number(value.hour == 0 ? 24 : value.hour, width); break;
        case 'K': out += Number(value.hour % 12, width); break;
        case 'h': out += Number(value.hour % 12 == 0 ? 12 : value.hour % 12, width); break;
        case 'm': out += Number(value.minute, width); break;
        case 's': out += Number(value.second, width); break;
        case 'a': out += value.hour < 12 ? built.am : built.pm; break;
        }
    }
    return out;
}

std::optional<LocalDateTime> DateTimeForm::Parse(std::string_view text) const {
    const Formats& built = formats();
    if (text.empty() || built.tokens.empty()) return std::nullopt;
    LocalDateTime value;
    int hour12 = -1;       // read from h or K, made whole by the day period
    int period = -1;       // 0 am, 1 pm
    size_t at = 0;
    for (const Token& t : built.tokens) {
        if (!t.field) {
            // ICU's narrow space before the day period may come as a plain one.
            if (text.substr(at, t.text.size()) == t.text) at += t.text.size();
            else if (t.text == narrowNoBreakSpace && at < text.size() && text[at] == ' ') ++at;
            else return std::nullopt;
            continue;
        }
        const char letter = t.text[0];
        int number = 0;
        if (letter == 'a') {
            if (!built.am.empty() && text.substr(at, built.am.size()) == built.am) period = 0, at += built.am.size();
            else if (!built.pm.empty() && text.substr(at, built.pm.size()) == built.pm) period = 1, at += built.pm.size();
            else return std::nullopt;
            continue;
        }
        if (!ReadNumber(text, at, letter == 'y' ? 4 : 2, number)) return std::nullopt;
        switch (letter) {
        case 'y': value.year = number; break;
        case 'M': value.month = number; break;
        case 'd': value.day = number; break;
        case 'H': value.hour = number; break;
        case 'k':
            if (number < 1 || number > 24) return std::nullopt;
            value.hour = number % 24;
            break;
        case 'K':
            if (number > 11) return std::nullopt;
            hour12 = number;
            break;
        case 'h':
            if (number < 1 || number > 12) return std::nullopt;
            hour12 = number % 12;
            break;
        case 'm': value.minute = number; break;
        case 's': value.second = number; break;
        }
    }
    if (at != text.size()) return std::nullopt;
    if (hour12 >= 0) {
        if (period < 0) return std::nullopt;
        value.hour = hour12 + 12 * period;
    }
    if (!value.IsValid()) return std::nullopt;
    return value;
}

bool DateTimeForm::IsKnown(std::string_view culture) {
    if (culture.empty()) return false;
    return EM_ASM_INT(
        {
            try {
                return Intl.DateTimeFormat.supportedLocalesOf([UTF8ToString($0, $1)]).length > 0 ? 1 : 0;
            } catch (e) {
                return 0;
            }
        },
        culture.data(), int(culture.size()));
}
