// Class registration and the creation sequence on real windows. The error
// boxes are answered by the platform's message-box hook, which records them.
#include "qwin/QWindow.h"

#include "core/QError.h"
#include "platform/user/test_hooks.h"

#include "tests/support/window_test.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using quarn::core::QError;
using quarn::qwin::QWindow;
using platform::user::MessageBoxCall;

namespace {

// A stand-alone procedure for the caller's class description. Registration is expected to put
// QWindow::InitialWndProc in its place, so finding this one in a registered class would mean the
// replacement was skipped.
LRESULT CALLBACK OtherProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

class CreateTest : public vantrel::test::WindowTest {
protected:
    void SetUp() override
    {
        // The hook captures the fixture, so TearDown has to remove it before the fixture goes
        // away. Answering IDOK at once lets the code that raised the box carry on without a user.
        platform::user::PlatformSetMessageBoxHook([this](const MessageBoxCall& call) {
            boxes.push_back(call);
            return IDOK;
        });
    }
    void TearDown() override { platform::user::PlatformSetMessageBoxHook(nullptr); }

    // Searches all boxes since the last clear, not just the newest. Text and caption must match
    // exactly, while the type is compared under MB_ICONMASK, so button and modality flags make no
    // difference.
    bool ErrorShown(const wchar_t* text) const
    {
        for (const MessageBoxCall& box : boxes)
            if (box.text == text && box.caption == L"Error" && (box.type & MB_ICONMASK) == MB_ICONERROR)
                return true;
        return false;
    }

    // Grows through a test, so a case that counts boxes or needs to see its own box clears it
    // first.
    std::vector<MessageBoxCall> boxes;
};

// Fields not set here stay zero, among them the style and the module handle, which makes it
// visible what registration fills in. The name is held as a pointer, so the caller's string must
// outlive the use of the description. A system colour index is passed as a brush with 1 added, so
// that index 0 does not look like no brush.
WNDCLASSW ClassNamed(const wchar_t* name, HBRUSH background = (HBRUSH)(COLOR_WINDOW + 1))
{
    WNDCLASSW wc = {};
    wc.lpfnWndProc = OtherProc;
    wc.hbrBackground = background;
    wc.lpszClassName = name;
    return wc;
}

// A window whose class name and creation hooks a case chooses.
class Configurable : public QWindow {
public:
    explicit Configurable(const wchar_t* name) : className(name) {}
    const wchar_t* ClassName() override { return className; }
    bool PreRegisterClass(WNDCLASSW& wc) override
    {
        if (!registerAnswer)
            return false;
        QWindow::PreRegisterClass(wc);
        if (background != nullptr)
            wc.hbrBackground = background;
        return true;
    }
    bool PreCreateWindow(CREATESTRUCTW& cs) override
    {
        if (!createAnswer)
            return false;
        QWindow::PreCreateWindow(cs);
        cs.style = (LONG)hookStyle;
        cs.hMenu = hookMenu;
        if (dropParameter)
            cs.lpCreateParams = nullptr;
        if (throwInHook)
            throw QError(L"hook failed");
        return true;
    }
    bool OnCreate() override
    {
        ++creates;
        return true;
    }
    bool OnCommand(UINT id, UINT code, LPARAM lParam) override
    {
        if (id == 13)
            throw QError(L"handler failed");
        if (id == 14)
            throw 14;
        if (id == 15)
            throw std::out_of_range("vector::at");
        return false;
    }

    const wchar_t* className;
    bool registerAnswer = true;
    bool createAnswer = true;
    bool dropParameter = false;
    bool throwInHook = false;
    HBRUSH background = nullptr;
    DWORD hookStyle = 0;
    HMENU hookMenu = nullptr;
    // Stays 0 when creation fails before WM_CREATE is handled, which tells an early failure from a
    // late one.
    int creates = 0;
};

}  // namespace

TEST_F(CreateTest, ClassNamesMustHoldOneTo255Characters)
{
    struct Case {
        const char* name;
        size_t length;
        bool registers;
    };
    // The lengths sit on both sides of each limit: 0 and 1 at the lower end, 255 and 256 at the
    // upper.
    static const Case cases[] = {{"empty", 0, false}, {"one", 1, true}, {"255", 255, true}, {"256", 256, false}};
    for (const Case& c : cases) {
        boxes.clear();
        // A different length gives each case a different name, so a class registered by one case
        // cannot be found by the next.
        std::wstring name(c.length, L'k');
        WNDCLASSW wc = ClassNamed(name.c_str());
        EXPECT_EQ(QWindow::RegisterWindowClass(wc), c.registers) << c.name;
        WNDCLASSW found = {};
        // The system is asked as well, so a true answer without a registered class would be
        // caught. The length test keeps the empty name out of the lookup.
        EXPECT_EQ(c.length > 0 && GetClassInfoW(GetModuleHandleW(nullptr), name.c_str(), &found) != 0, c.registers)
            << c.name;
        if (c.registers)
            EXPECT_TRUE(boxes.empty()) << c.name;
        else
            EXPECT_TRUE(ErrorShown(L"REG")) << c.name;
    }
    // A null name fails the same way.
    boxes.clear();
    WNDCLASSW unnamed = ClassNamed(nullptr);
    EXPECT_FALSE(QWindow::RegisterWindowClass(unnamed));
    EXPECT_TRUE(ErrorShown(L"REG"));
}

TEST_F(CreateTest, RegistrationTakesTheModuleAndTheInitialProcedure)
{
    // ClassNamed sets OtherProc and leaves the module null, so both values read back below must
    // come from RegisterWindowClass.
    WNDCLASSW wc = ClassNamed(L"CreateTestOwnProcedure");
    ASSERT_TRUE(QWindow::RegisterWindowClass(wc));
    WNDCLASSW found = {};
    ASSERT_TRUE(GetClassInfoW(GetModuleHandleW(nullptr), L"CreateTestOwnProcedure", &found));
    EXPECT_EQ(found.lpfnWndProc, &QWindow::InitialWndProc);
    EXPECT_EQ(found.hInstance, GetModuleHandleW(nullptr));
}

TEST_F(CreateTest, AnExistingClassIsCopiedOverTheCallersDescription)
{
    HBRUSH first = (HBRUSH)(COLOR_BTNFACE + 1);
    WNDCLASSW wc = ClassNamed(L"CreateTestShared", first);
    ASSERT_TRUE(QWindow::RegisterWindowClass(wc));

    // The same name with a different brush and style. The call succeeds without registering
    // anything new and rewrites the caller's structure from the existing class: the brush goes
    // back to the first one and CS_DBLCLKS is lost, leaving style 0.
    WNDCLASSW second = ClassNamed(L"CreateTestShared", (HBRUSH)(COLOR_WINDOW + 1));
    second.style = CS_DBLCLKS;
    EXPECT_TRUE(QWindow::RegisterWindowClass(second));
    EXPECT_EQ(second.hbrBackground, first);
    EXPECT_EQ(second.style, 0u);
    EXPECT_EQ(second.lpfnWndProc, &QWindow::InitialWndProc);
}

TEST_F(CreateTest, ASecondWindowKeepsTheFirstWindowsClass)
{
    Configurable first(L"CreateTestKept");
    first.background = (HBRUSH)(COLOR_BTNFACE + 1);
    first.Create(nullptr, 0, WS_POPUP);
    ASSERT_NE(first.handle, nullptr);

    Configurable second(L"CreateTestKept");
    // This brush has no effect, because the class already exists when the second window is
    // created; the class brush read below is still the first one's.
    second.background = (HBRUSH)(COLOR_HIGHLIGHT + 1);
    second.Create(nullptr, 0, WS_POPUP);
    ASSERT_NE(second.handle, nullptr);
    EXPECT_EQ(GetClassLongPtrW(second.handle, GCLP_HBRBACKGROUND), (ULONG_PTR)(COLOR_BTNFACE + 1));
    EXPECT_EQ(second.creates, 1);
    // Finding the class already registered is not an error, so no box appears.
    EXPECT_TRUE(boxes.empty());
}

TEST_F(CreateTest, ANullCreationParameterMakesCreationFail)
{
    WNDCLASSW wc = ClassNamed(L"CreateTestNoObject");
    // Registering first gives the class InitialWndProc, so the direct CreateWindowExW call below
    // runs that procedure without a QWindow behind it.
    ASSERT_TRUE(QWindow::RegisterWindowClass(wc));
    HWND hwnd = CreateWindowExW(0, L"CreateTestNoObject", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
    EXPECT_EQ(hwnd, nullptr);

    // Through Create: the attempt is made, so true, but no window exists.
    Configurable window(L"CreateTestNoObject");
    window.dropParameter = true;
    // The result of Create alone does not say whether a window exists; a caller has to look at the
    // handle.
    EXPECT_TRUE(window.Create(nullptr, 0, WS_POPUP));
    EXPECT_EQ(window.handle, nullptr);
    // Creation was refused before WM_CREATE, so OnCreate did not run.
    EXPECT_EQ(window.creates, 0);
}

TEST_F(CreateTest, AHookAnsweringFalseCreatesNothing)
{
    Configurable noClass(L"CreateTestNoClass");
    noClass.registerAnswer = false;
    EXPECT_FALSE(noClass.Create(nullptr, 0, 0));
    EXPECT_EQ(noClass.handle, nullptr);
    WNDCLASSW found = {};
    // The refusal comes before registration, so the class name stays unknown to the system.
    EXPECT_FALSE(GetClassInfoW(GetModuleHandleW(nullptr), L"CreateTestNoClass", &found));

    Configurable noWindow(L"CreateTestNoWindow");
    noWindow.createAnswer = false;
    // False means that no attempt was made, unlike the true answer for an attempt that fails.
    EXPECT_FALSE(noWindow.Create(nullptr, 0, 0));
    EXPECT_EQ(noWindow.handle, nullptr);
    EXPECT_EQ(noWindow.creates, 0);
}

TEST_F(CreateTest, AnErrorInAHookIsShownAndNothingIsCreated)
{
    Configurable window(L"CreateTestThrowingHook");
    window.throwInHook = true;
    // The exception does not leave Create. It is turned into an error box and a false answer, so
    // callers need no try block for a failing hook.
    EXPECT_FALSE(window.Create(nullptr, 0, 0));
    EXPECT_EQ(window.handle, nullptr);
    EXPECT_TRUE(ErrorShown(L"hook failed"));
}

TEST_F(CreateTest, ARegistrationFailureIsShownAndCreationFails)
{
    // One character more than the longest name allowed.
    std::wstring tooLong(256, L'z');
    Configurable window(tooLong.c_str());
    // Still true, although the class was not registered: the failed registration does not stop
    // Create from making the attempt. The null handle and the box are the signs of failure.
    EXPECT_TRUE(window.Create(nullptr, 0, 0));
    EXPECT_EQ(window.handle, nullptr);
    EXPECT_TRUE(ErrorShown(L"REG"));
}

TEST_F(CreateTest, TheStyleRules)
{
    struct Case {
        const char* name;
        bool child;
        DWORD argument;
        DWORD hookStyle;
        DWORD expected;
    };
    // Only the bits the rules touch are compared.
    const DWORD ruled = WS_POPUP | WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW | WS_BORDER | WS_CLIPCHILDREN;
    // The sign matters because WS_POPUP is the top bit: read as a LONG, a style that contains it
    // is negative and is taken as given. WS_CLIPCHILDREN or 0 is not negative, so the default for
    // a top-level or child window is added. A non-zero style from the hook turns the default off
    // whatever its sign, as the last row shows with WS_CHILD.
    static const Case cases[] = {
        {"top-level, no style", false, 0, 0, WS_OVERLAPPEDWINDOW},
        {"child, no style", true, 0, 0, WS_CHILD | WS_VISIBLE},
        {"top-level, a non-negative style gains the default", false, WS_CLIPCHILDREN, 0,
         WS_CLIPCHILDREN | WS_OVERLAPPEDWINDOW},
        {"child, a non-negative style gains the default", true, WS_BORDER, 0, WS_BORDER | WS_CHILD | WS_VISIBLE},
        {"top-level popup is taken as it is", false, WS_POPUP, 0, WS_POPUP},
        {"owned popup is taken as it is", true, WS_POPUP | WS_BORDER, 0, WS_POPUP | WS_BORDER},
        {"the hook's style is added, no default", false, WS_CLIPCHILDREN, WS_POPUP, WS_POPUP | WS_CLIPCHILDREN},
        {"the hook's child style, no default", true, 0, WS_CHILD, WS_CHILD},
    };
    Configurable parent(L"CreateTestStyleParent");
    parent.Create(nullptr, 0, WS_POPUP);
    ASSERT_NE(parent.handle, nullptr);
    for (const Case& c : cases) {
        Configurable window(L"CreateTestStyle");
        window.hookStyle = c.hookStyle;
        window.Create(c.child ? &parent : nullptr, 0, c.argument);
        ASSERT_NE(window.handle, nullptr) << c.name;
        // The mask is needed because the system adds bits of its own, such as WS_CLIPSIBLINGS on
        // top-level windows.
        EXPECT_EQ((DWORD)GetWindowLongPtrW(window.handle, GWL_STYLE) & ruled, c.expected) << c.name;
    }
}

TEST_F(CreateTest, TheIdBecomesTheChildsIdUnlessTheHookGivesOne)
{
    Configurable parent(L"CreateTestIdParent");
    parent.Create(nullptr, 0, WS_POPUP);
    Configurable child(L"CreateTestId");
    // Style 0 with a parent makes this a child window, which is what lets 222 be read as a control
    // id and not as a menu handle.
    child.Create(&parent, 222, 0);
    EXPECT_EQ(GetDlgCtrlID(child.handle), 222);
    EXPECT_EQ(GetParent(child.handle), parent.handle);

    Configurable hooked(L"CreateTestId");
    // Going through INT_PTR widens the number to pointer size before it becomes a handle. A
    // non-null value here wins over the 222 passed to Create.
    hooked.hookMenu = (HMENU)(INT_PTR)413;
    hooked.Create(&parent, 222, 0);
    EXPECT_EQ(GetDlgCtrlID(hooked.handle), 413);
}

TEST_F(CreateTest, AnErrorInAHandlerIsShownAndTheWindowStays)
{
    Configurable window(L"CreateTestThrowingHandler");
    window.Create(nullptr, 0, WS_POPUP);
    ASSERT_NE(window.handle, nullptr);

    SendMessageW(window.handle, WM_COMMAND, 13, 0);
    EXPECT_TRUE(ErrorShown(L"handler failed"));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].owner, GetActiveWindow());

    // Anything else says that something unexpected went wrong there, not
    // the thread's last system error.
    static const struct {
        const char* what;
        UINT command;
        const wchar_t* text;
    } rows[] = {
        {"not an exception class", 14, L"Unexpected error in a window's message handler."},
        {"standard exception", 15, L"Unexpected error in a window's message handler: vector::at"},
    };
    for (const auto& row : rows) {
        boxes.clear();
        SetLastError(ERROR_SUCCESS);
        SendMessageW(window.handle, WM_COMMAND, row.command, 0);
        ASSERT_EQ(boxes.size(), 1u) << row.what;
        EXPECT_TRUE(ErrorShown(row.text)) << row.what << ": " << std::string(boxes[0].text.begin(), boxes[0].text.end());
    }
    EXPECT_TRUE(IsWindow(window.handle));
}

TEST_F(CreateTest, ControlsOfAnOwnClassAreLinkedToTheirObject)
{
    Configurable parent(L"CreateTestControlParent");
    parent.Create(nullptr, 0, WS_POPUP);
    Configurable control(L"CreateTestControl");
    // The class is not registered beforehand; CreateControl does that on the way. The last
    // argument is the object to link, and without it OnCreate would not be counted below. The
    // rectangle gives edges, so (1, 2, 31, 22) is 30 wide and 20 high.
    ASSERT_TRUE(control.CreateControl(L"CreateTestControl", L"text", WS_CHILD | WS_VISIBLE, RECT{1, 2, 31, 22},
                                      &parent, 5, GetModuleHandleW(nullptr), &control));
    EXPECT_EQ(control.creates, 1);
    EXPECT_EQ(GetDlgCtrlID(control.handle), 5);
    RECT r = {};
    GetWindowRect(control.handle, &r);
    EXPECT_EQ(r.right - r.left, 30);
    EXPECT_EQ(r.bottom - r.top, 20);
    WNDCLASSW found = {};
    ASSERT_TRUE(GetClassInfoW(GetModuleHandleW(nullptr), L"CreateTestControl", &found));
    // RegisterWindowClass adds no style by itself, as the shared-class test shows, so these bits
    // come from the creation path.
    EXPECT_EQ(found.style, (UINT)(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW));
}

TEST_F(CreateTest, AControlClassThatCannotRegisterRaisesCwx)
{
    // This name plays no part: CreateControl takes the class name as an argument, and the empty
    // one fails the length rule.
    Configurable control(L"unused");
    try {
        control.CreateControl(WS_EX_CLIENTEDGE, L"", L"", WS_CHILD, RECT{0, 0, 1, 1}, nullptr, 0,
                              GetModuleHandleW(nullptr), nullptr);
        FAIL() << "no error raised";
    } catch (const QError& e) {
        // Unlike Create, CreateControl lets its error reach the caller. One failure therefore
        // gives two signs: the REG box from the registration and the CWX error from the control.
        EXPECT_TRUE(e.message == L"CWX");
    }
    EXPECT_TRUE(ErrorShown(L"REG"));
    EXPECT_EQ(control.handle, nullptr);
}
