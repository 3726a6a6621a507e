// COM basics: task memory, per-thread initialisation, GUIDs.
#include <win32.h>

#include <gtest/gtest.h>

#include <cstring>
#include <thread>

namespace {

TEST(TaskMemory, AllocateGrowAndFree)
{
    auto* block = static_cast<char*>(CoTaskMemAlloc(16));
    ASSERT_NE(block, nullptr);
    // Fills the block exactly: 15 characters and the terminator make 16 bytes.
    std::strcpy(block, "fifteen letters");
    // Growing may move the block, so only the returned pointer is used from here on.
    block = static_cast<char*>(CoTaskMemRealloc(block, 4096));
    ASSERT_NE(block, nullptr);
    EXPECT_STREQ(block, "fifteen letters");
    CoTaskMemFree(block);
    CoTaskMemFree(nullptr);
    // A request for zero bytes still gives a real block, which has to be freed like any other.
    void* empty = CoTaskMemAlloc(0);
    EXPECT_NE(empty, nullptr);
    CoTaskMemFree(empty);
}

TEST(OleInitialize, NestedCallsPerThread)
{
    EXPECT_EQ(OleFlushClipboard(), CO_E_NOTINITIALIZED);
    EXPECT_EQ(OleInitialize(nullptr), S_OK);
    EXPECT_EQ(OleInitialize(nullptr), S_FALSE);
    EXPECT_EQ(OleFlushClipboard(), S_OK);
    HRESULT other = E_FAIL;
    // Initialisation is counted per thread: the new thread gets S_OK although this one is already
    // initialised twice. It undoes its own call before it ends.
    std::thread([&] {
        other = OleInitialize(nullptr);
        OleUninitialize();
    }).join();
    EXPECT_EQ(other, S_OK);
    // The thread is single-threaded now; the other kind is refused.
    EXPECT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), RPC_E_CHANGED_MODE);
    EXPECT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE), S_FALSE);
    // Three calls succeeded on this thread, S_FALSE included, so three are undone. The refused one
    // added nothing.
    CoUninitialize();
    OleUninitialize();
    OleUninitialize();
    EXPECT_EQ(OleFlushClipboard(), CO_E_NOTINITIALIZED);
    EXPECT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK); // all undone: free to choose again
    CoUninitialize();
    // The parameter is reserved and must be null. The refused call needs no OleUninitialize.
    EXPECT_EQ(OleInitialize(reinterpret_cast<LPVOID>(1)), E_INVALIDARG);
}

TEST(Guid, Equality)
{
    const GUID a = {0xF1B32785, 0x6FBA, 0x4FCF, {0x9D, 0x55, 0x7B, 0x8E, 0x7F, 0x15, 0x70, 0x91}};
    GUID b = a;
    EXPECT_TRUE(IsEqualGUID(a, b));
    EXPECT_TRUE(a == b);
    // Only the last byte changes, from 0x91 to 0, so the comparison has to cover the whole GUID.
    b.Data4[7] = 0;
    EXPECT_FALSE(IsEqualIID(a, b));
    EXPECT_TRUE(a == FOLDERID_LocalAppData);
}

} // namespace
