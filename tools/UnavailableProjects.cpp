/*
 * Collects an entry for each unavailable project in one pass and puts an introduction in front, or
 * answers an empty string when there is none.
 */
#include "tools/UnavailableProjects.h"

namespace tools {

using quarn::core::QString;

QString DescribeUnavailableProjects(const Solution& solution)
{
    QString list;
    int count = 0;
    for (size_t i = 0; i < solution.projects.GetCount(); ++i) {
        const Project& project = *solution.projects[i];
        if (project.IsAvailable())
            continue;
        ++count;
        list += L"\n\n";
        list += project.filePath.GetLength() > 0 ? static_cast<const QString&>(project.filePath) : project.name;
        list += L"\n";
        list += project.loadError;
    }
    if (count == 0)
        return QString();
    // The wording depends on the count, so it is chosen after the loop; each entry brings its own
    // leading blank line, which lets the list follow the introduction directly.
    const wchar_t* intro = count == 1 ? L"A project could not be loaded; it stays in the solution as unavailable:"
                                      : L"Some projects could not be loaded; they stay in the solution as unavailable:";
    return QString(intro) + list;
}

} // namespace tools
