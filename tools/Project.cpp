#include "tools/Project.h"

namespace tools {

Project::Project(const quarn::core::QString& name)
    : name(name)
{
}

bool Project::IsPlainName(const quarn::core::QString& name)
{
    if (name.GetLength() == 0 || name == L"." || name == L"..")
        return false;
    // The backslash is refused too, so a file written on Windows names the
    // same folders here.
    return name.Find(PATH_SEP) < 0 && name.Find(L'\\') < 0;
}

void Project::ShowContextMenu(int x, int y)
{
}

} // namespace tools
