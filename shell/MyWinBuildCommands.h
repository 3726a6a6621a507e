// The main window's build commands: three for the current editor's file,
// three for the open solution with Rebuild and Clean, and one that stops
// the running builds.
#pragma once

namespace vantrel {

class MyWin;

namespace commands {

void CompileFile(MyWin& window);
void BuildAndRunFile(MyWin& window);
void DebugFile(MyWin& window);
void BuildSolution(MyWin& window);
void RunSolution(MyWin& window);
void DebugSolution(MyWin& window);
void RebuildSolution(MyWin& window);
void CleanSolution(MyWin& window);
void StopBuild(MyWin& window);
// The next or previous diagnostic of the last build, in its file.
void NextError(MyWin& window);
void PreviousError(MyWin& window);

}  // namespace commands
}  // namespace vantrel
