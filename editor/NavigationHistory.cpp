/*
 * Keeps visited places in one list with an index to the current entry. Recording drops what lies
 * after the index and appends; stepping back or forward moves the index and copies that entry out.
 * While the list has entries, the index must stay below its size, since entries are read through
 * it unchecked.
 */
#include "editor/NavigationHistory.h"

namespace editor {

bool NavigationPlace::SameDocument(const NavigationPlace& other) const
{
    if (!path.empty() || !other.path.empty())
        return path == other.path;
    return page == other.page;
}

bool NavigationPlace::SameSpot(const NavigationPlace& other) const
{
    return SameDocument(other) && line == other.line;
}

void NavigationHistory::Record(const NavigationPlace& place)
{
    if (!entries.empty() && entries[current].SameSpot(place)) {
        entries[current].column = place.column;
        return;
    }
    if (!entries.empty())
        entries.resize(current + 1);
    entries.push_back(place);
    // A 101st entry pushes out the oldest, and current then becomes 99.
    if (entries.size() > kCapacity)
        entries.erase(entries.begin(), entries.begin() + (entries.size() - kCapacity));
    current = entries.size() - 1;
}

bool NavigationHistory::Back(const NavigationPlace& here, NavigationPlace& target)
{
    if (entries.empty())
        return false;
    // With current at 1 of four entries, a new spot becomes entry 2 and Back returns entry 1.
    if (!entries[current].SameSpot(here))
        Record(here);
    if (current == 0)
        return false;
    --current;
    target = entries[current];
    return true;
}

bool NavigationHistory::Forward(NavigationPlace& target)
{
    if (entries.empty() || current + 1 >= entries.size())
        return false;
    ++current;
    target = entries[current];
    return true;
}

void NavigationHistory::ForgetPage(const void* page)
{
    size_t kept = 0;
    size_t newCurrent = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].path.empty() && entries[i].page == page)
            continue;
        // Ends on the last kept entry at or before the old current one, or on 0 when there is
        // none.
        if (i <= current)
            newCurrent = kept;
        entries[kept++] = entries[i];
    }
    entries.resize(kept);
    current = newCurrent;
}

}  // namespace editor
