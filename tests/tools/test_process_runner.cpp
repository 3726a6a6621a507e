// Outside tools on the calling thread: exit codes, output reaching the log
// line by line, cut only inside a line longer than a chunk and never inside
// a character, with no byte lost, a tool that cannot start explained, and
// lines fed to an interactive child.
#include "tools/ProcessRunner.h"

#include "LogCapture.h"
#include "ToolTestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cwchar>
#include <string>

using quarn::core::QString;

namespace {

TEST(RunTool, AnswersTheExitCodeAndShowsTheOutput)
{
    static const struct {
        const wchar_t* tool;
        int exitCode;
        const wchar_t* log;
    } rows[] = {
        {L"" VANTREL_FIXTURE_SILENT, 0, L""},
        {L"" VANTREL_FIXTURE_EXIT3, 3, L""},
        {L"" VANTREL_FIXTURE_STDERR, 1, L"fixture: error on stderr\n"},
        {L"/nonexistent/vantrel/no-such-tool", -1,
         L"Cannot start /nonexistent/vantrel/no-such-tool: The system cannot find the path specified.\n"},
    };
    for (size_t i = 0; i < sizeof(rows) / sizeof(rows[0]); ++i) {
        testlog::LogCapture log;
        EXPECT_EQ(tools::RunTool(rows[i].tool, L""), rows[i].exitCode) << "row " << i;
        EXPECT_EQ(log.Text(), rows[i].log) << "row " << i;
    }
}

// A tool that reads its input finds it empty at once. Were its input the
// read end of its own output pipe, cat would wait there until timeout ends
// it (status 124), and a tool whose IDE died would never see its reader go.
TEST(RunTool, AToolReadsAnEmptyInput)
{
    testlog::LogCapture log;
    EXPECT_EQ(tools::RunTool(L"/bin/sh", L"-c \"timeout 5 cat; echo $?\""), 0);
    EXPECT_EQ(log.Text(), L"0\n");
}

std::string Repeat(const std::string& text, size_t times)
{
    std::string out;
    for (size_t i = 0; i < times; ++i)
        out += text;
    return out;
}

std::string Utf8(const std::wstring& text)
{
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), size, nullptr,
                        nullptr);
    return bytes;
}

TEST(RunTool, LinesReachTheLogWholeAndOnlyOverlongLinesAreBroken)
{
    // A chunk takes 4095 bytes, its line end aside; the tool writes each
    // text in pieces of several sizes, so reads end everywhere too.
    static const std::string x = "x";
    static const std::string eAcute = "\xC3\xA9", euro = "\xE2\x82\xAC", gClef = "\xF0\x9D\x84\x9E";
    static const std::string lines100 = [] {
        std::string text;
        for (int line = 0; line < 100; ++line)
            text += std::string(99, static_cast<char>('A' + line % 26)) + "\n";
        return text;
    }();
    static const struct {
        const char* name;
        std::string written;
        std::string logged;
    } rows[] = {
        {"short lines", "one\ntwo\n", "one\ntwo\n"},
        {"lines straddling chunk ends", lines100, lines100},
        {"a line just past a chunk end", Repeat("a", 4000) + "\n" + Repeat("b", 200) + "\n",
         Repeat("a", 4000) + "\n" + Repeat("b", 200) + "\n"},
        {"a line as long as a chunk", Repeat("c", 4095) + "\nd\n", Repeat("c", 4095) + "\nd\n"},
        {"CR LF lines straddling", Repeat("e", 4090) + "\r\n" + Repeat("f", 10) + "\r\n",
         Repeat("e", 4090) + "\r\n" + Repeat("f", 10) + "\r\n"},
        {"a CR LF line as long as a chunk", Repeat("g", 4095) + "\r\nh\r\n", Repeat("g", 4095) + "\r\nh\r\n"},
        {"a line longer than a chunk", Repeat(x, 5000) + "\nend\n",
         Repeat(x, 4095) + "\n" + Repeat(x, 905) + "\nend\n"},
        {"a final line without a line end", "abc\ndef", "abc\ndef\n"},
        {"a long final line without a line end", Repeat("y", 4100), Repeat("y", 4095) + "\nyyyyy\n"},
        {"multibyte lines straddling chunk ends", Repeat(Repeat(eAcute, 50) + "\n", 100),
         Repeat(Repeat(eAcute, 50) + "\n", 100)},
        {"a two-byte character at the cut", Repeat("a", 4094) + eAcute + euro + "\n",
         Repeat("a", 4094) + "\n" + eAcute + euro + "\n"},
        {"a four-byte character at the cut", Repeat("b", 4093) + gClef + "\n",
         Repeat("b", 4093) + "\n" + gClef + "\n"},
        {"a three-byte character ending the chunk", Repeat("c", 4092) + euro + "zz\n",
         Repeat("c", 4092) + euro + "\nzz\n"},
    };
    static const wchar_t* const pieces[] = {L"65536", L"4093", L"7"};
    const std::filesystem::path folder = tooltest::FreshFolder();
    for (const auto& row : rows) {
        const std::filesystem::path file = folder / "written";
        tooltest::WriteFile(file, row.written);
        for (const wchar_t* piece : pieces) {
            testlog::LogCapture log;
            ASSERT_EQ(tools::RunTool(L"" VANTREL_FIXTURE_PRINTFILE, tooltest::Q(file) + L" " + piece), 0)
                << row.name;
            const std::string logged = Utf8(log.Text());
            EXPECT_TRUE(logged == row.logged)
                << row.name << ", pieces of " << Utf8(piece) << ": logged " << logged.size() << " bytes, "
                << row.logged.size() << " expected; first difference at "
                << std::mismatch(logged.begin(), logged.end(), row.logged.begin(), row.logged.end()).first -
                       logged.begin();
        }
    }
}

TEST(RunTool, AProgramThatIsNoProgramIsExplained)
{
    const std::filesystem::path data = tooltest::FreshFolder() / "not-a-program";
    tooltest::WriteFile(data, "just text\n");
    std::filesystem::permissions(data, std::filesystem::perms::owner_all);
    testlog::LogCapture log;
    EXPECT_EQ(tools::RunTool(tooltest::Q(data), L""), -1);
    EXPECT_EQ(log.Text(), L"Cannot start " + data.wstring() + L": The program is not a valid executable.\n");
}

// What the stream fixture writes: COUNT bytes of its 10-byte pattern, as
// text.
std::wstring StreamText(size_t count)
{
    static const wchar_t* const pattern[] = {L"a", L"\x00e9", L"\x20ac", L"\xd834\xdd1e"};
    static const size_t sizes[] = {1, 2, 3, 4};
    std::wstring text;
    size_t bytes = 0;
    for (size_t i = 0; bytes + sizes[i % 4] <= count; ++i) {
        text += pattern[i % 4];
        bytes += sizes[i % 4];
    }
    return text;
}

// The log with the line feed after each chunk taken out; the stream itself
// has none.
std::wstring WithoutChunkBreaks(const std::wstring& log, size_t& chunks)
{
    std::wstring text;
    chunks = 0;
    for (wchar_t ch : log) {
        if (ch == L'\n')
            ++chunks;
        else
            text += ch;
    }
    return text;
}

TEST(RunTool, CharactersCutByAReadAreCarriedOverWhole)
{
    // Pieces of 1, 7 and 4093 bytes put the cut of every read, and of every
    // full chunk, inside characters of each length.
    static const struct {
        const wchar_t* count;
        const wchar_t* piece;
    } rows[] = {{L"200", L"1"}, {L"5000", L"7"}, {L"100000", L"4093"}, {L"300000", L"65536"}};
    for (size_t i = 0; i < sizeof(rows) / sizeof(rows[0]); ++i) {
        testlog::LogCapture log;
        ASSERT_EQ(tools::RunTool(L"" VANTREL_FIXTURE_STREAM, QString(rows[i].count) + L" " + rows[i].piece), 0)
            << "row " << i;
        size_t chunks = 0;
        const std::wstring text = WithoutChunkBreaks(log.Text(), chunks);
        const std::wstring expected = StreamText(std::wcstoul(rows[i].count, nullptr, 10));
        EXPECT_EQ(text.size(), expected.size()) << "row " << i;
        EXPECT_TRUE(text == expected) << "row " << i << ": the text differs from what the tool wrote";
        EXPECT_EQ(text.find(L'\xfffd'), std::wstring::npos) << "row " << i << ": a character was cut";
        EXPECT_GE(chunks, 1u) << "row " << i;
    }
}

TEST(RunTool, AMessageWrittenInPiecesIsShownInFewChunks)
{
    // 2000 bytes in 2000 writes, as a compiler writes a diagnostic piece by
    // piece: gathered, not one log line per write.
    testlog::LogCapture log;
    ASSERT_EQ(tools::RunTool(L"" VANTREL_FIXTURE_STREAM, L"2000 1"), 0);
    size_t chunks = 0;
    EXPECT_EQ(WithoutChunkBreaks(log.Text(), chunks), StreamText(2000));
    EXPECT_LT(chunks, 20u);
}

TEST(RunTool, ArgumentsAndAToolPathWithBlanksReachTheTool)
{
    // The cwd tool prints its folder and the variable its first argument
    // names; a blank in its path must not shift the arguments.
    const std::filesystem::path folder = tooltest::FreshFolder() / "tools with blanks";
    std::filesystem::create_directories(folder);
    const std::filesystem::path tool = folder / "cwd tool";
    std::filesystem::copy_file(VANTREL_FIXTURE_CWD, tool);
    setenv("VANTREL_RUNNER_VALUE", "seen", 1);

    static const wchar_t* const tools[] = {L"" VANTREL_FIXTURE_CWD, L"<copy>"};
    for (const wchar_t* path : tools) {
        testlog::LogCapture log;
        const QString application = std::wstring(path) == L"<copy>" ? tooltest::Q(tool) : QString(path);
        ASSERT_EQ(tools::RunTool(application, L"VANTREL_RUNNER_VALUE"), 0) << path;
        EXPECT_NE(log.Text().find(L"\nseen"), std::wstring::npos) << path << ": " << log.Text();
    }
}

TEST(Interactive, SendLineSendsCompleteUtf8)
{
    // g, u with diaeresis, sharp s, e, blank, euro sign, blank, G clef (a
    // surrogate pair).
    const QString text(L"gr\x00fc\x00df" L"e \x20ac \xd834\xdd1e");
    const std::wstring expected = std::wstring(static_cast<const wchar_t*>(text)) + L"\n";

    testlog::LogCapture log;
    tools::ChildProcess echo = tools::StartInteractive(L"" VANTREL_FIXTURE_ECHO);
    ASSERT_NE(echo.process, nullptr);
    tools::SendLine(echo, text);
    // A slow echo shows with a later drain.
    for (int i = 0; i < 100 && log.Text().size() < expected.size(); ++i) {
        Sleep(50);
        tools::DrainOutput(echo.outputRead);
    }
    tools::EndInteractive(echo);
    EXPECT_EQ(log.Text(), expected);
    EXPECT_EQ(echo.process, nullptr);
    EXPECT_EQ(echo.inputWrite, nullptr);
}

TEST(Interactive, ALastLineWithoutItsEndIsShownWhenTheSessionEnds)
{
    // The shell writes a line and then a text it does not end: the line
    // shows at once, the rest waits for its end and is shown, not dropped,
    // when the session ends.
    testlog::LogCapture log;
    tools::ChildProcess shell = tools::StartInteractive(L"/bin/sh");
    ASSERT_NE(shell.process, nullptr);
    tools::SendLine(shell, L"printf 'whole\\nhalf'; echo done > /dev/null");
    for (int i = 0; i < 100 && log.Text().empty(); ++i)
        tools::SendLine(shell, L"true");
    EXPECT_EQ(log.Text(), L"whole\n");
    tools::EndInteractive(shell);
    EXPECT_EQ(log.Text(), L"whole\nhalf\n");
}

TEST(Interactive, AChildThatCannotStartTakesLinesAndShowsNothing)
{
    testlog::LogCapture log;
    tools::ChildProcess child = tools::StartInteractive(L"/nonexistent/vantrel/no-such-debugger");
    EXPECT_EQ(child.process, nullptr);
    tools::SendLine(child, L"settings set prompt >");
    tools::SendLine(child, L"run");
    tools::EndInteractive(child);
    EXPECT_EQ(log.Text(), L"");
}

} // namespace
