// The environment the debugger starts with. Debian's lldb looks for its
// Python module in a folder that does not exist and then takes an empty
// folder of the module's name from Python's own path, so every session
// would begin with a traceback ("No module named
// 'lldb.embedded_interpreter'"). The module does lie beside the toolchain,
// in ROOT/lib/python3.N; the debugger gets that folder first on its
// PYTHONPATH, and nothing else changes.
#pragma once

#include "core/QArray.h"
#include "core/QString.h"

namespace tools {

// The folder holding the lldb Python module of the debugger at lldbPath
// (ROOT/bin/lldb): ROOT/lib/python3.N/dist-packages or site-packages, the
// first that holds lldb/embedded_interpreter.py; empty when none does.
quarn::core::QString LldbModuleFolder(const quarn::core::QString& lldbPath);

// This program's environment block with the folder put first in PYTHONPATH
// (PYTHONPATH made when there was none). Empty for an empty folder.
void EnvironmentWithPythonPath(const quarn::core::QString& folder, quarn::core::QArray<WCHAR>& block);

} // namespace tools
