// The places the caret jumped from and to, across files, for Prev and Next:
// a list with a current entry, like a browser's history. It knows no
// windows; an untitled page is named by an opaque pointer.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace editor {

struct NavigationPlace {
    // The file's path; empty for an untitled page, which `page` names.
    std::wstring path;
    const void* page = nullptr;
    // Both count from 1; lines and columns survive edits elsewhere better
    // than a byte offset would.
    long line = 1;
    long column = 1;

    bool SameDocument(const NavigationPlace& other) const;
    // Places on the same line of the same document count as one.
    bool SameSpot(const NavigationPlace& other) const;
};

class NavigationHistory {
public:
    static constexpr size_t kCapacity = 100;

    // Adds the place after the current entry, dropping the forward part;
    // the same spot as the current entry only updates its column.
    void Record(const NavigationPlace& place);
    // Where Prev goes from `here`: here is first recorded when the caret
    // left the current entry, so Next comes back to it. False at the start.
    bool Back(const NavigationPlace& here, NavigationPlace& target);
    // Where Next goes. False at the end.
    bool Forward(NavigationPlace& target);
    // Drops every entry of an untitled page that is gone.
    void ForgetPage(const void* page);

    size_t Count() const { return entries.size(); }
    size_t Current() const { return current; }
    const NavigationPlace& At(size_t index) const { return entries[index]; }

private:
    std::vector<NavigationPlace> entries;
    size_t current = 0;
};

}  // namespace editor
