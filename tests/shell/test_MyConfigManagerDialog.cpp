// The Configuration Manager on its real template: both lists filled from
// the solution and the active entries selected; no Cancel button, Esc
// closes and changes nothing; OK makes the entries chosen by keys active.
#include "shell/MyConfigManagerDialog.h"

#include "resources/resource.h"
#include "tests/shell/dialog_script.h"
#include "tools/Solution.h"

#include <string>
#include <vector>

using vantrel::MyConfigManagerDialog;
using vantrel::test::DialogScript;
using vantrel::test::Press;

namespace {

class Host : public quarn::qwin::QWindow {
public:
    const wchar_t* ClassName() override { return L"ConfigManagerTestHost"; }
};

// The starting -2 differs from any answer of CB_GETCURSEL, which gives -1 when a combo box has no
// selection, so a state that was never read can't be mistaken for an empty selection.
struct ListState {
    std::vector<std::wstring> items;
    int selected = -2;
};

ListState Read(HWND dialog, int id)
{
    ListState state;
    HWND list = GetDlgItem(dialog, id);
    for (int i = 0; i < (int)SendMessageW(list, CB_GETCOUNT, 0, 0); ++i) {
        // CB_GETLBTEXT takes no buffer size, so an entry must fit in 63 characters plus the
        // terminator. A longer entry in the solution's lists would need a larger array here.
        wchar_t text[64] = {};
        SendMessageW(list, CB_GETLBTEXT, i, (LPARAM)text);
        state.items.push_back(text);
    }
    state.selected = (int)SendMessageW(list, CB_GETCURSEL, 0, 0);
    return state;
}

// The dialog needs a visible parent, so a plain host window is made before a test and destroyed
// after it. The solution is a fresh member for each test, and the tests count on both of its
// active indexes starting at 0.
class MyConfigManagerDialogTest : public vantrel::test::WindowTest {
protected:
    void SetUp() override
    {
        host.Create(nullptr, 0, WS_OVERLAPPEDWINDOW);
        ShowWindow(host.handle, SW_SHOW);
    }
    void TearDown() override { host.Destroy(); }

    Host host;
    tools::Solution solution;
};

}  // namespace

TEST_F(MyConfigManagerDialogTest, ListsShowTheSolutionsEntriesWithTheActiveOnesSelected)
{
    const std::vector<std::wstring> configurations = {L"Debug", L"Release"};
    const std::vector<std::wstring> platforms = {L"x64", L"arm64", L"arm"};
    struct Row {
        int configuration;
        int platform;
    };
    // The indexes point into the two vectors above: {1, 2} is Release with arm. The last row keeps
    // the configuration and moves the platform alone, which shows that the two selections are
    // independent.
    static const Row rows[] = {{0, 0}, {1, 2}, {1, 1}};
    for (size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE("row " + std::to_string(i));
        solution.activeConfiguration = rows[i].configuration;
        solution.activePlatform = rows[i].platform;
        ListState configuration, platform;
        bool noCancel = false;
        // The step runs while Run is inside its modal loop, so it copies what the lists hold into
        // locals captured by reference. The checks wait until Run has returned, when the dialog's
        // controls are gone.
        DialogScript script({[&](HWND d) {
            configuration = Read(d, IDC_CONFIGURATION);
            platform = Read(d, IDC_PLATFORM);
            noCancel = GetDlgItem(d, IDCANCEL) == nullptr;
            Press(VK_ESCAPE);
        }});
        EXPECT_FALSE(MyConfigManagerDialog::Run(&host, solution)) << "Esc changes nothing";
        EXPECT_TRUE(script.Done());
        EXPECT_EQ(configuration.items, configurations);
        EXPECT_EQ(platform.items, platforms);
        EXPECT_EQ(configuration.selected, rows[i].configuration);
        EXPECT_EQ(platform.selected, rows[i].platform);
        EXPECT_TRUE(noCancel) << "the template has no Cancel button";
        EXPECT_EQ(solution.activeConfiguration, rows[i].configuration);
        EXPECT_EQ(solution.activePlatform, rows[i].platform);
    }
}

TEST_F(MyConfigManagerDialogTest, EscClosesWithCancel)
{
    // The dialog is built directly here because Run gives back a bool, while this test needs the
    // exact code that DoModal ends with.
    MyConfigManagerDialog dialog(&host, solution);
    DialogScript script({[](HWND d) {
        SetFocus(GetDlgItem(d, IDC_PLATFORM));
        Press(VK_DOWN);
    },
                         [](HWND) { Press(VK_ESCAPE); }});
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(solution.activePlatform, 0) << "a choice left with Esc is not applied";
}

TEST_F(MyConfigManagerDialogTest, OkMakesTheChosenEntriesActive)
{
    // Keys go to the focused control, so a focus step comes before the arrow keys for each list.
    // The configuration goes from 0 to 1 with one Down, the platform from 0 to 2 with two, and
    // Return then accepts both.
    DialogScript script({
        [](HWND d) { SetFocus(GetDlgItem(d, IDC_CONFIGURATION)); },
        [](HWND) { Press(VK_DOWN); },
        [](HWND d) { SetFocus(GetDlgItem(d, IDC_PLATFORM)); },
        [](HWND) { Press(VK_DOWN); },
        [](HWND) { Press(VK_DOWN); },
        [](HWND) { Press(VK_RETURN); },
    });
    EXPECT_TRUE(MyConfigManagerDialog::Run(&host, solution));
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(solution.activeConfiguration, 1) << "Release";
    EXPECT_EQ(solution.activePlatform, 2) << "arm";
}
