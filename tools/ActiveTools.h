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
};

// Records a started tool of the group (null: of no group). False when the
// group or the program is ending: the caller ends the tool itself.
bool TrackTool(HANDLE process, ToolGroup* group);
// True when tools of the group (null: of no group) may start.
bool MayStartTool(ToolGroup* group);
// Forgets the tool; called before its handle is closed.
void UntrackTool(HANDLE process);
// Ends every tool of the group, and marks it so that none starts again.
// Answers how many were running.
int EndTools(ToolGroup* group);
// Ends every tool of every build; runs by itself when the program exits.
void EndAllTools();

} // namespace tools
