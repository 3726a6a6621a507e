// Window classes: names up to 255 characters, one registration per name,
// lookup with any instance, and the system classes.
#include "tests/support/window_test.h"

#include "platform/user/system_class.h"

#include <string>

namespace {

using vantrel::test::WindowTest;

// Leaves every message to DefWindowProcW. The tests compare its address with the lpfnWndProc that
// GetClassInfoW fills in, to see whose registration was found.
LRESULT CALLBACK Plain(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

// The result only borrows name, so the caller's string must outlive the use of the structure. The
// brush is a colour index plus one, the Win32 way of naming a system colour here, and
// SecondRegistrationOfANameFails expects exactly this style and brush back.
WNDCLASSW ClassNamed(const wchar_t* name)
{
    WNDCLASSW wc{};
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = Plain;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = name;
    return wc;
}

class ClassTest : public WindowTest {};

TEST_F(ClassTest, NameLengthDecidesRegistration)
{
    struct Row {
        const char* what;
        size_t length;
        bool registers;
    };
    static const Row rows[] = {
        {"empty", 0, false},
        {"one character", 1, true},
        {"255 characters", 255, true},
        {"256 characters", 256, false},
    };
    for (const Row& row : rows) {
        // A distinct first letter per row keeps the names apart.
        std::wstring name(row.length, L'n');
        // The row's index picks the letter: row 1 starts with B, row 2 with C, row 3 with D. The
        // empty name has no character to replace.
        if (!name.empty())
            name[0] = static_cast<wchar_t>(L'A' + (&row - rows));
        const WNDCLASSW wc = ClassNamed(name.c_str());
        // Cleared so that the code read after a refusal cannot be left over from an earlier call.
        SetLastError(0);
        const ATOM atom = RegisterClassW(&wc);
        EXPECT_EQ(atom != 0, row.registers) << row.what;
        if (!row.registers) {
            EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER)) << row.what;
        }
    }
}

TEST_F(ClassTest, SecondRegistrationOfANameFails)
{
    const WNDCLASSW first = ClassNamed(L"TwiceRegistered");
    ASSERT_NE(RegisterClassW(&first), 0);
    // Differs from the first name only in case, since class names are compared without it. The
    // other style shows below which of the two descriptions was kept.
    WNDCLASSW second = ClassNamed(L"twiceregistered");
    second.style = CS_DBLCLKS;
    SetLastError(0);
    EXPECT_EQ(RegisterClassW(&second), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLASS_ALREADY_EXISTS));

    // The first description stays.
    WNDCLASSW found{};
    ASSERT_TRUE(GetClassInfoW(GetModuleHandleW(nullptr), L"TWICEREGISTERED", &found));
    EXPECT_EQ(found.style, static_cast<UINT>(CS_HREDRAW | CS_VREDRAW));
    EXPECT_EQ(found.lpfnWndProc, &Plain);
    EXPECT_EQ(found.hbrBackground, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
}

TEST_F(ClassTest, UnknownClassIsNotFound)
{
    WNDCLASSW found{};
    SetLastError(0);
    EXPECT_FALSE(GetClassInfoW(GetModuleHandleW(nullptr), L"NoSuchClass", &found));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLASS_DOES_NOT_EXIST));
    // Creation reports the same missing name with a different code than the lookup, so a code left
    // over from GetClassInfoW would not pass for it.
    EXPECT_EQ(CreateWindowExW(0, L"NoSuchClass", L"", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr),
              nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CANNOT_FIND_WND_CLASS));
}

TEST_F(ClassTest, SystemClassesAreFoundWithAnyInstance)
{
    WNDCLASSW wc = ClassNamed(L"TestSystemClass");
    ASSERT_TRUE(platform::user::RegisterSystemClass(wc, nullptr));
    WNDCLASSW found{};
    EXPECT_TRUE(GetClassInfoW(nullptr, L"TestSystemClass", &found));
    EXPECT_TRUE(GetClassInfoW(GetModuleHandleW(nullptr), L"TestSystemClass", &found));
    EXPECT_EQ(found.lpfnWndProc, &Plain);
}

TEST_F(ClassTest, ClassWithWindowsStaysRegistered)
{
    const WNDCLASSW wc = ClassNamed(L"InUse");
    ASSERT_NE(RegisterClassW(&wc), 0);
    // The window is what holds the class: unregistering fails while it exists and succeeds once
    // DestroyWindow has returned.
    HWND hwnd = CreateWindowExW(0, L"InUse", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(hwnd, nullptr);
    EXPECT_FALSE(UnregisterClassW(L"InUse", GetModuleHandleW(nullptr)));
    DestroyWindow(hwnd);
    EXPECT_TRUE(UnregisterClassW(L"InUse", GetModuleHandleW(nullptr)));
    WNDCLASSW found{};
    EXPECT_FALSE(GetClassInfoW(nullptr, L"InUse", &found));
}

} // namespace
