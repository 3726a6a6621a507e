// The user's settings, kept in the settings file vtr.sconf in the folders
// Orlimar and Vantrel of the local application-data folder: read once at
// start, written once at exit.
#pragma once

#include "files/QArchive.h"
#include "core/QObArray.h"
#include "core/QString.h"

namespace vantrel {

// The first value of the settings file; a file with another number is
// ignored.
constexpr int SETTINGS_VERSION = 2000;

class AppSettings {
public:
    AppSettings();
    AppSettings(const AppSettings&) = delete;
    AppSettings& operator=(const AppSettings&) = delete;

    // Decides settingsPath (fallbackPath when the application-data folder
    // is unavailable) and reads the file. False when it is missing or ends
    // early; the fields read before keep their values, the rest their
    // defaults. A file of another version is true with every default.
    bool Load(const quarn::core::QString& fallbackPath);
    // Writes every field to settingsPath. A failure is shown in the error
    // box and answers false; a good file is only replaced by a complete one.
    bool Save();
    // Reads or writes the fields in file order, as the archive goes.
    void Serialize(quarn::core::QArchive& archive);

    quarn::core::QString settingsPath;
    // The folder last entered in the New Project dialog.
    quarn::core::QString newProjectLocation;
    // The Solution Explorer's right edge and the splitter above the Output
    // panel; 0 or less until a layout was made.
    int explorerWidth;
    int outputTop;
    int theme;
    bool outputVisible;
    bool explorerVisible;
    bool showStartPage;
    // Extra parameters added to every compile and every link.
    quarn::core::QString compilerParams;
    quarn::core::QString linkerParams;
    // The code editors open when the main window last closed.
    quarn::core::QObArray<quarn::core::QString> openFiles;
};

} // namespace vantrel
