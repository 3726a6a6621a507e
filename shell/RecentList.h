// A most-recent-first list of paths, at most ten: the recent files and the
// recent solutions.
#pragma once

#include "core/QObArray.h"
#include "core/QString.h"

namespace vantrel {

class RecentList {
public:
    static constexpr int kMaxEntries = 10;

    // Puts the path first; the same path further down moves up, and the
    // entry past the tenth goes. An empty path is not kept.
    void Add(const quarn::core::QString& path);
    // Appends below the others (reading a stored list in its order); a
    // path already listed, or one past the tenth, is not kept.
    void Append(const quarn::core::QString& path);
    void Remove(const quarn::core::QString& path);
    void Clear() { paths.RemoveAll(); }

    int GetCount() const { return static_cast<int>(paths.GetCount()); }
    const quarn::core::QString& At(int index) const { return *paths[static_cast<size_t>(index)]; }

private:
    int IndexOf(const quarn::core::QString& path) const;

    quarn::core::QObArray<quarn::core::QString> paths;
};

} // namespace vantrel
