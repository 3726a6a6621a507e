/*
 * Builds a snapshot of /proc as a map from parent to children, then walks that map from the root
 * without reading /proc again. The root itself is not part of the answer. A process whose parent
 * cannot be read, or is 0, is left out.
 */
#include "platform/kernel/process_tree.h"

#include <dirent.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

namespace platform::kernel {

namespace {

// The parent of pid from /proc/PID/stat; 0 when it cannot be read. The
// command name in parentheses may hold blanks, so the fields are read after
// its last closing parenthesis.
pid_t ParentOf(pid_t pid)
{
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%d/stat", static_cast<int>(pid));
    FILE* file = std::fopen(path, "r");
    if (file == nullptr)
        return 0;
    char line[1024];
    const size_t n = std::fread(line, 1, sizeof line - 1, file);
    std::fclose(file);
    line[n] = 0;
    const char* close = std::strrchr(line, ')');
    if (close == nullptr)
        return 0;
    char state = 0;
    int parent = 0;
    // A line such as "42 (a) b) S 7" yields state S and parent 7. A zombie has already ended, so
    // it answers 0 and is not counted as live.
    if (std::sscanf(close + 1, " %c %d", &state, &parent) != 2 || state == 'Z')
        return 0;
    return static_cast<pid_t>(parent);
}

} // namespace

std::vector<pid_t> DescendantsOf(pid_t root)
{
    std::multimap<pid_t, pid_t> children;
    if (DIR* proc = opendir("/proc")) {
        while (dirent* entry = readdir(proc)) {
            char* end = nullptr;
            const long pid = std::strtol(entry->d_name, &end, 10);
            // Names such as self convert to 0, and trailing text leaves end short of the
            // terminator, so only plain positive numbers pass.
            if (pid <= 0 || *end != 0)
                continue;
            if (const pid_t parent = ParentOf(static_cast<pid_t>(pid)))
                children.emplace(parent, static_cast<pid_t>(pid));
        }
        closedir(proc);
    }
    std::vector<pid_t> found;
    std::vector<pid_t> pending{root};
    // A parent is added to found before its own children are looked up.
    while (!pending.empty()) {
        const pid_t next = pending.back();
        pending.pop_back();
        auto [first, last] = children.equal_range(next);
        for (auto it = first; it != last; ++it) {
            found.push_back(it->second);
            pending.push_back(it->second);
        }
    }
    return found;
}

} // namespace platform::kernel
