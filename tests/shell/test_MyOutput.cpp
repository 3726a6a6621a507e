// The Output panel on a real window with the real editing component: what
// Write appends (and from which threads), clearing, the caret after each
// append, the double click's request to the main window, and the close
// button's command.
#include "shell/MyOutput.h"
#include "shell/OpenAtLineNotify.h"
#include "shell/SelectTheme.h"
#include "tools/BuildLog.h"

#include "tests/files/TempFolder.h"
#include "tests/support/window_test.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <iterator>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

using vantrel::MyOutput;
using vantrel::OpenAtLineNotify;
using vantrel::test::Recorder;

namespace {

// Queries the program itself never sends, with the component's numbers.
constexpr UINT kGetLexer = 4002;
constexpr UINT kGetWrapMode = 2269;
constexpr UINT kStyleGetFore = 2481;
constexpr UINT kStyleGetBack = 2482;
constexpr UINT kGotoPos = 2025;
constexpr UINT kWrapCount = 2235;
constexpr UINT kGetStyleAt = 2010;
constexpr UINT kGetEndStyled = 2028;

class MyOutputTest : public vantrel::test::WindowTest {
protected:
    void SetUp() override
    {
        vantrel::SelectTheme(1);
        Recorder::Clear();
        Recorder::SetHandler(nullptr);
        parent = Recorder::Create(nullptr, WS_POPUP | WS_VISIBLE, RECT{0, 0, 400, 300});
        output.title = L"Output";
        ASSERT_TRUE(output.Create(&parentWindow(), 413, 0));
        MoveWindow(output.handle, 0, 0, 400, 300, TRUE);
    }
    void TearDown() override
    {
        Recorder::SetHandler(nullptr);
        tools::theLogger = nullptr;
        output.Destroy();
        DestroyWindow(parent);
    }

    // The recorder window as a parent object for Create.
    quarn::qwin::QWindow& parentWindow()
    {
        holder.handle = parent;
        return holder;
    }

    std::string Text()
    {
        const LRESULT length = output.text.Send(SCI_GETLENGTH);
        std::string bytes((size_t)length + 1, '\0');
        output.text.Send(SCI_GETTEXT, (WPARAM)length + 1, (LPARAM)bytes.data());
        bytes.resize((size_t)length);
        return bytes;
    }

    // The view shows the document's last line.
    bool LastLineInSight()
    {
        const LRESULT lastLine = output.text.Send(SCI_GETLINECOUNT) - 1;
        const LRESULT top = output.text.Send(SCI_GETFIRSTVISIBLELINE);
        const LRESULT shown = output.text.Send(SCI_LINESONSCREEN);
        return output.text.Send(SCI_DOCLINEFROMVISIBLE, top + shown - 1) >= lastLine;
    }

    // Runs write(t) on each of the threads while this thread runs the
    // program's own loop, where sent messages are handled while it waits.
    void RunWriters(int count, const std::function<void(int)>& write)
    {
        std::atomic<int> finished{0};
        std::vector<std::thread> threads;
        for (int t = 0; t < count; ++t) {
            threads.emplace_back([t, &finished, &write, this] {
                write(t);
                ++finished;
                PostMessageW(parent, WM_NULL, 0, 0);
            });
        }
        MSG msg;
        while (finished < count && GetMessageW(&msg, nullptr, 0, 0) > 0)
            DispatchMessageW(&msg);
        for (auto& thread : threads)
            thread.join();
    }

    int CaretLine()
    {
        return (int)output.text.Send(SCI_LINEFROMPOSITION, (WPARAM)output.text.Send(SCI_GETCURRENTPOS));
    }

    struct Borrowed : quarn::qwin::QWindow {
        ~Borrowed() override { handle = nullptr; }
    } holder;
    HWND parent = nullptr;
    MyOutput output;
};

}  // namespace

TEST_F(MyOutputTest, TheTextControlIsAReadOnlyErrorListBelowTheCaption)
{
    EXPECT_EQ(GetDlgCtrlID(output.handle), 413);
    EXPECT_EQ(GetDlgCtrlID(output.text.handle), MyOutput::kTextId);
    EXPECT_EQ(output.text.Send(SCI_GETREADONLY), 1);
    // The panel styles its lines itself.
    EXPECT_EQ(output.text.Send(kGetLexer), SCLEX_CONTAINER);
    EXPECT_EQ(output.text.Send(kGetWrapMode), SC_WRAP_WORD);
    EXPECT_EQ(output.text.Send(kStyleGetBack, STYLE_DEFAULT), (LRESULT)RGB(252, 252, 252));

    RECT r = {};
    GetWindowRect(output.text.handle, &r);
    output.ScreenToClientRect(r);
    EXPECT_EQ(r.left, 1);
    EXPECT_EQ(r.top, 23);
    EXPECT_EQ(r.right, 399);
    EXPECT_EQ(r.bottom, 299);
}

namespace {

// The contrast ratio of two colours as readability guidelines define it
// (1 to 21; 4.5 is the least for normal text).
double Luminance(COLORREF colour)
{
    auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(GetRValue(colour)) + 0.7152 * channel(GetGValue(colour)) +
           0.0722 * channel(GetBValue(colour));
}

double Contrast(COLORREF a, COLORREF b)
{
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

enum class Kind { Plain, Error, Warning, Note };

struct LogLineCase {
    const char* line;
    Kind kind;
};

// A failing build as clang++ and lld write it.
const LogLineCase kFailedBuild[] = {
    {"Compiling main.cpp...", Kind::Plain},
    {"In file included from m.cpp:1:", Kind::Note},
    {"./h.h:2:30: error: cannot initialize return object of type 'int' with an lvalue", Kind::Error},
    {"int f() { int unused; return \"x\"; }", Kind::Plain},
    {"                             ^~~", Kind::Plain},
    {"w.cpp:1:29: warning: using the result of an assignment as a condition [-Wparentheses]", Kind::Warning},
    {"w.cpp:1:29: note: place parentheses around the assignment to silence this warning", Kind::Note},
    {"f.cpp:1:10: fatal error: 'nothere.h' file not found", Kind::Error},
    {"2 errors generated.", Kind::Plain},
    {"ld.lld: error: undefined symbol: g()", Kind::Error},
    {">>> referenced by l.cpp", Kind::Note},
    {"clang: error: linker command failed with exit code 1 (use -v to see invocation)", Kind::Error},
};

struct ThemeCase {
    const char* name;
    int number;
};

const ThemeCase kThemes[] = {{"White", 1}, {"Blue", 2}, {"Black", 3}};

COLORREF KindColour(const vantrel::MyTheme& theme, Kind kind)
{
    switch (kind) {
    case Kind::Error:
        return theme.OutputErrorText();
    case Kind::Warning:
        return theme.OutputWarningText();
    case Kind::Note:
        return theme.OutputNoteText();
    case Kind::Plain:
        break;
    }
    return theme.EditorText();
}

std::string StyleFont(MyOutput& output, int style)
{
    char face[64] = {};
    output.text.Send(SCI_STYLEGETFONT, (WPARAM)style, (LPARAM)face);
    return face;
}

}  // namespace

// In each theme, also after the theme changes under a full log: every line
// of a failed build shows in its kind's colour, readable on the panel's
// background, in the panel's font.
TEST_F(MyOutputTest, MessagesShowInTheColourOfTheirKindInEveryTheme)
{
    for (const LogLineCase& row : kFailedBuild)
        output.Write((std::wstring(row.line, row.line + std::strlen(row.line)) + L"\n").c_str());
    for (const ThemeCase& theme : kThemes) {
        vantrel::SelectTheme(theme.number);
        output.ApplyTheme();
        const vantrel::MyTheme& colours = vantrel::AppTheme();
        const COLORREF back = colours.EditorBackground();
        // The panel's own font is the one of its plain first line.
        const int plain = (int)output.text.Send(kGetStyleAt, 0);
        EXPECT_NE(colours.OutputErrorText(), colours.OutputWarningText()) << theme.name;
        EXPECT_NE(colours.OutputNoteText(), colours.EditorText()) << theme.name;
        for (size_t i = 0; i < std::size(kFailedBuild); ++i) {
            const LogLineCase& row = kFailedBuild[i];
            const LRESULT start = output.text.Send(SCI_POSITIONFROMLINE, i);
            const LRESULT end = output.text.Send(SCI_GETLINEENDPOSITION, i);
            const int style = (int)output.text.Send(kGetStyleAt, start);
            EXPECT_EQ(output.text.Send(kGetStyleAt, end - 1), style) << theme.name << ": " << row.line;
            const COLORREF fore = (COLORREF)output.text.Send(kStyleGetFore, style);
            EXPECT_EQ(fore, KindColour(colours, row.kind)) << theme.name << ": " << row.line;
            EXPECT_EQ((COLORREF)output.text.Send(kStyleGetBack, style), back) << theme.name << ": " << row.line;
            EXPECT_GE(Contrast(fore, back), 4.5) << theme.name << ": " << row.line;
            EXPECT_EQ(StyleFont(output, style), StyleFont(output, plain)) << row.line;
            EXPECT_EQ(output.text.Send(SCI_STYLEGETSIZE, style), output.text.Send(SCI_STYLEGETSIZE, plain))
                << row.line;
        }
    }
    EXPECT_EQ(output.text.Send(kGetEndStyled), output.text.Send(SCI_GETLENGTH));
}

// A builder may write a line in pieces: the line takes its kind once
// enough of it has come, the first piece included.
TEST_F(MyOutputTest, ALineWrittenInPiecesTakesTheKindOfTheWholeLine)
{
    output.Write(L"main.cpp:3:5: err");
    output.Write(L"or: expected ';'");
    output.Write(L"\nmain.cpp:4:1: warn");
    output.Write(L"ing: unused\nplain\n");
    const int error = (int)output.text.Send(kGetStyleAt, 0);
    EXPECT_NE(error, 0);
    for (const int line : {0, 1, 2}) {
        const LRESULT start = output.text.Send(SCI_POSITIONFROMLINE, line);
        const LRESULT end = output.text.Send(SCI_GETLINEENDPOSITION, line);
        for (LRESULT at = start; at < end; ++at)
            ASSERT_EQ(output.text.Send(kGetStyleAt, at), output.text.Send(kGetStyleAt, start))
                << "line " << line << " at " << at;
    }
    EXPECT_EQ(output.text.Send(kGetStyleAt, 0), error);
    EXPECT_NE(output.text.Send(kGetStyleAt, output.text.Send(SCI_POSITIONFROMLINE, 1)), error);
    EXPECT_EQ(output.text.Send(kGetStyleAt, output.text.Send(SCI_POSITIONFROMLINE, 2)), 0);

    // After a clear the first line is a line of its own again.
    output.Clear();
    output.Write(L"plain\n");
    EXPECT_EQ(output.text.Send(kGetStyleAt, 0), 0);
}

TEST_F(MyOutputTest, AnOverflowingLogKeepsItsNewestLinesAndTheWholeLogInAFile)
{
    testing_files::TempFolder folder;
    const std::string logPath = folder.Path("App1.xsln.log").string();
    output.keptBytes = 4096;
    output.SetFullLogPath(folder.Wide("App1.xsln.log").c_str());
    output.Clear();
    std::string written;
    for (int i = 0; i < 200; ++i) {
        const std::string line = (i % 10 == 9 ? "main.cpp:" + std::to_string(i) + ":1: error: expected ';'"
                                              : "line " + std::to_string(i) + std::string(40, '.')) + "\n";
        written += line;
        output.Write(std::wstring(line.begin(), line.end()).c_str());
    }
    const std::string shown = Text();
    EXPECT_LE(shown.size(), output.keptBytes + 200);
    EXPECT_EQ(shown.rfind("Older output was dropped; the whole log is in " + logPath + ".\n", 0), 0u) << shown.substr(0, 200);
    const std::string last = "main.cpp:199:1: error: expected ';'\n";
    ASSERT_GE(shown.size(), last.size());
    EXPECT_EQ(shown.substr(shown.size() - last.size()), last);
    const size_t firstKept = shown.find('\n') + 1;
    EXPECT_EQ(written.find(shown.substr(firstKept)), written.size() - (shown.size() - firstKept))
        << "what stays is the end of the log, from a line start";
    const LRESULT lastLine = output.text.Send(SCI_LINEFROMPOSITION, (WPARAM)(shown.size() - 2));
    EXPECT_NE(output.text.Send(kGetStyleAt, output.text.Send(SCI_POSITIONFROMLINE, lastLine)), 0)
        << "lines keep their kind's style after a drop";

    std::ifstream file(logPath, std::ios::binary);
    const std::string saved((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(saved, written);

    // A new build starts a log of its own, with nothing dropped.
    output.Clear();
    output.Write(L"Build started\n");
    EXPECT_EQ(Text(), "Build started\n");
}

TEST_F(MyOutputTest, NonAsciiTextIsAppendedByItsUtf8ByteCount)
{
    // "é" and "ü" are two bytes each in UTF-8, "€" three, the G clef (a
    // surrogate pair in UTF-16) four.
    output.Write(L"/home/jos\u00e9/m\u00fcll/\u20ac.cpp \U0001D11E");
    EXPECT_EQ(Text(), "/home/jos\xc3\xa9/m\xc3\xbcll/\xe2\x82\xac.cpp \xf0\x9d\x84\x9e");
    EXPECT_EQ(output.text.Send(SCI_GETREADONLY), 1);
}

TEST_F(MyOutputTest, EveryAppendMovesTheCaretToTheEndEvenAnEmptyOne)
{
    output.Write(L"one\ntwo\nthree\n");
    EXPECT_EQ(CaretLine(), 3);
    output.text.Send(kGotoPos, 0);
    ASSERT_EQ(CaretLine(), 0);
    output.Write(L"");
    EXPECT_EQ(Text(), "one\ntwo\nthree\n");
    EXPECT_EQ(CaretLine(), 3);
}

TEST_F(MyOutputTest, ClearEmptiesTheLogAndKeepsItReadOnly)
{
    output.Write(L"Build started...");
    output.Clear();
    EXPECT_EQ(Text(), "");
    EXPECT_EQ(output.text.Send(SCI_GETREADONLY), 1);
}

// Four builder threads log through the build log at once while this thread
// runs the window loop: every line arrives whole, and each thread's lines
// in the order it wrote them.
TEST_F(MyOutputTest, LinesFromFourThreadsAllArriveInOrder)
{
    constexpr int kThreads = 4;
    constexpr int kLines = 25000;
    tools::theLogger = &output;
    RunWriters(kThreads, [](int t) {
        for (int i = 0; i < kLines; ++i)
            tools::LogLine((L"thread " + std::to_wstring(t) + L" line " + std::to_wstring(i)).c_str());
    });

    const std::string text = Text();
    int next[kThreads] = {};
    size_t start = 0;
    int lines = 0;
    while (start < text.size()) {
        const size_t end = text.find('\n', start);
        ASSERT_NE(end, std::string::npos) << "line " << lines << " has no end";
        const std::string line = text.substr(start, end - start);
        int t = -1;
        int i = -1;
        ASSERT_EQ(std::sscanf(line.c_str(), "thread %d line %d", &t, &i), 2) << "line " << lines << ": " << line;
        ASSERT_TRUE(t >= 0 && t < kThreads) << line;
        ASSERT_EQ(i, next[t]) << "thread " << t << " out of order at line " << lines;
        ++next[t];
        ++lines;
        start = end + 1;
    }
    EXPECT_EQ(lines, kThreads * kLines);
    EXPECT_EQ(CaretLine(), kThreads * kLines);
}

// The main window closes while builders log (its OnDestroy clears the
// logger, then the panel's window goes): lines in flight end quietly, and a
// Write that began before the window went does nothing once it is gone.
// The close comes amid the writers' messages, as a close box pressed
// during a build does.
TEST_F(MyOutputTest, ThePanelGoingWhileThreadsLogDoesNoHarm)
{
    constexpr int kThreads = 4;
    constexpr int kLines = 3000;
    constexpr UINT kClose = WM_APP + 7;
    Recorder::SetHandler([this](HWND, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (msg != kClose)
            return std::nullopt;
        tools::ILogger* logger = &output;
        tools::theLogger.compare_exchange_strong(logger, nullptr);
        output.Destroy();
        return 0;
    });
    tools::theLogger = &output;
    RunWriters(kThreads, [this](int t) {
        for (int i = 0; i < kLines; ++i) {
            if (t == 1 && i == kLines / 4)
                SendMessageW(parent, kClose, 0, 0);
            // One thread writes to the panel itself, as a Write that read
            // the logger just before it was cleared would.
            if (t == 0)
                output.Write(L"direct\n");
            else
                tools::LogLine((L"thread " + std::to_wstring(t) + L" line " + std::to_wstring(i)).c_str());
        }
    });

    EXPECT_EQ(output.handle, nullptr);
    EXPECT_EQ(tools::theLogger.load(), nullptr);
    output.Write(L"after the window\n");
}

// The view follows the end once per burst rather than on every append:
// after the writers stop and the loop runs on, the last line is in sight.
TEST_F(MyOutputTest, AfterABurstTheViewShowsTheLastLine)
{
    constexpr int kLines = 2000;
    tools::theLogger = &output;
    std::atomic<bool> finished{false};
    std::thread writer([&] {
        for (int i = 0; i < kLines; ++i)
            tools::LogLine((L"line " + std::to_wstring(i)).c_str());
        finished = true;
        PostMessageW(parent, WM_NULL, 0, 0);
    });
    MSG msg;
    while (!finished && GetMessageW(&msg, nullptr, 0, 0) > 0)
        DispatchMessageW(&msg);
    writer.join();
    // The view catches up from the loop, a short while after the last append.
    EXPECT_TRUE(vantrel::test::PumpUntil([&] { return LastLineInSight(); }))
        << "first visible line " << output.text.Send(SCI_GETFIRSTVISIBLELINE) << " of "
        << output.text.Send(SCI_GETLINECOUNT);
    EXPECT_EQ(CaretLine(), kLines);
    EXPECT_EQ(Text().substr(0, 7), "line 0\n");
}

// Laying out every line of a flood would hold the builders up: a flood
// stays unwrapped while it arrives and wraps once it has eased, while a
// short message wraps at once.
TEST_F(MyOutputTest, AFloodStaysUnwrappedUntilItEasesAndAShortMessageWrapsAtOnce)
{
    std::wstring line;
    while (line.size() < 300)
        line += L"word ";
    line += L"\n";
    auto wrapMode = [&] { return output.text.Send(kGetWrapMode); };
    auto wrapCount = [&](int row) { return output.text.Send(kWrapCount, row); };

    output.Write(line.c_str());
    EXPECT_EQ(wrapMode(), SC_WRAP_WORD);
    EXPECT_TRUE(vantrel::test::PumpUntil([&] { return wrapCount(0) > 1; })) << "a 300-character line in 400 pixels";

    // Forty lines in one go, well over what arrives between two follows of
    // the end in a normal build.
    constexpr int kFlood = 40;
    for (int i = 0; i < kFlood; ++i)
        output.Write(line.c_str());
    EXPECT_EQ(wrapMode(), SC_WRAP_NONE);
    EXPECT_EQ(output.text.Send(SCI_GETHSCROLLBAR), 0) << "long lines are cut, not scrolled, meanwhile";

    EXPECT_TRUE(vantrel::test::PumpUntil([&] { return wrapMode() == SC_WRAP_WORD; }));
    EXPECT_TRUE(vantrel::test::PumpUntil([&] { return wrapCount(kFlood) > 1; }));
    EXPECT_EQ(output.text.Send(SCI_GETHSCROLLBAR), 1);
    // The wrapped lines take more room; the view still follows the end.
    EXPECT_TRUE(vantrel::test::PumpUntil([&] { return wrapCount(kFlood) > 1 && LastLineInSight(); }));
    EXPECT_EQ(Text().size(), (kFlood + 1) * line.size());
    EXPECT_EQ(CaretLine(), kFlood + 1);
}

// A double click on a compiler message asks the parent to open the file;
// on other lines it asks nothing.
TEST_F(MyOutputTest, ADoubleClickOnAMessageAsksToOpenItsFile)
{
    testing_files::TempFolder temp;
    std::ofstream(temp.Path("main.cpp")) << "int main() {}\n";
    const std::wstring file = temp.Wide("main.cpp");

    std::wstring path;
    int line = -1;
    int column = -1;
    int asked = 0;
    Recorder::SetHandler([&](HWND, UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
        if (message != WM_NOTIFY)
            return std::nullopt;
        const auto* notify = reinterpret_cast<const OpenAtLineNotify*>(lParam);
        EXPECT_EQ(wParam, 413u);
        EXPECT_EQ(notify->header.code, vantrel::NOTIFY_OPEN_AT_LINE);
        EXPECT_EQ(notify->header.hwndFrom, output.handle);
        EXPECT_EQ(notify->header.idFrom, 413u);
        path = (const wchar_t*)notify->path;
        line = notify->line;
        column = notify->column;
        ++asked;
        return 0;
    });

    output.Write((file + L"\n" + file + L":12:5: error: use of undeclared identifier 'x'\n1 error generated.\n").c_str());
    for (int row = 0; row < 4; ++row) {
        SCNotification scn = {};
        scn.nmhdr.hwndFrom = output.text.handle;
        scn.nmhdr.idFrom = MyOutput::kTextId;
        scn.nmhdr.code = SCN_DOUBLECLICK;
        scn.line = row;
        SendMessageW(output.handle, WM_NOTIFY, MyOutput::kTextId, (LPARAM)&scn);
        EXPECT_EQ(asked, row >= 1 ? 1 : 0) << "row " << row;
    }
    EXPECT_EQ(path, file);
    EXPECT_EQ(line, 12);
    EXPECT_EQ(column, 5);
}

TEST_F(MyOutputTest, TheCloseButtonAsksTheParentToToggleThePanel)
{
    struct Click {
        const char* name;
        POINT at;
        bool toggles;
    };
    static const Click clicks[] = {
        {"close button", {390, 10}, true},
        {"close button corner", {384, 5}, true},
        {"caption title", {40, 10}, false},
        {"left of the button", {383, 10}, false},
    };
    for (const Click& click : clicks) {
        Recorder::Clear();
        SendMessageW(output.handle, WM_LBUTTONUP, 0, MAKELPARAM(click.at.x, click.at.y));
        int commands = 0;
        for (const auto& r : Recorder::Log())
            commands += r.hwnd == parent && r.message == WM_COMMAND && r.wParam == 153 && r.lParam == 0;
        EXPECT_EQ(commands, click.toggles ? 1 : 0) << click.name;
    }
}

TEST_F(MyOutputTest, TheTextControlsFocusShowsInTheCaption)
{
    SendMessageW(output.handle, WM_COMMAND, MAKEWPARAM(MyOutput::kTextId, SCEN_SETFOCUS), (LPARAM)output.text.handle);
    EXPECT_TRUE(output.focused);
    output.closeHot = true;
    SendMessageW(output.handle, WM_COMMAND, MAKEWPARAM(MyOutput::kTextId, SCEN_KILLFOCUS), (LPARAM)output.text.handle);
    EXPECT_FALSE(output.focused);
    EXPECT_FALSE(output.closeHot);
}
