// FindResourceW, LoadResource, SizeofResource and LoadStringW over a table
// of this test's own (loader_test.rc), linked as a program links its table.
#include <win32.h>

#include <gtest/gtest.h>

#include <fstream>
#include <thread>
#include <vector>
#include <sstream>
#include <string>

namespace {

// Looks up resources and strings in the linked table and compares them with files from the test
// data directory or with text built here. For a resource, FindResourceW gives a handle, and
// Contents takes it through LoadResource, LockResource and SizeofResource to the bytes. Strings go
// through LoadStringW by id, either copied into a buffer or, with a room of zero, as a pointer to
// the text. The ids and texts below repeat what the table holds, so the two must change together.
// Checks of the last error reset it before the call, so that an old value cannot pass.
const UINT IDS_SHORT = 1, IDS_255 = 2, IDS_LONG = 3, IDS_EMPTY_SLOT = 4, IDS_OTHER_BLOCK = 40;
// Fifty units long; the lengths of k255 and k600 are worked out from that. It must be defined
// above them, since constants in one file are initialised in order.
const std::wstring kChunk = L"0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMN";

std::wstring Repeat(int n)
{
    std::wstring s;
    for (int i = 0; i < n; ++i)
        s += kChunk;
    return s;
}

// 5 * 50 + 5 = 255 units, the longest text that fits a room of 256 together with its terminator.
const std::wstring k255 = Repeat(5) + L"ABCDE";
// 12 * 50 = 600 units, longer than a room of 256 or 512.
const std::wstring k600 = Repeat(12);

// A file that cannot be opened reads as an empty string, so a caller has to check for that itself.
std::string ReadDataFile(const char* name)
{
    std::ifstream in(std::string(VANTREL_TEST_DATA_DIR) + "/" + name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string Contents(HRSRC found)
{
    const auto* data = static_cast<const char*>(LockResource(LoadResource(nullptr, found)));
    // The length comes from SizeofResource because resource data may contain zero bytes, as the
    // menu below does.
    return std::string(data, SizeofResource(nullptr, found));
}

TEST(FindResource, FindsByNumberAndHandsOutTheBytes)
{
    const HRSRC found = FindResourceW(nullptr, MAKEINTRESOURCEW(1), RT_MENU);
    ASSERT_NE(found, nullptr);
    // MENUITEMTEMPLATEHEADER, then MF_END, id 5, "Item".
    const std::string want("\0\0\0\0\x80\0\5\0I\0t\0e\0m\0\0\0", 18);
    // Four header bytes, two of flags, two of id and ten of text with its terminator make 18. The
    // length is given to the string explicitly because the literal is full of zeros.
    EXPECT_EQ(Contents(found), want);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(LockResource(LoadResource(nullptr, found))) % 4, 0u)
        << "resource data is aligned for the structures read from it";
    EXPECT_FALSE(FreeResource(LoadResource(nullptr, found)));
    EXPECT_EQ(Contents(FindResourceW(nullptr, MAKEINTRESOURCEW(1), RT_MENU)), want) << "still there after FreeResource";
}

TEST(FindResource, NamesAndTypesGivenAsTextOrNumber)
{
    const std::string page = ReadDataFile("doc.html");
    const std::string css = ReadDataFile("style.css");
    ASSERT_FALSE(page.empty());
    struct Row {
        LPCWSTR name;
        LPCWSTR type;
        // A reference, so page and css must outlive the rows.
        const std::string& bytes;
    };
    // Names and types match in any case, and text of the form "#7" means the number 7.
    const Row rows[] = {
        {L"DOC.HTML", RT_HTML, page},
        {L"doc.html", RT_HTML, page},
        {L"Doc.Html", MAKEINTRESOURCEW(23), page},
        {L"IMAGE.PNG", L"PNG", css},
        {L"image.png", L"png", css},
        {MAKEINTRESOURCEW(7), MAKEINTRESOURCEW(300), css},
        {L"#7", L"#300", css},
    };
    for (size_t i = 0; i < std::size(rows); ++i) {
        // The program's own module handle is passed here and null in other tests; both must lead
        // to the same table.
        const HRSRC found = FindResourceW(GetModuleHandleW(nullptr), rows[i].name, rows[i].type);
        ASSERT_NE(found, nullptr) << "row " << i;
        EXPECT_EQ(Contents(found), rows[i].bytes) << "row " << i;
    }
}

TEST(FindResource, MissingNamesAndTypesSetTheirErrors)
{
    struct Row {
        LPCWSTR name;
        LPCWSTR type;
        DWORD error;
    };
    // A type that is absent gives the type error, and a name absent from a known type gives the
    // name error. DOC.HTM and DOC.HTMLX show that neither a shorter nor a longer name matches, and
    // "#1x" must not be read as 1, which does exist as a menu.
    const Row rows[] = {
        {MAKEINTRESOURCEW(2), RT_MENU, ERROR_RESOURCE_NAME_NOT_FOUND},
        {L"MENU1", RT_MENU, ERROR_RESOURCE_NAME_NOT_FOUND},
        {L"DOC.HTM", RT_HTML, ERROR_RESOURCE_NAME_NOT_FOUND},
        {L"DOC.HTMLX", RT_HTML, ERROR_RESOURCE_NAME_NOT_FOUND},
        {MAKEINTRESOURCEW(1), RT_DIALOG, ERROR_RESOURCE_TYPE_NOT_FOUND},
        {L"DOC.HTML", L"HTM", ERROR_RESOURCE_TYPE_NOT_FOUND},
        {L"#1x", RT_MENU, ERROR_RESOURCE_NAME_NOT_FOUND},
        {MAKEINTRESOURCEW(1), nullptr, ERROR_RESOURCE_TYPE_NOT_FOUND},
    };
    for (size_t i = 0; i < std::size(rows); ++i) {
        SetLastError(0);
        EXPECT_EQ(FindResourceW(nullptr, rows[i].name, rows[i].type), nullptr) << "row " << i;
        EXPECT_EQ(GetLastError(), rows[i].error) << "row " << i;
    }
    SetLastError(0);
    EXPECT_EQ(LoadResource(nullptr, nullptr), nullptr);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_HANDLE));
    EXPECT_EQ(SizeofResource(nullptr, nullptr), 0u);
}

TEST(LoadString, CopiesAtMostOneUnitLessThanTheRoomAndCountsWhatItCopied)
{
    struct Row {
        UINT id;
        int room;
        int answer;
        std::wstring text;
    };
    // The room includes the terminator: "Short" needs 6, a room of 5 gives "Shor" and the answer
    // 4, and a room of 1 holds just the terminator. The last row checks that an id is not cut to
    // 16 bits, which would turn 0x10001 into IDS_SHORT.
    const Row rows[] = {
        {IDS_SHORT, 256, 5, L"Short"},
        {IDS_SHORT, 6, 5, L"Short"},
        {IDS_SHORT, 5, 4, L"Shor"},
        {IDS_SHORT, 1, 0, L""},
        {IDS_255, 256, 255, k255},
        {IDS_255, 255, 254, k255.substr(0, 254)},
        {IDS_LONG, 256, 255, k600.substr(0, 255)},
        {IDS_LONG, 512, 511, k600.substr(0, 511)},
        {IDS_LONG, 768, 600, k600},
        {IDS_LONG, 601, 600, k600},
        {IDS_OTHER_BLOCK, 256, 11, L"Other block"},
        {IDS_EMPTY_SLOT, 256, 0, L""},
        {1000, 256, 0, L""},
        {0x10000 + IDS_SHORT, 256, 0, L""},
    };
    for (const Row& row : rows) {
        // Larger than the largest room, 768, so the unit just past the room can be read and must
        // still be the filler.
        std::wstring buffer(1024, L'#');
        const int answer = LoadStringW(GetModuleHandleW(nullptr), row.id, buffer.data(), row.room);
        EXPECT_EQ(answer, row.answer) << "id " << row.id << " room " << row.room;
        EXPECT_EQ(std::wstring(buffer.c_str()), row.text) << "id " << row.id << " room " << row.room;
        EXPECT_EQ(buffer[size_t(row.room)], L'#') << "nothing written past the room, id " << row.id;
    }
}

TEST(LoadString, ZeroRoomGivesAReadOnlyPointerToTheText)
{
    LPCWSTR text = nullptr;
    // With a room of zero, the buffer argument is really the address of a pointer that receives
    // the text, hence the cast.
    const int length = LoadStringW(nullptr, IDS_LONG, reinterpret_cast<LPWSTR>(&text), 0);
    ASSERT_EQ(length, 600);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(std::wstring(text, size_t(length)), k600);

    LPCWSTR again = nullptr;
    EXPECT_EQ(LoadStringW(nullptr, IDS_LONG, reinterpret_cast<LPWSTR>(&again), 0), 600);
    EXPECT_EQ(again, text) << "the same text every time";

    LPCWSTR shortText = nullptr;
    EXPECT_EQ(LoadStringW(nullptr, IDS_SHORT, reinterpret_cast<LPWSTR>(&shortText), 0), 5);
    EXPECT_EQ(std::wstring(shortText, 5), L"Short");
}

TEST(LoadString, ThreadsGetTheSameReadOnlyText)
{
    // Strings are loaded from any thread (QString::LoadString); the first
    // reader of a block widens it, the others must wait for that.
    std::vector<LPCWSTR> seen(8, nullptr);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < seen.size(); ++i) {
        // Each thread writes its own element, and the vector already has its full size, so no lock
        // is needed around it.
        threads.emplace_back([&seen, i] {
            // Even threads ask for a string in block 1 and odd ones for id 40 in block 3 (40 / 16
            // + 1), so several threads compete for each block.
            LoadStringW(nullptr, i % 2 ? IDS_OTHER_BLOCK : IDS_255, reinterpret_cast<LPWSTR>(&seen[i]), 0);
        });
    }
    // All threads must be joined before seen is read.
    for (auto& t : threads)
        t.join();
    for (size_t i = 0; i < seen.size(); ++i) {
        ASSERT_NE(seen[i], nullptr) << "thread " << i;
        EXPECT_EQ(seen[i], seen[i % 2]) << "thread " << i;
    }
    EXPECT_EQ(std::wstring(seen[0], 255), k255);
    EXPECT_EQ(std::wstring(seen[1]), L"Other block");
}

TEST(LoadString, MissingStringsAndBadArguments)
{
    SetLastError(0);
    wchar_t buffer[8] = L"xxxxxxx";
    EXPECT_EQ(LoadStringW(nullptr, 1000, buffer, 8), 0);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_RESOURCE_NAME_NOT_FOUND));
    // A missing string still leaves an empty, terminated text in the buffer.
    EXPECT_EQ(buffer[0], L'\0');

    SetLastError(0);
    // The string exists, so the error can come only from the null buffer.
    EXPECT_EQ(LoadStringW(nullptr, IDS_SHORT, nullptr, 8), 0);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(LoadStringW(nullptr, IDS_SHORT, buffer, -1), 0);
}

} // namespace
