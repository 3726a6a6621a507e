// The builder threads that run, file, solution and project builders alike.
// The exit waits for them before the objects they read go; a build command
// asks whether its target is being built already; Stop build and closing
// the solution end the builds that still compile or link.
#pragma once

#include "core/QString.h"

namespace tools {

class Builder;

// The target of a file build: its source file.
quarn::core::QString FileTarget(const quarn::core::QString& sourcePath);
// The target of a solution build: the open solution.
extern const wchar_t SolutionTarget[];

// Counts the builder from just before its thread starts until its Run ends.
// A builder with a target holds it from then until its compiles and its
// link are over (EndBuilding).
void AddRunningBuilder(Builder& builder);
// Forgets the builder; nothing when it is not counted.
void RemoveRunningBuilder(Builder& builder);

// True while a build of the target compiles or links and was not stopped.
bool IsBuilding(const quarn::core::QString& target);
// Ends the tools of every build of the target (of every build with a
// target, for null) that still compiles or links: it stops, and the target
// is free at once. Answers how many builds were stopped.
int StopBuilds(const wchar_t* target);
// The builder's compiles and link are over: its target is free. False when
// it was stopped first, so it must neither link nor run anything.
bool EndBuilding(Builder& builder);

// Waits up to limit milliseconds for every counted builder to end; true
// when none runs.
bool WaitForBuilders(DWORD limit);

} // namespace tools
