// The program's module and file name, the environment and the registry.
#include "kernel_test_support.h"

#include <climits>
#include <cwchar>
#include <string>
#include <unistd.h>

using namespace kernel_test;

namespace {

// Compares the wide-character Win32 calls with what POSIX says about the same process: the path
// behind /proc/self/exe, getpid, gettid and setenv. Expected texts are built as wide strings
// first, so lengths count characters and not UTF-8 bytes. The registry tests need no setup, since
// their lookups are expected to miss. Variables set here belong to the whole process and are
// removed at the end of their test.
std::wstring ExecutablePath()
{
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path);
    // readlink writes no terminating zero, so the string is cut by the returned length.
    return W(std::string(path, static_cast<size_t>(length)));
}

TEST(Module, HandleOfTheProgram)
{
    HMODULE module = GetModuleHandleW(nullptr);
    EXPECT_NE(module, nullptr);
    EXPECT_EQ(GetModuleHandleW(nullptr), module);
    EXPECT_EQ(GetModuleHandleW(L"other.dll"), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND);
}

TEST(Module, FileNameAndItsTruncation)
{
    const std::wstring expected = ExecutablePath();
    const DWORD length = static_cast<DWORD>(expected.size());
    WCHAR buffer[MAX_PATH];
    EXPECT_EQ(GetModuleFileNameW(nullptr, buffer, MAX_PATH), length);
    EXPECT_EQ(std::wstring(buffer), expected);
    EXPECT_EQ(K32GetModuleFileNameExW(GetCurrentProcess(), nullptr, buffer, MAX_PATH), length);
    EXPECT_EQ(std::wstring(buffer), expected);

    // Too small: cut and terminated; GetModuleFileNameW answers the room.
    WCHAR small[6];
    EXPECT_EQ(GetModuleFileNameW(nullptr, small, 6), 6u);
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
    EXPECT_EQ(std::wstring(small), expected.substr(0, 5));
    // The same cut, reported differently: of 6 places, 5 hold characters and 1 the terminator, and
    // this call answers the 5.
    EXPECT_EQ(K32GetModuleFileNameExW(GetCurrentProcess(), nullptr, small, 6), 5u);
    EXPECT_EQ(std::wstring(small), expected.substr(0, 5));
}

TEST(Module, ProcessAndThreadIds)
{
    EXPECT_EQ(GetCurrentProcessId(), static_cast<DWORD>(getpid()));
    EXPECT_EQ(GetCurrentThreadId(), static_cast<DWORD>(gettid()));
    EXPECT_TRUE(CloseHandle(GetCurrentProcess())); // a pseudo handle; closing it does nothing
    DWORD code = 0;
    EXPECT_TRUE(GetExitCodeProcess(GetCurrentProcess(), &code));
    EXPECT_EQ(code, static_cast<DWORD>(STILL_ACTIVE));
}

TEST(Environment, Variables)
{
    setenv("VANTREL_KERNEL_TEST", "v\xC3\xA4lue", 1);
    WCHAR buffer[32];
    EXPECT_EQ(GetEnvironmentVariableW(L"VANTREL_KERNEL_TEST", buffer, 32), 5u);
    EXPECT_STREQ(buffer, L"v\u00e4lue");
    // Five characters and the terminator need 6 places, so room for 5 fails and the answer is the
    // size needed, terminator included; the successful call above leaves it out.
    EXPECT_EQ(GetEnvironmentVariableW(L"VANTREL_KERNEL_TEST", buffer, 5), 6u);
    EXPECT_EQ(GetEnvironmentVariableW(L"VANTREL_NOT_SET_ANYWHERE", buffer, 32), 0u);
    EXPECT_EQ(GetLastError(), ERROR_ENVVAR_NOT_FOUND);
    unsetenv("VANTREL_KERNEL_TEST");
}

TEST(Environment, BlockHoldsEveryVariable)
{
    setenv("VANTREL_KERNEL_BLOCK", "v\xC3\xA4lue=1", 1);
    WCHAR* block = GetEnvironmentStringsW();
    ASSERT_NE(block, nullptr);
    bool found = false;
    int entries = 0;
    // Entries lie end to end, each with its own zero, and an empty one ends the block; the + 1
    // steps over the zero.
    for (const WCHAR* entry = block; *entry != 0; entry += std::wcslen(entry) + 1) {
        ++entries;
        found = found || std::wstring(entry) == L"VANTREL_KERNEL_BLOCK=v\u00e4lue=1";
    }
    EXPECT_TRUE(found);
    EXPECT_GT(entries, 1);
    EXPECT_TRUE(FreeEnvironmentStringsW(block));
    unsetenv("VANTREL_KERNEL_BLOCK");
}

TEST(Registry, FindsNothing)
{
    // Starts non-null so that the check below proves the failed open cleared it.
    HKEY key = reinterpret_cast<HKEY>(1);
    EXPECT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Orlimar\\Vantrel", 0,
                            KEY_READ | KEY_WOW64_32KEY, &key),
              ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(key, nullptr);
    DWORD size = 0;
    EXPECT_EQ(RegGetValueW(HKEY_LOCAL_MACHINE, L"SOFTWARE", L"Folder", RRF_RT_REG_SZ, nullptr, nullptr, &size),
              ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegQueryValueExW(HKEY_CURRENT_USER, L"x", nullptr, nullptr, nullptr, &size), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegCloseKey(HKEY_LOCAL_MACHINE), ERROR_SUCCESS);
}

} // namespace
