/*
 * Checks setting, reading, refusing and watching the process's application identity. The identity
 * is one value for the whole process and no test resets it, so the tests depend on their order:
 * the first needs a process in which none was set.
 */
#include "platform/shell/app_identity.h"

#include <win32.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(AppIdentity, NoneBeforeItIsSet)
{
    // Starts as a non-null marker, so the null seen afterwards must have been written by the
    // failing call.
    PWSTR id = reinterpret_cast<PWSTR>(1);
    EXPECT_EQ(GetCurrentProcessExplicitAppUserModelID(&id), E_FAIL);
    EXPECT_EQ(id, nullptr);
}

TEST(AppIdentity, SetThenGetGivesACopy)
{
    ASSERT_EQ(SetCurrentProcessExplicitAppUserModelID(L"Vantrel"), S_OK);
    PWSTR id = nullptr;
    ASSERT_EQ(GetCurrentProcessExplicitAppUserModelID(&id), S_OK);
    EXPECT_EQ(std::wstring(id), L"Vantrel");
    CoTaskMemFree(id);
}

TEST(AppIdentity, RefusesEmptyAndOverlongIdentities)
{
    EXPECT_EQ(SetCurrentProcessExplicitAppUserModelID(nullptr), E_INVALIDARG);
    EXPECT_EQ(SetCurrentProcessExplicitAppUserModelID(L""), E_INVALIDARG);
    // 128 characters is the longest identity accepted; 129 is refused.
    const std::wstring longest(128, L'a');
    EXPECT_EQ(SetCurrentProcessExplicitAppUserModelID(longest.c_str()), S_OK);
    const std::wstring tooLong(129, L'a');
    EXPECT_EQ(SetCurrentProcessExplicitAppUserModelID(tooLong.c_str()), E_INVALIDARG);
}

namespace {

std::vector<std::wstring> heard;

void Hear(const std::wstring& identity)
{
    heard.push_back(identity);
}

} // namespace

TEST(AppIdentity, AWatcherHearsTheCurrentIdentityAndEveryLaterOne)
{
    ASSERT_EQ(SetCurrentProcessExplicitAppUserModelID(L"First"), S_OK);
    heard.clear();
    // Registering calls Hear at once with "First", so the log is cleared before it. Passing null
    // later ends the watch, which keeps "Third" out.
    PlatformWatchAppIdentity(Hear);
    ASSERT_EQ(SetCurrentProcessExplicitAppUserModelID(L"Second"), S_OK);
    // A refused identity is not passed on.
    EXPECT_EQ(SetCurrentProcessExplicitAppUserModelID(L""), E_INVALIDARG);
    PlatformWatchAppIdentity(nullptr);
    ASSERT_EQ(SetCurrentProcessExplicitAppUserModelID(L"Third"), S_OK);
    EXPECT_EQ(heard, (std::vector<std::wstring>{L"First", L"Second"}));
}
