#include "app/web/WebOptions.h"

#include "platform/locale/DateTimeForm.h"
#include "platform/locale/LocalDateTime.h"

#include <charconv>
#include <random>

WebOptions ReadWebOptions(const PageParam& param) {
    WebOptions web;
    Options& o = web.options;
    o.dataDir = "/save";
    o.contentDir = "/content";
    if (const auto seed = param("seed")) {
        const char* end = seed->data() + seed->size();
        const auto [at, error] = std::from_chars(seed->data(), end, o.seed);
        if (seed->empty() || error != std::errc{} || at != end)
            web.problems.push_back("seed should be a whole number from 0 to 18446744073709551615, not '" + *seed + "'");
    }
    if (const auto clock = param("clock")) {
        if (LocalDateTime::FromIso(*clock)) o.clock = *clock;
        else web.problems.push_back("clock should be a date and time like 2026-12-22T20:00:00, not '" + *clock + "'");
    }
    if (const auto culture = param("culture")) {
        if (DateTimeForm::IsKnown(*culture)) o.culture = *culture;
        else web.problems.push_back("unknown culture: " + *culture);
    }
    if (const auto lang = param("lang")) o.systemLanguage = *lang;
    if (const auto ads = param("ads")) {
        if (*ads == "fill" || *ads == "nofill" || *ads == "offline") o.ads = ParseAdsMode(*ads);
        else web.problems.push_back("ads should be fill, nofill or offline, not '" + *ads + "'");
    }
    // The page fetched these from its own origin into files of their own.
    if (const auto level = param("levelFile")) o.level = *level;
    if (const auto script = param("scriptFile")) o.script = *script;
    if (const auto autoplay = param("autoplay")) {
        if (autoplay->empty() || *autoplay == "plain" || *autoplay == "fair") o.autoplay = autoplay->empty() ? "plain" : *autoplay;
        else web.problems.push_back("autoplay should be fair, plain or nothing, not '" + *autoplay + "'");
    }
    if (!o.autoplay.empty() && !o.script.empty()) {
        web.problems.push_back("autoplay and script both play the game: the script plays");
        o.autoplay.clear();
    }
    // The page says so too when a link asked for a level, script or autoplay it could not give:
    // such a page keeps nothing of the player's either.
    web.testRun = !o.level.empty() || !o.script.empty() || !o.autoplay.empty() || param("testRun").has_value();
    if (web.testRun) o.dataDir = "/test-run";
    if (const auto save = param("save")) {
        const bool named = !save->empty() && save->size() <= 40 &&
                           save->find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_") == std::string::npos;
        if (!web.testRun) web.problems.push_back("save names a test run's save: it needs a level, script or autoplay");
        else if (!named) web.problems.push_back("save should be up to 40 letters, digits, - or _, not '" + save->substr(0, 40) + "'");
        else {
            // Beside the player's files in the page's storage, never in their folder.
            o.dataDir = "/save/test-runs/" + *save;
            web.keptTestSave = true;
        }
    }
    if (o.seed == 0) o.seed = std::random_device{}() | 1;   // as the command line: a fresh run
    return web;
}
