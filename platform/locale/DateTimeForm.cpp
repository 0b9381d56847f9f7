#include "platform/locale/DateTimeForm.h"

#include <unicode/dtptngen.h>
#include <unicode/gregocal.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/uchar.h>
#include <unicode/ures.h>

#include <cfloat>

namespace {

constexpr UChar narrowNoBreakSpace = 0x202F;

icu::Locale LocaleOf(std::string_view culture) {
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale locale = icu::Locale::forLanguageTag(icu::StringPiece(culture.data(), int32_t(culture.size())), status);
    return U_SUCCESS(status) ? locale : icu::Locale::getRoot();
}

void PlainSpaces(icu::UnicodeString& text) {
    text.findAndReplace(icu::UnicodeString(narrowNoBreakSpace), icu::UnicodeString(u' '));
}

// ICU's "y" writes the year with as few digits as it has, and reads two digits as a year near
// now: the year 26 would come back as 2026. Four digits read back as written.
icu::UnicodeString FourDigitYears(const icu::UnicodeString& pattern) {
    icu::UnicodeString out;
    bool quoted = false;
    for (int32_t i = 0; i < pattern.length(); ++i) {
        const char16_t c = pattern.charAt(i);
        if (c == u'\'') quoted = !quoted;
        if (quoted || c != u'y') {
            out.append(c);
            continue;
        }
        while (i + 1 < pattern.length() && pattern.charAt(i + 1) == u'y') ++i;
        out.append(u"yyyy");
    }
    return out;
}

// Text and values meet on a zone-less clock face: the formats run in UTC, and dates before 1582
// stay Gregorian as LocalDateTime counts them.
std::unique_ptr<icu::SimpleDateFormat> MakeFormat(const icu::UnicodeString& pattern, const icu::Locale& locale) {
    UErrorCode status = U_ZERO_ERROR;
    auto format = std::make_unique<icu::SimpleDateFormat>(pattern, locale, status);
    if (U_FAILURE(status)) return nullptr;
    format->adoptTimeZone(icu::TimeZone::createTimeZone("UTC"));
    format->setLenient(false);
    if (auto* gregorian = dynamic_cast<icu::GregorianCalendar*>(const_cast<icu::Calendar*>(format->getCalendar())))
        gregorian->setGregorianChange(-DBL_MAX, status);
    return format;
}

}  // namespace

struct DateTimeForm::Formats {
    icu::UnicodeString pattern;
    std::unique_ptr<icu::SimpleDateFormat> writer;   // ICU's own pattern
    std::unique_ptr<icu::SimpleDateFormat> reader;   // the same with plain spaces
};

DateTimeForm::DateTimeForm(std::string_view culture) : name(culture) {}

DateTimeForm::~DateTimeForm() = default;

// A culture whose patterns cannot be made keeps its empty formats: it writes and reads nothing,
// and is not tried again.
const DateTimeForm::Formats& DateTimeForm::formats() const {
    if (made) return *made;
    made = std::make_unique<Formats>();
    const icu::Locale locale = LocaleOf(name);
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::DateTimePatternGenerator> generator(
        icu::DateTimePatternGenerator::createInstance(locale, status));
    if (U_FAILURE(status)) return *made;
    const icu::UnicodeString date = FourDigitYears(generator->getBestPattern(u"yMd", status));
    const icu::UnicodeString time = generator->getBestPattern(u"jms", status);
    if (U_FAILURE(status)) return *made;
    made->pattern = date + u" " + time;
    made->writer = MakeFormat(made->pattern, locale);
    icu::UnicodeString plain = made->pattern;
    PlainSpaces(plain);
    made->reader = MakeFormat(plain, locale);
    return *made;
}

std::string DateTimeForm::pattern() const {
    std::string out;
    formats().pattern.toUTF8String(out);
    return out;
}

std::string DateTimeForm::Format(const LocalDateTime& value) const {
    const Formats& built = formats();
    if (!built.writer) return {};
    icu::UnicodeString text;
    LocalDateTime whole = value;
    whole.millisecond = 0;
    built.writer->format(UDate(whole.Milliseconds()), text);
    std::string out;
    text.toUTF8String(out);
    return out;
}

std::optional<LocalDateTime> DateTimeForm::Parse(std::string_view text) const {
    if (text.empty()) return std::nullopt;
    const Formats& built = formats();
    if (!built.reader) return std::nullopt;
    icu::UnicodeString input = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), int32_t(text.size())));
    // ICU skips white space before a field; the whole text means none around it either.
    if (u_isUWhiteSpace(input.char32At(0)) || u_isUWhiteSpace(input.char32At(input.length() - 1)))
        return std::nullopt;
    PlainSpaces(input);
    icu::ParsePosition position(0);
    const UDate when = built.reader->parse(input, position);
    if (position.getErrorIndex() >= 0 || position.getIndex() != input.length()) return std::nullopt;
    // Compared as ICU gives it: a far year must not wrap in the cast.
    static const double lowest = double(LocalDateTime{LocalDateTime::minYear, 1, 1}.Milliseconds());
    static const double highest =
        double(LocalDateTime{LocalDateTime::maxYear, 12, 31, 23, 59, 59, 999}.Milliseconds());
    if (!(when >= lowest && when <= highest)) return std::nullopt;
    return LocalDateTime::FromMilliseconds(int64_t(when));
}

bool DateTimeForm::IsKnown(std::string_view culture) {
    if (culture.empty()) return false;
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale locale =
        icu::Locale::forLanguageTag(icu::StringPiece(culture.data(), int32_t(culture.size())), status);
    if (U_FAILURE(status) || locale.isBogus() || *locale.getLanguage() == '\0') return false;
    // ICU has data for the language when its bundle opens without falling back to the root: far
    // cheaper at start-up than walking the list of every available locale.
    status = U_ZERO_ERROR;
    UResourceBundle* bundle = ures_open(nullptr, locale.getName(), &status);
    const bool known = U_SUCCESS(status) && status != U_USING_DEFAULT_WARNING;
    if (bundle) ures_close(bundle);
    return known;
}
