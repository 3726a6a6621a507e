// The New Project dialog on its real template, driven with real keys: the
// defaults and the categories and templates shown; the whole flow making
// Demo/App1 byte for byte; the same names again refused with a message
// and no file changed; "Add to solution" joining the open solution; Browse
// answered through the file dialogs' test hook; a typed location kept.
#include "shell/MyNewProjectDialog.h"

#include "platform/ole/test_hooks.h"
#include "platform/user/test_hooks.h"
#include "resources/resource.h"
#include "shell/MyApp.h"
#include "tests/shell/dialog_script.h"
#include "tests/support/file_bytes.h"
#include "tests/tools/ExampleFiles.h"
#include "tools/Solution.h"

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

using vantrel::MyApp;
using vantrel::MyNewProjectDialog;
using vantrel::test::ControlText;
using vantrel::test::DialogScript;
using vantrel::test::Press;
using vantrel::test::ReadBytes;
namespace fs = std::filesystem;

namespace {

// The eight lines end in a plain line feed, which makes 104 bytes, the size checked below. With
// carriage returns added the file would be 112 bytes and both checks would fail.
const std::string mainTemplate =
    "#include<iostream>\n"
    "using namespace std;\n"
    "\n"
    "int main()\n"
    "{\n"
    "     cout<<\"Hello world!\"<<endl;\n"
    "     return 0;\n"
    "}\n";

class Host : public quarn::qwin::QWindow {
public:
    const wchar_t* ClassName() override { return L"NewProjectTestHost"; }
};

std::wstring Wide(const std::string& text)
{
    // Each byte becomes one wide character with no decoding, so this is right for ASCII text
    // alone. The test folder's path must therefore be ASCII too.
    return std::wstring(text.begin(), text.end());
}

std::wstring Text(const quarn::core::QString& text)
{
    // Passing the length keeps the whole string, even if it should contain a null character.
    return std::wstring((const wchar_t*)text, text.GetLength());
}

// Every file under the folder with its bytes.
std::map<std::string, std::string> Snapshot(const fs::path& folder)
{
    // The keys are paths relative to the folder, so comparing two snapshots with == reveals an
    // added, removed, renamed or altered file. Empty folders leave no trace in the map.
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), folder).string()] = ReadBytes(entry.path());
    }
    return files;
}

// Replaces the text of the focused edit with what is typed, as a user who
// selects it all first.
void Retype(HWND dialog, int id, const char* text)
{
    HWND edit = GetDlgItem(dialog, id);
    SetFocus(edit);
    // The range 0 to -1 selects the whole text, so the first typed character replaces it. Without
    // this the new text would be inserted beside the default name.
    SendMessageW(edit, EM_SETSEL, 0, -1);
    vantrel::test::TypeText(edit, text);
}

bool Enabled(HWND dialog, int id)
{
    return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE;
}

bool Checked(HWND dialog, int id)
{
    return SendDlgItemMessageW(dialog, id, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

// Besides the host window, each test gets its own folder and a list of the message boxes shown.
// The settings live in the MyApp singleton and are shared, so the location is set again before
// each test.
class MyNewProjectDialogTest : public vantrel::test::WindowTest {
protected:
    void SetUp() override
    {
        host.Create(nullptr, 0, WS_OVERLAPPEDWINDOW);
        ShowWindow(host.handle, SW_SHOW);
        // The counter lasts for the whole run and gives folders newproject1, newproject2 and so
        // on, so the files of one test can't make another test's names look taken. The environment
        // variable must be set, as a path can't be built from a null pointer.
        static int count = 0;
        root = fs::path(std::getenv("VANTREL_TEST_TMP")) / ("newproject" + std::to_string(++count));
        fs::create_directories(root);
        settings().newProjectLocation = Wide(root.string() + "/").c_str();
        // The hook answers OK at once, so no real box waits for a user. Caption and text are
        // joined as "caption: text", the form the message checks compare against.
        platform::user::PlatformSetMessageBoxHook([this](const platform::user::MessageBoxCall& call) {
            messages.push_back(call.caption + L": " + call.text);
            return IDOK;
        });
    }
    void TearDown() override
    {
        // Both hooks are global and may capture this fixture or a test's locals, so they are
        // cleared before those go away.
        platform::user::PlatformSetMessageBoxHook(nullptr);
        platform::ole::PlatformSetFileDialogHook(nullptr);
        host.Destroy();
    }

    static vantrel::AppSettings& settings() { return MyApp::Instance().settings; }

    // Runs the command with the keys that name the solution Demo and keep
    // the project name App1.
    bool MakeDemo(tools::Solution& solution)
    {
        // The location is left at the default from SetUp, so the result lands in root/Demo/App1.
        // Return goes to the dialog's default button while the Solution name box still has the
        // focus.
        DialogScript script({
            // The focus starts on the Name box; Tab moves to Solution name.
            [](HWND) { Press(VK_TAB); },
            [](HWND d) { Retype(d, IDC_SOLUTION_NAME, "Demo"); },
            [](HWND) { Press(VK_RETURN); },
        });
        const bool made = MyNewProjectDialog::Run(&host, solution);
        EXPECT_TRUE(script.Done());
        return made;
    }

    Host host;
    fs::path root;
    std::vector<std::wstring> messages;
};

}  // namespace

TEST_F(MyNewProjectDialogTest, ShowsTheDefaultsTheCategoriesAndTheTemplates)
{
    tools::Solution solution;
    std::wstring name, solutionName, location;
    int focused = 0, categories = 0, templates = 0;
    std::vector<std::wstring> templateNames;
    bool boxesOff = false, boxesUnchecked = false;
    DialogScript script({[&](HWND d) {
        focused = GetDlgCtrlID(GetFocus());
        name = ControlText(d, IDC_PROJECT_NAME);
        solutionName = ControlText(d, IDC_SOLUTION_NAME);
        location = ControlText(d, IDC_LOCATION);
        // TVM_GETCOUNT counts items under collapsed parents as well, so the total of 13 doesn't
        // depend on what is expanded.
        categories = (int)SendDlgItemMessageW(d, IDC_TEMPLATE_TREE, TVM_GETCOUNT, 0, 0);
        templates = (int)SendDlgItemMessageW(d, IDC_TEMPLATE_LIST, LVM_GETITEMCOUNT, 0, 0);
        for (int i = 0; i < templates; ++i) {
            wchar_t text[64] = {};
            // LVM_GETITEMTEXTW takes the row in wParam, while the column, buffer and buffer size
            // come from the item structure.
            LVITEMW item = {};
            item.iSubItem = 0;
            item.pszText = text;
            item.cchTextMax = 64;
            SendDlgItemMessageW(d, IDC_TEMPLATE_LIST, LVM_GETITEMTEXTW, i, (LPARAM)&item);
            templateNames.push_back(text);
        }
        boxesOff = !Enabled(d, IDC_ADD_TO_SOLUTION) && !Enabled(d, IDC_ADD_TO_SVN);
        boxesUnchecked = !Checked(d, IDC_ADD_TO_SOLUTION) && !Checked(d, IDC_ADD_TO_SVN);
        // The dialog is closed from inside the step, after the last control has been read, because
        // Run doesn't return until then.
        Press(VK_ESCAPE);
    }});
    EXPECT_FALSE(MyNewProjectDialog::Run(&host, solution));
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(focused, IDC_PROJECT_NAME);
    EXPECT_EQ(name, L"App1");
    EXPECT_EQ(solutionName, L"App1");
    EXPECT_EQ(location, Wide(root.string() + "/"));
    EXPECT_EQ(categories, 6 + 3 + 2 + 2) << "six categories and seven children";
    const std::vector<std::wstring> expected = {L"Win32 Console App", L"Win32  Lib", L"Ecosystem module", L"Win32  Lib"};
    EXPECT_EQ(templateNames, expected);
    EXPECT_TRUE(boxesOff) << "no solution is open";
    EXPECT_TRUE(boxesUnchecked);
    EXPECT_TRUE(messages.empty());
}

TEST_F(MyNewProjectDialogTest, TheWholeFlowMakesTheExampleSolutionByteForByte)
{
    tools::Solution solution;
    ASSERT_TRUE(MakeDemo(solution));
    EXPECT_TRUE(messages.empty());
    const fs::path demo = root / "Demo";
    EXPECT_EQ(ReadBytes<testfiles::Bytes>(demo / "Demo.xsln"), testfiles::demoSolution);
    EXPECT_EQ(ReadBytes<testfiles::Bytes>(demo / "App1" / "App1.xpro"), testfiles::app1Project);
    EXPECT_EQ(ReadBytes(demo / "App1" / "main.cpp"), mainTemplate);
    EXPECT_EQ(ReadBytes(demo / "App1" / "main.cpp").size(), 104u);
    EXPECT_TRUE(fs::exists(demo / "App1" / "test.cpp"));
    // The second source file is made without content, unlike main.cpp, so its existence and its
    // zero size are both checked.
    EXPECT_EQ(fs::file_size(demo / "App1" / "test.cpp"), 0u);
    EXPECT_TRUE(solution.IsOpen());
    EXPECT_EQ(solution.defaultProject, 0);
    // The stored location is the parent folder as it was shown, without the Demo folder that was
    // made in it.
    EXPECT_EQ(Text(settings().newProjectLocation), Wide(root.string() + "/"));
}

TEST_F(MyNewProjectDialogTest, TheSameNamesAgainAreRefusedWithAMessageAndChangeNoFile)
{
    {
        // The first solution is destroyed at the end of this block. The second attempt starts with
        // none open, so the files on disk alone can cause the refusal.
        tools::Solution first;
        ASSERT_TRUE(MakeDemo(first));
    }
    const auto before = Snapshot(root);
    tools::Solution second;
    EXPECT_FALSE(MakeDemo(second));
    ASSERT_EQ(messages.size(), 1u);
    // The message is expected to name the project file, although the solution file exists as well.
    const std::wstring existing = Wide((root / "Demo" / "App1" / "App1.xpro").string());
    EXPECT_EQ(messages[0], L"Message: Error creating  project/solution!\n\n\"" + existing +
                               L"\" already exists; existing files are never replaced.");
    EXPECT_EQ(Snapshot(root), before);
    EXPECT_FALSE(second.IsOpen());
}

TEST_F(MyNewProjectDialogTest, AFailureThatClosedTheOpenSolutionAsksForARefresh)
{
    tools::Solution solution;
    // The solution is made through the model and not the dialog, so it is already open when the
    // dialog appears.
    ASSERT_TRUE(solution.AddNewProject(L"Demo", L"App1", Wide(root.string()).c_str(), false));
    // A new solution Demo again, not joining: the open one is saved and
    // closed, then the existing files refuse the new one.
    EXPECT_TRUE(MakeDemo(solution)) << "the explorer must drop the closed solution";
    EXPECT_FALSE(solution.IsOpen());
    ASSERT_EQ(messages.size(), 1u);
    // The save that precedes closing writes the same content again, so the file still matches the
    // example bytes after the refused attempt.
    EXPECT_EQ(ReadBytes<testfiles::Bytes>(root / "Demo" / "Demo.xsln"), testfiles::demoSolution);
}

TEST_F(MyNewProjectDialogTest, AddToSolutionJoinsTheOpenSolution)
{
    tools::Solution solution;
    ASSERT_TRUE(solution.AddNewProject(L"Demo", L"App1", Wide(root.string()).c_str(), false));
    bool enabledAtStart = false, uncheckedAtStart = false, greyedWhenChecked = false, usableAgain = false;
    DialogScript script({
        [&](HWND d) {
            enabledAtStart = Enabled(d, IDC_ADD_TO_SOLUTION) && Enabled(d, IDC_ADD_TO_SVN);
            uncheckedAtStart = !Checked(d, IDC_ADD_TO_SOLUTION) && !Checked(d, IDC_ADD_TO_SVN);
            // Space toggles the focused check box. It is pressed three times, giving on, off and
            // on again, so the state of the two boxes is seen both ways and the dialog ends with
            // joining chosen.
            SetFocus(GetDlgItem(d, IDC_ADD_TO_SOLUTION));
            Press(VK_SPACE);
        },
        [&](HWND d) {
            greyedWhenChecked = !Enabled(d, IDC_LOCATION) && !Enabled(d, IDC_SOLUTION_NAME);
            Press(VK_SPACE);
        },
        [&](HWND d) {
            usableAgain = Enabled(d, IDC_LOCATION) && Enabled(d, IDC_SOLUTION_NAME);
            Press(VK_SPACE);
        },
        [](HWND d) { Retype(d, IDC_PROJECT_NAME, "Beta"); },
        [](HWND) { Press(VK_RETURN); },
    });
    EXPECT_TRUE(MyNewProjectDialog::Run(&host, solution));
    EXPECT_TRUE(script.Done());
    EXPECT_TRUE(enabledAtStart);
    EXPECT_TRUE(uncheckedAtStart);
    EXPECT_TRUE(greyedWhenChecked);
    EXPECT_TRUE(usableAgain);
    EXPECT_TRUE(messages.empty());
    // The new project goes after the existing one, so App1 keeps index 0 and Beta gets index 1.
    ASSERT_EQ(solution.projects.GetCount(), 2u);
    EXPECT_EQ(Text(solution.projects[0]->name), L"App1");
    EXPECT_EQ(Text(solution.projects[1]->name), L"Beta");
    EXPECT_TRUE(fs::exists(root / "Demo" / "Beta" / "Beta.xpro"));
    EXPECT_FALSE(fs::exists(root / "App1")) << "no new solution was made";
    // A second object loads the file from disk, which proves that Beta was saved and not just
    // added in memory.
    tools::Solution reloaded;
    ASSERT_TRUE(reloaded.Load(Wide((root / "Demo" / "Demo.xsln").string()).c_str()));
    EXPECT_EQ(reloaded.projects.GetCount(), 2u) << "the solution file was rewritten with Beta";
}

TEST_F(MyNewProjectDialogTest, BrowsePutsTheChosenFolderWithASeparatorAndCancelKeepsTheBox)
{
    const fs::path chosen = root / "chosen";
    fs::create_directories(chosen);
    int asked = 0;
    bool cancel = false;
    // The hook captures cancel by reference. The first call answers Chosen, then the script sets
    // the flag and the second call answers Cancelled.
    platform::ole::PlatformSetFileDialogHook([&](const platform::ole::FileDialogCall&) {
        ++asked;
        platform::ole::FileDialogAnswer answer;
        answer.kind = cancel ? platform::ole::FileDialogAnswer::Cancelled : platform::ole::FileDialogAnswer::Chosen;
        // The chosen path has no separator at its end, so the one expected in the Location box
        // must have been added by the dialog.
        answer.paths = {Wide(chosen.string())};
        return answer;
    });
    tools::Solution solution;
    std::wstring afterChoice, afterCancel;
    DialogScript script({
        [](HWND d) {
            SetFocus(GetDlgItem(d, IDC_BROWSE));
            Press(VK_SPACE);
        },
        [&](HWND d) {
            // The box is read at the start of the following step, once the Browse command from the
            // step before has been handled.
            afterChoice = ControlText(d, IDC_LOCATION);
            cancel = true;
            SetFocus(GetDlgItem(d, IDC_BROWSE));
            Press(VK_SPACE);
        },
        [&](HWND d) {
            afterCancel = ControlText(d, IDC_LOCATION);
            SetFocus(GetDlgItem(d, IDC_PROJECT_NAME));
            Press(VK_ESCAPE);
        },
    });
    EXPECT_FALSE(MyNewProjectDialog::Run(&host, solution));
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(afterChoice, Wide(chosen.string() + "/"));
    EXPECT_EQ(afterCancel, Wide(chosen.string() + "/"));
    EXPECT_EQ(Text(settings().newProjectLocation), Wide(root.string() + "/")) << "Esc stores nothing";
}

TEST_F(MyNewProjectDialogTest, ATypedLocationIsStoredEvenWhenTheProjectFails)
{
    // Neither "no" nor "such" exists under root, which is what makes the creation fail after the
    // location has been accepted.
    const std::string typed = (root / "no" / "such").string();
    tools::Solution solution;
    DialogScript script({
        [&](HWND d) {
            HWND box = GetDlgItem(d, IDC_LOCATION);
            SetFocus(box);
            SetWindowTextW(box, L"");
            // The text goes to whichever window has the focus after SetFocus, which need not be
            // the box itself. For a combo box, for example, it would be the inner edit.
            vantrel::test::TypeText(GetFocus(), typed.c_str());
        },
        [](HWND) { Press(VK_RETURN); },
    });
    EXPECT_FALSE(MyNewProjectDialog::Run(&host, solution));
    EXPECT_TRUE(script.Done());
    // The path is stored exactly as typed, with no separator added, unlike a folder picked with
    // Browse.
    EXPECT_EQ(Text(settings().newProjectLocation), Wide(typed));
    ASSERT_EQ(messages.size(), 1u);
    // Searching backwards from position 0 can match at the very start or not at all, so this is a
    // prefix test. The rest of the message is left open and is printed if the check fails.
    EXPECT_EQ(messages[0].rfind(L"Message: Error creating  project/solution!\n\nCannot create \"", 0), 0u) << messages[0];
    // The failed attempt must not leave even the first missing folder behind.
    EXPECT_FALSE(fs::exists(root / "no"));
}
