// Project::Load on arbitrary bytes: no crash, and whatever loads is saved
// and loaded back unchanged.
#include "FuzzFiles.h"
#include "tools/Project.h"

using namespace fuzzfiles;

namespace {

// Compares position by position, so a changed order counts as a difference. Null and empty strings
// are equal here.
bool SameList(const quarn::core::QObArray<tools::MyFileItem>& a, const quarn::core::QObArray<tools::MyFileItem>& b)
{
    if (a.GetCount() != b.GetCount())
        return false;
    for (size_t i = 0; i < a.GetCount(); ++i) {
        if (!SameText(a[i]->name, b[i]->name) || !SameText(a[i]->path, b[i]->path))
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::filesystem::path folder = ScratchFolder() / "project" / "Fuzz";
    WriteFile(folder / "Fuzz.xpro", data, size);

    tools::Project project(L"Fuzz");
    if (!project.Load(Q(folder))) {
        // A refused load must not leave a half-read list behind.
        Require(project.headerFiles.GetCount() == 0 && project.sourceFiles.GetCount() == 0);
        return 0;
    }
    Require(project.Save());
    // A fresh object does the second load, so values still held by the first cannot hide something
    // that was lost in saving.
    tools::Project again(L"Fuzz");
    Require(again.Load(Q(folder)));
    Require(SameList(project.headerFiles, again.headerFiles));
    Require(SameList(project.sourceFiles, again.sourceFiles));
    return 0;
}
