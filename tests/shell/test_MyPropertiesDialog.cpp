// The Project Properties dialog on its real template: what it shows of a
// settings file, what OK writes (the file's comments kept, a setting per
// configuration), a dependency cycle refused with the dialog kept open,
// and a damaged file named and left alone.
#include "shell/MyPropertiesDialog.h"

#include "platform/user/test_hooks.h"
#include "resources/resource.h"
#include "tests/shell/dialog_script.h"

#include <filesystem>
#include <fstream>
#include <string>

using quarn::core::QString;
using vantrel::MyPropertiesDialog;
using vantrel::test::ControlText;
using vantrel::test::DialogScript;
namespace fs = std::filesystem;

namespace {

// Runs MyPropertiesDialog::Run on three projects in a scratch folder and judges it by its return
// value, the message boxes raised and the files left on disk. Where a case has to work the dialog,
// it builds a DialogScript before calling Run, since Run returns only after the dialog has ended.
// The script's steps act on the live dialog in order and copy what they see into locals, which are
// checked afterwards. The fixture answers message boxes through a hook and keeps their texts, so
// no case waits for a user.
class Host : public quarn::qwin::QWindow {
public:
    const wchar_t* ClassName() override { return L"PropertiesTestHost"; }
};

// Binary mode keeps the line ends exactly as given. The temporary stream closes at the end of the
// statement, so the text is on disk before the dialog reads it.
void Write(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// A file that cannot be opened reads as an empty string, not as a failure.
std::string Read(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

QString Q(const fs::path& path)
{
    return QString(path.wstring().c_str());
}

// CB_SETCURSEL does not notify the parent, so the CBN_SELCHANGE a user's choice would cause is
// sent by hand.
void Choose(HWND dialog, int id, int index)
{
    SendDlgItemMessageW(dialog, id, CB_SETCURSEL, (WPARAM)index, 0);
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), (LPARAM)GetDlgItem(dialog, id));
}

// A list view keeps its check box as a state image: 1 is unticked, 2 is ticked. The mask limits
// the change to those bits, leaving selection and focus as they were.
void Tick(HWND dialog, int item, bool checked)
{
    LVITEMW state = {};
    state.stateMask = LVIS_STATEIMAGEMASK;
    state.state = INDEXTOSTATEIMAGEMASK(checked ? 2 : 1);
    SendDlgItemMessageW(dialog, IDC_PROP_DEPENDS, LVM_SETITEMSTATE, (WPARAM)item, (LPARAM)&state);
}

class MyPropertiesDialogTest : public vantrel::test::WindowTest {
protected:
    void SetUp() override
    {
        host.Create(nullptr, 0, WS_OVERLAPPEDWINDOW);
        ShowWindow(host.handle, SW_SHOW);
        const char* base = std::getenv("VANTREL_TEST_TMP");
        folder = fs::path(base != nullptr ? base : "/tmp") / "properties-dialog" /
                 testing::UnitTest::GetInstance()->current_test_info()->name();
        // Leftovers of an earlier run would show up as settings, or make a file exist that the
        // case expects to be absent.
        fs::remove_all(folder);
        // The order matters: Project(0) is App, and with App left out of its own dependency list,
        // Gui is item 0 and Lib is item 1.
        for (const char* name : {"App", "Gui", "Lib"}) {
            auto* project = new tools::Project(QString(fs::path(name).wstring().c_str()));
            project->folder = Q(folder / name);
            fs::create_directories(folder / name);
            solution.projects.Add(project);
        }
        solution.defaultProject = 0;
        platform::user::PlatformSetMessageBoxHook([this](const platform::user::MessageBoxCall& call) {
            boxes.push_back(call.text);
            return IDOK;
        });
    }
    void TearDown() override
    {
        // The hook captures this fixture, so it must be gone before the fixture is.
        platform::user::PlatformSetMessageBoxHook(nullptr);
        host.Destroy();
    }

    tools::Project& Project(size_t i) { return *solution.projects[i]; }

    Host host;
    fs::path folder;
    tools::Solution solution;
    std::vector<std::wstring> boxes;
};

}  // namespace

TEST_F(MyPropertiesDialogTest, OkWritesWhatWasChosenKeepingTheFilesComments)
{
    const fs::path file = folder / "App" / "App.xpro.props";
    Write(file, "# kept\ndefine = A\nc++-standard = c++17\n");
    // Filled by the steps while Run is executing, so they have to outlive the lambdas and are
    // compared only after Run returns.
    std::wstring shownDefines, shownStandard, debugDefines, others;
    DialogScript script({
        [&](HWND d) {
            shownDefines = ControlText(d, IDC_PROP_DEFINES);
            shownStandard = ControlText(d, IDC_PROP_CXX_STANDARD);
            // The other projects are offered, this one is not.
            others = std::to_wstring(SendDlgItemMessageW(d, IDC_PROP_DEPENDS, LVM_GETITEMCOUNT, 0, 0));
        },
        [](HWND d) {
            SendDlgItemMessageW(d, IDC_PROP_KIND, CB_SETCURSEL, 2, 0);
            SendDlgItemMessageW(d, IDC_PROP_C_STANDARD, CB_SELECTSTRING, (WPARAM)-1, (LPARAM)L"gnu11");
            // Item 1 is Lib, hence "depends = Lib" in the file below.
            Tick(d, 1, true);
            // The blank line and the spaces around the second path must not reach the file: three
            // lines typed, two include settings written.
            SetDlgItemTextW(d, IDC_PROP_INCLUDES, L"include\r\n\r\n  ../Lib/include  ");
        },
        [](HWND d) { Choose(d, IDC_PROP_CONFIGURATION, 1); },
        [&](HWND d) {
            // Configuration 1 is Debug. Its field must start empty instead of showing the common
            // "A", and TRACE typed here must come out as "Debug.define".
            debugDefines = ControlText(d, IDC_PROP_DEFINES);
            SetDlgItemTextW(d, IDC_PROP_DEFINES, L"TRACE");
        },
        [](HWND d) { Choose(d, IDC_PROP_CONFIGURATION, 0); },
        [](HWND d) {
            // Typed after going back to configuration 0, so this also shows that TRACE survives
            // the switch. The quotes must be stored as they are.
            SetDlgItemTextW(d, IDC_PROP_RUN_ARGUMENTS, L"--fast \"a b\"");
            SendDlgItemMessageW(d, IDOK, BM_CLICK, 0, 0);
        },
    });
    EXPECT_EQ(MyPropertiesDialog::Run(&host, solution, Project(0)), IDOK);
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(shownDefines, L"A");
    EXPECT_EQ(shownStandard, L"c++17");
    EXPECT_EQ(others, L"2");
    EXPECT_EQ(debugDefines, L"") << "Debug has no definitions of its own";
    // The three original lines stay first and unchanged, with the new settings after them. Only
    // the definition entered under Debug carries a prefix.
    EXPECT_EQ(Read(file), "# kept\n"
                          "define = A\n"
                          "c++-standard = c++17\n"
                          "kind = shared-library\n"
                          "c-standard = gnu11\n"
                          "include = include\n"
                          "include = ../Lib/include\n"
                          "Debug.define = TRACE\n"
                          "depends = Lib\n"
                          "run-arguments = --fast \"a b\"\n");
    EXPECT_TRUE(boxes.empty());
}

TEST_F(MyPropertiesDialogTest, ACycleIsRefusedAndTheDialogStays)
{
    // Two of the three links are already on disk, Lib to Gui and Gui to App. Ticking Lib for App
    // closes the circle.
    Write(folder / "Lib" / "Lib.xpro.props", "kind = static-library\ndepends = Gui\n");
    Write(folder / "Gui" / "Gui.xpro.props", "depends = App\n");
    DialogScript script({
        [](HWND d) {
            Tick(d, 1, true);
            SendDlgItemMessageW(d, IDOK, BM_CLICK, 0, 0);
        },
        [](HWND d) { SendDlgItemMessageW(d, IDCANCEL, BM_CLICK, 0, 0); },
    });
    EXPECT_EQ(MyPropertiesDialog::Run(&host, solution, Project(0)), IDCANCEL);
    EXPECT_TRUE(script.Done());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], L"The projects would depend on each other in a cycle: App -> Lib -> Gui -> App");
    EXPECT_FALSE(fs::exists(folder / "App" / "App.xpro.props"));
}

TEST_F(MyPropertiesDialogTest, MadeLargerTheFieldsGrowAndTheButtonsKeepToTheCorner)
{
    RECT includesBefore{}, okBefore{}, kindBefore{}, includesAfter{}, okAfter{}, kindAfter{};
    RECT clientBefore{}, clientAfter{};
    // Screen coordinates are comparable before and after because the resize uses SWP_NOMOVE, which
    // leaves the window's top left corner in place.
    auto rectOf = [](HWND d, int id) {
        RECT r{};
        GetWindowRect(GetDlgItem(d, id), &r);
        return r;
    };
    DialogScript script({
        [&](HWND d) {
            includesBefore = rectOf(d, IDC_PROP_INCLUDES);
            okBefore = rectOf(d, IDOK);
            kindBefore = rectOf(d, IDC_PROP_KIND);
            GetClientRect(d, &clientBefore);
            RECT window{};
            GetWindowRect(d, &window);
            SetWindowPos(d, nullptr, 0, 0, window.right - window.left + 120, window.bottom - window.top + 60,
                         SWP_NOMOVE | SWP_NOZORDER);
        },
        [&](HWND d) {
            includesAfter = rectOf(d, IDC_PROP_INCLUDES);
            okAfter = rectOf(d, IDOK);
            kindAfter = rectOf(d, IDC_PROP_KIND);
            GetClientRect(d, &clientAfter);
            SendDlgItemMessageW(d, IDCANCEL, BM_CLICK, 0, 0);
        },
    });
    EXPECT_EQ(MyPropertiesDialog::Run(&host, solution, Project(0)), IDCANCEL);
    EXPECT_TRUE(script.Done());
    // As much as the screen lets the window grow.
    const LONG wider = clientAfter.right - clientBefore.right;
    const LONG taller = clientAfter.bottom - clientBefore.bottom;
    ASSERT_GT(wider, 0);
    ASSERT_GT(taller, 0);
    // With the full 120 by 60 granted, the includes field keeps its left edge and gains 120 on the
    // right, OK moves 120 right and 60 down, and the kind box keeps its right edge.
    EXPECT_EQ(includesAfter.left - includesBefore.left, 0);
    EXPECT_EQ(includesAfter.right - includesBefore.right, wider);
    EXPECT_EQ(okAfter.left - okBefore.left, wider);
    EXPECT_EQ(okAfter.top - okBefore.top, taller);
    EXPECT_EQ(kindAfter.right - kindBefore.right, 0);
}

TEST_F(MyPropertiesDialogTest, ADamagedFileIsNamedAndLeftAlone)
{
    const fs::path file = folder / "App" / "App.xpro.props";
    Write(file, "kind = console\nwarp = 9\n");
    // No script here: Run has to give IDCANCEL by itself once the box is answered.
    EXPECT_EQ(MyPropertiesDialog::Run(&host, solution, Project(0)), IDCANCEL);
    ASSERT_EQ(boxes.size(), 1u);
    // Searched for, not compared whole, so the message may have other wording around the path,
    // line number and offending text.
    EXPECT_NE(boxes[0].find(file.wstring() + L":\nline 2: unknown setting \"warp\": warp = 9"), std::wstring::npos)
        << std::string(boxes[0].begin(), boxes[0].end());
    EXPECT_EQ(Read(file), "kind = console\nwarp = 9\n");
}
