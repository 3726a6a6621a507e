#include "tools/ProjectDependencies.h"

using quarn::core::QArray;

namespace tools {

namespace {

enum Mark : unsigned char { Unseen, OnPath, Done };

bool Visit(const DependencyLists& direct, int project, QArray<unsigned char>& marks, QArray<int>& path,
           QArray<int>& cycle)
{
    marks[project] = OnPath;
    path.Add(project);
    const QArray<int>& next = *direct[project];
    for (size_t i = 0; i < next.GetCount(); ++i) {
        const int to = next[i];
        if (marks[to] == OnPath) {
            size_t start = 0;
            while (path[start] != to)
                ++start;
            for (size_t k = start; k < path.GetCount(); ++k)
                cycle.Add(path[k]);
            cycle.Add(to);
            return true;
        }
        if (marks[to] == Unseen && Visit(direct, to, marks, path, cycle))
            return true;
    }
    path.RemoveAt(path.GetCount() - 1, 1);
    marks[project] = Done;
    return false;
}

// Appends the project's dependencies after their own, then the project.
void PostOrder(const DependencyLists& direct, int project, QArray<unsigned char>& seen, QArray<int>& order)
{
    seen[project] = 1;
    const QArray<int>& next = *direct[project];
    for (size_t i = 0; i < next.GetCount(); ++i) {
        if (!seen[next[i]])
            PostOrder(direct, next[i], seen, order);
    }
    order.Add(project);
}

void Unmarked(QArray<unsigned char>& marks, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        marks.Add(Unseen);
}

} // namespace

bool FindDependencyCycle(const DependencyLists& direct, QArray<int>& cycle)
{
    QArray<unsigned char> marks;
    Unmarked(marks, direct.GetCount());
    for (size_t i = 0; i < direct.GetCount(); ++i) {
        QArray<int> path;
        if (marks[i] == Unseen && Visit(direct, static_cast<int>(i), marks, path, cycle))
            return true;
    }
    return false;
}

void AllDependencies(const DependencyLists& direct, int project, QArray<int>& all)
{
    QArray<unsigned char> seen;
    Unmarked(seen, direct.GetCount());
    QArray<int> order;
    PostOrder(direct, project, seen, order);
    // The project itself comes last; the rest, reversed, put each project
    // before what it depends on.
    for (size_t i = order.GetCount() - 1; i-- > 0;)
        all.Add(order[i]);
}

} // namespace tools
