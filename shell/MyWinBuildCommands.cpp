#include "shell/MyWinBuildCommands.h"

#include "editor/MyCodeEditor.h"
#include "shell/MyApp.h"
#include "shell/MyWin.h"
#include "tools/BuildLog.h"
#include "tools/FileBuilder.h"
#include "tools/RunningBuilds.h"
#include "tools/SolutionBuilder.h"
#include "tools/StartProjectBuild.h"
#include "tools/SolutionCleaner.h"

namespace vantrel {

using tools::BuildMode;

void MyWin::ClearOutput()
{
    output.SetFullLogPath(FullLogPathFor(MyApp::Instance().solution.filePath));
    output.Clear();
}

namespace {

// A second build of a target being built would compile and link the same
// files at once; the first build's log stays.
bool RefuseSecondBuild(MyWin& window, const quarn::core::QString& target)
{
    if (!tools::IsBuilding(target))
        return false;
    // A builder may hold the log's lock while it waits for this thread.
    tools::LogLineWithoutWaiting(L"A build is already running.");
    window.ShowPane(window.output);
    return true;
}

// Debugging without lldb's adapter would build for nothing; said once.
bool RefuseDebugging(MyWin& window)
{
    if (window.debugger.Active()) {
        tools::LogLineWithoutWaiting(L"A debugging session is already running.");
        window.ShowPane(window.output);
        return true;
    }
    tools::ToolChainSet& toolchains = MyApp::Instance().toolchains;
    if (toolchains.chains.GetCount() == 0)
        return false; // the build says the toolchain is missing
    if (window.debugger.CheckAdapter(toolchains.chains[0]->lldbPath))
        return false;
    window.ShowPane(window.output);
    return true;
}

}  // namespace

void MyWin::StopBuilds(const wchar_t* target)
{
    if (tools::StopBuilds(target) > 0)
        ShowPane(output);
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
    if (RefuseSecondBuild(*this, tools::FileTarget(editor->path)))
        return;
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
    if (RefuseSecondBuild(*this, tools::SolutionTarget))
        return;
    // A failed or cancelled save does not stop the build.
    SaveAllEditors();
    ClearOutput();
    ShowPane(output);
    tools::StartSolutionBuilder(mode, &solution);
}

void MyWin::StartProjectBuild(BuildMode mode, const tools::Project& project)
{
    tools::Solution& solution = MyApp::Instance().solution;
    if (!solution.IsOpen() || RefuseSecondBuild(*this, tools::SolutionTarget))
        return;
    SaveAllEditors();
    ClearOutput();
    ShowPane(output);
    tools::StartProjectBuilder(mode, &solution, &project);
}

void MyWin::StartSolutionClean(bool rebuild)
{
    tools::Solution& solution = MyApp::Instance().solution;
    if (solution.defaultProject < 0) {
        if (rebuild)
            StartFileBuild(tools::Build);
        return;
    }
    if (RefuseSecondBuild(*this, tools::SolutionTarget))
        return;
    if (rebuild)
        SaveAllEditors();
    ClearOutput();
    ShowPane(output);
    tools::StartSolutionCleaner(&solution, rebuild);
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
    if (!RefuseDebugging(window))
        window.StartFileBuild(tools::BuildAndDebug);
}

void BuildSolution(MyWin& window)
{
    window.StartSolutionBuild(tools::Build);
}

void RunSolution(MyWin& window)
{
    // F5 continues the program while a session runs.
    if (window.debugger.Active()) {
        window.debugger.Continue();
        return;
    }
    window.StartSolutionBuild(tools::BuildAndRun);
}

void DebugSolution(MyWin& window)
{
    if (!RefuseDebugging(window))
        window.StartSolutionBuild(tools::BuildAndDebug);
}

void RebuildSolution(MyWin& window)
{
    window.StartSolutionClean(true);
}

void CleanSolution(MyWin& window)
{
    window.StartSolutionClean(false);
}

void StopBuild(MyWin& window)
{
    window.StopBuilds(nullptr);
}

void NextError(MyWin& window)
{
    window.GoToNearDiagnostic(true);
}

void PreviousError(MyWin& window)
{
    window.GoToNearDiagnostic(false);
}

}  // namespace commands
}  // namespace vantrel
