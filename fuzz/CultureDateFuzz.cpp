// Any text as a date written in one culture's form (the first byte picks the culture) or as an
// ISO date and time: none, or a valid date that is written and read back the same.
#include "fuzz/FuzzCheck.h"
#include "platform/locale/DateTimeForm.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

// Latin and other digits, 12- and 24-hour clocks, and calendars other than the Gregorian one.
constexpr std::array cultures{"en-US", "zh-CN", "zh-TW", "de-DE", "ja-JP", "ar-EG", "th-TH-u-ca-buddhist",
                              "fa-IR", "he-IL", "ko-KR", "ru-RU", "hi-IN"};

const DateTimeForm& FormOf(size_t index) {
    static std::array<std::unique_ptr<DateTimeForm>, cultures.size()> forms;
    if (!forms[index]) forms[index] = std::make_unique<DateTimeForm>(cultures[index]);
    return *forms[index];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] == 0xFF) {
        const std::optional<LocalDateTime> iso = LocalDateTime::FromIso(text);
        if (iso) FuzzCheck(iso->IsValid() && LocalDateTime::FromIso(iso->Iso()) == iso, "an ISO date does not read back");
        return 0;
    }
    const DateTimeForm& form = FormOf(data[0] % cultures.size());
    const std::optional<LocalDateTime> read = form.Parse(text);
    if (!read) return 0;
    FuzzCheck(read->IsValid(), "a date read is not valid");
    LocalDateTime whole = *read;
    whole.millisecond = 0;   // not written
    FuzzCheck(form.Parse(form.Format(whole)) == whole, "a date read is not written and read back the same");
    return 0;
}
