#include "tools/Solution.h"

#include "resources/resource.h"
#include "tools/ContextMenu.h"

#include <iterator>
#include <utility>

namespace tools {

using quarn::core::QString;

namespace {

Config* MakeConfig(int id, const wchar_t* name)
{
    Config* config = new Config;
    config->id = id;
    config->name = name;
    return config;
}

Platform* MakePlatform(int id, const wchar_t* name)
{
    Platform* platform = new Platform;
    platform->id = id;
    platform->name = name;
    return platform;
}

} // namespace

Solution::Solution()
    : activeConfiguration(0), activePlatform(0), defaultProject(-1)
{
    configurations.Add(MakeConfig(0, L"Debug"));
    configurations.Add(MakeConfig(1, L"Release"));
    platforms.Add(MakePlatform(0, L"x64"));
    platforms.Add(MakePlatform(1, L"arm64"));
    platforms.Add(MakePlatform(2, L"arm"));
}

bool Solution::IsOpen() const
{
    return defaultProject >= 0;
}

void Solution::Close()
{
    if (!IsOpen())
        return;
    Save();
    projects.RemoveAll();
    defaultProject = -1;
}

// Quicksort on the pointers: the first element is the pivot, the ones that
// compare greater go to the back, the pivot goes to the boundary; the front
// part is sorted recursively, the back part by this loop.
void Solution::SortProjects(int first, int last)
{
    const int count = static_cast<int>(projects.GetCount());
    if (first < 0)
        first = 0;
    if (last > count)
        last = count;
    void** slots = reinterpret_cast<void**>(projects.data);
    auto nameAt = [slots](int i) -> const QString& { return static_cast<Project*>(slots[i])->name; };

    while (last - first > 1) {
        const QString& pivot = nameAt(first);
        int front = first + 1;  // [first + 1, front): not greater than the pivot
        int back = last;        // [back, last): greater than the pivot
        while (front < back) {
            if (nameAt(front).CompareNoCase(pivot) > 0)
                std::swap(slots[front], slots[--back]);
            else
                ++front;
        }
        const int boundary = front - 1;
        std::swap(slots[first], slots[boundary]);
        SortProjects(first, boundary);
        first = boundary + 1;
    }
}

void Solution::ShowContextMenu(int x, int y)
{
    // Both build entries build every project; "Add class" adds to the
    // default project.
    static const ContextMenuEntry entries[] = {
        {L"Compile solution", IDM_BUILD},           {L"Build solution", IDM_BUILD},
        {L"Add class", IDM_CLASS_WIZARD},           {nullptr, 0},
        {L"Add new project", IDM_NEW_PROJECT},      {L"Add existing project", IDM_ADD_EXISTING_PROJECT},
        {L"Add class", IDM_CLASS_WIZARD},
    };
    tools::ShowContextMenu(entries, std::size(entries), x, y);
}

Project* Solution::GetDefaultProject() const
{
    if (defaultProject < 0 || static_cast<size_t>(defaultProject) >= projects.GetCount())
        return nullptr;
    return projects[defaultProject];
}

} // namespace tools
