// The main window's file commands: opening, making, saving and closing
// files, projects and the solution.
#pragma once

namespace vantrel {

class MyWin;

namespace commands {

// "Open file...": one solution file chosen is loaded as the solution; any
// other choice is opened as text.
void OpenFile(MyWin& window);
// "New file": a tab named "file.cpp" that no file stands behind yet.
void NewFile(MyWin& window);
// "Save": writes the text even when unchanged, or asks where.
void Save(MyWin& window);
// "Save as...": a failure or a cancelled dialog is told.
void SaveAs(MyWin& window);
void SaveAll(MyWin& window);
// "Close": closes the current tab; a changed text is saved first, and a
// save that fails or is cancelled keeps the tab.
void CloseTab(MyWin& window);
// The tab after (before) the current one, wrapping at the ends.
void NextTab(MyWin& window);
void PreviousTab(MyWin& window);
void CloseSolution(MyWin& window);
void NewProject(MyWin& window);
void OpenProject(MyWin& window);

}  // namespace commands
}  // namespace vantrel
