// A project: a folder named after it, holding its project file NAME.xpro and
// its files. The project file lists the header files, then the source files.
#pragma once

#include "core/QObArray.h"
#include "core/QString.h"
#include "files/QPathStr.h"
#include "tools/ITreeItem.h"
#include "tools/MyFileItem.h"

#include <string>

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

    // What a file is to a project, by its extension (any case): a header,
    // listed but not compiled; a source, compiled; or neither, not taken.
    enum class FileKind { Header, Source, Other };
    static FileKind KindOf(const quarn::core::QString& fileName);
    // The full path of a file stored under that name in the project folder;
    // a name reaching out with ".." gives a path without the "..".
    static quarn::core::QString ItemPath(const quarn::core::QString& projectFolder,
                                         const quarn::core::QString& storedName);
    // The name the project file stores for the file: its path relative to
    // the project folder, with ".." for a file outside it (../lib/x.c).
    quarn::core::QString StoredNameOf(const quarn::core::QString& path) const;
    // The listed item of the file, a header or a source, or null.
    MyFileItem* FindFile(const quarn::core::QString& path) const;

    enum class AddResult { Added, AlreadyListed, NotCode };
    // Lists a file that exists under its filter; the caller saves.
    AddResult AddExistingFile(const quarn::core::QString& path);
    // Takes the item out of the project (deleting it); the file stays on
    // disk. False when the item is not one of the project's.
    bool RemoveFile(const MyFileItem* item);
    // Makes the file in the project folder holding the text and lists it;
    // a file that is there already is never replaced. False with the
    // reason, in words for the user, when it is not made.
    bool CreateItem(const quarn::core::QString& fileName, const std::string& text, quarn::core::QString& reason);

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
