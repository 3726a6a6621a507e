#include "shell/MyWinPropertiesCommand.h"

#include "shell/MyApp.h"
#include "shell/MyPropertiesDialog.h"
#include "shell/MyWin.h"
#include "tools/CompileDatabase.h"

namespace vantrel::commands {

void ProjectProperties(MyWin& window)
{
    tools::Solution& solution = MyApp::Instance().solution;
    if (!solution.IsOpen())
        return;
    tools::Project* project = window.explorer.SelectedProject();
    if (project == nullptr)
        project = solution.GetDefaultProject();
    // A project whose file could not be read has nothing to set.
    if (project == nullptr || !project->IsAvailable())
        return;
    if (MyPropertiesDialog::Run(&window, solution, *project) == IDOK)
        tools::RefreshCompileDatabase(solution);
}

}  // namespace vantrel::commands
