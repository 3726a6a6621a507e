// The build settings that vtr.sconf has no room for (the compiler launcher,
// the distcc hosts, the jobs), in vtr.build.conf beside it. Read at start,
// written whenever Options changes them.
#pragma once

#include "tools/LauncherSettings.h"

namespace vantrel {

class BuildSettingsFile {
public:
    // settingsPath: where vtr.sconf is; this file goes beside it. False
    // when the file is missing or unreadable: the defaults stay.
    bool Load(const quarn::core::QString& settingsPath);
    // False when the file cannot be written.
    bool Save() const;

    quarn::core::QString path;
    tools::LauncherSettings launcher;
};

// The file's path beside the settings file.
quarn::core::QString BuildSettingsPath(const quarn::core::QString& settingsPath);

}  // namespace vantrel
