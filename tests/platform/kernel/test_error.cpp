// The last error: per thread, and Windows numbers for what the system refuses.
#include "kernel_test_support.h"

#include <functional>
#include <thread>
#include <unistd.h>

using namespace kernel_test;

namespace {

// Checks that failed system calls leave the matching Windows error number, and that each thread
// keeps its own. A table pairs each failing call with its number; the test gives every row a new
// folder, runs the row's call and reads the last error straight afterwards. A row therefore
// prepares its files first and makes the failing call last, because any later call could overwrite
// the number.
struct FailingCall {
    const char* name;
    std::function<bool(const std::string& folder)> call; // true when it failed
    DWORD expected;
};

// Opens with no sharing. The caller closes the handle when it is valid.
HANDLE Open(const std::string& path, DWORD access, DWORD disposition)
{
    return CreateFileW(W(path).c_str(), access, 0, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// On failure nothing runs between the open and the return that would replace its error. An
// unexpected success closes the handle, so the row fails without leaking it.
bool OpenFails(const std::string& path, DWORD access, DWORD disposition)
{
    HANDLE file = Open(path, access, disposition);
    if (file == INVALID_HANDLE_VALUE)
        return true;
    CloseHandle(file);
    return false;
}

// The folder arrives as an argument because this table is built before any test runs, and
// NewFolder needs a running test for its name.
const FailingCall failingCalls[] = {
    {"missing file", [](const std::string& f) { return OpenFails(f + "/none.txt", GENERIC_READ, OPEN_EXISTING); },
     ERROR_FILE_NOT_FOUND},
    {"missing folder",
     [](const std::string& f) { return OpenFails(f + "/none/a.txt", GENERIC_READ, OPEN_EXISTING); },
     ERROR_PATH_NOT_FOUND},
    {"file used as folder",
     [](const std::string& f) {
         WriteText(f + "/plain", "x");
         return OpenFails(f + "/plain/a.txt", GENERIC_READ, OPEN_EXISTING);
     },
     ERROR_PATH_NOT_FOUND},
    {"create new over existing",
     [](const std::string& f) {
         WriteText(f + "/here", "x");
         return OpenFails(f + "/here", GENERIC_WRITE, CREATE_NEW);
     },
     ERROR_FILE_EXISTS},
    {"folder opened for writing", [](const std::string& f) { return OpenFails(f, GENERIC_WRITE, OPEN_EXISTING); },
     ERROR_ACCESS_DENIED},
    {"name too long",
     [](const std::string& f) { return OpenFails(f + "/" + std::string(300, 'n'), GENERIC_READ, OPEN_EXISTING); },
     ERROR_FILENAME_EXCED_RANGE},
    {"link loop",
     [](const std::string& f) {
         // The link points to itself, so following it never reaches a file.
         symlink((f + "/loop").c_str(), (f + "/loop").c_str());
         return OpenFails(f + "/loop", GENERIC_READ, OPEN_EXISTING);
     },
     ERROR_CANT_RESOLVE_FILENAME},
    {"folder exists",
     [](const std::string& f) { return CreateDirectoryW(W(f).c_str(), nullptr) == FALSE; }, ERROR_ALREADY_EXISTS},
    {"folder parent missing",
     [](const std::string& f) { return CreateDirectoryW(W(f + "/a/b").c_str(), nullptr) == FALSE; },
     ERROR_PATH_NOT_FOUND},
    {"folder not empty",
     [](const std::string& f) {
         WriteText(f + "/inside", "x");
         return RemoveDirectoryW(W(f).c_str()) == FALSE;
     },
     ERROR_DIR_NOT_EMPTY},
    {"remove a file as folder",
     [](const std::string& f) {
         WriteText(f + "/plain", "x");
         return RemoveDirectoryW(W(f + "/plain").c_str()) == FALSE;
     },
     ERROR_DIRECTORY},
    {"delete a folder as file", [](const std::string& f) { return DeleteFileW(W(f).c_str()) == FALSE; },
     ERROR_ACCESS_DENIED},
    {"delete missing", [](const std::string& f) { return DeleteFileW(W(f + "/none").c_str()) == FALSE; },
     ERROR_FILE_NOT_FOUND},
    {"move onto existing",
     [](const std::string& f) {
         WriteText(f + "/a", "a");
         WriteText(f + "/b", "b");
         return MoveFileExW(W(f + "/a").c_str(), W(f + "/b").c_str(), 0) == FALSE;
     },
     ERROR_ALREADY_EXISTS},
    {"disk full",
     [](const std::string&) {
         // On Linux this device accepts the open but fails writes as if the disk were full.
         HANDLE full = Open("/dev/full", GENERIC_WRITE, OPEN_EXISTING);
         DWORD written = 0;
         const BOOL ok = WriteFile(full, "x", 1, &written, nullptr);
         // Kept across CloseHandle, which may set an error of its own, and put back for the test
         // to read.
         const DWORD error = GetLastError();
         CloseHandle(full);
         SetLastError(error);
         return ok == FALSE;
     },
     ERROR_DISK_FULL},
    {"closed handle",
     [](const std::string& f) {
         HANDLE file = Open(f + "/c", GENERIC_WRITE, CREATE_ALWAYS);
         CloseHandle(file);
         DWORD written = 0;
         // The handle value outlives its file here on purpose: the write must be refused, not
         // reach another file.
         return WriteFile(file, "x", 1, &written, nullptr) == FALSE;
     },
     ERROR_INVALID_HANDLE},
    {"long-path form", [](const std::string& f) { return OpenFails("\\\\?\\" + f + "/x", GENERIC_READ, OPEN_ALWAYS); },
     ERROR_PATH_NOT_FOUND},
};

TEST(LastError, FailingCallsReportWindowsNumbers)
{
    for (const FailingCall& row : failingCalls) {
        // Rows leave files behind and reuse names such as "/plain", so sharing a folder would let
        // one row change another's result.
        const std::string folder = NewFolder();
        // A value no row expects, so a call that fails without setting an error is caught.
        SetLastError(12345);
        ASSERT_TRUE(row.call(folder)) << row.name;
        EXPECT_EQ(GetLastError(), row.expected) << row.name;
    }
}

TEST(LastError, EachThreadHasItsOwn)
{
    SetLastError(ERROR_ACCESS_DENIED);
    // Starts at 1 so that the ERROR_SUCCESS checked below must have been read in the new thread,
    // which begins with no error despite the one set here.
    DWORD seen = 1;
    std::thread other([&] {
        seen = GetLastError();
        SetLastError(ERROR_BROKEN_PIPE);
    });
    // Joining first makes it valid to read seen, and ensures the other thread has set its error
    // before this thread's is checked.
    other.join();
    EXPECT_EQ(seen, ERROR_SUCCESS);
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
}

} // namespace
