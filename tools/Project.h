// A project: a folder named after it, holding its project file NAME.xpro and
// its files. The project file lists the header files, then the source files.
#pragma once

#include "core/QObArray.h"
#include "core/QString.h"
#include "files/QPathStr.h"
#include "tools/ITreeItem.h"
#include "tools/MyFileItem.h"

namespace tools {

class Project final : public ITreeItem {
public:
    explicit Project(const quarn::core::QString& name);
    Project(const Project&) = delete;
    Project& operator=(const Project&) = delete;

    // The project's context menu comes with the Solution Explorer.
    void ShowContextMenu(int x, int y) override;

    // True for a name that stays inside the solution folder: not empty, not
    // "." or "..", and without a path separator.
    static bool IsPlainName(const quarn::core::QString& name);
    // Why the name cannot be used for a project or a solution (kind is
    // "project" or "solution"), in words the New Project dialog can show;
    // empty when it is a plain name. Creation and loading refuse the same.
    static quarn::core::QString NameRefusal(const quarn::core::QString& name, const wchar_t* kind);

    // Reads the project file in that folder. On failure the file lists are
    // unchanged and loadError says why.
    bool Load(const quarn::core::QString& projectFolder);
    // Writes the project file at filePath; an existing file is replaced only
    // once the new one was written in full. An unavailable project writes
    // nothing, so a damaged file stays for the user to mend.
    bool Save();

    // False for a project whose file could not be read: it stays in the
    // solution so that the solution file keeps it, but is not built.
    bool IsAvailable() const;

    // Makes the project's folder in the solution folder, its empty project
    // file, main.cpp and test.cpp. Fails, touching nothing, when the name is
    // not a plain name or the project file, main.cpp or test.cpp is already
    // there.
    bool Create(const quarn::core::QString& solutionFolder);
    // Writes a new source file in the project's folder (main.cpp gets the
    // starting program, any other name stays empty) and lists it under the
    // sources. A file that is already there is left alone and gives false.
    bool AddNewFile(const quarn::core::QString& fileName);

    quarn::core::QString name;
    // folder + name + ".xpro"; the project's tree path.
    quarn::files::QPathStr filePath;
    // The solution folder + name; ends with a separator after a load, not
    // after creation.
    quarn::files::QPathStr folder;
    quarn::core::QObArray<MyFileItem> headerFiles;
    quarn::core::QObArray<MyFileItem> sourceFiles;
    // Why the project could not be loaded, in words for the user; empty
    // once it was.
    quarn::core::QString loadError;
    // The executable of the last successful build; not stored.
    quarn::core::QString outputPath;
};

} // namespace tools
