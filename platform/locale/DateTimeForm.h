#pragma once
// The general date-and-time text of one culture, as phones write it: the culture's numeric date
// with a four-digit year, a space, and its time with seconds (ICU's skeletons "yMd" and "jms"),
// for example "12/22/2026 6:09:07 PM" (en-US), "2026/12/22 18:09:07" (zh-CN),
// "22.12.2026 18:09:07" (de-DE). Written and read with ICU in the culture's own calendar.
//
// Reading is strict and takes the whole text: another culture's form, a partial text or an
// impossible date reads as none rather than as some other date. ICU writes a narrow no-break
// space (U+202F) before AM/PM; a plain space is read there too, so a text written by another ICU
// version still reads.
//
// ICU's pattern generator is costly to open (a few million instructions), so the formats are made
// when the form first writes, reads or shows its pattern, not when it is made: a game that writes
// no date pays nothing at start-up.

#include "platform/locale/LocalDateTime.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

class DateTimeForm {
public:
    explicit DateTimeForm(std::string_view culture);   // a BCP 47 name: "en-US", "zh-TW"
    ~DateTimeForm();
    DateTimeForm(const DateTimeForm&) = delete;
    DateTimeForm& operator=(const DateTimeForm&) = delete;

    const std::string& culture() const { return name; }
    std::string pattern() const;                       // ICU's pattern, for messages

    std::string Format(const LocalDateTime& value) const;   // milliseconds are not written
    std::optional<LocalDateTime> Parse(std::string_view text) const;

    // A culture ICU has data for (its language at least): "en-US", "zh-TW", "de".
    static bool IsKnown(std::string_view culture);

private:
    struct Formats;
    const Formats& formats() const;                    // made on first use

    std::string name;
    mutable std::unique_ptr<Formats> made;             // none until first used
};
