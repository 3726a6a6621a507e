// The main window's commands on a project's files: adding existing files
// and new ones, a class, taking a file out, building one project, adding
// an existing project to the solution, and a new solution made from a
// folder of existing sources. Each changed project is saved at once.
#pragma once

#include "core/QObArray.h"
#include "core/QString.h"

namespace tools {
class Project;
}

namespace vantrel {

class MyWin;

// Lists the files in the project, each under its filter, saves it and
// shows them in the explorer. Files that are no C or C++ sources or
// headers, or that the project lists already, are named in one message.
void AddFilesToProject(MyWin& window, tools::Project& project,
                       const quarn::core::QObArray<quarn::core::QString>& paths);

namespace commands {

// "Add existing item" (and File > Add): the open dialog, several files at
// once, starting in the project's folder.
void AddExistingItem(MyWin& window);
void AddNewItem(MyWin& window);
// "Add class": the Add new item dialog with the class pair chosen.
void AddClass(MyWin& window);
// Asks first; the file stays on disk.
void RemoveFromProject(MyWin& window);
void OpenProjectFile(MyWin& window);
// Build the project the explorer points at, and only that one.
void CompileProject(MyWin& window);
void BuildProject(MyWin& window);
// A project file in its own folder inside the solution's folder joins the
// solution.
void AddExistingProject(MyWin& window);
void NewFromSources(MyWin& window);

}  // namespace commands
}  // namespace vantrel
