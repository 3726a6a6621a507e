// MessageBoxW through the test hooks: answers, the default caption, the
// owner disabled meanwhile, a quit while open, and the real box.
#include "tests/support/window_test.h"

#include "platform/user/test_hooks.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include <cstdlib>

namespace {

using platform::user::MessageBoxCall;
using vantrel::test::PumpMessages;
using vantrel::test::Recorder;
using vantrel::test::WindowGuard;
using vantrel::test::WindowTest;

// The hook and the environment variable belong to the whole process, so every test of this fixture
// gives both back when it ends, whether or not it set them.
class MessageBoxTest : public WindowTest {
protected:
    void SetUp() override { PumpMessages(); }
    void TearDown() override
    {
        platform::user::PlatformSetMessageBoxHook(nullptr);
        unsetenv("VANTREL_TEST_MESSAGEBOX");
    }
};

TEST_F(MessageBoxTest, TheHookSeesTheBoxAndAnswersIt)
{
    WindowGuard owner(Recorder::Create(nullptr, WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 200, 200}));
    HWND child = Recorder::Create(owner.hwnd, WS_CHILD | WS_VISIBLE, RECT{0, 0, 20, 20});
    MessageBoxCall seen{};
    bool disabled = false;
    // The hook runs inside MessageBoxW, so the locals it captures by reference are still alive.
    // The owner's state has to be sampled here, because the owner is enabled again once the call
    // returns.
    platform::user::PlatformSetMessageBoxHook([&](const MessageBoxCall& call) {
        seen = call;
        disabled = !IsWindowEnabled(owner.hwnd);
        return IDRETRY;
    });
    EXPECT_EQ(MessageBoxW(child, L"Disk full", nullptr, MB_RETRYCANCEL | MB_ICONERROR), IDRETRY);
    EXPECT_EQ(seen.owner, owner.hwnd) << "boxes belong to the top-level window";
    EXPECT_EQ(seen.text, L"Disk full");
    EXPECT_EQ(seen.caption, L"Error") << "the caption Windows gives a null one";
    EXPECT_EQ(seen.type, static_cast<UINT>(MB_RETRYCANCEL | MB_ICONERROR));
    EXPECT_TRUE(disabled);
    EXPECT_TRUE(IsWindowEnabled(owner.hwnd));
}

TEST_F(MessageBoxTest, AQuitWhileOpenEndsTheBoxAndStaysPosted)
{
    // Answering 0 chooses no button and leaves the box open, so only the quit can end it.
    platform::user::PlatformSetMessageBoxHook([](const MessageBoxCall&) {
        PostQuitMessage(3);
        return 0;
    });
    EXPECT_EQ(MessageBoxW(nullptr, L"text", L"caption", MB_OK), 0);
    MSG msg{};
    // GetMessageW answers FALSE for WM_QUIT alone, so the box's loop must leave the quit it saw
    // for the outer loop, with exit code 3 still in wParam.
    EXPECT_EQ(GetMessageW(&msg, nullptr, 0, 0), FALSE);
    EXPECT_EQ(msg.wParam, 3u);
    // The box is gone by now, so there is nothing left to answer.
    EXPECT_FALSE(platform::user::PlatformAnswerMessageBox(IDOK));
}

TEST_F(MessageBoxTest, ARealBoxRunsItsLoopUntilClicked)
{
    // A timer of the box's own loop clicks "No" in the real Qt box. The
    // variable of scripted runs answers nothing here: only a test build's
    // main reads it.
    setenv("VANTREL_TEST_MESSAGEBOX", "YES", 1);
    WindowGuard owner(Recorder::Create(nullptr, WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 200, 200}));
    bool clicked = false;
    Recorder::SetHandler([&](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message != WM_TIMER || clicked)
            return std::nullopt;
        // A tick that comes before the box is visible finds nothing, and the next one looks again.
        // After the click the flag stops further searches.
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(widget);
            if (box != nullptr && box->isVisible() && box->button(QMessageBox::No) != nullptr) {
                EXPECT_EQ(box->text(), QStringLiteral("Quit?"));
                EXPECT_EQ(box->windowTitle(), QStringLiteral("Vantrel"));
                box->button(QMessageBox::No)->click();
                clicked = true;
            }
        }
        return 0;
    });
    // The timer must be running before MessageBoxW, which does not return until the box is
    // answered.
    SetTimer(owner.hwnd, 1, 10, nullptr);
    EXPECT_EQ(MessageBoxW(owner.hwnd, L"Quit?", L"Vantrel", MB_YESNO | MB_ICONQUESTION), IDNO);
    EXPECT_TRUE(clicked);
    KillTimer(owner.hwnd, 1);
    // The handler refers to locals of this test, so it is taken out before they go.
    Recorder::SetHandler(nullptr);
}

} // namespace
