#pragma once
// The device's culture (world.Get<Culture>()): its BCP 47 name and its general date-and-time text
// form. Fixed to "en-US" unless ReadFromSystem or Set, so that runs and tests do not depend on the
// machine; a front end reads the system's, then applies its own options.

#include "platform/locale/DateTimeForm.h"
#include "platform/scene/World.h"

#include <memory>
#include <string>
#include <string_view>

class Culture final : public WorldSystem {
public:
    explicit Culture(World& world);
    void Run(Phase) override {}

    const std::string& name() const { return form->culture(); }
    bool Set(std::string_view culture);   // a culture ICU does not know is refused with a log line
    void ReadFromSystem();                // from the locale of LC_ALL, LC_TIME or LANG

    std::string FormatDateTime(const LocalDateTime& value) const { return form->Format(value); }
    std::optional<LocalDateTime> ParseDateTime(std::string_view text) const { return form->Parse(text); }

    // "zh_TW.UTF-8" -> "zh-TW", "de_DE@euro" -> "de-DE"; "C", "POSIX" and "" -> "en-US".
    static std::string FromLocale(std::string_view locale);
    using GetEnv = const char* (*)(const char* name);
    static std::string FromEnvironment(GetEnv get = nullptr);   // nullptr reads the process environment

    static constexpr std::string_view fallback = "en-US";

private:
    World& world;
    std::unique_ptr<DateTimeForm> form;
};
