/*
 * Keeps each path at most once through a linear search that compares whole strings. Add drops the
 * old copy before putting a new one in front, while Append leaves a listed path where it is.
 */
#include "shell/RecentList.h"

#include <utility>

namespace vantrel {

using quarn::core::QString;

int RecentList::IndexOf(const QString& path) const
{
    for (int i = 0; i < GetCount(); ++i) {
        if (At(i) == path)
            return i;
    }
    return -1;
}

void RecentList::Add(const QString& path)
{
    if (path.GetLength() == 0)
        return;
    Remove(path);
    // Added last, then moved to the front.
    paths.Add(new QString(path));
    // The array holds pointers, so neighbours swap without copying strings and the others keep
    // their order: A B C D becomes A B D C, A D B C, then D A B C.
    void** slots = reinterpret_cast<void**>(paths.data);
    for (size_t i = paths.GetCount() - 1; i > 0; --i)
        std::swap(slots[i], slots[i - 1]);
    while (GetCount() > kMaxEntries)
        paths.RemoveAt(paths.GetCount() - 1, 1);
}

void RecentList::Append(const QString& path)
{
    if (path.GetLength() == 0 || GetCount() >= kMaxEntries || IndexOf(path) >= 0)
        return;
    paths.Add(new QString(path));
}

void RecentList::Remove(const QString& path)
{
    const int index = IndexOf(path);
    if (index >= 0)
        paths.RemoveAt(static_cast<size_t>(index), 1);
}

} // namespace vantrel
