// The resource compiler as a library: a script in, its resources (or the
// errors) out. vantrel_rc wraps it in a command; the tests call it directly.
#pragma once

#include "compiler/diagnostics.h"
#include "compiler/resource_set.h"

#include <string>
#include <vector>

namespace rc {

struct CompileResult {
    std::vector<Resource> resources;
    std::vector<Diagnostic> diagnostics;
    // The script, the headers it included and the files it read.
    std::vector<std::string> dependencies;

    bool Ok() const { return diagnostics.empty(); }
};

CompileResult CompileFile(const std::string& path, const std::vector<std::string>& includeDirs);
// text stands for the contents of the file at path; files it names are
// looked for next to path.
CompileResult CompileText(const std::string& text, const std::string& path,
                          const std::vector<std::string>& includeDirs);

} // namespace rc
