// The order projects build in. Each project names the projects of the
// solution it depends on; those build (and a program links their
// libraries) first. Projects are numbered by their place in a list, and
// direct[i] holds the numbers project i names.
#pragma once

#include "core/QArray.h"
#include "core/QObArray.h"
#include "core/QString.h"

namespace tools {

using DependencyLists = quarn::core::QObArray<quarn::core::QArray<int>>;

// True when the dependencies go round in a circle; cycle then holds the
// projects along it, the first one again at the end (A, B, A).
bool FindDependencyCycle(const DependencyLists& direct, quarn::core::QArray<int>& cycle);

// Every project the project depends on, directly or through others, each
// before the ones it depends on itself, as a linker takes libraries. The
// lists must hold no cycle.
void AllDependencies(const DependencyLists& direct, int project, quarn::core::QArray<int>& all);

// The cycle among named projects, "A -> B -> A", or empty when there is
// none: names[i] depends on the names in dependencies[i]; a name that is
// not among names leads nowhere.
quarn::core::QString DependencyCycle(const quarn::core::QObArray<quarn::core::QString>& names,
                                     const quarn::core::QObArray<quarn::core::QObArray<quarn::core::QString>>& dependencies);

} // namespace tools
