// The tools the builds have running, so that none is left behind: a build
// that times out ends its own, and when the program exits every one still
// running is ended, with the processes it started.
#pragma once

#include "core/QString.h"

namespace tools {

// The tools of one build, ended together.
struct ToolGroup {
    // Set once the group has been ended; tools started later end at once.
    volatile LONG ended = 0;
    // The group this one is part of (a project's, the solution build's);
    // ending that one ends this one too. Null for none.
    ToolGroup* parent = nullptr;
};

// True once the group, or a group it is part of, has been ended.
bool HasEnded(const ToolGroup* group);

// One tool being started, from the decision to start it until it is
// tracked. The program's exit waits for starts under way, so that a tool
// started just as the program exits is ended with the others.
class ToolStart {
public:
    // group: the build's tools, or null for a tool of no build.
    explicit ToolStart(ToolGroup* group);
    ~ToolStart();
    ToolStart(const ToolStart&) = delete;
    ToolStart& operator=(const ToolStart&) = delete;

    // False when the group or the program is ending: start nothing.
    bool Allowed() const { return allowed; }
    // Records the started tool. False when the group or the program has
    // begun ending meanwhile; the tool has then been ended already.
    bool Track(HANDLE process);

private:
    ToolGroup* group;
    bool allowed;
    bool pending;
};

// Forgets the tool; called before its handle is closed.
void UntrackTool(HANDLE process);
// Ends every tool of the group and of the groups that are part of it, and
// marks it so that none starts again. Answers how many were running.
int EndTools(ToolGroup* group);
// Ends every tool of every build, after the starts under way; runs by
// itself when the program exits.
void EndAllTools();

} // namespace tools
