// Where a chunk of tool output may end: never inside a UTF-8 character that
// is still waiting for its last bytes; and a pipe read whole, cut into such
// chunks.
#include "tools/ToolOutput.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

TEST(CompleteUtf8Length, HoldsBackOnlyAnUnfinishedCharacter)
{
    static const struct {
        const char* name;
        const char* bytes;
        DWORD complete;
    } rows[] = {
        {"empty", "", 0},
        {"ascii", "abc", 3},
        {"two-byte whole", "a\xC3\xA9", 3},
        {"two-byte lead only", "a\xC3", 1},
        {"three-byte whole", "\xE2\x82\xAC", 3},
        {"three-byte cut after 1", "x\xE2", 1},
        {"three-byte cut after 2", "x\xE2\x82", 1},
        {"four-byte whole", "\xF0\x9D\x84\x9E", 4},
        {"four-byte cut after 3", "ab\xF0\x9D\x84", 2},
        {"stray continuation stays", "a\x82", 2},
        {"invalid lead stays", "a\xFF", 2},
        {"overlong lead stays", "a\xC0", 2},
        {"too many continuations stay", "\xC3\xA9\x82\x82\x82", 5},
    };
    for (const auto& row : rows)
        EXPECT_EQ(tools::CompleteUtf8Length(row.bytes, static_cast<DWORD>(std::strlen(row.bytes))), row.complete)
            << row.name;
}

// Keeps each chunk a ToolOutput shows; every chunk comes with its line feed.
class ChunkCapture final : public tools::ILogger {
public:
    void Write(const wchar_t* text) override
    {
        if (std::wcscmp(text, L"\n") == 0)
            ++breaks;
        else
            chunks.push_back(text);
    }
    std::vector<std::wstring> chunks;
    size_t breaks = 0;
};

size_t Utf8Bytes(const std::wstring& units)
{
    return static_cast<size_t>(
        WideCharToMultiByte(CP_UTF8, 0, units.data(), static_cast<int>(units.size()), nullptr, 0, nullptr, nullptr));
}

struct PipeEnds {
    PipeEnds() { CreatePipe(&readEnd, &writeEnd, nullptr, 0x4000); }
    ~PipeEnds()
    {
        CloseHandle(readEnd);
        CloseHandle(writeEnd);
    }
    void Write(const std::string& bytes)
    {
        DWORD done = 0;
        ASSERT_TRUE(WriteFile(writeEnd, bytes.data(), static_cast<DWORD>(bytes.size()), &done, nullptr));
        ASSERT_EQ(done, bytes.size());
    }
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
};

// A pipe holding many chunks' worth is read in one go and shown in chunks
// of at most 4095 bytes, each full but for the start of a character carried
// over to the next; nothing is lost, garbled or reordered.
TEST(ToolOutput, APipefulIsShownInWholeChunks)
{
    // Characters of 1, 2, 3 and 4 bytes, so chunk edges fall inside each.
    const std::string pattern = "a\xC3\xA9\xE2\x82\xAC\xF0\x9D\x84\x9E";
    const std::wstring patternUnits = {L'a', 0xE9, 0x20AC, 0xD834, 0xDD1E};
    static const struct {
        const char* name;
        size_t repeats;
    } rows[] = {{"less than a chunk", 300}, {"a few chunks", 1000}, {"most of a pipe", 6000}};
    for (const auto& row : rows) {
        std::string bytes;
        std::wstring units;
        for (size_t i = 0; i < row.repeats; ++i) {
            bytes += pattern;
            units += patternUnits;
        }
        PipeEnds pipe;
        pipe.Write(bytes);
        ChunkCapture capture;
        tools::ToolOutput output(&capture);
        EXPECT_EQ(output.ReadAvailable(pipe.readEnd), bytes.size()) << row.name;
        const size_t shownWhileReading = capture.chunks.size();
        EXPECT_EQ(shownWhileReading, bytes.size() / tools::ToolOutput::ChunkSize) << row.name;
        output.Finish();

        std::wstring shown;
        for (size_t i = 0; i < capture.chunks.size(); ++i) {
            const std::wstring& chunk = capture.chunks[i];
            EXPECT_LE(Utf8Bytes(chunk), 4095u) << row.name << " chunk " << i;
            if (i < shownWhileReading) {
                EXPECT_GE(Utf8Bytes(chunk), 4092u) << row.name << " chunk " << i;
            }
            EXPECT_EQ(chunk.find(L'\xfffd'), std::wstring::npos) << row.name << " chunk " << i;
            shown += chunk;
        }
        EXPECT_EQ(capture.breaks, capture.chunks.size()) << row.name;
        EXPECT_TRUE(shown == units) << row.name;
    }
}

// As a C string would, a chunk's text ends at its first zero byte.
TEST(ToolOutput, AChunkEndsAtAZeroByte)
{
    PipeEnds pipe;
    pipe.Write(std::string("ab\0cd", 5));
    ChunkCapture capture;
    tools::ToolOutput output(&capture);
    EXPECT_EQ(output.ReadAvailable(pipe.readEnd), 5u);
    output.Finish();
    ASSERT_EQ(capture.chunks.size(), 1u);
    EXPECT_TRUE(capture.chunks[0] == L"ab");
}

} // namespace
