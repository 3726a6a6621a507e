/*
 * Keeps one process-wide caller in an atomic. Each call loads it once, so the pointer tested is
 * the pointer called.
 */
#include "tools/UiThread.h"

#include <atomic>

namespace tools {

namespace {

std::atomic<UiCaller> installed{nullptr};

} // namespace

void CallOnUiThread(UiWork work, void* data)
{
    if (UiCaller caller = installed.load())
        caller(work, data);
    else
        work(data);
}

UiCaller SetUiCaller(UiCaller caller)
{
    return installed.exchange(caller);
}

} // namespace tools
