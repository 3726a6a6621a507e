// One handle table: CloseHandle closes every kind of object, once.
#include "kernel_test_support.h"

#include <set>

using namespace kernel_test;

namespace {

// Opens one handle of each kind, all alive at the same time, and checks that their values differ
// and that CloseHandle accepts each exactly once. This empty routine is there only to give the
// thread row something to run. The other tests pass null, made-up values and a live handle of the
// wrong kind, and expect ERROR_INVALID_HANDLE for them all.
DWORD WINAPI Nothing(LPVOID)
{
    return 0;
}

TEST(Handles, CloseHandleClosesEveryKindOnce)
{
    const std::string folder = NewFolder();
    WriteText(folder + "/f", "x");
    HANDLE readEnd = nullptr, writeEnd = nullptr;
    ASSERT_TRUE(CreatePipe(&readEnd, &writeEnd, nullptr, 0));
    WIN32_FIND_DATAW data;
    struct Row {
        const char* kind;
        HANDLE handle;
    };
    const Row rows[] = {
        {"file", CreateFileW(W(folder + "/f").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr)},
        {"pipe read end", readEnd},
        {"pipe write end", writeEnd},
        {"event", CreateEventW(nullptr, TRUE, FALSE, nullptr)},
        {"thread", CreateThread(nullptr, 0, Nothing, nullptr, 0, nullptr)},
        {"search", FindFirstFileW(W(folder + "/*").c_str(), &data)},
    };
    std::set<HANDLE> distinct;
    for (const Row& row : rows) {
        // The creating calls do not share a failure value: events and threads answer null, files
        // and searches INVALID_HANDLE_VALUE, so both are ruled out.
        ASSERT_NE(row.handle, nullptr) << row.kind;
        ASSERT_NE(row.handle, INVALID_HANDLE_VALUE) << row.kind;
        distinct.insert(row.handle);
    }
    // Counted while everything is still open; after a close, a value might be given out again.
    EXPECT_EQ(distinct.size(), std::size(rows));
    for (const Row& row : rows) {
        EXPECT_TRUE(CloseHandle(row.handle)) << row.kind;
        // The second close follows at once, with no open in between that could take over the
        // value.
        EXPECT_FALSE(CloseHandle(row.handle)) << row.kind;
        EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE) << row.kind;
    }
}

TEST(Handles, NullAndUnknownHandles)
{
    EXPECT_FALSE(CloseHandle(nullptr));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_FALSE(CloseHandle(reinterpret_cast<HANDLE>(0x7ffffff0)));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    DWORD done = 0;
    // Even a read of zero bytes into no buffer must look at the handle first.
    EXPECT_FALSE(ReadFile(reinterpret_cast<HANDLE>(3), nullptr, 0, &done, nullptr));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

TEST(Handles, WrongKindIsAnInvalidHandle)
{
    // The event is in the table, so a lookup alone would succeed; each call must also check the
    // kind it needs.
    HANDLE event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    DWORD done = 0;
    char byte;
    EXPECT_FALSE(ReadFile(event, &byte, 1, &done, nullptr));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    DWORD code;
    EXPECT_FALSE(GetExitCodeProcess(event, &code));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    CloseHandle(event);
}

} // namespace
