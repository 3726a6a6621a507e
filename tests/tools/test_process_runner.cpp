// Outside tools on the calling thread: exit codes, output reaching the log
// in chunks of at most 4095 bytes with no character cut in two and no byte
// lost, a tool that cannot start explained, and lines fed to an interactive
// child.
#include "tools/ProcessRunner.h"

#include "LogCapture.h"
#include "ToolTestFiles.h"

#include <gtest/gtest.h>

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
        {L"" VANTREL_FIXTURE_STDERR, 1, L"fixture: error on stderr\n\n"},
        {L"/nonexistent/vantrel/no-such-tool", -1,
         L"Cannot start /nonexistent/vantrel/no-such-tool: The system cannot find the path specified.\n"},
    };
    for (size_t i = 0; i < sizeof(rows) / sizeof(rows[0]); ++i) {
        testlog::LogCapture log;
        EXPECT_EQ(tools::RunTool(rows[i].tool, L""), rows[i].exitCode) << "row " << i;
        EXPECT_EQ(log.Text(), rows[i].log) << "row " << i;
    }
}

TEST(RunTool, LargeOutputArrivesInChunksEachEndedByALineBreak)
{
    std::wstring written;
    for (int line = 0; line < 100; ++line)
        written += std::wstring(99, static_cast<wchar_t>(L'A' + line % 26)) + L"\n";

    testlog::LogCapture log;
    ASSERT_EQ(tools::RunTool(L"" VANTREL_FIXTURE_WRITE10000, L""), 0);

    // Walk the log against what the tool wrote: every line feed the tool did
    // not write ends a chunk.
    const std::wstring& text = log.Text();
    size_t at = 0;
    size_t chunkSize = 0;
    int chunks = 0;
    for (wchar_t ch : text) {
        if (at < written.size() && ch == written[at]) {
            ++at;
            ++chunkSize;
            continue;
        }
        ASSERT_EQ(ch, L'\n') << "at " << at;
        EXPECT_LE(chunkSize, 4095u) << "chunk " << chunks;
        EXPECT_GT(chunkSize, 0u) << "chunk " << chunks;
        chunkSize = 0;
        ++chunks;
    }
    EXPECT_EQ(at, written.size());
    EXPECT_EQ(chunkSize, 0u) << "the last chunk has its line break";
    EXPECT_GE(chunks, 3);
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
    const std::wstring expected = std::wstring(static_cast<const wchar_t*>(text)) + L"\n\n";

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
