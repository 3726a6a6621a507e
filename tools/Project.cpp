/*
 * Decides which names a project may have, tells whether a project loaded, and offers its context
 * menu. NameRefusal holds the naming rules and IsPlainName only asks whether it found a reason, so
 * the two cannot disagree.
 */
#include "tools/Project.h"

#include "resources/resource.h"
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
    // Stays empty when no branch below applies, which is how a name is accepted. "a..b" passes,
    // since the dots are refused only as the whole name.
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
    static const ContextMenuEntry entries[] = {
        {L"Compile project", IDM_COMPILE_PROJECT},   {L"Build project", IDM_BUILD_PROJECT},
        {nullptr, 0},                                {L"Add new item", IDM_ADD_NEW_ITEM},
        {L"Add existing item", IDM_ADD_EXISTING_ITEM}, {L"Add class", IDM_CLASS_WIZARD},
    };
    // The qualifier is needed: inside the class the plain name finds this two-argument member,
    // which hides the free function.
    tools::ShowContextMenu(entries, std::size(entries), x, y);
}

} // namespace tools
