/*
 * Leaves the run to the current profile's console function, which takes the arguments before the
 * folder, unlike RunProgram.
 */
#include "tools/RunProgram.h"

#include "tools/BuildLog.h"
#include "tools/ToolChainProfile.h"

using quarn::core::QString;

namespace tools {

int RunProgram(const QString& exePath, const QString& folder, const QString& arguments)
{
    LogLine(QString(L"Running: ") + exePath);
    return CurrentProfile().runInConsole(exePath, arguments, folder);
}

} // namespace tools
