// Compiling a project's sources at once, as many as the job pool allows.
#pragma once

#include "tools/CppToolChain.h"
#include "tools/JobPool.h"

namespace tools {

// Compiles each source into the object at the same index. Each file's
// "> path" line and what the compiler printed for it reach the build log as
// one block, when its compile ends, never mixed with another file's. After
// the first failure no further compile starts; the ones running finish.
// True when every source compiled.
bool CompileInParallel(const CppToolChain& toolchain, const quarn::core::QObArray<quarn::core::QString>& sources,
                       const quarn::core::QObArray<quarn::core::QString>& objects, JobPool& pool);

} // namespace tools
