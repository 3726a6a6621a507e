// Where a chunk of tool output may end: never inside a UTF-8 character that
// is still waiting for its last bytes.
#include "tools/ToolOutput.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(CompleteUtf8Length, HoldsBackOnlyAnUnfinishedCharacter)
{
    static const struct {
        const char* name;
        const char* bytes;
        DWORD complete;
    } rows[] = {
        {"empty", "", 0},
        {"ascii", "abc", 3},
        {"two-byte whole", "a\xC3\xA9", 3},
        {"two-byte lead only", "a\xC3", 1},
        {"three-byte whole", "\xE2\x82\xAC", 3},
        {"three-byte cut after 1", "x\xE2", 1},
        {"three-byte cut after 2", "x\xE2\x82", 1},
        {"four-byte whole", "\xF0\x9D\x84\x9E", 4},
        {"four-byte cut after 3", "ab\xF0\x9D\x84", 2},
        {"stray continuation stays", "a\x82", 2},
        {"invalid lead stays", "a\xFF", 2},
        {"overlong lead stays", "a\xC0", 2},
        {"too many continuations stay", "\xC3\xA9\x82\x82\x82", 5},
    };
    for (const auto& row : rows)
        EXPECT_EQ(tools::CompleteUtf8Length(row.bytes, static_cast<DWORD>(std::strlen(row.bytes))), row.complete)
            << row.name;
}

} // namespace
