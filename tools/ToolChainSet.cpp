/*
 * Searches the records in list order; callers must expect a record of another platform, or null.
 */
#include "tools/ToolChainSet.h"

namespace tools {

CppToolChain* ToolChainSet::FindToolChain(int platformId) const
{
    for (size_t i = 0; i < chains.GetCount(); ++i) {
        if (chains[i]->platformId == platformId)
            return chains[i];
    }
    return chains.GetCount() > 0 ? chains[0] : nullptr;
}

} // namespace tools
