#include "platform/kernel/report_unsupported.h"

#include <cstdio>
#include <mutex>
#include <set>
#include <string>
#include <utility>

namespace {

// Answers whether this is the first report of what and value.
[[maybe_unused]] bool FirstReport(const char* what, unsigned long long value, bool hasValue)
{
    // Never freed: the layers may report from static destructors at exit.
    static auto* lock = new std::mutex;
    static auto* reported = new std::set<std::pair<std::string, unsigned long long>>;
    std::lock_guard<std::mutex> guard(*lock);
    return reported->insert({std::string(hasValue ? "v" : "-") + what, value}).second;
}

} // namespace

namespace platform {

void ReportUnsupported(const char* what, unsigned long long value)
{
#ifndef NDEBUG
    if (FirstReport(what, value, true))
        std::fprintf(stderr, "vantrel: unsupported %s 0x%llx\n", what, value);
#else
    (void)what;
    (void)value;
#endif
}

void ReportUnsupported(const char* what)
{
#ifndef NDEBUG
    if (FirstReport(what, 0, false))
        std::fprintf(stderr, "vantrel: unsupported %s\n", what);
#else
    (void)what;
#endif
}

} // namespace platform
