/*
 * Both functions take a new inventory of the application's toolchains and the search path at every
 * call, keep nothing between calls, and differ only in the text they make from it.
 */
#include "shell/ToolchainText.h"

#include "shell/MyApp.h"
#include "tools/CompilerLauncher.h"
#include "tools/ToolchainInventory.h"

namespace vantrel {

using quarn::core::QString;

QString MissingToolchainText()
{
    tools::FoundTool found[tools::InventorySize];
    tools::TakeInventory(MyApp::Instance().toolchains, tools::SearchPath(), found);
    return tools::MissingToolchainMessage(found);
}

QString ToolchainText()
{
    tools::FoundTool found[tools::InventorySize];
    tools::TakeInventory(MyApp::Instance().toolchains, tools::SearchPath(), found);
    return tools::InventoryReport(found);
}

}  // namespace vantrel
