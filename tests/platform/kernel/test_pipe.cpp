// Anonymous pipes: their size, PeekNamedPipe, reads that wait, and the end
// of a pipe seen from both sides, and waits on a read end.
#include "kernel_test_support.h"

#include "platform/kernel/objects.h"

#include <fcntl.h>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

// Drives the Windows pipe calls over a real Linux pipe, whose descriptor the size checks query
// directly. The fixture gives each of its tests a fresh 16 KB pipe; the close helpers null a
// handle once it is gone, so that TearDown does not close it twice. Many tests write first and
// read afterwards on one thread, which works only because the pipe buffers the bytes. Where a call
// has to block, a second thread waits for the test thread to sleep and then writes or sets an
// event.
class Pipe : public ::testing::Test {
protected:
    // A failed assertion here skips the test body but not TearDown, which is why the handles start
    // as null.
    void SetUp() override { ASSERT_TRUE(CreatePipe(&readEnd, &writeEnd, &attributes, 16384)); }
    void TearDown() override
    {
        if (readEnd != nullptr)
            CloseHandle(readEnd);
        if (writeEnd != nullptr)
            CloseHandle(writeEnd);
    }
    void CloseWriteEnd()
    {
        CloseHandle(writeEnd);
        writeEnd = nullptr;
    }
    void CloseReadEnd()
    {
        CloseHandle(readEnd);
        readEnd = nullptr;
    }
    DWORD Available()
    {
        // The odd start value shows up if the peek succeeds without writing a total; 0 would pass
        // for an empty pipe.
        DWORD total = 12345;
        EXPECT_TRUE(PeekNamedPipe(readEnd, nullptr, 0, nullptr, &total, nullptr));
        return total;
    }

    SECURITY_ATTRIBUTES attributes = {sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
};

TEST_F(Pipe, HoldsTheSizeAskedFor)
{
    EXPECT_GE(fcntl(platform::kernel::HandleDescriptor(writeEnd), F_GETPIPE_SZ), 16384);
    const std::string block(16384, 'p');
    DWORD done = 0;
    ASSERT_TRUE(WriteFile(writeEnd, block.data(), 16384, &done, nullptr)); // fits without a reader
    EXPECT_EQ(done, 16384u);
    EXPECT_EQ(Available(), 16384u);
}

int SystemDefaultPipeSize()
{
    int ends[2];
    if (pipe(ends) != 0)
        return -1;
    const int size = fcntl(ends[1], F_GETPIPE_SZ);
    close(ends[0]);
    close(ends[1]);
    return size;
}

int SystemMaximumPipeSize()
{
    std::ifstream limit("/proc/sys/fs/pipe-max-size");
    // If the file cannot be opened, size stays -1 and the caller's comparison with the default
    // fails.
    int size = -1;
    limit >> size;
    return size;
}

// The size asked for is a minimum: a small wish never shrinks the system's
// default, so a fast tool blocks on a full pipe no more often than it would
// in a shell; a bigger wish grows the pipe, as far as the system allows.
TEST(PipeSize, IsAtLeastTheWishAndTheDefault)
{
    const int standard = SystemDefaultPipeSize();
    const int maximum = SystemMaximumPipeSize();
    ASSERT_GT(standard, 0);
    ASSERT_GE(maximum, standard);
    struct Row {
        const char* name;
        DWORD wish;
    };
    const Row rows[] = {
        {"zero", 0},
        {"one byte", 1},
        {"one page", 4096},
        {"the runner's 16 KB", 16384},
        {"the default", static_cast<DWORD>(standard)},
        {"a byte over the default", static_cast<DWORD>(standard) + 1},
        {"256 KB", 262144},
        {"the maximum", static_cast<DWORD>(maximum)},
        {"twice the maximum", 2 * static_cast<DWORD>(maximum)},
        {"the largest number", 0xFFFFFFFF},
    };
    for (const Row& row : rows) {
        HANDLE readEnd = nullptr, writeEnd = nullptr;
        ASSERT_TRUE(CreatePipe(&readEnd, &writeEnd, nullptr, row.wish)) << row.name;
        const int size = fcntl(platform::kernel::HandleDescriptor(writeEnd), F_GETPIPE_SZ);
        // With a default of 65536 and a maximum of 1048576, a wish of 16384 must give exactly
        // 65536, one of 65537 at least 65537, because the kernel rounds sizes up, and one of
        // 2097152 exactly 1048576. The largest number would be -1 as a signed int, so it also
        // tests the conversion.
        if (row.wish <= static_cast<DWORD>(standard))
            EXPECT_EQ(size, standard) << row.name;
        else if (row.wish <= static_cast<DWORD>(maximum))
            EXPECT_GE(size, static_cast<int>(row.wish)) << row.name;
        else
            EXPECT_EQ(size, maximum) << row.name;
        CloseHandle(readEnd);
        CloseHandle(writeEnd);
    }
}

TEST_F(Pipe, PeekCountsAndLeavesTheBytes)
{
    EXPECT_EQ(Available(), 0u);
    DWORD done = 0;
    ASSERT_TRUE(WriteFile(writeEnd, "hello world", 11, &done, nullptr));
    EXPECT_EQ(Available(), 11u);

    char peeked[5] = {};
    // left starts at 9 to prove that it gets written. It counts the rest of the current message,
    // and a byte pipe has no messages, so 0 is right although 6 bytes remain.
    DWORD copied = 0, total = 0, left = 9;
    ASSERT_TRUE(PeekNamedPipe(readEnd, peeked, 5, &copied, &total, &left));
    EXPECT_EQ(copied, 5u);
    EXPECT_EQ(total, 11u);
    EXPECT_EQ(left, 0u);
    EXPECT_EQ(std::string(peeked, 5), "hello");
    char scratch;
    // A second peek starts at the first byte again, and the total stays 11: bytes already peeked
    // are neither skipped nor counted twice.
    ASSERT_TRUE(PeekNamedPipe(readEnd, &scratch, 1, &copied, &total, nullptr));
    EXPECT_EQ(scratch, 'h');
    EXPECT_EQ(total, 11u);

    char buffer[64] = {};
    ASSERT_TRUE(ReadFile(readEnd, buffer, 64, &done, nullptr));
    EXPECT_EQ(done, 11u);
    EXPECT_EQ(std::string(buffer, done), "hello world");
    EXPECT_EQ(Available(), 0u);
}

TEST_F(Pipe, ReadAnswersWhatIsThere)
{
    DWORD done = 0;
    ASSERT_TRUE(WriteFile(writeEnd, "abc", 3, &done, nullptr));
    char buffer[100];
    // The write end is still open, so a read that insisted on all 100 bytes would hang here.
    ASSERT_TRUE(ReadFile(readEnd, buffer, 100, &done, nullptr));
    EXPECT_EQ(done, 3u);
}

TEST_F(Pipe, ReadWaitsForTheWriter)
{
    // The id must be taken on this thread; inside the lambda gettid would name the writer itself.
    const pid_t reader = gettid();
    std::thread writer([this, reader] {
        kernel_test::AwaitSleeping(reader);
        DWORD written = 0;
        WriteFile(writeEnd, "late", 4, &written, nullptr);
    });
    char buffer[16];
    DWORD done = 0;
    // EXPECT rather than ASSERT, since returning before the join would destroy a running
    // std::thread and end the whole program.
    EXPECT_TRUE(ReadFile(readEnd, buffer, 16, &done, nullptr));
    EXPECT_EQ(std::string(buffer, done), "late");
    writer.join();
}

TEST_F(Pipe, EndOfPipeIsABrokenPipe)
{
    DWORD done = 0;
    ASSERT_TRUE(WriteFile(writeEnd, "rest", 4, &done, nullptr));
    CloseWriteEnd();
    EXPECT_EQ(Available(), 4u); // what was written before the end is still there
    char buffer[16];
    ASSERT_TRUE(ReadFile(readEnd, buffer, 16, &done, nullptr));
    EXPECT_EQ(done, 4u);
    DWORD total = 0;
    EXPECT_FALSE(PeekNamedPipe(readEnd, nullptr, 0, nullptr, &total, nullptr));
    EXPECT_EQ(GetLastError(), ERROR_BROKEN_PIPE);
    EXPECT_FALSE(ReadFile(readEnd, buffer, 16, &done, nullptr));
    EXPECT_EQ(GetLastError(), ERROR_BROKEN_PIPE);
    // done still held 4 from the last good read, so the failing read itself has to reset it.
    EXPECT_EQ(done, 0u);
}

TEST_F(Pipe, WritingWithoutAReaderFailsAndTheProcessLivesOn)
{
    CloseReadEnd();
    DWORD done = 5;
    // On Linux such a write raises SIGPIPE, which by default ends the process; reaching the next
    // line is part of the test.
    EXPECT_FALSE(WriteFile(writeEnd, "lost", 4, &done, nullptr));
    EXPECT_EQ(GetLastError(), ERROR_NO_DATA);
    EXPECT_EQ(done, 0u);
}

TEST_F(Pipe, EndsOnlyDoWhatTheyAreFor)
{
    DWORD done = 0;
    char byte;
    EXPECT_FALSE(WriteFile(readEnd, "x", 1, &done, nullptr));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    EXPECT_FALSE(ReadFile(writeEnd, &byte, 1, &done, nullptr));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
}

TEST_F(Pipe, AReadEndIsSignalledWhileBytesWaitAndAtTheEnd)
{
    EXPECT_EQ(WaitForSingleObject(readEnd, 0), static_cast<DWORD>(WAIT_TIMEOUT));
    DWORD done = 0;
    ASSERT_TRUE(WriteFile(writeEnd, "ab", 2, &done, nullptr));
    EXPECT_EQ(WaitForSingleObject(readEnd, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(readEnd, 0), WAIT_OBJECT_0) << "a wait takes no bytes";

    // A peeked byte kept aside still counts as waiting.
    char byte = 0;
    char buffer[4];
    ASSERT_TRUE(ReadFile(readEnd, buffer, 1, &done, nullptr));
    // This peek may move the last byte out of the kernel's pipe, so the wait cannot go by the
    // descriptor alone.
    ASSERT_TRUE(PeekNamedPipe(readEnd, &byte, 1, nullptr, nullptr, nullptr));
    EXPECT_EQ(WaitForSingleObject(readEnd, 0), WAIT_OBJECT_0);
    ASSERT_TRUE(ReadFile(readEnd, buffer, 4, &done, nullptr));
    EXPECT_EQ(std::string(buffer, done), "b");
    EXPECT_EQ(WaitForSingleObject(readEnd, 0), static_cast<DWORD>(WAIT_TIMEOUT));

    CloseWriteEnd();
    EXPECT_EQ(WaitForSingleObject(readEnd, 0), WAIT_OBJECT_0) << "the end of the pipe";
}

TEST_F(Pipe, AWaitEndsAsSoonAsTheWriterWrites)
{
    // The wait would last a minute if the write did not end it.
    const pid_t waiter = gettid();
    std::thread writer([this, waiter] {
        kernel_test::AwaitSleeping(waiter);
        DWORD written = 0;
        WriteFile(writeEnd, "now", 3, &written, nullptr);
    });
    const ULONGLONG start = GetTickCount64();
    EXPECT_EQ(WaitForSingleObject(readEnd, 60000), WAIT_OBJECT_0);
    // Half the time-out separates a wait woken by the write from one that ran out and then found
    // the bytes.
    EXPECT_LT(GetTickCount64() - start, 30000u);
    writer.join();
}

TEST_F(Pipe, AWaitOnAPipeAndAnEventEndsWithWhicheverComesFirst)
{
    // Manual reset: the event stays set after the wait that sees it. Without the ResetEvent below,
    // the last wait would answer with index 0, the event, instead of index 1, the pipe.
    HANDLE event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE both[2] = {event, readEnd};
    EXPECT_EQ(WaitForMultipleObjects(2, both, FALSE, 20), static_cast<DWORD>(WAIT_TIMEOUT));

    // The event is set by another thread while this one sleeps on the pipe.
    const pid_t waiter = gettid();
    std::thread setter([event, waiter] {
        kernel_test::AwaitSleeping(waiter);
        SetEvent(event);
    });
    EXPECT_EQ(WaitForMultipleObjects(2, both, FALSE, 60000), WAIT_OBJECT_0);
    setter.join();

    ResetEvent(event);
    DWORD done = 0;
    ASSERT_TRUE(WriteFile(writeEnd, "x", 1, &done, nullptr));
    EXPECT_EQ(WaitForMultipleObjects(2, both, FALSE, 60000), WAIT_OBJECT_0 + 1);
    CloseHandle(event);
}

TEST_F(Pipe, AWriteEndCannotBeWaitedOn)
{
    EXPECT_EQ(WaitForSingleObject(writeEnd, 0), WAIT_FAILED);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

} // namespace
