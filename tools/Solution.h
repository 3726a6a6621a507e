// The one solution the program works on: its fixed configurations and
// platforms, the active choices among them, and its projects. It is open
// exactly when defaultProject is 0 or more.
#pragma once

#include "core/QObArray.h"
#include "core/QString.h"
#include "files/QPathStr.h"
#include "tools/Config.h"
#include "tools/ITreeItem.h"
#include "tools/Platform.h"
#include "tools/Project.h"

namespace tools {

class Solution final : public ITreeItem {
public:
    // Closed, with Debug and Release, and x64, arm64 and arm.
    Solution();
    Solution(const Solution&) = delete;
    Solution& operator=(const Solution&) = delete;

    bool IsOpen() const;
    // Reads a solution file and its projects. A project that cannot be read
    // is kept as an unavailable one (see Project::IsAvailable). On failure the model is unchanged; on success an open
    // solution is closed (and so saved) before the new one takes its place.
    bool Load(const quarn::core::QString& path);
    // Writes the solution file and every project file; false when the
    // solution is not open or its file could not be written in full.
    bool Save();
    // Saves, then drops the projects. name, folder and filePath stay.
    void Close();
    // Makes a project, in a new solution or, with addToSolution, in the open
    // one; then saves. Existing files are never emptied or replaced. A
    // project name, or the name of a solution to be made, that loading
    // would refuse fails at once, touching nothing; reason then says why.
    // It also names the file that stood in the way when one of the files
    // to be made exists already, or the system's reason when the solution
    // file cannot be made.
    bool AddNewProject(const quarn::core::QString& solutionName, const quarn::core::QString& projectName,
                       const quarn::core::QString& location, bool addToSolution,
                       quarn::core::QString* reason = nullptr);
    // Makes, in an existing folder of sources, a solution and one project,
    // both named after the folder: NAME.xsln in it and NAME/NAME.xpro
    // listing every C and C++ source and header under it (hidden folders
    // and links left out) by its path relative to the project folder.
    // Nothing else in the folder is written. Refused, touching nothing,
    // when that solution or project file exists already or no source is
    // found; reason then says why. An open solution is closed first.
    bool MakeFromSources(const quarn::core::QString& sourceFolder, quarn::core::QString& reason);
    // Sorts projects[first, last) by name, ignoring case.
    void SortProjects(int first, int last);
    // The solution's context menu comes with the Solution Explorer.
    void ShowContextMenu(int x, int y) override;

    // The project defaultProject names, or null when it names none of
    // projects (a file may hold any number there).
    Project* GetDefaultProject() const;

    quarn::core::QString name;
    // Ends with a separator after a load, not after a new solution was made;
    // the solution's tree path.
    quarn::files::QPathStr folder;
    quarn::files::QPathStr filePath;
    int activeConfiguration;
    quarn::core::QObArray<Config> configurations;
    int activePlatform;
    quarn::core::QObArray<Platform> platforms;
    int defaultProject;
    quarn::core::QObArray<Project> projects;
};

} // namespace tools
