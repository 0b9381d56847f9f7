#pragma once
// A killed game's data folder as the next launch will find it: both stores whole (PRAGMA
// integrity_check), nothing kept aside, and their values, the preferences with the writes of
// theirs that the save file's `tied_writes` holds made again, as the next open makes them.
// The files are read from copies, so that reading them folds no log and changes nothing.

#include "tests/app/kills/StoredValues.h"

#include <string>

struct DataFolderReading {
    StoredValues values;
    bool betweenFiles = false;  // the preferences lack writes of theirs that the save file holds
    std::string problem;        // empty when the folder is sound
};

DataFolderReading ReadDataFolder(const std::string& folder, const std::string& scratch);
