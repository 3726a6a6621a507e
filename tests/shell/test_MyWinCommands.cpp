// The main window's commands on a real window: every number of the menu
// and the toolbar has its handler, the accelerator keys reach theirs, the
// commands without an action change nothing, the two open dialogs as the
// user meets them, opening stops at the first file that fails, dropped
// files arrive through Qt's drop events, the build commands' saving and
// Output panel, a second build of the target being built, Stop build, and
// Close Solution.
#include "editor/MyCodeEditor.h"
#include "resources/resource.h"
#include "shell/MyApp.h"
#include "shell/MyWin.h"
#include "shell/MyWinCommands.h"
#include "shell/RecentMenus.h"
#include "shell/OpenDialogs.h"
#include "shell/SelectTheme.h"
#include "tools/DiscoverToolChain.h"
#include "tools/RunningBuilds.h"

#include "platform/ole/test_hooks.h"
#include "platform/shell/command_line.h"
#include "platform/user/system_class.h"
#include "platform/user/test_hooks.h"
#include "tests/files/TempFolder.h"
#include "tests/shell/archive_bytes.h"
#include "tests/shell/dialog_script.h"
#include "tests/shell/drop_files.h"
#include "tests/shell/main_window_test.h"
#include "tests/support/window_test.h"
#include "tests/tools/HungTool.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QTest>
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using editor::MyCodeEditor;
using vantrel::MyApp;
using vantrel::MyWin;

namespace {

namespace fs = std::filesystem;

// The stream is a temporary, so it is flushed and closed at the end of the statement and the file
// is complete when this returns. An existing file is cut to nothing first, which lets a test
// rewrite a file in place. Binary mode keeps "\r\n" and "\n" as given. The parent folder has to
// exist, since an ofstream creates none.
void WriteFile(const fs::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// Returns the bytes as they lie on disk, line ends included. A missing file reads as an empty
// string, just as an empty one does, so a comparison with expected text fails for both.
std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string EditorText(MyCodeEditor* editor)
{
    // SCI_GETLENGTH counts bytes without a terminator, while SCI_GETTEXT writes a NUL after the
    // text. The buffer is therefore one byte longer and cut back afterwards: "int x;\n" is 7
    // bytes, read into 8 and resized to 7. Without the cut each comparison would see a trailing
    // NUL.
    const LRESULT length = editor->scintilla.Send(SCI_GETLENGTH);
    std::string text((size_t)length + 1, '\0');
    editor->scintilla.Send(SCI_GETTEXT, (WPARAM)length + 1, (LPARAM)text.data());
    text.resize((size_t)length);
    return text;
}

// The common fixture of the command tests. Commands go in as WM_COMMAND messages, key strokes or
// drops; what comes out is read from the tabs, the settings, the recorded message boxes and the
// recorded file dialogs. Both records grow through a whole test, so a test that counts them per
// row clears them at the start of each row.
class MyWinCommandsTest : public vantrel::test::MainWindowTest {
protected:
    void TearDown() override
    {
        // A build a command started may still be writing its last lines.
        EXPECT_TRUE(vantrel::test::PumpUntil([] { return tools::WaitForBuilders(0); }, 20000));
        // The hook is a lambda that holds this fixture's address, so it has to be taken out before
        // the fixture goes. It is removed after the builders have ended and before the base class
        // takes its turn.
        platform::ole::PlatformSetFileDialogHook(nullptr);
        MainWindowTest::TearDown();
    }

    void Command(UINT id)
    {
        // Sent, not posted: the handler has run to its end when the call returns, with its dialogs
        // already answered and recorded. A zero high word and a zero lParam make it look like a
        // menu choice. The short pump afterwards lets through what the handler only posted.
        SendMessageW(window.handle, WM_COMMAND, id, 0);
        Pump(50);
    }

    MyCodeEditor* OpenEditor(const fs::path& path, const std::string& text)
    {
        // The file is written first because opening a missing one fails. Line and column 0 ask for
        // no jump, so the caret starts at the beginning of the text. The result is whichever
        // editor is in front after opening, and it can be null, which is why the tests check it
        // before use.
        WriteFile(path, text);
        EXPECT_TRUE(window.tabs.OpenFile(path.wstring().c_str(), 0, 0));
        return window.ActiveEditor();
    }

    // Answers every file dialog with these paths (none: cancelled) and
    // records what the program set on it.
    void AnswerDialogs(const std::vector<fs::path>& paths)
    {
        // The paths are captured by value, as callers pass a temporary list that is gone before
        // the first dialog comes up. The hook stays in force until the next call replaces it or
        // TearDown removes it, so one call can serve a whole loop of commands.
        platform::ole::PlatformSetFileDialogHook([this, paths](const platform::ole::FileDialogCall& call) {
            dialogs.push_back(call);
            platform::ole::FileDialogAnswer answer;
            answer.kind = paths.empty() ? platform::ole::FileDialogAnswer::Cancelled
                                        : platform::ole::FileDialogAnswer::Chosen;
            for (const fs::path& path : paths)
                answer.paths.push_back(path.wstring());
            return answer;
        });
    }

    // As a member it is destroyed only after TearDown has run, so a builder that still works on
    // files in here has ended before the folder object goes.
    testing_files::TempFolder folder;
    // One entry for each file dialog the program brought up, in order, open and save alike. Its
    // size is how the tests tell "asked once" from "not asked" and "asked twice".
    std::vector<platform::ole::FileDialogCall> dialogs;
};

}  // namespace

// Walks the menu resource and the toolbar and looks each id up with FindCommand, without running
// any handler. It goes two levels deep, which is as far as the recent lists need.
TEST_F(MyWinCommandsTest, EveryMenuAndToolbarCommandHasAHandler)
{
    // Loaded afresh from the resource and not taken from the window, whose recent submenus are
    // filled at run time. A menu that belongs to no window is not freed with one, hence the
    // DestroyMenu below.
    HMENU menu = LoadMenuW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_MAINMENU));
    ASSERT_NE(menu, nullptr);
    int items = 0;
    for (int popup = 0; popup < GetMenuItemCount(menu); ++popup) {
        HMENU sub = GetSubMenu(menu, popup);
        for (int i = 0; i < GetMenuItemCount(sub); ++i) {
            // The recent lists' submenus hold one placeholder item each.
            HMENU nested = GetSubMenu(sub, i);
            // For an item that opens a submenu GetMenuItemID gives -1 and no command, so the first
            // item of that submenu stands in for it.
            const UINT id = nested != nullptr ? GetMenuItemID(nested, 0) : GetMenuItemID(sub, i);
            // Separators have the id 0, and an item that is itself a popup reports -1. Neither can
            // send a command.
            if (id == 0 || id == (UINT)-1)
                continue;
            ++items;
            EXPECT_NE(vantrel::FindCommand(id), nullptr) << "menu " << popup << " item " << i << " id " << id;
        }
    }
    DestroyMenu(menu);
    // The fixed number guards the loop itself: if the menu failed to unfold, or items were
    // skipped, the checks above would pass without having looked. Whoever adds or removes a menu
    // item has to change it here too.
    EXPECT_EQ(items, 65);

    // An empty toolbar would let the loop below pass without a single check, so the test ends here
    // in that case.
    ASSERT_GT(window.toolbar.buttons.GetCount(), 0u);
    for (size_t i = 0; i < window.toolbar.buttons.GetCount(); ++i) {
        const int id = window.toolbar.buttons[i]->command;
        EXPECT_NE(vantrel::FindCommand((UINT)id), nullptr) << "toolbar button " << i << " id " << id;
    }
    for (UINT id : {IDM_CLOSE_EXPLORER, IDM_CLOSE_OUTPUT})
        EXPECT_NE(vantrel::FindCommand(id), nullptr) << "caption button " << id;
}

// Each row opens the dialog anew, types into it and presses Enter. An accepted entry closes the
// dialog and moves the caret; a refused one shows a message, leaves the dialog open and leaves the
// caret where it was.
TEST_F(MyWinCommandsTest, CtrlGAsksForALineAndPutsTheCaretThereCentred)
{
    std::string text;
    // Every line ends with "\n", so the editor has one more, empty line after the last: 300
    // written lines make 301, the upper limit that the dialog's label and its message name.
    for (int i = 1; i <= 300; ++i)
        text += "line " + std::to_string(i) + "\n";
    MyCodeEditor* editor = OpenEditor(folder.Path() / "goto.cpp", text);
    ASSERT_NE(editor, nullptr);
    struct Row {
        const char* name;
        const char* typed;
        bool refused;
        long line;    // index of the caret's line after OK
        long offset;  // the caret's bytes from the line's start
    };
    static const Row rows[] = {
        {"a line", "120", false, 119, 0},
        {"a line and a column", "250:4", false, 249, 3},
        {"a comma before the column", "30,2", false, 29, 1},
        {"not a number", "abc", true, 0, 0},
        {"past the last line", "5000", true, 0, 0},
        {"nothing", "", true, 0, 0},
    };
    for (const Row& row : rows) {
        // Back to the first line before each row. The dialog proposes the current line, so without
        // this the check for an initial "1" would hold for the first row only, and a refused row
        // could not tell that nothing moved.
        editor->scintilla.Send(SCI_GOTOPOS, 0);
        SetFocus(editor->scintilla.handle);
        boxes.clear();
        std::wstring label, initial;
        bool stayedOpen = false;
        // The steps run one after the other on the open dialog. They hold references to the locals
        // of this row, so the script may not outlive the loop body; it is declared inside it for
        // that reason.
        std::vector<vantrel::test::DialogScript::Step> steps = {
            [&](HWND d) {
                label = vantrel::test::ControlText(d, IDC_GOTO_LINE_LABEL);
                initial = vantrel::test::ControlText(d, IDC_GOTO_LINE);
                // The current line is selected, so typing replaces it.
                if (*row.typed != 0)
                    vantrel::test::TypeText(GetFocus(), row.typed);
                else
                    vantrel::test::Press(VK_DELETE);
            },
            [](HWND) { vantrel::test::Press(VK_RETURN); },
        };
        // A refused entry does not end the dialog, so it needs one more step. That step first
        // notes that the line field is still there and then leaves with Esc; without it the dialog
        // would stay up and the script would never finish.
        if (row.refused) {
            steps.push_back([&](HWND d) {
                stayedOpen = GetDlgItem(d, IDC_GOTO_LINE) != nullptr;
                vantrel::test::Press(VK_ESCAPE);
            });
        }
        // The script has to stand ready before the key stroke that brings the dialog up, because
        // the test cannot go on by itself while the dialog waits for an answer.
        vantrel::test::DialogScript script(steps);
        vantrel::test::KeyStroke(editor->scintilla.handle, 'G', MK_CONTROL);
        Pump(300);
        EXPECT_TRUE(script.Done()) << row.name;
        EXPECT_TRUE(label == L"Line (1 - 301), or line:column:") << row.name;
        EXPECT_TRUE(initial == L"1") << row.name;
        EXPECT_EQ(GetFocus(), editor->scintilla.handle) << row.name << ": the text has the focus again";
        const LRESULT caret = editor->scintilla.Send(SCI_GETCURRENTPOS);
        const LRESULT line = editor->scintilla.Send(SCI_LINEFROMPOSITION, (WPARAM)caret);
        if (row.refused) {
            EXPECT_TRUE(stayedOpen) << row.name;
            ASSERT_EQ(boxes.size(), 1u) << row.name;
            EXPECT_TRUE(boxes[0].text == L"Type a line number from 1 to 301, optionally followed by a column, as in 120 or 120:7.")
                << row.name;
            EXPECT_EQ(caret, 0) << row.name << ": nothing moved";
            continue;
        }
        EXPECT_TRUE(boxes.empty()) << row.name;
        EXPECT_EQ(line, row.line) << row.name;
        EXPECT_EQ(caret - editor->scintilla.Send(SCI_POSITIONFROMLINE, (WPARAM)line), row.offset) << row.name;
        const LRESULT first = editor->scintilla.Send(SCI_GETFIRSTVISIBLELINE);
        const LRESULT visible = editor->scintilla.Send(SCI_LINESONSCREEN);
        EXPECT_LE(std::abs((long)(row.line - first - visible / 2)), 1) << row.name << ": centred, first " << first;
    }
}

// One long session with the bar: opening, searching while typing, walking the matches in both
// directions, closing, then replacing. Each part starts from the caret, selection and focus the
// part before it left, so the order cannot be changed freely.
TEST_F(MyWinCommandsTest, TheFindBarSearchesAsTypedAndEscGivesTheFocusBack)
{
    using vantrel::test::KeyStroke;
    // The byte offsets of "foo" are 4, 13, 18 and 31, and the steps below rely on them. The one at
    // 13 lies inside "food", so four matches also show that parts of words are found. A change to
    // this text shifts all the positions in the table.
    const std::string text = "int foo = 1;\nfood(foo);\nreturn foo;\n";
    MyCodeEditor* editor = OpenEditor(folder.Path() / "find.cpp", text);
    ASSERT_NE(editor, nullptr);
    editor::QScintilla& control = editor->scintilla;
    const auto selection = [&] {
        return std::make_pair(control.Send(SCI_GETSELECTIONSTART), control.Send(SCI_GETSELECTIONEND));
    };
    const auto count = [&] {
        const quarn::core::QString shown = editor->findBar.CountText();
        return std::wstring((const wchar_t*)shown, shown.GetLength());
    };
    // Sends the key to whatever has the focus at that moment. The focus moves between the text,
    // the two fields and the buttons, so the same helper shows where a key really arrives.
    const auto press = [&](UINT key, UINT modifiers = 0) {
        KeyStroke(GetFocus(), key, modifiers);
        Pump(50);
    };
    SetFocus(control.handle);
    Pump(50);
    // Measured before the bar opens. It is the reference twice: the text area has to be lower by
    // the bar's height while the bar is open, and back to exactly this height after Esc.
    RECT full = {};
    GetClientRect(control.handle, &full);

    press('F', MK_CONTROL);
    ASSERT_TRUE(editor->findBar.IsOpen());
    ASSERT_EQ(GetFocus(), editor->findBar.findEdit.handle);
    RECT shrunk = {};
    GetClientRect(control.handle, &shrunk);
    EXPECT_EQ(shrunk.bottom, full.bottom - editor->findBar.Height()) << "the bar takes a strip below the text";

    struct Step {
        const char* name;
        const char* typed;  // or a key
        UINT key;
        UINT modifiers;
        Sci_Position start, end;
        const wchar_t* count;
    };
    // The steps build on each other. "f" selects 4-5, and "oo" extends the same match to 4-7
    // instead of going on to the next. F3 from the last match at 31 wraps to 4, and Shift+F3 goes
    // back over the start to 31. Adding "x" searches for "foox": the selection shrinks to the
    // caret at 31, and after Backspace the search starts there and finds 31-34 again.
    static const Step steps[] = {
        {"typing the first letter", "f", 0, 0, 4, 5, L"1 of 4"},
        {"typing on", "oo", 0, 0, 4, 7, L"1 of 4"},
        {"Enter", nullptr, VK_RETURN, 0, 13, 16, L"2 of 4"},
        {"Enter again", nullptr, VK_RETURN, 0, 18, 21, L"3 of 4"},
        {"Shift+Enter", nullptr, VK_RETURN, MK_SHIFT, 13, 16, L"2 of 4"},
        {"F3", nullptr, VK_F3, 0, 18, 21, L"3 of 4"},
        {"F3 again", nullptr, VK_F3, 0, 31, 34, L"4 of 4"},
        {"F3 wraps", nullptr, VK_F3, 0, 4, 7, L"1 of 4, wrapped"},
        {"Shift+F3 wraps back", nullptr, VK_F3, MK_SHIFT, 31, 34, L"4 of 4, wrapped"},
        {"a letter no match has", "x", 0, 0, 31, 31, L"No results"},
        {"taking it back", nullptr, VK_BACK, 0, 31, 34, L"4 of 4"},
    };
    for (const Step& step : steps) {
        // A row either types text or presses one key; the null text tells which. Typed text goes
        // in as characters, keys as strokes with their modifiers.
        if (step.typed != nullptr) {
            vantrel::test::TypeText(GetFocus(), step.typed);
            Pump(50);
        } else {
            press(step.key, step.modifiers);
        }
        EXPECT_EQ(selection(), std::make_pair(step.start, step.end)) << step.name;
        const std::wstring shown = count();
        EXPECT_TRUE(shown == step.count) << step.name << ": " << std::string(shown.begin(), shown.end());
        // The focus has to stay in the field through every search. If showing a match moved it to
        // the text, the next letter typed would overwrite the match.
        EXPECT_EQ(GetFocus(), editor->findBar.findEdit.handle) << step.name;
    }

    press(VK_ESCAPE);
    EXPECT_FALSE(editor->findBar.IsOpen());
    EXPECT_EQ(GetFocus(), control.handle) << "Esc gives the focus back to the text";
    GetClientRect(control.handle, &shrunk);
    EXPECT_EQ(shrunk.bottom, full.bottom);
    EXPECT_EQ(EditorText(editor), text);

    // The selection seeds the search; Ctrl+H adds the replace row, whose
    // Replace all is one undo step.
    control.Send(SCI_SETSEL, 18, 21);
    press('H', MK_CONTROL);
    ASSERT_TRUE(editor->findBar.IsOpen());
    EXPECT_TRUE(editor->findBar.ReplaceShown());
    quarn::core::QString seeded;
    editor->findBar.findEdit.GetText(seeded);
    EXPECT_TRUE(std::wstring((const wchar_t*)seeded) == L"foo");
    ASSERT_EQ(GetFocus(), editor->findBar.replaceEdit.handle);
    vantrel::test::TypeText(GetFocus(), "bar");
    // Tab goes on to Replace and Replace all.
    static const int tabOrder[] = {editor::MyFindBar::kReplace, editor::MyFindBar::kReplaceAll};
    // Starts from the replace field, so the first Tab reaches Replace and the second Replace all.
    // The focus then rests on Replace all, and it is this button that the Enter after the loop
    // presses.
    for (int id : tabOrder) {
        press(VK_TAB);
        EXPECT_EQ(GetDlgCtrlID(GetFocus()), id);
    }
    press(VK_RETURN);
    // All four matches are replaced, the one within a word too: "food" becomes "bard". The same
    // four appear in the count as "4 replaced".
    EXPECT_EQ(EditorText(editor), "int bar = 1;\nbard(bar);\nreturn bar;\n");
    const std::wstring replaced = count();
    EXPECT_TRUE(replaced == L"4 replaced") << std::string(replaced.begin(), replaced.end());
    press(VK_ESCAPE);
    ASSERT_EQ(GetFocus(), control.handle);
    // Esc has put the focus back into the text, so Ctrl+Z undoes there and not in a field of the
    // bar. A single press has to bring back all four places at once.
    press('Z', MK_CONTROL);
    EXPECT_EQ(EditorText(editor), text) << "one undo step";
}

// The strokes go to the main window itself and not to an editor, as there is none at first. The
// second round is what tells showing from toggling: a toggle would hide the panes again.
TEST_F(MyWinCommandsTest, TheAcceleratorKeysReachTheirCommands)
{
    // Alt+1 and Alt+2 show the hidden panes; pressed again they stay shown.
    for (int round = 0; round < 2; ++round) {
        vantrel::test::KeyStroke(window.handle, '1', vantrel::test::kAlt);
        vantrel::test::KeyStroke(window.handle, '2', vantrel::test::kAlt);
        Pump();
        EXPECT_TRUE(settings().explorerVisible) << "round " << round;
        EXPECT_TRUE(settings().outputVisible) << "round " << round;
        EXPECT_TRUE(IsWindowVisible(window.explorer.handle)) << "round " << round;
        EXPECT_TRUE(IsWindowVisible(window.output.handle)) << "round " << round;
    }

    // Ctrl+N twice: two tabs, both titled file.cpp, no file behind either.
    vantrel::test::KeyStroke(window.handle, 'N', MK_CONTROL);
    Pump();
    vantrel::test::KeyStroke(window.handle, 'N', MK_CONTROL);
    Pump();
    ASSERT_EQ(window.tabs.GetCount(), 2);
    for (int i = 0; i < 2; ++i) {
        auto* editor = dynamic_cast<MyCodeEditor*>(window.tabs.GetPage(i));
        ASSERT_NE(editor, nullptr) << "tab " << i;
        EXPECT_EQ(editor->path.GetLength(), 0) << "tab " << i;
        EXPECT_EQ(std::wstring((const wchar_t*)window.tabs.tabs[i]->title), L"file.cpp") << "tab " << i;
        EXPECT_FALSE(editor->modified) << "tab " << i;
    }
}

// The keys as Qt delivers them to the focused code editor: they reach the
// accelerators first, and the editor's text stays as it was.
TEST_F(MyWinCommandsTest, TabKeysCycleAndCloseTheTabsFromTheEditor)
{
    for (const char* name : {"a.cpp", "b.cpp", "c.cpp"})
        ASSERT_NE(OpenEditor(folder.Path() / name, "int x;\n"), nullptr) << name;
    // Opening left the last tab in front. The table counts its selections from the first one, so
    // that one is chosen here.
    window.tabs.SelectTab(0);
    struct Row {
        const char* what;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int selected;  // afterwards
        int count;
    };
    // Each row starts where the row before it ended: 0, 1, 2, 0, 2, 1, 2. Ctrl+W then closes tab 2
    // of three, which selects tab 1 of two, and Ctrl+F4 closes that one, which leaves tab 0 alone.
    // Qt reports Tab with Shift held as Key_Backtab, hence the different key in that row.
    static const Row rows[] = {
        {"Ctrl+Tab", Qt::Key_Tab, Qt::ControlModifier, 1, 3},
        {"Ctrl+Tab again", Qt::Key_Tab, Qt::ControlModifier, 2, 3},
        {"Ctrl+Tab wraps", Qt::Key_Tab, Qt::ControlModifier, 0, 3},
        {"Ctrl+Shift+Tab wraps back", Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, 2, 3},
        {"Ctrl+PgUp", Qt::Key_PageUp, Qt::ControlModifier, 1, 3},
        {"Ctrl+PgDn", Qt::Key_PageDown, Qt::ControlModifier, 2, 3},
        {"Ctrl+W", Qt::Key_W, Qt::ControlModifier, 1, 2},
        {"Ctrl+F4", Qt::Key_F4, Qt::ControlModifier, 0, 1},
    };
    for (const Row& row : rows) {
        MyCodeEditor* editor = window.ActiveEditor();
        ASSERT_NE(editor, nullptr) << row.what;
        SetFocus(editor->scintilla.handle);
        Pump(20);
        // The event goes to the native window of the top level, not to the editor's widget. Qt
        // then finds the focused widget by itself, so the key takes the same way as one from the
        // keyboard.
        QWindow* top = platform::user::WindowWidget(window.handle)->window()->windowHandle();
        // With Ctrl held, W carries the control character 23 as its text, W being the 23rd letter.
        // Passing it along shows that the character does not end up in a document when the key is
        // used as a command; the comparison of each tab's text below would reveal it.
        const QString text = row.key == Qt::Key_W ? QString(QChar(23)) : QString();
        QTest::sendKeyEvent(QTest::Press, top, row.key, text, row.modifiers);
        QTest::sendKeyEvent(QTest::Release, top, row.key, text, row.modifiers);
        Pump(50);
        EXPECT_EQ(window.tabs.GetCount(), row.count) << row.what;
        EXPECT_EQ(window.tabs.GetSelectedIndex(), row.selected) << row.what;
        for (int i = 0; i < window.tabs.GetCount(); ++i) {
            auto* page = dynamic_cast<MyCodeEditor*>(window.tabs.GetPage(i));
            ASSERT_NE(page, nullptr) << row.what;
            EXPECT_EQ(EditorText(page), "int x;\n") << row.what << " tab " << i;
            EXPECT_FALSE(page->modified) << row.what << " tab " << i;
        }
    }
    EXPECT_TRUE(boxes.empty());
}

// The status bar follows the caret of the current editor, and each tab's
// line ending; with no editor in front it shows only "Ready".
TEST_F(MyWinCommandsTest, TheStatusBarShowsTheCaretAndTheLineEnding)
{
    MyCodeEditor* crlf = OpenEditor(folder.Path() / "crlf.cpp", "one\r\ntwo\r\n\tthree\r\n");
    ASSERT_NE(crlf, nullptr);
    MyCodeEditor* lf = OpenEditor(folder.Path() / "lf.cpp", "a\nb\n");
    ASSERT_NE(lf, nullptr);
    struct Row {
        const char* what;
        int tab;
        UINT key;  // pressed in that tab's editor; 0: none
        const wchar_t* position;
        const wchar_t* lineEnding;
    };
    static const Row rows[] = {
        {"LF file opened", 1, 0, L"Ln 1, Col 1", L"LF"},
        {"switched to the CRLF file", 0, 0, L"Ln 1, Col 1", L"CRLF"},
        {"Down", 0, VK_DOWN, L"Ln 2, Col 1", L"CRLF"},
        {"Down to the tab", 0, VK_DOWN, L"Ln 3, Col 1", L"CRLF"},
        // The column counts the tab as the editor shows it, 8 wide.
        {"End after the tab", 0, VK_END, L"Ln 3, Col 14", L"CRLF"},
        {"back to the LF file", 1, VK_END, L"Ln 1, Col 2", L"LF"},
    };
    for (const Row& row : rows) {
        window.tabs.SelectTab(row.tab);
        Pump(20);
        if (row.key != 0) {
            vantrel::test::KeyStroke(window.ActiveEditor()->scintilla.handle, row.key, 0);
            Pump(50);
        }
        EXPECT_EQ(std::wstring((const wchar_t*)window.statusBar.position), row.position) << row.what;
        EXPECT_EQ(std::wstring((const wchar_t*)window.statusBar.lineEnding), row.lineEnding) << row.what;
        EXPECT_EQ(std::wstring((const wchar_t*)window.statusBar.text), L"Ready") << row.what;
    }
    // One Close for each of the two tabs. Neither text was changed, so both go without a save
    // dialog, and the two caret fields have nothing left to describe.
    Command(IDM_CLOSE);
    Command(IDM_CLOSE);
    ASSERT_EQ(window.tabs.GetCount(), 0);
    EXPECT_EQ(window.statusBar.position.GetLength(), 0);
    EXPECT_EQ(window.statusBar.lineEnding.GetLength(), 0);

    // The build's result comes from the log as the Output panel shows it;
    // clearing the panel for the next build forgets it.
    window.output.Write(L"Build started...\r\n/w/a.cpp:1:1: error: x\r\nCompilation failed...\r\n");
    Pump(50);
    // The log above holds one line with "error:", and the result counts it. The lines before and
    // after it do not count.
    EXPECT_EQ(std::wstring((const wchar_t*)window.statusBar.buildResult), L"1 error");
    window.ClearOutput();
    Pump(20);
    EXPECT_EQ(window.statusBar.buildResult.GetLength(), 0);
}

// Ctrl+W keeps the save rules of Close: a changed file is saved first; a
// new text whose save dialog is cancelled keeps its tab.
TEST_F(MyWinCommandsTest, CtrlWSavesAChangedTextBeforeClosing)
{
    const fs::path path = folder.Path() / "changed.cpp";
    MyCodeEditor* editor = OpenEditor(path, "int x;\n");
    ASSERT_NE(editor, nullptr);
    SetFocus(editor->scintilla.handle);
    Pump(20);
    // The caret is at the start of the file, so the letter lands before "int", and "yint x;\n" is
    // what has to be on disk after the close. The file is read back because the tab is gone by
    // then.
    vantrel::test::TypeText(editor->scintilla.handle, "y");
    ASSERT_TRUE(editor->modified);
    vantrel::test::KeyStroke(editor->scintilla.handle, 'W', MK_CONTROL);
    Pump();
    EXPECT_EQ(window.tabs.GetCount(), 0);
    EXPECT_EQ(ReadFile(path), "yint x;\n");

    // From here on each file dialog is cancelled. The new text has no path, so closing it has to
    // ask for one; the cancel then has to stop the close. Ctrl+F4 is used this time, so both
    // closing keys are seen to keep the rule.
    AnswerDialogs({});
    Command(IDM_NEW_FILE);
    editor = window.ActiveEditor();
    ASSERT_NE(editor, nullptr);
    SetFocus(editor->scintilla.handle);
    Pump(20);
    vantrel::test::TypeText(editor->scintilla.handle, "z");
    vantrel::test::KeyStroke(editor->scintilla.handle, VK_F4, MK_CONTROL);
    Pump();
    EXPECT_EQ(dialogs.size(), 1u);
    ASSERT_EQ(window.tabs.GetCount(), 1);
    EXPECT_EQ(EditorText(window.ActiveEditor()), "z");
}

// Ctrl+C and Ctrl+V are the menu's commands now; they act on the control
// with the focus: copying in the Output panel copies its selection, and
// pasting in the editor pastes it there.
TEST_F(MyWinCommandsTest, TheClipboardKeysActWhereTheFocusIs)
{
    MyCodeEditor* editor = OpenEditor(folder.Path() / "paste.cpp", "int x;\n");
    ASSERT_NE(editor, nullptr);
    window.ShowPane(window.output);
    window.output.Write(L"from the log\r\n");
    Pump(50);
    // "from the log" is 12 characters long, so the selection ends just before the line end. What
    // is pasted later is therefore the bare words with no "\r\n" after them.
    window.output.text.Send(SCI_SETSEL, 0, 12);
    SetFocus(window.output.text.handle);
    Pump(20);
    vantrel::test::KeyStroke(window.output.text.handle, 'C', MK_CONTROL);
    Pump(50);
    EXPECT_EQ(EditorText(editor), "int x;\n") << "the editor is left alone";
    SetFocus(editor->scintilla.handle);
    Pump(20);
    // The caret goes to the end of the text first, so the paste is appended after the line end and
    // the expected text is simply the old one plus the copied words.
    editor->scintilla.Send(SCI_GOTOPOS, (WPARAM)editor->scintilla.Send(SCI_GETLENGTH));
    vantrel::test::KeyStroke(editor->scintilla.handle, 'V', MK_CONTROL);
    Pump(50);
    EXPECT_EQ(EditorText(editor), "int x;\nfrom the log");
    vantrel::test::KeyStroke(editor->scintilla.handle, 'Z', MK_CONTROL);
    Pump(50);
    EXPECT_EQ(EditorText(editor), "int x;\n") << "one undo step";
}

TEST_F(MyWinCommandsTest, CtrlShiftXCutsTheCaretLineWithItsLineEnd)
{
    MyCodeEditor* editor = OpenEditor(folder.Path() / "cut.cpp", "one\r\ntwo\r\nthree\r\n");
    ASSERT_NE(editor, nullptr);
    editor->scintilla.Send(SCI_GOTOLINE, 1);
    SetFocus(editor->scintilla.handle);
    vantrel::test::KeyStroke(editor->scintilla.handle, 'X', MK_CONTROL | MK_SHIFT);
    Pump();
    EXPECT_EQ(EditorText(editor), "one\r\nthree\r\n");
}

// The toolbar's line buttons and Ctrl+/ reach the editor in front, a C
// file's too.
TEST_F(MyWinCommandsTest, TheLineCommandsCommentAndIndentTheSelection)
{
    MyCodeEditor* editor = OpenEditor(folder.Path() / "lines.c", "int a;\r\nint b;");
    ASSERT_NE(editor, nullptr);
    struct Step {
        const char* name;
        UINT command;  // 0: Ctrl+/ on the keyboard
        const char* after;
    };
    // The steps come in pairs, the second undoing what the first did, so each pair starts from the
    // same text. The last line has no line end, which shows that it is treated like the others.
    // The 0 rows press the same key twice: it comments plain lines and uncomments commented ones.
    static const Step steps[] = {
        {"Comment", IDM_COMMENT, "// int a;\r\n// int b;"},
        {"Uncomment", IDM_UNCOMMENT, "int a;\r\nint b;"},
        {"Indent", IDM_INDENT, "\tint a;\r\n\tint b;"},
        {"Outdent", IDM_OUTDENT, "int a;\r\nint b;"},
        {"Ctrl+/ comments", 0, "// int a;\r\n// int b;"},
        {"Ctrl+/ uncomments", 0, "int a;\r\nint b;"},
    };
    SetFocus(editor->scintilla.handle);
    for (const Step& step : steps) {
        // Selects everything anew before each step, -1 meaning the end of the text. The step
        // before changed the text's length, so a fixed end would no longer cover both lines.
        editor->scintilla.Send(SCI_SETSEL, 0, -1);
        // Ctrl+/ has no command number in the table because the keyboard route is part of what is
        // tested. VK_OEM_2 is the slash key of the US layout.
        if (step.command != 0)
            Command(step.command);
        else
            vantrel::test::KeyStroke(editor->scintilla.handle, VK_OEM_2, MK_CONTROL);
        Pump();
        EXPECT_EQ(EditorText(editor), step.after) << step.name;
    }
}

TEST_F(MyWinCommandsTest, CommandsWithoutAnActionChangeNothing)
{
    // Some of these ids are quiet only in this state: IDM_CLEAN_SOLUTION does real work once a
    // solution is open, as the test with the build fixture below shows. The two recent ids are
    // those of the placeholder items shown while a list is empty.
    static const UINT kQuiet[] = {11,  22,  IDM_STATUS_BAR, IDM_CLASS_WIZARD, IDM_ADD_NEW_ITEM,
                                  IDM_ADD_EXISTING_ITEM, IDM_PROPERTIES, IDM_ADD, IDM_RECENT_FILES, IDM_RECENT_PROJECTS,
                                  IDM_CLEAN_SOLUTION, IDM_DEPLOY_SOLUTION, 4242};
    // Without any tab first, then with an editor in front.
    for (UINT id : kQuiet)
        Command(id);
    EXPECT_EQ(window.tabs.GetCount(), 0);
    MyCodeEditor* editor = OpenEditor(folder.Path() / "quiet.cpp", "int x;\r\n");
    ASSERT_NE(editor, nullptr);
    for (UINT id : kQuiet) {
        Command(id);
        EXPECT_EQ(window.tabs.GetCount(), 1) << "command " << id;
        EXPECT_EQ(EditorText(editor), "int x;\r\n") << "command " << id;
        EXPECT_TRUE(boxes.empty()) << "command " << id;
        EXPECT_TRUE(dialogs.empty()) << "command " << id;
    }
    // Both panes are hidden when a test starts, so this shows that none of the ids brought one up,
    // neither without a tab nor with one.
    EXPECT_FALSE(settings().explorerVisible);
    EXPECT_FALSE(settings().outputVisible);
    // The editor commands with no editor in front do nothing either.
    Command(IDM_CLOSE);
    ASSERT_EQ(window.tabs.GetCount(), 0);
    // These commands work on the editor in front, and the last tab was just closed. Each has to
    // notice that there is none: no message, no dialog, and for the build commands no Output panel
    // either.
    for (UINT id : {IDM_SAVE, IDM_SAVE_AS, IDM_CUT, IDM_COPY, IDM_PASTE, IDM_UNDO, IDM_REDO, IDM_FORMAT_DOCUMENT,
                    IDM_COMPILE_FILE, IDM_BUILD_AND_RUN_FILE, IDM_DEBUG_FILE, IDM_INDENT, IDM_OUTDENT, IDM_COMMENT,
                    IDM_UNCOMMENT, IDM_TOGGLE_COMMENT})
        Command(id);
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(dialogs.empty());
    EXPECT_FALSE(settings().outputVisible);
}

// Nothing is chosen here; the dialogs are cancelled and only their settings are compared. That
// covers the owner window, the title, the options, the default extension and the list of file
// types.
TEST_F(MyWinCommandsTest, TheTwoOpenDialogsAreSetUpAsTheUserMeetsThem)
{
    struct Row {
        UINT command;
        const wchar_t* title;
        FILEOPENDIALOGOPTIONS options;
        const wchar_t* extension;
        std::vector<std::pair<std::wstring, std::wstring>> types;
    };
    // The options are compared as one number, so a single flag added or lost fails the row. The
    // file types are compared as a list, which makes their order count as well: it is the order in
    // which the user sees them.
    static const Row rows[] = {
        {IDM_OPEN_FILE, L"Open file", 0x19A40, L"cpp",
         {{L"All files (*.*)", L"*.*"},
          {L"Source file (*.c;*.cpp)", L"*.c;*.cpp;*.cxx;*.h;*.hpp"},
          {L"Resource (*.res)", L"*.res;*.xres"}}},
        {IDM_OPEN_PROJECT, L"Open solution", 0x19840, L"xsln",
         {{L"Vantrel Solution (*.xsln)", L"*.xsln"},
          {L"Vantrel Project (*.xproj)", L"*.xproj"},
          {L"Visual C++ Solution (*.sln)", L"*.sln"},
          {L"Visual C++ Project (*.vcxproj)", L"*.vcxproj"},
          {L"All files (*.*)", L"*.*"}}},
    };
    AnswerDialogs({});
    for (const Row& row : rows) {
        dialogs.clear();
        Command(row.command);
        ASSERT_EQ(dialogs.size(), 1u) << "command " << row.command;
        const platform::ole::FileDialogCall& call = dialogs[0];
        EXPECT_FALSE(call.save) << "command " << row.command;
        EXPECT_EQ(call.owner, window.handle) << "command " << row.command;
        EXPECT_EQ(call.title, row.title) << "command " << row.command;
        EXPECT_EQ(call.options, row.options) << "command " << row.command;
        EXPECT_EQ(call.defaultExtension, row.extension) << "command " << row.command;
        EXPECT_EQ(call.fileTypes, row.types) << "command " << row.command;
    }
    // Cancelling changes nothing and tells nothing.
    EXPECT_EQ(window.tabs.GetCount(), 0);
    EXPECT_TRUE(boxes.empty());
    EXPECT_FALSE(settings().explorerVisible);
}

// Both open dialogs start in the current file's folder, else in the
// default project's, else where the dialog's last choice was.
TEST_F(MyWinCommandsTest, TheOpenDialogsStartInTheCurrentFilesFolder)
{
    const fs::path sources = folder.Path() / "sources";
    const fs::path projectFolder = folder.Path() / "App";
    fs::create_directories(sources);
    fs::create_directories(projectFolder);
    struct Row {
        const char* what;
        bool solution;
        const char* file;  // opened first; "" a new text, null none
        fs::path expected; // empty: no folder set
    };
    // The rows go from nothing known to the most specific case. In "a file in a solution" both
    // folders are available, and the expected one is the file's. In "a new text in a solution" the
    // text has no folder of its own, so the project's is used. An empty path means that the
    // program set no folder at all.
    const Row rows[] = {
        {"nothing open", false, nullptr, {}},
        {"a new text, no solution", false, "", {}},
        {"a new text in a solution", true, "", projectFolder},
        {"a file in a solution", true, "a.cpp", sources},
        {"a file alone", false, "a.cpp", sources},
    };
    AnswerDialogs({});
    for (const Row& row : rows) {
        // The solution belongs to the application object, not to the window, so the one of the row
        // before is still open here. It has to be closed before the next is put together, as
        // projects are added to whatever is there.
        MyApp::Instance().solution.Close();
        if (row.solution) {
            tools::Solution& solution = MyApp::Instance().solution;
            solution.name = L"Test";
            solution.filePath = (folder.Path() / "Test.xsln").wstring().c_str();
            auto* project = new tools::Project(L"App");
            project->folder = projectFolder.wstring().c_str();
            solution.projects.Add(project);
            solution.defaultProject = 0;
        }
        // An empty name stands for a new text without a path, a null one for no tab at all. The
        // null check has to come first, since the first character is read right after it.
        if (row.file != nullptr && row.file[0] == 0) {
            Command(IDM_NEW_FILE);
        } else if (row.file != nullptr) {
            ASSERT_NE(OpenEditor(sources / row.file, "int x;\n"), nullptr) << row.what;
        }
        for (UINT command : {IDM_OPEN_FILE, IDM_OPEN_PROJECT}) {
            dialogs.clear();
            Command(command);
            ASSERT_EQ(dialogs.size(), 1u) << row.what << ", command " << command;
            EXPECT_EQ(dialogs[0].folder, row.expected.wstring()) << row.what << ", command " << command;
        }
        // Clears the tabs so that the next row starts without a current file. The texts are
        // unchanged and close without asking. The loop depends on that, as a close that was
        // refused would leave the count where it is.
        while (window.tabs.GetCount() > 0)
            window.tabs.CloseTab(0);
    }
    MyApp::Instance().solution.Close();
}

// Ctrl+Shift+N with the explorer hidden: the new solution is shown at once.
TEST_F(MyWinCommandsTest, ANewProjectShowsTheHiddenExplorerWithItsSolution)
{
    settings().newProjectLocation = (folder.Path().wstring() + L"/").c_str();
    ASSERT_FALSE(IsWindowVisible(window.explorer.handle));
    // A single step: Enter accepts the dialog as it comes up, with its proposed name and the
    // location set above. The script is in place before the keys are pressed.
    vantrel::test::DialogScript script({[](HWND) { vantrel::test::Press(VK_RETURN); }});
    vantrel::test::KeyStroke(window.handle, 'N', MK_CONTROL | MK_SHIFT);
    Pump();
    EXPECT_TRUE(script.Done());
    EXPECT_TRUE(MyApp::Instance().solution.IsOpen());
    EXPECT_TRUE(settings().explorerVisible);
    EXPECT_TRUE(IsWindowVisible(window.explorer.handle));
    // The first root item of the tree. A handle other than 0 shows that the explorer was filled
    // with the solution and not merely made visible.
    EXPECT_NE(SendMessageW(window.explorer.tree.handle, TVM_GETNEXTITEM, TVGN_ROOT, 0), 0);
    // The application object outlives this test, so the solution is closed here and the next test
    // does not start with it.
    MyApp::Instance().solution.Close();
}

// Three files are chosen at once and the middle one does not exist. One tab and one message are
// expected: the first file stays open, the second is reported, and the third, though it could be
// opened, is not tried any more.
TEST_F(MyWinCommandsTest, OpeningStopsAtTheFirstFileThatFails)
{
    const fs::path first = folder.Path() / "first.cpp";
    const fs::path missing = folder.Path() / "missing.cpp";
    const fs::path third = folder.Path() / "third.cpp";
    WriteFile(first, "1");
    WriteFile(third, "3");
    AnswerDialogs({first, missing, third});
    Command(IDM_OPEN_FILE);

    ASSERT_EQ(window.tabs.GetCount(), 1);
    EXPECT_EQ(std::wstring((const wchar_t*)window.ActiveEditor()->path), first.wstring());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text,
              L"Error loading file: " + missing.wstring() + L"\n\nThe system cannot find the file specified.");
    EXPECT_EQ(boxes[0].caption, L"Message");
    EXPECT_EQ(boxes[0].type, (UINT)MB_OK);
}

// The same file name leads two ways. Chosen alone it is loaded as a solution, which fails here
// because of its contents. Chosen together with another one, both are opened as plain text and
// what they contain does not matter.
TEST_F(MyWinCommandsTest, OneSolutionFileChosenIsLoadedAndTwoAreOpenedAsText)
{
    // The extension is in capitals, so the first half also shows that it is recognised whatever
    // its case.
    const fs::path upper = folder.Path() / "BROKEN.XSLN";
    const fs::path other = folder.Path() / "other.xsln";
    WriteFile(upper, "not a solution");
    WriteFile(other, "nor this");

    AnswerDialogs({upper});
    Command(IDM_OPEN_FILE);
    EXPECT_EQ(window.tabs.GetCount(), 0);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, L"Error loading project/solution!");
    // A solution that failed to load must not bring up the explorer, which would have nothing to
    // show.
    EXPECT_FALSE(settings().explorerVisible);

    boxes.clear();
    AnswerDialogs({upper, other});
    Command(IDM_OPEN_FILE);
    EXPECT_EQ(window.tabs.GetCount(), 2);
    EXPECT_TRUE(boxes.empty());
}

// Drops take the way through Qt's drag and drop events. Three files arrive together; the picture
// is left out without a message, and "C.CPP" counts as a source file in spite of its capitals, so
// two tabs open.
TEST_F(MyWinCommandsTest, DroppedFilesArriveThroughQtAndOnlyOpenableOnesOpen)
{
    const fs::path source = folder.Path() / "a.cpp";
    const fs::path picture = folder.Path() / "b.png";
    const fs::path shouting = folder.Path() / "C.CPP";
    for (const fs::path& path : {source, picture, shouting})
        WriteFile(path, "x");

    auto drop = [&](const std::vector<fs::path>& paths) {
        // Over the client area.
        vantrel::test::DropFiles(window.handle, paths, POINT{20, 60});
        Pump();
    };

    // A window without WS_EX_ACCEPTFILES takes no drops.
    SetWindowLongPtrW(window.handle, GWL_EXSTYLE, 0);
    drop({source});
    EXPECT_EQ(window.tabs.GetCount(), 0);

    // The style is put back after the refused drop. The same kind of drop now works, which shows
    // that it was the style that made the difference and not the place or the data.
    SetWindowLongPtrW(window.handle, GWL_EXSTYLE, WS_EX_ACCEPTFILES);
    drop({source, picture, shouting});
    ASSERT_EQ(window.tabs.GetCount(), 2);
    EXPECT_NE(window.tabs.FindEditor(source.wstring().c_str()), nullptr);
    EXPECT_NE(window.tabs.FindEditor(shouting.wstring().c_str()), nullptr);
    // Dropped again: its tab is selected, not opened twice.
    drop({source});
    EXPECT_EQ(window.tabs.GetCount(), 2);
    EXPECT_TRUE(boxes.empty());
}

// Follows one command through its effects: the changed text is saved, the Output panel comes up,
// its old contents go, and the build writes its own lines. The first three are checked right after
// the command, the last by waiting.
TEST_F(MyWinCommandsTest, AFileBuildSavesTheEditorClearsAndShowsTheOutput)
{
    MyCodeEditor* editor = OpenEditor(folder.Path() / "build.cpp", "int main() { return 0; }\n");
    ASSERT_NE(editor, nullptr);
    // Appended behind the last line, past the closing brace, so the program still compiles. It
    // also marks the text as modified, without which the save could not be seen.
    editor->scintilla.Send(SCI_APPENDTEXT, 3, (LPARAM) "//x");
    Pump();
    window.output.Write(L"old text\r\n");
    Pump();

    Command(IDM_COMPILE_FILE);
    EXPECT_TRUE(settings().outputVisible);
    EXPECT_TRUE(IsWindowVisible(window.output.handle));
    EXPECT_EQ(ReadFile(folder.Path() / "build.cpp"), "int main() { return 0; }\n//x");
    EXPECT_FALSE(editor->modified);
    // The log starts afresh; the build's own lines follow while it runs.
    auto log = [&] {
        const LRESULT length = window.output.text.Send(SCI_GETLENGTH);
        std::string text((size_t)length + 1, '\0');
        window.output.text.Send(SCI_GETTEXT, (WPARAM)length + 1, (LPARAM)text.data());
        text.resize((size_t)length);
        return text;
    };
    // Two endings are accepted, since the outcome depends on the machine: with a toolchain the
    // small program builds, without one the log says so. Either line proves that the build got to
    // its end in a log that was cleared before.
    EXPECT_TRUE(vantrel::test::PumpUntil(
        [&] {
            const std::string text = log();
            return text.find("Toolchain not found...") != std::string::npos ||
                   text.find("Build successful...") != std::string::npos;
        },
        30000))
        << log();
    EXPECT_EQ(log().find("old text"), std::string::npos) << log();
}

// The editor is added with an empty path, so a build has to ask for a file first. With the dialog
// cancelled nothing may happen: the panel stays hidden and its text is neither cleared nor added
// to.
TEST_F(MyWinCommandsTest, ABuildOfAnEditorWithoutAPathStartsNothingWhenSaveAsIsCancelled)
{
    auto* editor = new MyCodeEditor(L"");
    ASSERT_TRUE(window.tabs.AddTab(editor, L"", 0));
    window.output.Write(L"kept\r\n");
    Pump();
    // The length is the measure for "left alone": clearing the log or writing a line to it would
    // change the number.
    const LRESULT before = window.output.text.Send(SCI_GETLENGTH);

    AnswerDialogs({});
    // Run is in the list because with no solution open it works on the file in front, and so meets
    // the same question as Compile.
    for (UINT id : {IDM_COMPILE_FILE, IDM_RUN}) {
        dialogs.clear();
        Command(id);
        EXPECT_EQ(dialogs.size(), 1u) << "command " << id;
        EXPECT_FALSE(settings().outputVisible) << "command " << id;
        EXPECT_EQ(window.output.text.Send(SCI_GETLENGTH), before) << "command " << id;
    }
}

namespace {

// The build commands on the machine's real toolchain with a compiler that
// never ends, so that a build runs for as long as the test wants.
class MyWinBuildTest : public MyWinCommandsTest {
protected:
    void SetUp() override
    {
        MyWinCommandsTest::SetUp();
        tools::ToolChainSet& toolchains = MyApp::Instance().toolchains;
        // The set of toolchains belongs to the application object and is kept between tests, so
        // the search runs only when no earlier test has filled it.
        if (!toolchains.found) {
            ASSERT_TRUE(tools::DiscoverToolChain(toolchains));
        }
        chain = toolchains.FindToolChain(0);
        ASSERT_NE(chain, nullptr);
        compiler = chain->clangxxPath;
        // This changes the toolchain that the whole process uses, not a copy. The real path was
        // kept one line above, and TearDown puts it back; otherwise every later test that builds
        // would start the hanging tool.
        chain->clangxxPath = tooltest::HungTool::Path();
        hung = std::make_unique<tooltest::HungTool>(folder.Path());
    }
    void TearDown() override
    {
        // No builder may log into the window once it is gone.
        window.StopBuilds(nullptr);
        EXPECT_TRUE(vantrel::test::PumpUntil([] { return tools::WaitForBuilders(0); }, 20000));
        chain->clangxxPath = compiler;
        MyApp::Instance().solution.Close();
        hung.reset();
        MyWinCommandsTest::TearDown();
    }

    // A solution of one project, built by the hung compiler.
    void OpenTestSolution()
    {
        // The solution is put together in memory; only the source file is written to disk.
        // Projects are added to what is already there, so callers make sure that no solution is
        // open. The default project has to be set, because it is what Build and Run work on.
        tools::Solution& solution = MyApp::Instance().solution;
        solution.name = L"Test";
        solution.filePath = (folder.Path() / "Test.xsln").wstring().c_str();
        auto* project = new tools::Project(L"App");
        project->folder = (folder.Path() / "App").wstring().c_str();
        fs::create_directories(folder.Path() / "App");
        WriteFile(folder.Path() / "App" / "main.cpp", "int main() { return 0; }\n");
        project->sourceFiles.Add(new tools::MyFileItem(L"main.cpp", (folder.Path() / "App" / "main.cpp").wstring().c_str()));
        solution.projects.Add(project);
        solution.defaultProject = 0;
    }

    std::string Log() { return OutputText(); }

    size_t Count(const std::string& line)
    {
        // Counts whole lines only. The "\n" put in front lets the first line match like any other,
        // and a last line still without its line end does not count yet. The search goes on one
        // character after a hit, so neighbours can share a line end: in "\nA\nA\n" the hits are at
        // 0 and 2.
        const std::string log = "\n" + Log();
        size_t n = 0;
        for (size_t at = log.find("\n" + line + "\n"); at != std::string::npos; at = log.find("\n" + line + "\n", at + 1))
            ++n;
        return n;
    }

    // Pumps until the hung compiler of each build runs.
    bool CompilersRun(size_t builds)
    {
        // Each running compiler accounts for two process ids, so one build is there when two are
        // listed. Waiting for this matters: a stop sent before the compiler has started would test
        // something else.
        return vantrel::test::PumpUntil([&] { return hung->Pids().size() >= 2 * builds; }, 10000);
    }

    // Not owned: it points into the application's set of toolchains and is valid as long as that
    // set is.
    tools::CppToolChain* chain = nullptr;
    // The real compiler's path, kept from SetUp until TearDown writes it back.
    quarn::core::QString compiler;
    std::unique_ptr<tooltest::HungTool> hung;
};

}  // namespace

// Pressed again while its target builds, a build command starts nothing,
// leaves the log as it is and says why; Ctrl+Break then stops the build,
// and the target builds again.
TEST_F(MyWinBuildTest, ASecondBuildOfTheTargetBeingBuiltIsRefusedAndCtrlBreakStopsTheFirst)
{
    // The first command starts a build, the second one asks for the same target by another way, or
    // by the same one again. The rows without a solution come first, as they work on the open file
    // and need no project.
    static const struct {
        const char* name;
        UINT first;
        UINT second;
        bool solution;
    } rows[] = {
        {"Ctrl+F7, then F7", IDM_COMPILE_FILE, IDM_BUILD_AND_RUN_FILE, false},
        {"F7 twice", IDM_BUILD_AND_RUN_FILE, IDM_BUILD_AND_RUN_FILE, false},
        {"Run, then Ctrl+F5", IDM_RUN, IDM_BUILD, true},
        {"Build solution, then Rebuild solution", IDM_BUILD_SOLUTION, IDM_REBUILD_SOLUTION, true},
    };
    MyCodeEditor* editor = OpenEditor(folder.Path() / "build.cpp", "int main() { return 0; }\n");
    ASSERT_NE(editor, nullptr);
    for (const auto& row : rows) {
        // A negative default project means that no solution is open. The check opens it for the
        // first row that needs one and leaves it alone for the next, which would otherwise get a
        // second project.
        if (row.solution && MyApp::Instance().solution.defaultProject < 0)
            OpenTestSolution();
        // The process ids of the row before are still listed in this file. Removing it makes the
        // ids found afterwards those of this build alone.
        std::filesystem::remove(folder.Path() / "hang-pids");
        Command(row.first);
        ASSERT_TRUE(CompilersRun(1)) << row.name << ": " << Log();
        // A snapshot of the log while the compiler hangs. After the refusal the log must still
        // begin with exactly this text: lines may be added after it, but clearing or rewriting it
        // shows.
        const std::string started = Log();

        Command(row.second);
        ASSERT_TRUE(vantrel::test::PumpUntil([&] { return Count("A build is already running.") == 1; }))
            << row.name << ": " << Log();
        EXPECT_EQ(Log().substr(0, started.size()), started) << row.name << ": the first build's log stays";
        // Two ids are one compiler. Four would mean that the refused command had started its own
        // in spite of the message.
        EXPECT_EQ(hung->Pids().size(), 2u) << row.name << ": one compiler only";

        // Ctrl+Pause is Ctrl+Break; the fixture's loop offers it to the accelerators.
        vantrel::test::KeyStroke(window.handle, VK_PAUSE, MK_CONTROL);
        Pump();
        EXPECT_TRUE(vantrel::test::PumpUntil([&] { return Count("Build stopped.") == 1; })) << row.name << ": " << Log();
        EXPECT_TRUE(hung->WaitUntilGone()) << row.name;
        // A stopped build has no result: neither the summary line nor the start of the program may
        // appear after it.
        EXPECT_EQ(Log().find("Build: "), std::string::npos) << row.name << ": " << Log();
        EXPECT_EQ(Log().find("Running: "), std::string::npos) << row.name << ": " << Log();

        // The list is emptied a second time so that the ids of the repeated build are counted on
        // their own and not taken from the stopped one.
        std::filesystem::remove(folder.Path() / "hang-pids");
        Command(row.second);
        EXPECT_TRUE(CompilersRun(1)) << row.name << ": the target builds again once stopped";
        // The repeated build cleared the log, so the earlier refusal is gone too. A count of 0
        // therefore says that this time nothing was refused.
        EXPECT_EQ(Count("A build is already running."), 0u) << row.name << ": " << Log();
        window.StopBuilds(nullptr);
        EXPECT_TRUE(vantrel::test::PumpUntil([] { return tools::WaitForBuilders(0); }, 20000)) << row.name;
        EXPECT_TRUE(boxes.empty()) << row.name;
    }
}

// The open solution's build goes when the solution does: on Close Solution
// and when another solution is opened (here one that fails to load).
TEST_F(MyWinBuildTest, ClosingOrReplacingTheSolutionStopsItsBuild)
{
    static const struct {
        const char* name;
        bool close;
    } rows[] = {{"Close Solution", true}, {"another solution", false}};
    // Each row opens its own solution, since both ways end with none open. The second row names a
    // file that does not exist: the build of the old solution has to stop even though the new one
    // cannot be loaded.
    for (const auto& row : rows) {
        OpenTestSolution();
        std::filesystem::remove(folder.Path() / "hang-pids");
        Command(IDM_BUILD);
        ASSERT_TRUE(CompilersRun(1)) << row.name << ": " << Log();
        if (row.close)
            Command(IDM_CLOSE_SOLUTION);
        else
            window.OpenSolution((folder.Path() / "missing.xsln").wstring().c_str());
        EXPECT_TRUE(vantrel::test::PumpUntil([&] { return Count("Build stopped.") == 1; })) << row.name << ": " << Log();
        EXPECT_TRUE(hung->WaitUntilGone()) << row.name;
        // The build was given up and did not fail, so it must not be summed up as a failed one.
        EXPECT_EQ(Count("========== Build: 0 succeeded, 1 failed, 0 up-to-date, 0 skipped"), 0u) << row.name;
        MyApp::Instance().solution.Close();
    }
}

// Clean Solution takes what a build left in the active platform and
// configuration, says so in the shown Output panel, and keeps the rest.
TEST_F(MyWinBuildTest, CleanSolutionRemovesTheBuildsOutputsAndSaysWhich)
{
    OpenTestSolution();
    // The folder a build of this project uses with the platform x64 and the configuration Debug.
    // The files are made by hand, so no compiler has to run.
    const fs::path out = folder.Path() / "App" / "x64" / "Debug";
    fs::create_directories(out);
    // Five outputs, named after the source file and the project, and one file that no build makes.
    // Clean has to tell them apart by name: five are removed, and readme.txt stays.
    for (const char* name : {"main.o", "main.o.cmd", "main.d", "App", "App.cmd", "readme.txt"})
        WriteFile(out / name, "x");
    Command(IDM_CLEAN_SOLUTION);
    // The summary is the last thing looked for, so once it is in the log the lines about the
    // single files can be counted. The wait for the builders after it makes sure that no work is
    // left.
    ASSERT_TRUE(vantrel::test::PumpUntil([&] { return Log().find("========== Clean: ") != std::string::npos; }))
        << Log();
    EXPECT_TRUE(vantrel::test::PumpUntil([] { return tools::WaitForBuilders(0); }, 20000));
    EXPECT_TRUE(settings().outputVisible);
    for (const char* name : {"main.o", "main.o.cmd", "main.d", "App", "App.cmd"}) {
        EXPECT_FALSE(fs::exists(out / name)) << name;
        EXPECT_EQ(Count("Removed " + (out / name).string()), 1u) << name << ": " << Log();
    }
    EXPECT_TRUE(fs::exists(out / "readme.txt"));
    EXPECT_EQ(Count("========== Clean: 5 files removed, 0 could not be removed"), 1u) << Log();
    EXPECT_TRUE(hung->Pids().empty()) << "Clean compiles nothing";
    EXPECT_TRUE(boxes.empty());
}

// No solution is open at any time here. The first command shows the empty explorer and the second
// hides it again, with no message either time.
TEST_F(MyWinCommandsTest, CloseSolutionTwiceTogglesTheExplorerAndLeavesItEmpty)
{
    Command(IDM_CLOSE_SOLUTION);
    EXPECT_TRUE(settings().explorerVisible);
    EXPECT_EQ(SendMessageW(window.explorer.tree.handle, TVM_GETCOUNT, 0, 0), 0);
    Command(IDM_CLOSE_SOLUTION);
    EXPECT_FALSE(settings().explorerVisible);
    EXPECT_LT(MyApp::Instance().solution.defaultProject, 0);
    EXPECT_TRUE(boxes.empty());
}

using vantrel::test::ArchiveInt;
using vantrel::test::ArchiveText;

// The start is played twice with a solution as the program's argument, once with a good file and
// once with a bad one. In both cases the argument decides what is opened, even when loading it
// fails.
TEST_F(MyWinCommandsTest, ASolutionOnTheCommandLineOpensInsteadOfTheStartFiles)
{
    struct Row {
        const char* name;
        bool loads;
    };
    static const Row rows[] = {{"a solution that loads", true}, {"a file that is no solution", false}};

    const fs::path solution = folder.Path() / "Demo" / "Demo.xsln";
    fs::create_directories(solution.parent_path() / "App1");
    WriteFile(folder.Path() / "Demo" / "App1" / "App1.xpro", ArchiveInt(0) + ArchiveInt(1) + ArchiveText("main.cpp"));
    WriteFile(folder.Path() / "Demo" / "App1" / "main.cpp", "int main() {}\n");
    const fs::path remembered = folder.Path() / "remembered.cpp";
    WriteFile(remembered, "int r;\n");
    // The fixture's own window goes first, because this test creates its windows itself and looks
    // at what each does at its start.
    window.Destroy();

    for (const Row& row : rows) {
        // Closing saves the solution open before, so it comes first.
        MyApp::Instance().solution.Close();
        // The same path is written again for each row, so only the contents differ between a
        // solution that loads and one that does not.
        WriteFile(solution, row.loads ? ArchiveText("Demo") + ArchiveInt(0) + ArchiveInt(1) + ArchiveText("App1")
                                      : std::string("no solution"));
        settings().explorerVisible = false;
        // The start page is switched on and a file is remembered from last time. Without the
        // argument these would open, so a tab count of 0 really shows that the solution took their
        // place.
        settings().showStartPage = true;
        settings().openFiles.RemoveAll();
        settings().openFiles.Add(new quarn::core::QString(remembered.wstring().c_str()));
        boxes.clear();

        static char name[] = "vantrel";
        // A string of its own, as argv needs characters that may be written to, and it has to live
        // as long as the window created below may look at it. The closing null is not part of the
        // count of 2, as with the arguments of main.
        std::string argument = solution.string();
        char* argv[] = {name, argument.data(), nullptr};
        PlatformSetCommandLine(2, argv);
        MyWin started;
        started.Create(nullptr, 0, 0);
        ASSERT_NE(started.handle, nullptr) << row.name;
        Pump();

        // Neither the start page nor the remembered files open.
        EXPECT_EQ(started.tabs.GetCount(), 0) << row.name;
        if (row.loads) {
            EXPECT_TRUE(boxes.empty()) << row.name;
            EXPECT_TRUE(settings().explorerVisible) << row.name;
            EXPECT_GT(SendMessageW(started.explorer.tree.handle, TVM_GETCOUNT, 0, 0), 0) << row.name;
        } else {
            ASSERT_EQ(boxes.size(), 1u) << row.name;
            EXPECT_EQ(boxes[0].text, L"Error loading project/solution!") << row.name;
            EXPECT_EQ(boxes[0].caption, L"Message") << row.name;
            EXPECT_FALSE(settings().explorerVisible) << row.name;
        }
        started.Destroy();
        // Takes away the quit that closing a main window can leave behind, so that the window of
        // the next row does not meet it in its message loop.
        int code = 0;
        vantrel::test::TakeQuit(code);
    }
    // The command line holds for the whole process. It is set back to the bare program name, or
    // the windows of later tests would try to open this solution too.
    static char name[] = "vantrel";
    static char* argv[] = {name, nullptr};
    PlatformSetCommandLine(1, argv);
    MyApp::Instance().solution.Close();
}

namespace {

// Opens a writer on the FIFO should the test still run after a long while,
// so a load that waits for one ends (and the test fails) instead of hanging.
class FifoRescue {
public:
    explicit FifoRescue(const fs::path& fifo)
        : thread([this, fifo] {
              std::unique_lock<std::mutex> guard(lock);
              // Returns as soon as the destructor has set the flag, and false only if 20 seconds
              // pass without it. The condition is checked before waiting as well, so a test that
              // finishes before this thread gets here is not missed, and a chance wake-up does no
              // harm.
              if (!done.wait_for(guard, std::chrono::seconds(20), [this] { return finished; })) {
                  // Opening the writing end releases a reader that waits in its own open, and
                  // closing it at once gives that reader the end of the file. The path was copied
                  // into the lambda, so it does not depend on the caller's.
                  const int writer = ::open(fifo.c_str(), O_WRONLY);
                  if (writer >= 0)
                      ::close(writer);
              }
          })
    {
    }
    // The flag is set under the lock, so the waiting thread cannot overlook it between its check
    // and its sleep. The join has to follow: the thread uses the members of this object, and a
    // std::thread destroyed while still joinable ends the program.
    ~FifoRescue()
    {
        {
            std::lock_guard<std::mutex> guard(lock);
            finished = true;
        }
        done.notify_one();
        thread.join();
    }

private:
    std::mutex lock;
    std::condition_variable done;
    bool finished = false;
    // Declared last on purpose of order: members are constructed from top to bottom, and the
    // thread starts using the lock, the condition and the flag as soon as it exists.
    std::thread thread;
};

}  // namespace

// Opening a FIFO waited for a writer for ever; a device gave text without
// end. Both are refused at once, with the system's reason.
TEST_F(MyWinCommandsTest, OpeningSomethingThatIsNoFileShowsTheReason)
{
    const fs::path fifo = folder.Path() / "fifo.cpp";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    FifoRescue rescue(fifo);
    // The two are different hazards: the FIFO blocks before the first byte, and /dev/zero opens
    // but never comes to an end. The same message for both shows that neither was read.
    for (const fs::path& path : {fifo, fs::path("/dev/zero")}) {
        boxes.clear();
        AnswerDialogs({path});
        Command(IDM_OPEN_FILE);
        EXPECT_EQ(window.tabs.GetCount(), 0) << path;
        ASSERT_EQ(boxes.size(), 1u) << path;
        EXPECT_EQ(boxes[0].text, L"Error loading file: " + path.wstring() + L"\n\nThe request is not supported.");
    }
}

// A file left open last time that cannot be opened now (a FIFO put in its
// place, or gone) is left out without a message and dropped from the list.
TEST_F(MyWinCommandsTest, StartFilesThatCannotBeOpenedAreDroppedFromTheList)
{
    const fs::path first = folder.Path() / "first.cpp";
    const fs::path fifo = folder.Path() / "was a file.cpp";
    const fs::path gone = folder.Path() / "gone.cpp";
    const fs::path last = folder.Path() / "last.cpp";
    WriteFile(first, "1");
    WriteFile(last, "2");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // Made before the window that tries the remembered files, so a start that blocks on the FIFO
    // is released as well.
    FifoRescue rescue(fifo);
    window.Destroy();
    // The two bad entries stand between two good ones. Both good ones have to open, so a failure
    // at the start does not end the list, unlike with files chosen in the open dialog.
    for (const fs::path& path : {first, fifo, gone, last})
        settings().openFiles.Add(new quarn::core::QString(path.wstring().c_str()));

    MyWin started;
    started.Create(nullptr, 0, 0);
    ASSERT_NE(started.handle, nullptr);
    Pump();

    ASSERT_EQ(started.tabs.GetCount(), 2);
    EXPECT_TRUE(boxes.empty());
    std::vector<std::wstring> listed;
    for (size_t i = 0; i < settings().openFiles.GetCount(); ++i)
        listed.push_back((const wchar_t*)*settings().openFiles[i]);
    // Read while the new window is still there, so the list was cleaned during the start and not
    // on closing. The remaining entries keep their order.
    EXPECT_EQ(listed, (std::vector<std::wstring>{first.wstring(), last.wstring()}));
    started.Destroy();
}

namespace {

// A solution Demo with one project App1, loaded as the open solution; its
// default project's folder is Demo/App1.
fs::path OpenDemoSolution(const fs::path& base)
{
    const fs::path solution = base / "Demo" / "Demo.xsln";
    fs::create_directories(solution.parent_path() / "App1");
    WriteFile(base / "Demo" / "App1" / "App1.xpro", ArchiveInt(0) + ArchiveInt(1) + ArchiveText("main.cpp"));
    WriteFile(base / "Demo" / "App1" / "main.cpp", "int main() {}\n");
    WriteFile(solution, ArchiveText("Demo") + ArchiveInt(0) + ArchiveInt(1) + ArchiveText("App1"));
    // EXPECT and not ASSERT, as gtest's ASSERT macros return without a value and cannot be used in
    // a function that returns one. All files are on disk before this call reads them.
    EXPECT_TRUE(MyApp::Instance().solution.Load(solution.wstring().c_str()));
    return base / "Demo" / "App1";
}

}  // namespace

// A "New file" text has no file until the user names one: every way of
// saving it (Ctrl+S, Close, Exit, a file build) asks where, proposing
// file.cpp; a cancel keeps the tab, its text and the window, and nothing
// lands in the current folder, least of all over a file.cpp there.
TEST_F(MyWinCommandsTest, ANewFileIsWrittenOnlyWhereTheUserChooses)
{
    const fs::path current = folder.Path() / "current";
    fs::create_directories(current);
    WriteFile(current / "file.cpp", "the user's own");
    const fs::path previous = fs::current_path();
    // The test moves into a folder that already has a file.cpp. A save that used the proposed name
    // as a relative path would land on exactly that file, and the checks of its contents below
    // would show it.
    fs::current_path(current);

    static const struct {
        const char* name;
        UINT command; // 0: Ctrl+S
    } rows[] = {
        {"Ctrl+S", 0},
        {"Save All", IDM_SAVE_ALL},
        {"Close", IDM_CLOSE},
        {"Exit", IDM_EXIT},
        {"Compile file", IDM_COMPILE_FILE},
        {"Run without a solution", IDM_RUN},
    };
    vantrel::test::KeyStroke(window.handle, 'N', MK_CONTROL);
    Pump();
    MyCodeEditor* editor = window.ActiveEditor();
    ASSERT_NE(editor, nullptr);
    // The message takes the number of bytes, 6 for "int a;", and not a terminated string. The text
    // is now modified, so each command in the table has something to save.
    editor->scintilla.Send(SCI_ADDTEXT, 6, (LPARAM) "int a;");
    Pump();
    AnswerDialogs({});
    // One and the same tab goes through all the rows. That works only because each cancelled
    // dialog leaves it untouched; the two ASSERTs on the window and the tab count end the test if
    // a row broke this.
    for (const auto& row : rows) {
        dialogs.clear();
        if (row.command == 0) {
            SetFocus(editor->scintilla.handle);
            vantrel::test::KeyStroke(editor->scintilla.handle, 'S', MK_CONTROL);
            Pump();
        } else {
            Command(row.command);
        }
        ASSERT_EQ(dialogs.size(), 1u) << row.name;
        EXPECT_TRUE(dialogs[0].save) << row.name;
        EXPECT_EQ(dialogs[0].fileName, L"file.cpp") << row.name;
        ASSERT_TRUE(IsWindow(window.handle)) << row.name;
        ASSERT_EQ(window.tabs.GetCount(), 1) << row.name;
        EXPECT_EQ(EditorText(editor), "int a;") << row.name;
        // The title still has its star, so the text counts as unsaved after the cancel.
        EXPECT_STREQ((const wchar_t*)window.tabs.tabs[0]->title, L"file.cpp*") << row.name;
        EXPECT_FALSE(settings().outputVisible) << row.name << ": nothing was built";
        EXPECT_TRUE(boxes.empty()) << row.name;
    }
    // Counts the entries of the current folder: the user's file.cpp and nothing else, so no save
    // went there under another name either.
    EXPECT_EQ(std::distance(fs::directory_iterator(current), fs::directory_iterator()), 1);
    EXPECT_EQ(ReadFile(current / "file.cpp"), "the user's own");

    // With a solution open, its default project's folder is proposed.
    const fs::path project = OpenDemoSolution(folder.Path());
    dialogs.clear();
    Command(IDM_SAVE);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(fs::path(dialogs[0].folder), project);

    // Chosen: written there, and Exit goes ahead.
    AnswerDialogs({project / "chosen.cpp"});
    // Kept before the exit, because the window is destroyed by it and the object's own handle can
    // no longer be relied on for the question that follows.
    HWND native = window.handle;
    Command(IDM_EXIT);
    EXPECT_FALSE(IsWindow(native));
    EXPECT_EQ(ReadFile(project / "chosen.cpp"), "int a;");
    EXPECT_EQ(ReadFile(current / "file.cpp"), "the user's own");
    // The current folder belongs to the process as well. It is left before the temporary folder
    // goes, and later tests find the one they started in.
    fs::current_path(previous);
    MyApp::Instance().solution.Close();
}

// A save that fails on Close or Exit keeps the tab, its text and its "*",
// and says where and why, once.
TEST_F(MyWinCommandsTest, ASaveThatFailsKeepsTheTabAndSaysWhy)
{
    const fs::path gone = folder.Path() / "gone";
    static const struct {
        const char* name;
        bool named; // a file's editor, else a "New file" text saved as into a missing folder
        bool altF4;
    } rows[] = {
        {"Save As on Close", false, false},
        {"Save As on Alt+F4", false, true},
        {"a file's save on Close", true, false},
        {"a file's save on Alt+F4", true, true},
    };
    for (const auto& row : rows) {
        // The row before removed the folder, so it is made again each time. It has to exist while
        // the file is opened and be gone when the save is tried.
        fs::create_directories(gone);
        MyCodeEditor* editor = nullptr;
        fs::path target = gone / "file.cpp";
        if (row.named) {
            editor = OpenEditor(gone / "named.cpp", "int n;");
            target = gone / "named.cpp";
        } else {
            Command(IDM_NEW_FILE);
            editor = window.ActiveEditor();
        }
        ASSERT_NE(editor, nullptr) << row.name;
        editor->scintilla.Send(SCI_ADDTEXT, 1, (LPARAM) "+");
        Pump();
        const std::string text = EditorText(editor);
        // From here the save cannot succeed: the folder on the way to the file is missing, which
        // gives "path" and not "file" in the system's reason.
        fs::remove_all(gone);
        // Used by the rows with a new text, where the dialog names a place in the missing folder.
        // A file's editor already has its path and saves there directly.
        AnswerDialogs({target});
        boxes.clear();
        if (row.altF4) {
            vantrel::test::KeyStroke(window.handle, VK_F4, vantrel::test::kAlt);
            Pump();
        } else {
            Command(IDM_CLOSE);
        }
        ASSERT_TRUE(IsWindow(window.handle)) << row.name;
        ASSERT_EQ(window.tabs.GetCount(), 1) << row.name;
        // The same editor object as before, not a new one with the same text, so its undo history
        // is still there for the step below.
        EXPECT_EQ(window.ActiveEditor(), editor) << row.name;
        EXPECT_EQ(EditorText(editor), text) << row.name;
        EXPECT_TRUE(editor->modified) << row.name;
        ASSERT_EQ(boxes.size(), 1u) << row.name;
        EXPECT_EQ(boxes[0].text,
                  L"Error saving file!\n" + target.wstring() + L"\nThe system cannot find the path specified.")
            << row.name;
        EXPECT_FALSE(fs::exists(gone)) << row.name;
        // Undone back to the saved text, the tab closes without a save.
        editor->scintilla.Send(SCI_UNDO);
        boxes.clear();
        Command(IDM_CLOSE);
        EXPECT_EQ(window.tabs.GetCount(), 0) << row.name;
        EXPECT_TRUE(boxes.empty()) << row.name;
    }
}

// Coming back to the window offers to reload an unchanged editor whose file
// another program changed, once per change; a changed editor is left alone.
TEST_F(MyWinCommandsTest, ActivationOffersToReloadFilesChangedOnDisk)
{
    MyCodeEditor* clean = OpenEditor(folder.Path() / "clean.cpp", "int a;");
    MyCodeEditor* edited = OpenEditor(folder.Path() / "edited.cpp", "int b;");
    ASSERT_NE(clean, nullptr);
    ASSERT_NE(edited, nullptr);
    // Only this editor is changed in the window, while both files are changed on disk. Reloading
    // it would throw the typed "+" away, so it must not even be asked about.
    edited->scintilla.Send(SCI_ADDTEXT, 1, (LPARAM) "+");
    for (const char* name : {"clean.cpp", "edited.cpp"}) {
        const fs::path file = folder.Path() / name;
        const auto before = fs::last_write_time(file);
        WriteFile(file, "int changed;");
        // The new time is set from the old one plus two seconds. Written this quickly one after
        // the other, the two versions could otherwise carry the same time, and the change could
        // not be told by it.
        fs::last_write_time(file, before + std::chrono::seconds(2));
    }
    // Another window of the desktop, then back.
    HWND other = vantrel::test::Recorder::Create(nullptr, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    // Activates the other window and then the main one, with a pump after each so that the
    // messages of both changes arrive. The check for changed files runs on the way back.
    auto comeBack = [&] {
        SetActiveWindow(other);
        Pump(50);
        SetActiveWindow(window.handle);
        Pump();
    };
    answer = IDYES;
    comeBack();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, L"clean.cpp changed on disk. Reload it?");
    EXPECT_EQ(boxes[0].type, (UINT)MB_YESNO);
    EXPECT_EQ(EditorText(clean), "int changed;");
    EXPECT_EQ(EditorText(edited), "+int b;");
    // Nothing has changed on disk since the reload, so a second return stays silent. The edited
    // file still differs from its editor, and there is no question about it either.
    comeBack();
    EXPECT_EQ(boxes.size(), 1u) << "asked once";
    DestroyWindow(other);

    // Another program changes it again while it has the activation.
    answer = IDNO;
    QWidget* widget = platform::user::WindowWidget(window.handle);
    ASSERT_NE(widget, nullptr);
    // No window of this program is active any more, as when another program comes to the front.
    // This is a different way than above, where the activation stayed within the program.
    QApplication::setActiveWindow(nullptr);
    Pump(50);
    const fs::path file = folder.Path() / "clean.cpp";
    // The time is read anew, as the file already got a later one in the first part.
    const auto before = fs::last_write_time(file);
    WriteFile(file, "int again;");
    fs::last_write_time(file, before + std::chrono::seconds(2));
    QApplication::setActiveWindow(widget->window());
    Pump();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].text, L"clean.cpp changed on disk. Reload it?");
    // Answered with No, the editor keeps the text of the first reload although the file now says
    // something else.
    EXPECT_EQ(EditorText(clean), "int changed;") << "answered no";
    answer = IDOK;
}

// Prev and Next in an editor walk the places the caret jumped from and to:
// Go to line, a jump to a file at a line (as from the Output panel), and a
// tab switch, across two files; a closed file is reopened and a line the
// shortened file lacks is clamped to its last.
TEST_F(MyWinCommandsTest, AltLeftAndAltRightWalkTheNavigationHistoryAcrossFiles)
{
    std::string text;
    for (int i = 1; i <= 100; ++i)
        text += "int line" + std::to_string(i) + ";\n";
    const fs::path a = folder.Path() / "a.cpp";
    const fs::path b = folder.Path() / "b.cpp";
    ASSERT_NE(OpenEditor(a, text), nullptr);
    ASSERT_NE(OpenEditor(b, text), nullptr);
    window.tabs.SelectTab(0);
    Pump(20);

    // Go to line 50 in a.cpp.
    vantrel::test::DialogScript script({
        [](HWND) { vantrel::test::TypeText(GetFocus(), "50"); },
        [](HWND) { vantrel::test::Press(VK_RETURN); },
    });
    vantrel::test::KeyStroke(window.ActiveEditor()->scintilla.handle, 'G', MK_CONTROL);
    Pump(300);
    ASSERT_TRUE(script.Done());
    // A jump to b.cpp's line 70, then Ctrl+Tab back to a.cpp.
    ASSERT_TRUE(window.tabs.OpenFile(b.wstring().c_str(), 70, 1));
    window.tabs.SelectTab(0);
    Pump(20);

    // Sets the focus each time, because a step can bring the other file's editor to the front. The
    // keys go through Qt's top-level window as in the test of the tab keys.
    auto press = [&](Qt::Key key) {
        SetFocus(window.ActiveEditor()->scintilla.handle);
        Pump(20);
        QWindow* top = platform::user::WindowWidget(window.handle)->window()->windowHandle();
        QTest::sendKeyEvent(QTest::Press, top, key, QString(), Qt::AltModifier);
        QTest::sendKeyEvent(QTest::Release, top, key, QString(), Qt::AltModifier);
        Pump(50);
    };
    // Names the place as file and line. The editor counts lines from 0, so 1 is added to match the
    // numbers typed and passed to OpenFile.
    auto where = [&]() {
        MyCodeEditor* editor = window.ActiveEditor();
        if (editor == nullptr)
            return std::string("no editor");
        const LRESULT line = editor->scintilla.Send(SCI_LINEFROMPOSITION, (WPARAM)editor->scintilla.Send(SCI_GETCURRENTPOS));
        return fs::path(std::wstring(editor->path)).filename().string() + ":" + std::to_string(line + 1);
    };
    struct Row {
        const char* what;
        Qt::Key key;
        const char* place;  // afterwards
    };
    // The moves so far leave this path: a:1, b:1, a:1, a:50, b:70, a:50, with the last one
    // current. Five steps back reach the first place, and a sixth stays there; five steps forward
    // return to the end, and a sixth changes nothing. Walking must not add places of its own, or
    // the way forward would be lost.
    static const Row rows[] = {
        {"back to the jump's target", Qt::Key_Left, "b.cpp:70"},
        {"back to where the jump started", Qt::Key_Left, "a.cpp:50"},
        {"back before Go to line", Qt::Key_Left, "a.cpp:1"},
        {"back to the second file", Qt::Key_Left, "b.cpp:1"},
        {"back to the first place", Qt::Key_Left, "a.cpp:1"},
        {"no further back", Qt::Key_Left, "a.cpp:1"},
        {"forward", Qt::Key_Right, "b.cpp:1"},
        {"forward again", Qt::Key_Right, "a.cpp:1"},
        {"forward to Go to line's target", Qt::Key_Right, "a.cpp:50"},
        {"forward to the jump's target", Qt::Key_Right, "b.cpp:70"},
        {"forward to the tab switch", Qt::Key_Right, "a.cpp:50"},
        {"no further forward", Qt::Key_Right, "a.cpp:50"},
    };
    for (const Row& row : rows) {
        press(row.key);
        EXPECT_EQ(where(), row.place) << row.what;
        EXPECT_EQ(window.tabs.GetCount(), 2) << row.what;
    }

    // b.cpp closed and cut to 10 lines: Prev opens it again, on its last line.
    window.tabs.CloseTab(1);
    Pump(20);
    ASSERT_EQ(window.tabs.GetCount(), 1);
    std::string shorter;
    for (int i = 1; i <= 9; ++i)
        shorter += "int line" + std::to_string(i) + ";\n";
    WriteFile(b, shorter + "int line10;");
    press(Qt::Key_Left);
    EXPECT_EQ(window.tabs.GetCount(), 2);
    EXPECT_EQ(where(), "b.cpp:10");

    // Two finds in b.cpp jump to its lines 7 and then 3; Prev walks back
    // through both matches to line 10, Next forward again.
    auto find = [&](const char* text) {
        SetFocus(window.ActiveEditor()->scintilla.handle);
        vantrel::test::KeyStroke(window.ActiveEditor()->scintilla.handle, 'F', MK_CONTROL);
        Pump(50);
        vantrel::test::TypeText(GetFocus(), text);
        Pump(50);
        vantrel::test::Press(VK_RETURN);
        Pump(50);
    };
    find("line7;");
    EXPECT_EQ(where(), "b.cpp:7");
    find("line3;");
    EXPECT_EQ(where(), "b.cpp:3");
    static const Row findRows[] = {
        {"back to the first find's match", Qt::Key_Left, "b.cpp:7"},
        {"back to where the finds started", Qt::Key_Left, "b.cpp:10"},
        {"forward to the first match", Qt::Key_Right, "b.cpp:7"},
        {"forward to the second match", Qt::Key_Right, "b.cpp:3"},
    };
    for (const Row& row : findRows) {
        press(row.key);
        EXPECT_EQ(where(), row.place) << row.what;
    }
    EXPECT_TRUE(boxes.empty());
}

namespace {

// The text and command of each item of the File menu's submenu that holds
// the command.
std::vector<std::pair<std::wstring, UINT>> RecentItems(HWND window, UINT placeholder, UINT first)
{
    std::vector<std::pair<std::wstring, UINT>> items;
    // The submenu has no id of its own, so it is found by what it holds: the placeholder while the
    // list is empty, or the first recent command once it is filled. If neither is found the result
    // is an empty list, which no caller expects.
    HMENU menu = vantrel::FindRecentMenu(GetMenu(window), placeholder, first);
    for (int i = 0; menu != nullptr && i < GetMenuItemCount(menu); ++i) {
        WCHAR text[512] = {};
        GetMenuStringW(menu, (UINT)i, text, 512, MF_BYPOSITION);
        items.emplace_back(text, GetMenuItemID(menu, i));
    }
    return items;
}

}  // namespace

// Files opened go first in File > Recent Files; choosing one opens it, and
// one that is gone is taken off with a word to the user.
TEST_F(MyWinCommandsTest, RecentFilesListTheOpenedFilesAndOpenThem)
{
    using Items = std::vector<std::pair<std::wstring, UINT>>;
    EXPECT_EQ(RecentItems(window.handle, IDM_RECENT_FILES, IDM_RECENT_FILE_FIRST),
              (Items{{L"No recent files", IDM_RECENT_FILES}}));
    const fs::path a = folder.Path() / "a.cpp";
    // In a menu text "&" marks the letter to press, so one in a file name has to be doubled to be
    // shown. The expected item therefore reads "b && c.cpp", while the file is called "b & c.cpp".
    const fs::path b = folder.Path() / "b & c.cpp";
    WriteFile(a, "int a;\n");
    WriteFile(b, "int b;\n");
    AnswerDialogs({a});
    Command(IDM_OPEN_FILE);
    AnswerDialogs({b});
    Command(IDM_OPEN_FILE);
    // The file opened last stands first. The command numbers belong to the places and not to the
    // files: a.cpp had the first number while it was alone and has the second now.
    EXPECT_EQ(RecentItems(window.handle, IDM_RECENT_FILES, IDM_RECENT_FILE_FIRST),
              (Items{{L"&1 " + (folder.Path() / "b && c.cpp").wstring(), IDM_RECENT_FILE_FIRST},
                     {L"&2 " + a.wstring(), IDM_RECENT_FILE_FIRST + 1}}));

    Command(IDM_CLOSE);
    Command(IDM_CLOSE);
    ASSERT_EQ(window.tabs.GetCount(), 0);
    // The second place holds a.cpp. Opening it moves it to the front, which pushes "b & c.cpp" to
    // the second place.
    Command(IDM_RECENT_FILE_FIRST + 1);
    ASSERT_EQ(window.tabs.GetCount(), 1);
    EXPECT_EQ(std::wstring(window.ActiveEditor()->path), a.wstring());
    // Opened again, it comes first.
    EXPECT_EQ(RecentItems(window.handle, IDM_RECENT_FILES, IDM_RECENT_FILE_FIRST).front().first, L"&1 " + a.wstring());

    fs::remove(b);
    // The same number as before, but after the change of order it means the removed file. Choosing
    // it opens no tab; it shows one message and takes the entry off the list.
    Command(IDM_RECENT_FILE_FIRST + 1);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, L"The file no longer exists:\n" + b.wstring() + L"\n\nIt was taken off the list.");
    EXPECT_EQ(window.tabs.GetCount(), 1);
    EXPECT_EQ(RecentItems(window.handle, IDM_RECENT_FILES, IDM_RECENT_FILE_FIRST),
              (Items{{L"&1 " + a.wstring(), IDM_RECENT_FILE_FIRST}}));
    // A command past the list's end does nothing.
    Command(IDM_RECENT_FILE_FIRST + 9);
    EXPECT_EQ(boxes.size(), 1u);
}

// Ten at most, the newest first; an eleventh pushes the oldest out.
TEST_F(MyWinCommandsTest, RecentListsKeepTheTenNewest)
{
    // The paths lead nowhere, as noting a solution does not look for the file. Twelve are noted,
    // s0 to s11. The newest, s11, comes first and s2 is tenth; s0 and s1 have been pushed out.
    for (int i = 0; i < 12; ++i)
        window.NoteRecentSolution((L"/nowhere/s" + std::to_wstring(i) + L".xsln").c_str());
    const auto items = RecentItems(window.handle, IDM_RECENT_PROJECTS, IDM_RECENT_SOLUTION_FIRST);
    ASSERT_EQ(items.size(), 10u);
    EXPECT_EQ(items.front(), std::make_pair(std::wstring(L"&1 /nowhere/s11.xsln"), (UINT)IDM_RECENT_SOLUTION_FIRST));
    // The tenth item is numbered "1&0", so that the key 0 chooses it where 1 to 9 choose the
    // others. Its command is the first one plus 9.
    EXPECT_EQ(items.back(), std::make_pair(std::wstring(L"1&0 /nowhere/s2.xsln"), (UINT)IDM_RECENT_SOLUTION_FIRST + 9));
}

// A solution opened joins Recent Projects; after Close Solution the entry
// opens it again.
TEST_F(MyWinCommandsTest, RecentProjectsReopenASolution)
{
    const fs::path solution = folder.Path() / "Demo" / "Demo.xsln";
    fs::create_directories(folder.Path() / "Demo" / "App1");
    WriteFile(solution, ArchiveText("Demo") + ArchiveInt(0) + ArchiveInt(1) + ArchiveText("App1"));
    WriteFile(folder.Path() / "Demo" / "App1" / "App1.xpro", ArchiveInt(0) + ArchiveInt(1) + ArchiveText("main.cpp"));
    // Opened directly through the window, without the dialog, so the entry comes from opening the
    // solution and not from the command that asked for it.
    ASSERT_TRUE(window.OpenSolution(solution.wstring().c_str()));
    using Items = std::vector<std::pair<std::wstring, UINT>>;
    EXPECT_EQ(RecentItems(window.handle, IDM_RECENT_PROJECTS, IDM_RECENT_SOLUTION_FIRST),
              (Items{{L"&1 " + solution.wstring(), IDM_RECENT_SOLUTION_FIRST}}));
    Command(IDM_CLOSE_SOLUTION);
    ASSERT_FALSE(MyApp::Instance().solution.IsOpen());
    // The entry is still there after the solution was closed, and it leads back to the same file,
    // as the path below shows.
    Command(IDM_RECENT_SOLUTION_FIRST);
    EXPECT_TRUE(MyApp::Instance().solution.IsOpen());
    EXPECT_EQ(std::wstring(MyApp::Instance().solution.filePath), solution.wstring());
    EXPECT_TRUE(boxes.empty());
    MyApp::Instance().solution.Close();
}
