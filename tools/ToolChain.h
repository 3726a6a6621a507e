// The base of the toolchain records: a named platform that compiles.
#pragma once

#include "core/QString.h"

namespace tools {

class ToolChain {
public:
    ToolChain() = default;
    ToolChain(const ToolChain&) = default;
    ToolChain& operator=(const ToolChain&) = delete;
    virtual ~ToolChain() = default;

    // Compiles the source into an object file in the intermediate folder.
    // objectPath receives the object's path in every case; true exactly when
    // the compiler answered 0.
    virtual bool Compile(const quarn::core::QString& sourcePath, const quarn::core::QString& intermediateFolder,
                         quarn::core::QString& objectPath) = 0;

    quarn::core::QString platformName;
};

} // namespace tools
