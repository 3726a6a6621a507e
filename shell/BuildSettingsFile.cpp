/*
 * Loads and saves the launcher settings in a file placed in the same folder as the main settings
 * file.
 */
#include "shell/BuildSettingsFile.h"

namespace vantrel {

using quarn::core::QString;

QString BuildSettingsPath(const QString& settingsPath)
{
    const int separator = settingsPath.ReverseFind(PATH_SEP);
    return settingsPath.Left(separator + 1) + L"vtr.build.conf";
}

bool BuildSettingsFile::Load(const QString& settingsPath)
{
    path = BuildSettingsPath(settingsPath);
    return tools::LoadLauncherSettings(path, launcher);
}

bool BuildSettingsFile::Save() const
{
    // An empty path, as before Load, answers false without writing.
    return path.GetLength() > 0 && tools::SaveLauncherSettings(path, launcher);
}

}  // namespace vantrel
