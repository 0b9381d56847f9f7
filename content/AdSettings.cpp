/*
 * Reads a JSON file of ad unit ids and writes them into three string fields of the adapter passed
 * in. A file that cannot be used as a whole ends the load before any field is touched, while a bad
 * entry costs only itself. Either way the result is false, and the reasons go to the log.
 */
#include "content/AdSettings.h"

#include "content/ContentRoot.h"
#include "game/ads/AdMobManager.h"
#include "platform/base/JsonText.h"
#include "platform/base/Log.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

std::string AdSettingsPath() { return ContentPath("ads.json"); }

bool LoadAdSettings(AdMobManager& adapter, const std::string& path, Log& log) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    JsonText parsed(text.str());
    if (!file.is_open() || parsed.Failed() || !parsed.Root().is_object()) {
        // Whether the file opened is asked first: an unopened file leaves the text empty, and a
        // syntax error about that would mislead.
        const std::string why = !file.is_open() ? "" : parsed.Failed() ? " (" + parsed.SyntaxError() + ")" : " (not an object)";
        log.Error("ad settings '" + path + "' cannot be read" + why + "; the game's own ad units are unset");
        return false;
    }
    const nlohmann::json& settings = parsed.Root();
    // Repeated keys are logged but do not make the load fail.
    for (const std::string& line : parsed.Unclaimed())
        log.Error("ad settings '" + path + "': " + line + "; the last one counts");
    // Without a "release" key this is an empty object, so each of the three units below gets its
    // own log line.
    const nlohmann::json release = settings.value("release", nlohmann::json::object());
    bool complete = true;
    const std::pair<const char*, std::string*> units[] = {{"banner", &adapter.releaseBannerId},
                                                          {"interstitial", &adapter.releaseInterstitialId},
                                                          {"rewarded", &adapter.releaseRewardedId}};
    for (const auto& [name, unit] : units) {
        const auto entry = release.find(name);  // end() for anything but an object
        if (entry != release.end() && entry->is_string()) {
            *unit = entry->get<std::string>();
            continue;
        }
        log.Error("ad settings '" + path + "': release." + name + " is missing or not a text");
        complete = false;
    }
    return complete;
}
