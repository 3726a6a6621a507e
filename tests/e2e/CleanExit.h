// The end of every run of the program: it ended by itself with exit code 0,
// and neither a sanitizer, the C++ runtime, the C library nor Qt reported a
// fault on its standard error.
#pragma once

#include "Desktop.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>

namespace e2e {

// What a fault leaves on standard error when it does not end the program by
// a signal (sanitizers, for one, can be told to carry on).
static const char* const kCrashReports[] = {
    "ERROR: AddressSanitizer",
    "ERROR: LeakSanitizer",
    "runtime error:",
    "WARNING: ThreadSanitizer",
    "Segmentation fault",
    "Qt fatal: ",
    "terminate called",
    "stack smashing detected",
    "free(): invalid",
    "double free or corruption",
};

// The crash report on the program's standard error, with the lines around
// it; "" when there is none.
inline std::string CrashReport(const std::string& errors)
{
    for (const char* mark : kCrashReports) {
        const size_t at = errors.find(mark);
        if (at == std::string::npos)
            continue;
        const size_t from = errors.rfind('\n', at > 2000 ? at - 2000 : 0);
        return errors.substr(from == std::string::npos ? 0 : from, 4000);
    }
    return "";
}

inline std::string Tail(const std::string& text, size_t size = 3000)
{
    return text.size() <= size ? text : "..." + text.substr(text.size() - size);
}

// Why no main window showed: the program ended first, or it hangs.
inline std::string NoWindow(Program& program)
{
    std::string why = "no window titled Vantrel appeared; ";
    if (program.Running())
        why += "the program still runs";
    else
        why += "the program ended with status " + std::to_string(program.exitStatus.value_or(-1));
    return why + ", its standard error:\n" + Tail(program.ErrorOutput());
}

// Waits for the program to end and answers whether it ended cleanly; the
// failure says how it ended and shows what it printed.
inline testing::AssertionResult EndsCleanly(Program& program, std::chrono::milliseconds limit = kExitLimit)
{
    const std::optional<int> status = program.WaitForExit(limit);
    const std::string errors = program.ErrorOutput();
    if (!status)
        return testing::AssertionFailure() << "the program did not end within " << limit.count()
                                           << " ms; its standard error:\n" << Tail(errors);
    if (program.signal != 0)
        return testing::AssertionFailure() << "the program was ended by signal " << program.signal << " ("
                                           << strsignal(program.signal) << "); its standard error:\n"
                                           << Tail(errors);
    if (*status != 0)
        return testing::AssertionFailure() << "the program exited with code " << *status
                                           << "; its standard error:\n" << Tail(errors);
    if (const std::string report = CrashReport(errors); !report.empty())
        return testing::AssertionFailure() << "the program reported a fault:\n" << report;
    return testing::AssertionSuccess();
}

} // namespace e2e
