/*
 * Walks the dependency lists depth first, once to find a circle and once to put projects in link
 * order. DependencyCycle turns names into numbers, lets FindDependencyCycle search, and turns the
 * answer back into names. AllDependencies does not look for circles itself, so that search belongs
 * before it.
 */
#include "tools/ProjectDependencies.h"

using quarn::core::QArray;
using quarn::core::QObArray;
using quarn::core::QString;

namespace tools {

namespace {

// OnPath means the walk is still inside the project, Done that everything below it was searched
// without finding a circle.
enum Mark : unsigned char { Unseen, OnPath, Done };

bool Visit(const DependencyLists& direct, int project, QArray<unsigned char>& marks, QArray<int>& path,
           QArray<int>& cycle)
{
    marks[project] = OnPath;
    path.Add(project);
    const QArray<int>& next = *direct[project];
    for (size_t i = 0; i < next.GetCount(); ++i) {
        const int to = next[i];
        // Meeting a project still on the path closes a circle. With path 0, 1, 2 and project 2
        // naming 1, start becomes 1 and cycle gets 1, 2, 1; project 0 only leads there and is left
        // out. The search for start must end, as each OnPath project is in path.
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
    // Leaving path and OnPath together keeps the two in agreement. Done lets two projects share a
    // dependency without it being taken for a circle, and spares a second walk.
    path.RemoveAt(path.GetCount() - 1, 1);
    marks[project] = Done;
    return false;
}

// Appends the project's dependencies after their own, then the project.
void PostOrder(const DependencyLists& direct, int project, QArray<unsigned char>& seen, QArray<int>& order)
{
    // Marked before going deeper, so a project reached by several ways is added once.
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
    // Each project is tried as a start, since one that no other names would not be reached from
    // elsewhere.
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
    // If 0 names 1 and 2, and 1 names 2, order becomes 2, 1, 0 and all gets 1, 2: the library that
    // needs 2 stands before it.
    PostOrder(direct, project, seen, order);
    // The project itself comes last; the rest, reversed, put each project
    // before what it depends on.
    for (size_t i = order.GetCount() - 1; i-- > 0;)
        all.Add(order[i]);
}

QString DependencyCycle(const QObArray<QString>& names, const QObArray<QObArray<QString>>& dependencies)
{
    DependencyLists direct;
    for (size_t i = 0; i < names.GetCount(); ++i) {
        auto* list = new QArray<int>;
        direct.Add(list);
        // There must be one entry in dependencies for each name, in the same order.
        const QObArray<QString>& named = *dependencies[i];
        for (size_t d = 0; d < named.GetCount(); ++d) {
            for (size_t j = 0; j < names.GetCount(); ++j) {
                // The first project of that name is taken; a name without a match adds no number.
                if (*names[j] == *named[d]) {
                    list->Add(static_cast<int>(j));
                    break;
                }
            }
        }
    }
    QArray<int> cycle;
    QString text;
    if (!FindDependencyCycle(direct, cycle))
        return text;
    for (size_t i = 0; i < cycle.GetCount(); ++i) {
        if (i > 0)
            text += L" -> ";
        text += *names[cycle[i]];
    }
    return text;
}

} // namespace tools
