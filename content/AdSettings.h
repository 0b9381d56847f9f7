#pragma once
// The game's own ad units (content/ads.json), set on the ads adapter; requests use them only
// while DataManager.adIsRelease is set, and the SDK's test units otherwise:
//   {"release": {"banner": "...", "interstitial": "...", "rewarded": "..."}}
// A file that cannot be read, or an entry that is missing or not a text, is one log line; the
// units it would have set stay empty, and a request for one fails as an invalid unit.

#include <string>

class AdMobManager;
class Log;

bool LoadAdSettings(AdMobManager& adapter, const std::string& path, Log& log);
std::string AdSettingsPath();  // ads.json in the content folder
