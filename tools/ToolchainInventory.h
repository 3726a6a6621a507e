// What the toolchain check at start and the Toolchain window show: where
// clang, clang++, lld, lldb, clangd, ccache and distcc were found, and
// which of the three a build cannot do without are missing.
#pragma once

#include "tools/ToolChainSet.h"

namespace tools {

struct FoundTool {
    const wchar_t* name;
    // The Debian package that provides it.
    const wchar_t* package;
    // Builds cannot do without it.
    bool needed;
    // Empty when it was not found.
    quarn::core::QString path;
};

const int InventorySize = 7;

// The tools of the discovered toolchain, else the ones on the search path
// (separated as PATH is).
void TakeInventory(const ToolChainSet& toolchains, const quarn::core::QString& searchPath,
                   FoundTool (&tools)[InventorySize]);

// Empty when clang, clang++ and lld were all found; otherwise says which
// are missing and the Debian packages to install.
quarn::core::QString MissingToolchainMessage(const FoundTool (&tools)[InventorySize]);

// One line per tool: its name, path and version ("not found" without).
// Runs each found tool with --version.
quarn::core::QString InventoryReport(const FoundTool (&tools)[InventorySize]);

// The version a tool prints for --version: its first word of digits and
// dots ("clang version 14.0.6" gives "14.0.6"); empty when it cannot run
// or prints none.
quarn::core::QString ToolVersion(const quarn::core::QString& path);
// The same for the text a tool printed.
quarn::core::QString VersionIn(const quarn::core::QString& text);

} // namespace tools
