#include "shell/MyWinBuildCommands.h"

#include "editor/MyCodeEditor.h"
#include "shell/MyApp.h"
#include "shell/MyWin.h"
#include "tools/FileBuilder.h"
#include "tools/SolutionBuilder.h"

namespace vantrel {

using tools::BuildMode;

void MyWin::ClearOutput()
{
    output.Clear();
}

void MyWin::StartFileBuild(BuildMode mode)
{
    editor::MyCodeEditor* editor = ActiveEditor();
    if (editor == nullptr)
        return;
    if (editor->path.GetLength() > 0) {
        // A failed save does not stop the build: the file on disk is built.
        editor->SaveChanges();
    } else if (!editor->SaveAs()) {
        return;
    }
    ClearOutput();
    ShowPane(output);
    tools::StartFileBuilder(editor->path, mode);
}

void MyWin::StartSolutionBuild(BuildMode mode)
{
    tools::Solution& solution = MyApp::Instance().solution;
    if (solution.defaultProject < 0) {
        StartFileBuild(mode);
        return;
    }
    // A failed or cancelled save does not stop the build.
    SaveAllEditors();
    ClearOutput();
    ShowPane(output);
    tools::StartSolutionBuilder(mode, &solution);
}

namespace commands {

void CompileFile(MyWin& window)
{
    window.StartFileBuild(tools::Build);
}

void BuildAndRunFile(MyWin& window)
{
    window.StartFileBuild(tools::BuildAndRun);
}

void DebugFile(MyWin& window)
{
    window.StartFileBuild(tools::BuildAndDebug);
}

void BuildSolution(MyWin& window)
{
    window.StartSolutionBuild(tools::Build);
}

void RunSolution(MyWin& window)
{
    window.StartSolutionBuild(tools::BuildAndRun);
}

void DebugSolution(MyWin& window)
{
    window.StartSolutionBuild(tools::BuildAndDebug);
}

}  // namespace commands
}  // namespace vantrel
