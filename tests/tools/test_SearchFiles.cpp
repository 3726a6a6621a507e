// Find in files on a real tree in a temporary folder: matches at line
// starts and ends, several on a line, a last line without its line end, CR
// LF lines, UTF-8 text, a binary file, a FIFO, .git, links and a link loop,
// a subfolder; a list of files with one missing; a file of many blocks with
// a line longer than a block; the options; the same results, in the same
// order, on any number of threads.
#include "tools/search/SearchFiles.h"

#include "tests/files/TempFolder.h"
#include "tests/tools/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/stat.h>

using tools::SearchCounts;
using tools::SearchFiles;
using tools::SearchRequest;

namespace {

namespace fs = std::filesystem;

void Write(const fs::path& path, const std::string& bytes)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

std::wstring Wide(const std::string& utf8)
{
    const int units = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(units), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), units);
    return wide;
}

class SearchFilesTest : public testing::Test {
protected:
    // "@" stands for the temporary folder.
    std::vector<std::wstring> Expand(const std::vector<std::string>& lines) const
    {
        std::vector<std::wstring> out;
        for (const std::string& line : lines) {
            std::string expanded;
            for (char c : line)
                expanded += c == '@' ? folder.Path().string() : std::string(1, c);
            out.push_back(Wide(expanded));
        }
        return out;
    }

    SearchCounts Search(SearchRequest request)
    {
        log.Clear();
        const std::atomic<bool> stop{false};
        return SearchFiles(request, stop);
    }

    SearchRequest InFolder(const char* text) const
    {
        SearchRequest request;
        request.text = text;
        request.folder = folder.Wide().c_str();
        return request;
    }

    // The tree most cases search, with the lines a search for "needle"
    // gives, in order.
    void MakeTree()
    {
        Write(folder.Path(".hidden.c"), "a needle in a dot file\n");
        Write(folder.Path("a.c"), "needle first\n  needle indented\n");
        Write(folder.Path("b.c"), "ends with needle\nnothing\n");
        Write(folder.Path("c.o"), std::string("needle\0\1\2needle\n", 16));
        Write(folder.Path("d.c"), "needle needle,needle\n");
        Write(folder.Path("e.c"), "one\r\nsay needle\r\n");
        ASSERT_EQ(mkfifo(folder.Path("f").c_str(), 0600), 0);
        Write(folder.Path("g.c"), "first\nlast needle");
        Write(folder.Path("h.c"), "h\xc3\xa9llo w\xc3\xb6rld needle\n");
        fs::create_symlink(folder.Path("a.c"), folder.Path("i.c"));
        Write(folder.Path("j.c"), "");
        Write(folder.Path(".git/config"), "needle\n");
        Write(folder.Path("sub/inner.h"), "x\nneedle\n");
        fs::create_symlink(folder.Path(), folder.Path("sub/loop"));
    }

    const std::vector<std::string> kTreeLines = {
        "Searching for \"needle\" in @...",
        "@/.hidden.c:1:3: a needle in a dot file",
        "@/a.c:1:1: needle first",
        "@/a.c:2:3:   needle indented",
        "@/b.c:1:11: ends with needle",
        "@/d.c:1:1: needle needle,needle",
        "@/d.c:1:8: needle needle,needle",
        "@/d.c:1:15: needle needle,needle",
        "@/e.c:2:5: say needle",
        "@/g.c:2:6: last needle",
        "@/h.c:1:13: h\xc3\xa9llo w\xc3\xb6rld needle",
        "@/sub/inner.h:2:1: needle",
        "11 matches in 8 files.",
    };

    testing_files::TempFolder folder;
    testlog::LogCapture log;
};

} // namespace

TEST_F(SearchFilesTest, EveryMatchOfTheTreeInFileOrderOnAnyNumberOfThreads)
{
    MakeTree();
    static const struct {
        const char* name;
        int threads;
    } rows[] = {{"one thread", 1}, {"two threads", 2}, {"seven threads", 7}, {"one per processor", 0}};
    for (const auto& row : rows) {
        SearchRequest request = InFolder("needle");
        request.threads = row.threads;
        const SearchCounts counts = Search(request);
        EXPECT_EQ(log.Lines(), Expand(kTreeLines)) << row.name;
        EXPECT_EQ(counts.matches, 11) << row.name;
        EXPECT_EQ(counts.files, 8) << row.name;
        EXPECT_FALSE(counts.stopped) << row.name;
    }
}

TEST_F(SearchFilesTest, TheOptionsDecideWhatMatches)
{
    Write(folder.Path("words.c"), "Count count counter COUNT\n");
    static const struct {
        const char* name;
        const char* text;
        bool matchCase;
        bool wholeWord;
        std::vector<std::string> lines;
    } rows[] = {
        {"neither", "count", false, false,
         {"@/words.c:1:1: Count count counter COUNT", "@/words.c:1:7: Count count counter COUNT",
          "@/words.c:1:13: Count count counter COUNT", "@/words.c:1:21: Count count counter COUNT",
          "4 matches in 1 file."}},
        {"match case", "count", true, false,
         {"@/words.c:1:7: Count count counter COUNT", "@/words.c:1:13: Count count counter COUNT",
          "2 matches in 1 file."}},
        {"whole word", "count", false, true,
         {"@/words.c:1:1: Count count counter COUNT", "@/words.c:1:7: Count count counter COUNT",
          "@/words.c:1:21: Count count counter COUNT", "3 matches in 1 file."}},
        {"both", "COUNT", true, true, {"@/words.c:1:21: Count count counter COUNT", "1 match in 1 file."}},
        {"nothing", "absent", false, false, {"No matches found."}},
    };
    for (const auto& row : rows) {
        SearchRequest request = InFolder(row.text);
        request.matchCase = row.matchCase;
        request.wholeWord = row.wholeWord;
        Search(request);
        std::vector<std::string> expected = {std::string("Searching for \"") + row.text + "\" in @..."};
        expected.insert(expected.end(), row.lines.begin(), row.lines.end());
        EXPECT_EQ(log.Lines(), Expand(expected)) << row.name;
    }
}

// A solution's files, in its order: one that is missing says so, a FIFO
// listed as a file is passed over without waiting for a writer.
TEST_F(SearchFilesTest, ListedFilesAreSearchedInTheirOrder)
{
    MakeTree();
    SearchRequest request;
    request.text = "needle";
    for (const char* name : {"b.c", "missing.c", "f", "a.c"})
        request.files.push_back(folder.Wide(name).c_str());
    const SearchCounts counts = Search(request);

    const std::vector<std::wstring> lines = log.Lines();
    ASSERT_EQ(lines.size(), 6u) << testing::PrintToString(lines);
    const std::vector<std::wstring> expected = Expand({
        "Searching for \"needle\" in 4 files...",
        "@/b.c:1:11: ends with needle",
        "Cannot read @/missing.c: ",
        "@/a.c:1:1: needle first",
        "@/a.c:2:3:   needle indented",
        "3 matches in 2 files.",
    });
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i == 2)
            EXPECT_EQ(lines[i].substr(0, expected[i].size()), expected[i]) << lines[i];
        else
            EXPECT_EQ(lines[i], expected[i]) << i;
    }
    EXPECT_GT(lines[2].size(), expected[2].size()) << "the reason is given";
    EXPECT_EQ(counts.matches, 3);
}

// Lines are counted across reads, a line longer than a read is kept whole
// and shown around its match, and a last line without its line end still
// counts.
TEST_F(SearchFilesTest, AFileOfManyBlocksKeepsItsLineNumbers)
{
    std::string text;
    for (int line = 1; line <= 300000; ++line) {
        if (line == 150000)
            text += std::string(3 << 20, 'x') + "needle" + std::string(1000, 'y') + "\n";
        else if (line == 1 || line == 99999)
            text += "needle " + std::to_string(line) + "\n";
        else if (line == 300000)
            text += "needle at the end";
        else
            text += "line " + std::to_string(line) + "\n";
    }
    Write(folder.Path("big.txt"), text);
    Search(InFolder("needle"));
    EXPECT_EQ(log.Lines(), Expand({
                               "Searching for \"needle\" in @...",
                               "@/big.txt:1:1: needle 1",
                               "@/big.txt:99999:1: needle 99999",
                               "@/big.txt:150000:3145729: ..." + std::string(100, 'x') + "needle" +
                                   std::string(194, 'y') + "...",
                               "@/big.txt:300000:1: needle at the end",
                               "4 matches in 1 file.",
                           }));
}
