// The browser's internet features: remembered per process and per thread,
// as set. This browser has no behaviour that they switch.
#include "win32.h"

#include <mutex>
#include <set>

namespace {

// Stores feature switches in two separate sets, one for the process under a lock and one for each
// thread, and answers queries from them. A feature that was never enabled reads as off.
std::mutex featureLock;
std::set<int> processFeatures;
thread_local std::set<int> threadFeatures;

} // namespace

HRESULT CoInternetSetFeatureEnabled(INTERNETFEATURELIST FeatureEntry, DWORD dwFlags, BOOL fEnable)
{
    const int feature = static_cast<int>(FeatureEntry);
    if (feature < 0)
        return E_INVALIDARG;
    // The two flags are independent: a call with both updates both sets.
    if (dwFlags & SET_FEATURE_ON_PROCESS) {
        std::lock_guard<std::mutex> guard(featureLock);
        if (fEnable)
            processFeatures.insert(feature);
        else
            processFeatures.erase(feature);
    }
    if (dwFlags & SET_FEATURE_ON_THREAD) {
        if (fEnable)
            threadFeatures.insert(feature);
        else
            threadFeatures.erase(feature);
    }
    return S_OK;
}

HRESULT CoInternetIsFeatureEnabled(INTERNETFEATURELIST FeatureEntry, DWORD dwFlags)
{
    const int feature = static_cast<int>(FeatureEntry);
    // The thread flag decides alone, with no fallback to the process set.
    if (dwFlags & SET_FEATURE_ON_THREAD)
        return threadFeatures.count(feature) != 0 ? S_OK : S_FALSE;
    std::lock_guard<std::mutex> guard(featureLock);
    return processFeatures.count(feature) != 0 ? S_OK : S_FALSE;
}
