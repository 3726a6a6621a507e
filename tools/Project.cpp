#include "tools/Project.h"

#include "tools/ContextMenu.h"

#include <iterator>

namespace tools {

using quarn::core::QString;

Project::Project(const QString& name)
    : name(name)
{
}

bool Project::IsAvailable() const
{
    return loadError.GetLength() == 0;
}

bool Project::IsPlainName(const QString& name)
{
    return NameRefusal(name, L"project").GetLength() == 0;
}

QString Project::NameRefusal(const QString& name, const wchar_t* kind)
{
    QString reason;
    if (name.GetLength() == 0)
        reason.Format(L"The %s name cannot be empty.", kind);
    else if (name == L"." || name == L"..")
        reason.Format(L"The %s name cannot be \".\" or \"..\".", kind);
    // The backslash is refused too, so a file written on Windows names the
    // same folders here.
    else if (name.Find(PATH_SEP) >= 0 || name.Find(L'\\') >= 0)
        reason.Format(L"The %s name cannot hold \"/\" or \"\\\".", kind);
    return reason;
}

void Project::ShowContextMenu(int x, int y)
{
    // "Biild project" is the menu's own spelling.
    static const wchar_t* const entries[] = {L"Compile project", L"Biild project", nullptr,
                                             L"Add new item", L"Add existing item", L"Add class"};
    tools::ShowContextMenu(entries, std::size(entries), x, y);
}

} // namespace tools
