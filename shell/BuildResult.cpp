/*
 * Joins log pieces into whole lines, holding an unfinished tail until its newline arrives, and
 * lets each line drive a small state machine. A start line zeroes the error count and shows
 * "Building...", error lines only add to the count, and a failure line turns the count into the
 * final text. Callers learn from the returned flag whether the text changed.
 */
#include "shell/BuildResult.h"

#include <cstdio>

namespace vantrel {

namespace {

bool StartsWith(const std::string& line, const char* prefix)
{
    return line.rfind(prefix, 0) == 0;
}

// In "clang++: error: x" the word starts at 9, and positions 7 and 8 hold the ": " that qualifies
// it.
bool OpensOrFollowsAColon(const std::string& line, size_t at)
{
    return at == 0 || (at >= 2 && line.compare(at - 2, 2, ": ") == 0);
}

// A compiler's or linker's error line: "error:" or "fatal error:" opening
// the line or after ": " ("a.cpp:3:5: error: ...", "clang++: error: ...");
// not the quoted source lines under a message.
bool IsErrorLine(const std::string& line)
{
    for (size_t at = line.find("error:"); at != std::string::npos; at = line.find("error:", at + 1)) {
        if (OpensOrFollowsAColon(line, at))
            return true;
        // Here "error:" follows "fatal ", so the test moves six characters back, to where "fatal"
        // starts.
        if (at >= 6 && line.compare(at - 6, 6, "fatal ") == 0 && OpensOrFollowsAColon(line, at - 6))
            return true;
    }
    return false;
}

}  // namespace

void BuildResult::Reset()
{
    pending.clear();
    errors = 0;
    text = L"";
}

bool BuildResult::Take(const char* bytes, size_t count)
{
    bool changed = false;
    for (size_t i = 0; i < count; ++i) {
        if (bytes[i] == '\n') {
            if (!pending.empty() && pending.back() == '\r')
                pending.pop_back();
            // TakeLine stands left of the || so that it still runs once an earlier line has
            // changed the text.
            changed = TakeLine(pending) || changed;
            pending.clear();
        } else {
            pending.push_back(bytes[i]);
        }
    }
    return changed;
}

bool BuildResult::Set(const wchar_t* newText)
{
    if (text == newText)
        return false;
    text = newText;
    return true;
}

// A failure with no counted error line, such as a missing toolchain, gets the plain wording.
bool BuildResult::Failed()
{
    if (errors == 0)
        return Set(L"Build failed");
    quarn::core::QString counted;
    counted.Format(errors == 1 ? L"%d error" : L"%d errors", errors);
    return Set(counted);
}

bool BuildResult::TakeLine(const std::string& line)
{
    if (line == "Build started..." || line == "Build solution started...") {
        errors = 0;
        return Set(L"Building...");
    }
    if (IsErrorLine(line)) {
        ++errors;
        return false;
    }
    if (line == "Build successful...")
        return Set(L"Build succeeded");
    // Build and run, and debug: the program starts only after a good build.
    if ((StartsWith(line, "Running: ") || StartsWith(line, "Debug: ")) && text == L"Building...")
        return Set(L"Build succeeded");
    if (line == "Compilation failed..." || line == "Build failed..." || line == "Toolchain not found...")
        return Failed();
    if (line == "Build stopped.")
        return Set(L"Build stopped");
    // Both numbers must parse. With "1 succeeded, 1 failed" and two errors counted, the text
    // becomes "2 errors".
    int succeeded = 0, failed = 0;
    if (std::sscanf(line.c_str(), "========== Build: %d succeeded, %d failed", &succeeded, &failed) == 2)
        return failed == 0 ? Set(L"Build succeeded") : Failed();
    return false;
}

}  // namespace vantrel
