#include "shell/OutputLineKind.h"

#include <string_view>

namespace vantrel {

namespace {

// A message's word follows its source ("main.cpp:3:5", "ld.lld", "clang")
// and a colon; the first such word on the line counts, so a message that
// quotes another one keeps its own kind.
struct Marker {
    std::string_view text;
    OutputLineKind kind;
};

const Marker kMarkers[] = {
    {": error: ", OutputLineKind::Error},
    {": fatal error: ", OutputLineKind::Error},
    {": warning: ", OutputLineKind::Warning},
    {": note: ", OutputLineKind::Note},
};

// A line that starts with the word itself (lld run through a driver).
const Marker kLeadingMarkers[] = {
    {"error: ", OutputLineKind::Error},
    {"fatal error: ", OutputLineKind::Error},
    {"warning: ", OutputLineKind::Warning},
    {"note: ", OutputLineKind::Note},
    {"In file included from ", OutputLineKind::Note},
    {">>> ", OutputLineKind::Note},
};

// The include stack's further lines in the older wording.
constexpr std::string_view kIncludedAlsoFrom = "from ";

// Enough for the longest path a message could start with.
constexpr size_t kLookedAt = 4096;

}  // namespace

OutputLineKind ClassifyOutputLine(const char* line, size_t length)
{
    if (line == nullptr || length == 0)
        return OutputLineKind::Plain;
    const std::string_view text(line, length < kLookedAt ? length : kLookedAt);
    for (const Marker& marker : kLeadingMarkers) {
        if (text.starts_with(marker.text))
            return marker.kind;
    }
    // Source lines and the caret under them are indented; their text may
    // hold anything.
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return OutputLineKind::Plain;
    if (first > 0)
        return text.substr(first).starts_with(kIncludedAlsoFrom) ? OutputLineKind::Note : OutputLineKind::Plain;
    size_t earliest = std::string_view::npos;
    OutputLineKind kind = OutputLineKind::Plain;
    for (const Marker& marker : kMarkers) {
        const size_t at = text.find(marker.text);
        if (at < earliest) {
            earliest = at;
            kind = marker.kind;
        }
    }
    return kind;
}

}  // namespace vantrel
