#pragma once
// The application's opening step: the preferences store is opened and the eleven preference keys are read
// into their module variables.

#include <QString>
#include <optional>

#include "platform/outcome.h"

namespace ZQ {

struct MainCountry {
    QString code;
    qint64 index; // in the country table ZQ::ar1
};

// The main store country that the interface language implies: "us" under "us", "fr" under "fr", none
// under another language.
std::optional<MainCountry> defaultMainCountry();

// Opens the preferences store in the data folder, prepares the world-map files and reads the preferences.
// Fails when the preferences file could not be opened or read; the variables then take the defaults.
platform::Outcome openApplication();

// Reads the eleven preference keys into their variables, with the defaults of the key table.
void readPreferenceVariables();

// Sets the eleven preference keys from their variables (in the preference table; the file is written
// by preferences_write), in the order the quit step stores them.
void storePreferenceVariables();

} // namespace ZQ
