/*
 * Checks that a form made for a culture writes a local date and time in that culture's style,
 * reads its own output back unchanged, and gives no value for text that does not fit as a whole.
 * The last test covers Culture, which derives a culture name from a locale or the environment,
 * keeps the current one in the world and formats with it.
 */
#include "platform/locale/Culture.h"
#include "platform/locale/DateTimeForm.h"
#include "tests/support/LocalDateTimePrint.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// The values are chosen to expose mistakes: 22 cannot be a month, 18 differs between 12-hour and
// 24-hour clocks, and 9 and 7 show whether minutes and seconds are padded.
const LocalDateTime evening{2026, 12, 22, 18, 9, 7};

TEST(DateTimeForm, WritesEachCulturesGeneralFormAndReadsItBack) {
    // The 12-hour forms differ in where the marker goes: en-US puts it last, after the narrow
    // space U+202F, while zh-TW puts it before the hour with no space.
    const std::pair<const char*, const char*> cases[] = {
        {"en-US", "12/22/2026 6:09:07\u202fPM"},
        {"zh-CN", "2026/12/22 18:09:07"},
        {"zh-TW", "2026/12/22 下午6:09:07"},
        {"ja-JP", "2026/12/22 18:09:07"},
        {"de-DE", "22.12.2026 18:09:07"},
    };
    for (const auto& [culture, text] : cases) {
        const DateTimeForm form(culture);
        EXPECT_EQ(form.Format(evening), text) << culture;
        EXPECT_EQ(form.Parse(text), evening) << culture;
        // Morning, a single-digit day and month, midnight and the last second of a year.
        for (const LocalDateTime& t : {LocalDateTime{2027, 1, 5, 0, 0, 0}, LocalDateTime{2030, 12, 31, 23, 59, 59},
                                       LocalDateTime{2024, 2, 29, 11, 59, 1}, LocalDateTime{1, 1, 1, 0, 0, 0},
                                       LocalDateTime{9999, 12, 31, 12, 0, 0}, LocalDateTime{26, 12, 22, 18, 9, 7},
                                       LocalDateTime{99, 1, 1, 0, 0, 0}, LocalDateTime{999, 6, 1, 12, 0, 0}})
            EXPECT_EQ(form.Parse(form.Format(t)), t) << culture << " " << t.Iso() << " as " << form.Format(t);
    }
}

TEST(DateTimeForm, AYearBelowAThousandIsWrittenWithFourDigitsSoItIsNotReadInAnotherCentury) {
    EXPECT_EQ(DateTimeForm("en-US").Format({26, 12, 22, 18, 9, 7}), "12/22/0026 6:09:07\u202fPM");
    // Only the year is padded to four digits; month and day stay 1/5.
    EXPECT_EQ(DateTimeForm("zh-CN").Format({7, 1, 5, 0, 0, 0}), "0007/1/5 00:00:00");
    EXPECT_EQ(DateTimeForm("zh-CN").Parse("0026/12/22 18:09:07"), (LocalDateTime{26, 12, 22, 18, 9, 7}));
}

TEST(DateTimeForm, APlainSpaceReadsWhereIcuWritesANarrowOne) {
    const DateTimeForm form("en-US");
    EXPECT_EQ(form.Parse("12/22/2026 6:09:07 PM"), evening);
    EXPECT_EQ(form.Parse("12/22/2026 6:09:07 pm"), evening) << "AM and PM in any case";
}

TEST(DateTimeForm, TextsThatAreNotAWholeDateOfTheCultureReadAsNone) {
    // culture -> texts that must not read as any date
    const std::map<std::string, std::vector<std::string>> cases = {
        {"en-US",
         {"", " ", "garbage", "22.12.2026 18:09:07", "2026/12/22 18:09:07", "12/22/2026",
          "12/22/2026 6:09:07 PM and more", " 12/22/2026 6:09:07 PM", "12/22/2026 6:09:07 PM ",
          "12/22/2026 18:09:07", "2/30/2026 6:09:07 PM", "13/1/2026 6:09:07 PM", "12/22/2026 6:60:07 PM",
          "12/22/10000 6:09:07 PM", "12/22/0 6:09:07 PM", "12/22/-5 6:09:07 PM", "1/1/1970 12:00:00 AM\n",
          "\xff\xfe"}},
        {"de-DE", {"12/22/2026 6:09:07 PM", "22.12.2026 24:09:07", "22.12.2026", "22/12/2026 18:09:07"}},
        {"zh-TW", {"2026/12/22 18:09:07", "2026/12/22 PM6:09:07"}},
        {"zh-CN", {"2026/12/22 下午6:09:07"}},
        {"ja-JP", {"12/22/2026 6:09:07 PM", "22.12.2026 18:09:07"}},
    };
    for (const auto& [culture, texts] : cases) {
        const DateTimeForm form(culture);
        for (const std::string& text : texts) EXPECT_EQ(form.Parse(text), std::nullopt) << culture << ": '" << text << "'";
    }
}

TEST(DateTimeForm, ATextBothCulturesCanReadIsReadAsTheCurrentOneSays) {
    // en-GB's day-first form has no AM/PM, so en-US refuses it; fr-FR shares en-GB's shape.
    EXPECT_EQ(DateTimeForm("en-GB").Parse("01/02/2026 10:00:00"), (LocalDateTime{2026, 2, 1, 10, 0, 0}));
    // In both day-first cultures 01 is the day, so the result is 1 February and not 2 January.
    EXPECT_EQ(DateTimeForm("fr-FR").Parse("01/02/2026 10:00:00"), (LocalDateTime{2026, 2, 1, 10, 0, 0}));
    EXPECT_EQ(DateTimeForm("en-US").Parse("01/02/2026 10:00:00"), std::nullopt);
}

TEST(Culture, NamesComeFromThePosixLocaleAndUnknownOnesAreRefused) {
    EXPECT_EQ(Culture::FromLocale("zh_TW.UTF-8"), "zh-TW");
    EXPECT_EQ(Culture::FromLocale("de_DE@euro"), "de-DE");
    // C and POSIX name no language or region, so en-US stands in.
    EXPECT_EQ(Culture::FromLocale("C"), "en-US");
    EXPECT_EQ(Culture::FromLocale("POSIX"), "en-US");
    // Names other than LC_TIME get an empty string, which has to count as unset for ja_JP to be
    // found.
    EXPECT_EQ(Culture::FromEnvironment([](const char* name) -> const char* {
                  return std::string_view(name) == "LC_TIME" ? "ja_JP.UTF-8" : "";
              }),
              "ja-JP");

    World world({.echoLog = false});
    Culture& culture = world.Get<Culture>();
    EXPECT_EQ(culture.name(), "en-US") << "fixed until told";
    EXPECT_TRUE(culture.Set("zh-TW"));
    EXPECT_EQ(culture.FormatDateTime(evening), "2026/12/22 下午6:09:07");
    // A refused name leaves the culture alone: zh-TW, set above, is still current after two
    // refusals.
    EXPECT_FALSE(culture.Set("xx-YY"));
    EXPECT_FALSE(culture.Set("not a culture"));
    EXPECT_EQ(culture.name(), "zh-TW");
    EXPECT_TRUE(world.log.Contains("culture 'xx-YY' is unknown"));
}

}  // namespace
