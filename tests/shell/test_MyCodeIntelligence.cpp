// Code intelligence in the real main window with the real clangd 14, on a
// fixture of two files and a header with their compile_commands.json:
// diagnostics while typing, members after ".", F12 into the other file,
// Shift+F12 into the Output panel, Ctrl+R's symbols, a clangd killed under
// the IDE, and none left once the window is gone.
#include "main_window_test.h"

#include "editor/MyCodeEditor.h"
#include "tests/files/TempFolder.h"

#include "tests/support/clangd_fixture.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <string>

using vantrel::test::KeyStroke;
using vantrel::test::TypeText;

namespace {

constexpr UINT kAutoCGetCurrentText = 2610;
constexpr UINT kAutoCSelect = 2108;


class CodeIntelligenceWindowTest : public vantrel::test::MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        vantrel::test::WriteClangdFixture(folder.Path());
    }

    // Pumps the program's loop until done, for as long as clangd may need.
    bool Until(const std::function<bool()>& done)
    {
        for (int i = 0; i < 600; ++i) {
            if (done())
                return true;
            Pump(50);
        }
        return done();
    }

    editor::MyCodeEditor* Open(const char* name)
    {
        if (!window.tabs.OpenFile(folder.Wide(name).c_str(), 0, 0))
            return nullptr;
        return window.ActiveEditor();
    }

    std::string OutputText()
    {
        const LRESULT length = window.output.text.Send(SCI_GETLENGTH);
        std::string text((size_t)length + 1, '\0');
        window.output.text.Send(SCI_GETTEXT, (WPARAM)length + 1, (LPARAM)text.data());
        text.resize((size_t)length);
        return text;
    }

    // The caret just after the text's first occurrence.
    void CaretAfter(editor::MyCodeEditor& editor, const std::string& text)
    {
        const std::string all = editor.Text();
        editor.scintilla.Send(SCI_GOTOPOS, all.find(text) + text.size());
        SetFocus(editor.scintilla.handle);
        Pump(20);
    }

    testing_files::TempFolder folder;
};

TEST_F(CodeIntelligenceWindowTest, TypingShowsDiagnosticsAndMembersWithoutBuilding)
{
    editor::MyCodeEditor* editor = Open("main.cpp");
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(Until([&] { return window.intelligence.client.ServerProcessId() != 0; })) << "started on opening";

    CaretAfter(*editor, "Point p{1, 2};");
    TypeText(editor->scintilla.handle, " int n = \"a\";");
    // Typing may pause half-way, with a diagnostic of the half-typed line.
    const Sci_Position error = (Sci_Position)editor->Text().find("n = \"a\"");
    ASSERT_TRUE(Until([&] {
        const std::string* message = editor->liveDiagnostics.MessageAt(error);
        return message != nullptr && message->find("const char") != std::string::npos;
    }));
    EXPECT_EQ(editor->liveDiagnostics.Count(), 1u);

    // The fix takes the mark away.
    for (int i = 0; i < 13; ++i)
        KeyStroke(editor->scintilla.handle, VK_BACK);
    ASSERT_TRUE(Until([&] { return editor->liveDiagnostics.Count() == 0; }));

    TypeText(editor->scintilla.handle, "\rp.");
    ASSERT_TRUE(Until([&] { return editor->scintilla.Send(SCI_AUTOCACTIVE) != 0; }));
    for (const char* member : {"Sum() const", "x", "y"}) {
        editor->scintilla.Send(kAutoCSelect, 0, (LPARAM)member);
        char current[128] = {};
        editor->scintilla.Send(kAutoCGetCurrentText, 0, (LPARAM)current);
        EXPECT_STREQ(current, member);
    }
    TypeText(editor->scintilla.handle, "\t");
    EXPECT_NE(editor->Text().find("\n    p.y\n"), std::string::npos) << editor->Text();
}

// A file opened in a tab that is not shown (hundreds restored at start)
// goes to clangd only when its tab is shown: until then it gets no marks.
TEST_F(CodeIntelligenceWindowTest, AFileGoesToClangdWhenItsTabIsShown)
{
    std::ofstream(folder.Path("bad.cpp")) << "int f() { return \"text\"; }\n";
    editor::MyCodeEditor* bad = Open("bad.cpp");
    ASSERT_NE(bad, nullptr);
    editor::MyCodeEditor* main = Open("main.cpp");
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(Until([&] { return window.intelligence.client.ServerProcessId() != 0; }));
    // Time enough for clangd to have answered for a file it was given.
    Pump(3000);
    EXPECT_EQ(bad->liveDiagnostics.Count(), 0u) << "the hidden tab's file was not given to clangd";

    window.tabs.SelectTab(window.tabs.IndexOfPage(bad));
    EXPECT_TRUE(Until([&] { return bad->liveDiagnostics.Count() > 0; })) << "shown, it is";
}

TEST_F(CodeIntelligenceWindowTest, F12ShiftF12AndCtrlRFindWhereThingsAre)
{
    editor::MyCodeEditor* main = Open("main.cpp");
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(Until([&] { return main->liveDiagnostics.Count() == 0 && window.intelligence.client.ServerProcessId(); }));

    // The definition is in the other file once clangd has read it.
    const std::wstring sum = folder.Wide("sum.cpp");
    for (int attempt = 0; attempt < 50; ++attempt) {
        if (window.ActiveEditor() != main)
            window.tabs.OpenFile(main->path, 0, 0);
        CaretAfter(*main, "return ad");
        KeyStroke(window.handle, VK_F12);
        if (Until([&] { return window.ActiveEditor() != main; }) && window.ActiveEditor()->path == sum.c_str())
            break;
    }
    editor::MyCodeEditor* defined = window.ActiveEditor();
    ASSERT_STREQ(static_cast<const wchar_t*>(defined->path), sum.c_str());
    const Sci_Position caret = defined->scintilla.Send(SCI_GETCURRENTPOS);
    EXPECT_EQ(defined->scintilla.Send(SCI_LINEFROMPOSITION, (WPARAM)caret), 1);
    EXPECT_EQ(caret - defined->scintilla.Send(SCI_POSITIONFROMLINE, 1), 4);

    // Every use, as lines the Output panel opens.
    window.tabs.OpenFile(main->path, 0, 0);
    CaretAfter(*main, "return ad");
    KeyStroke(window.handle, VK_F12, MK_SHIFT);
    ASSERT_TRUE(Until([&] { return OutputText().find("references.") != std::string::npos; }));
    const std::string dir = folder.Path().string();
    const std::string expected = "References to add:\n" + dir + "/main.cpp:5:12: return add(p.x, p.y);\n" + dir +
                                 "/sum.cpp:2:5: int add(int a, int b) { return a + b; }\n" + dir +
                                 "/sum.cpp:3:33: int Point::Sum() const { return add(x, y); }\n" + dir +
                                 "/sum.h:8:5: int add(int a, int b);\n4 references.\n";
    EXPECT_EQ(OutputText(), expected);

    // The symbols of the file, as a menu; choosing one goes there.
    std::vector<std::wstring> shown;
    platform::user::PlatformSetPopupMenuHook([&](const platform::user::PopupMenuCall& call) {
        for (int i = 0; i < GetMenuItemCount(call.menu); ++i) {
            wchar_t text[128] = {};
            GetMenuStringW(call.menu, (UINT)i, text, 128, MF_BYPOSITION);
            shown.push_back(text);
        }
        return 1u;
    });
    main->scintilla.Send(SCI_GOTOPOS, 0);
    KeyStroke(window.handle, 'R', MK_CONTROL);
    ASSERT_TRUE(Until([&] { return !shown.empty(); }));
    platform::user::PlatformSetPopupMenuHook(nullptr);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], L"main\tLn 2");
    EXPECT_EQ(main->scintilla.Send(SCI_GETCURRENTPOS), (LRESULT)std::string(vantrel::test::kClangdMain).find("main"));
}

TEST_F(CodeIntelligenceWindowTest, AKilledClangdIsSaidInTheLogAndComesBackWhenNeeded)
{
    editor::MyCodeEditor* editor = Open("main.cpp");
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(Until([&] { return window.intelligence.client.ServerProcessId() != 0; }));
    const DWORD first = window.intelligence.client.ServerProcessId();
    kill(static_cast<pid_t>(first), SIGKILL);
    ASSERT_TRUE(Until([&] { return OutputText().find("clangd ended unexpectedly") != std::string::npos; }));
    EXPECT_EQ(OutputText(), "clangd ended unexpectedly (exit code 137); it starts again when needed.\n");

    // Typing goes on; the next change starts it again, with its diagnostics.
    CaretAfter(*editor, "Point p{1, 2};");
    TypeText(editor->scintilla.handle, " int n = \"a\";");
    ASSERT_TRUE(Until([&] { return editor->liveDiagnostics.Count() == 1; }));
    const DWORD second = window.intelligence.client.ServerProcessId();
    EXPECT_NE(second, first);
    EXPECT_TRUE(vantrel::test::ProcessAlive(second));

    // The window's end ends it.
    window.Destroy();
    EXPECT_FALSE(vantrel::test::ProcessAlive(second));
}

TEST_F(CodeIntelligenceWindowTest, WithoutClangdTheStatusBarSaysSoOnceAndWordsAreCompleted)
{
    window.intelligence.program = L"/nonexistent/vantrel/clangd";
    editor::MyCodeEditor* editor = Open("main.cpp");
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(Until([&] { return !OutputText().empty(); }));
    EXPECT_STREQ(static_cast<const wchar_t*>(window.statusBar.text), L"Code intelligence is off");
    CaretAfter(*editor, "return add(p.x, p.y);");
    TypeText(editor->scintilla.handle, "\rPo");
    EXPECT_NE(editor->scintilla.Send(SCI_AUTOCACTIVE), 0) << "the words, at once";
    TypeText(editor->scintilla.handle, "\t;\rPo\t;");
    Pump(400);
    EXPECT_EQ(OutputText(), "Cannot start /nonexistent/vantrel/clangd: code intelligence is off.\n");
    EXPECT_NE(editor->Text().find("Point;\n    Point;"), std::string::npos) << editor->Text();
}

} // namespace
