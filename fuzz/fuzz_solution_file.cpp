// Solution::Load on arbitrary bytes, over an open solution: it must never
// crash, never read a project from outside the solution folder, keep the
// projects it cannot read without files, and leave the open solution as it
// was whenever it answers false.
#include "FuzzFiles.h"
#include "tools/Solution.h"

using namespace fuzzfiles;

namespace {

const uint8_t baseSolution[] = {
    0x04, 0, 0, 0, 'B', 0, 'a', 0,  // "Ba"
    0, 0, 0, 0,                     // default project 0
    0x01, 0, 0, 0,                  // one project
    0x08, 0, 0, 0, 'A', 0, 'p', 0, 'p', 0, '1', 0,
};
const uint8_t baseProject[] = {0, 0, 0, 0, 0x01, 0, 0, 0, 0x02, 0, 0, 0, 'a', 0};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::filesystem::path folder = ScratchFolder() / "solution";
    static const bool prepared = [&] {
        WriteFile(folder / "App1" / "App1.xpro", baseProject, sizeof baseProject);
        return true;
    }();
    (void)prepared;
    WriteFile(folder / "Ba.xsln", baseSolution, sizeof baseSolution);
    WriteFile(folder / "Fuzz.xsln", data, size);

    tools::Solution solution;
    Require(solution.Load(Q(folder / "Ba.xsln")));
    Require(solution.IsOpen() && solution.projects.GetCount() == 1);

    if (solution.Load(Q(folder / "Fuzz.xsln"))) {
        Require(SameText(solution.filePath, Q(folder / "Fuzz.xsln")));
        Require(solution.folder.GetLastChar() == PATH_SEP);
        for (size_t i = 0; i < solution.projects.GetCount(); ++i) {
            const tools::Project& project = *solution.projects[i];
            // A name that leaves the folder is never made into a path; any
            // project that could not be read is kept without files.
            if (!tools::Project::IsPlainName(project.name))
                Require(!project.IsAvailable() && project.folder.GetLength() == 0);
            else
                Require(project.folder.GetLastChar() == PATH_SEP);
            if (!project.IsAvailable())
                Require(project.headerFiles.GetCount() + project.sourceFiles.GetCount() == 0);
        }
        if (solution.defaultProject >= 0 && static_cast<size_t>(solution.defaultProject) < solution.projects.GetCount())
            Require(solution.GetDefaultProject() == solution.projects[solution.defaultProject]);
        else
            Require(solution.GetDefaultProject() == nullptr);
    } else {
        Require(SameText(solution.name, L"Ba"));
        Require(solution.defaultProject == 0);
        Require(solution.projects.GetCount() == 1);
        Require(SameText(solution.projects[0]->name, L"App1"));
    }
    return 0;
}
