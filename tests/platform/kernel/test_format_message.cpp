// FormatMessageW: system texts for every error number, in a LocalAlloc block.
#include "kernel_test_support.h"

namespace {

// Checks the texts FormatMessageW gives for error numbers, and the memory calls that go with them.
// This helper takes the path where the function allocates the block: it copies the text, frees the
// block and returns an empty string when there is no text. The table tests go through it, while
// the tests of the buffer size and the width flag pass a buffer of their own. The last test checks
// LocalAlloc and LocalFree by themselves.
std::wstring SystemText(DWORD id, DWORD* result = nullptr)
{
    // With FORMAT_MESSAGE_ALLOCATE_BUFFER the buffer argument is the address of this pointer,
    // hence the cast; the function stores the block's address here.
    LPWSTR text = nullptr;
    const DWORD length =
        FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_ALLOCATE_BUFFER, nullptr, id, LANG_USER_DEFAULT,
                       reinterpret_cast<LPWSTR>(&text), 0, nullptr);
    if (result != nullptr)
        *result = length;
    // On failure there is no block to free, and returning at once leaves the last error for the
    // caller to read.
    if (length == 0)
        return std::wstring();
    std::wstring copy(text, length);
    // The length leaves out the terminator, which must still be there for callers that use the
    // text as a C string.
    EXPECT_EQ(text[length], 0) << id;
    // The block belongs to the caller, and LocalFree is its matching release; the copy has to be
    // made first.
    LocalFree(text);
    return copy;
}

struct Text {
    // HRESULTs are negative as signed numbers, so the tables cast them to DWORD.
    DWORD id;
    const wchar_t* text;
};

// E_ACCESSDENIED is 0x80070005; its low 16 bits are 5, ERROR_ACCESS_DENIED, so both numbers share
// one text.
const Text knownTexts[] = {
    {ERROR_SUCCESS, L"The operation completed successfully.\r\n"},
    {ERROR_FILE_NOT_FOUND, L"The system cannot find the file specified.\r\n"},
    {ERROR_PATH_NOT_FOUND, L"The system cannot find the path specified.\r\n"},
    {ERROR_ACCESS_DENIED, L"Access is denied.\r\n"},
    {ERROR_BROKEN_PIPE, L"The pipe has been ended.\r\n"},
    {(DWORD)E_ACCESSDENIED, L"Access is denied.\r\n"}, // a Win32 error as an HRESULT
    {(DWORD)E_FAIL, L"Unspecified error.\r\n"},
};

TEST(FormatMessage, KnownTextsEndWithALineBreak)
{
    for (const Text& row : knownTexts)
        EXPECT_EQ(SystemText(row.id), row.text) << row.id;
}

// Every number this layer can report has a text.
TEST(FormatMessage, EveryDeclaredErrorHasAText)
{
    const DWORD declared[] = {
        ERROR_SUCCESS, ERROR_INVALID_FUNCTION, ERROR_FILE_NOT_FOUND, ERROR_PATH_NOT_FOUND,
        ERROR_TOO_MANY_OPEN_FILES, ERROR_ACCESS_DENIED, ERROR_INVALID_HANDLE, ERROR_NOT_ENOUGH_MEMORY,
        ERROR_OUTOFMEMORY, ERROR_INVALID_DRIVE, ERROR_NOT_SAME_DEVICE, ERROR_NO_MORE_FILES, ERROR_WRITE_PROTECT,
        ERROR_GEN_FAILURE, ERROR_SHARING_VIOLATION, ERROR_LOCK_VIOLATION, ERROR_HANDLE_EOF,
        ERROR_HANDLE_DISK_FULL, ERROR_NOT_SUPPORTED, ERROR_FILE_EXISTS, ERROR_INVALID_PARAMETER,
        ERROR_BROKEN_PIPE, ERROR_DISK_FULL, ERROR_CALL_NOT_IMPLEMENTED, ERROR_INSUFFICIENT_BUFFER,
        ERROR_INVALID_NAME, ERROR_MOD_NOT_FOUND, ERROR_NEGATIVE_SEEK, ERROR_DIR_NOT_EMPTY, ERROR_BUSY,
        ERROR_ALREADY_EXISTS, ERROR_BAD_EXE_FORMAT, ERROR_ENVVAR_NOT_FOUND, ERROR_FILENAME_EXCED_RANGE,
        ERROR_NO_DATA, ERROR_MORE_DATA, WAIT_TIMEOUT_ERROR_CODE, ERROR_DIRECTORY, ERROR_MR_MID_NOT_FOUND,
        ERROR_NOACCESS, ERROR_INVALID_FLAGS, ERROR_NO_UNICODE_TRANSLATION, ERROR_IO_DEVICE, ERROR_CANCELLED,
        ERROR_INVALID_WINDOW_HANDLE, ERROR_INVALID_MENU_HANDLE, ERROR_INVALID_ACCEL_HANDLE,
        ERROR_INVALID_DWP_HANDLE, ERROR_TLW_WITH_WSCHILD, ERROR_CANNOT_FIND_WND_CLASS,
        ERROR_WINDOW_OF_OTHER_THREAD, ERROR_CLASS_ALREADY_EXISTS, ERROR_CLASS_DOES_NOT_EXIST,
        ERROR_CLASS_HAS_WINDOWS, ERROR_INVALID_INDEX, ERROR_INVALID_ICON_HANDLE, ERROR_CONTROL_ID_NOT_FOUND, ERROR_INVALID_THREAD_ID,
        ERROR_MENU_ITEM_NOT_FOUND, ERROR_INVALID_MONITOR_HANDLE, ERROR_TIMEOUT, ERROR_RESOURCE_DATA_NOT_FOUND, ERROR_RESOURCE_TYPE_NOT_FOUND,
        ERROR_RESOURCE_NAME_NOT_FOUND, ERROR_CANT_RESOLVE_FILENAME, (DWORD)E_NOTIMPL, (DWORD)E_NOINTERFACE,
        (DWORD)E_POINTER, (DWORD)E_ABORT, (DWORD)E_FAIL, (DWORD)E_UNEXPECTED, (DWORD)E_ACCESSDENIED,
        (DWORD)E_HANDLE, (DWORD)E_OUTOFMEMORY, (DWORD)E_INVALIDARG,
    };
    for (DWORD id : declared) {
        const std::wstring text = SystemText(id);
        // A missing text comes back empty and ends the test here, with the number in the message.
        ASSERT_GT(text.size(), 2u) << id;
        EXPECT_TRUE(text.ends_with(L".\r\n")) << id;
    }
}

TEST(FormatMessage, UnknownNumberFailsSoCallersFallBack)
{
    // Starts at 1, so the 0 checked below must have come from the call.
    DWORD length = 1;
    EXPECT_EQ(SystemText(987654, &length), L"");
    EXPECT_EQ(length, 0u);
    EXPECT_EQ(GetLastError(), ERROR_MR_MID_NOT_FOUND);
}

TEST(FormatMessage, CallersBufferMustHoldTheText)
{
    WCHAR small[8];
    // The text has 19 characters and needs 20 with its terminator. A buffer of 8 gives 0 and an
    // error, not a shortened text.
    EXPECT_EQ(FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, ERROR_ACCESS_DENIED, 0, small, 8, nullptr), 0u);
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
    WCHAR room[64];
    // 17 characters for the sentence and 2 for the line break; the terminator is not counted.
    EXPECT_EQ(FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, ERROR_ACCESS_DENIED, 0, room, 64, nullptr), 19u);
    EXPECT_STREQ(room, L"Access is denied.\r\n");
}

TEST(FormatMessage, MaximumWidthDropsTheLineBreak)
{
    WCHAR room[64];
    // The width mask takes the closing line break away, so 19 - 2 = 17 characters remain.
    EXPECT_EQ(FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_MAX_WIDTH_MASK, nullptr,
                             ERROR_ACCESS_DENIED, 0, room, 64, nullptr),
              17u);
    EXPECT_STREQ(room, L"Access is denied.");
}

TEST(LocalMemory, ZeroInitialisedBlocksAndNullFree)
{
    // LPTR asks for fixed, zeroed memory, so the returned value can be used directly as a pointer.
    auto* block = static_cast<unsigned char*>(LocalAlloc(LPTR, 100));
    ASSERT_NE(block, nullptr);
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(block[i], 0) << i;
    // LocalFree answers null for success, and a null argument is allowed and counts as one.
    EXPECT_EQ(LocalFree(block), nullptr);
    EXPECT_EQ(LocalFree(nullptr), nullptr);
}

} // namespace
