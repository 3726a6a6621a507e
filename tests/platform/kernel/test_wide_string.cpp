// The wide C runtime's comparisons, number conversions, secure copies and
// _wfopen_s.
#include "kernel_test_support.h"

using namespace kernel_test;

namespace {

// Checks the wide string functions against the Windows rules: comparison without case, numbers
// from text, copies with a stated room, and opening a file by a wide name. The copy test reuses
// one buffer of four units, so each call starts from what the one before left there. The file test
// writes through the wide name and reads back through the UTF-8 path, which shows that both name
// the same file.
TEST(WideString, CompareIgnoringCaseFoldsOnlyAsciiLetters)
{
    struct Row {
        const wchar_t* a;
        const wchar_t* b;
        int sign;
    };
    const Row rows[] = {
        {L"Main.CPP", L"main.cpp", 0}, {L"abc", L"abd", -1}, {L"b", L"A", 1},
        {L"ab", L"abc", -1},           {L"", L"", 0},        {L"\u00c9", L"\u00e9", -1}, // É and é differ
        {L"[", L"a", -1}, // '[' sorts before the folded letters, as in the C locale
    };
    for (const Row& row : rows) {
        const int result = _wcsicmp(row.a, row.b);
        // Reduces the result to -1, 0 or 1, as only its sign is fixed.
        EXPECT_EQ((result > 0) - (result < 0), row.sign) << U8(row.a) << " / " << U8(row.b);
    }
    // The first seven units, source and the dot, match without case; the eighth compares c with h.
    EXPECT_EQ(_wcsnicmp(L"SOURCE.c", L"source.h", 7), 0);
    EXPECT_NE(_wcsnicmp(L"SOURCE.c", L"source.h", 8), 0);
}

TEST(WideString, NumbersFromText)
{
    struct Row {
        const wchar_t* text;
        int value;
    };
    // Leading blanks and a sign are accepted, reading stops at the first other character, and text
    // without a number gives 0. Values outside 32 bits stop at the nearest limit.
    const Row rows[] = {
        {L"42", 42},           {L"  -17x", -17},          {L"+8", 8},
        {L"abc", 0},           {L"", 0},                  {L"2147483647", 2147483647},
        {L"99999999999", 2147483647}, {L"-99999999999", -2147483647 - 1},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(_wtoi(row.text), row.value) << U8(row.text);
        EXPECT_EQ(_wtol(row.text), row.value) << U8(row.text);
    }
}

TEST(WideString, SecureCopiesNeverOverrun)
{
    wchar_t room[4];
    EXPECT_EQ(wcscpy_s(room, 4, L"abc"), 0);
    EXPECT_STREQ(room, L"abc");
    // Four units and the terminator need five; the refusal leaves an empty text, not a shortened
    // one.
    EXPECT_EQ(wcscpy_s(room, 4, L"abcd"), ERANGE);
    EXPECT_STREQ(room, L"");

    EXPECT_EQ(wcsncpy_s(room, 4, L"abcdef", 2), 0);
    EXPECT_STREQ(room, L"ab");
    // _TRUNCATE keeps what fits, three units and the terminator, and reports the loss, while a
    // count that is too large fails like a plain copy.
    EXPECT_EQ(wcsncpy_s(room, 4, L"abcdef", _TRUNCATE), STRUNCATE);
    EXPECT_STREQ(room, L"abc");
    EXPECT_EQ(wcsncpy_s(room, 4, L"abcdef", 5), ERANGE);
    EXPECT_STREQ(room, L"");

    EXPECT_EQ(wcscpy_s(room, 4, L"a"), 0);
    EXPECT_EQ(wcscat_s(room, 4, L"bc"), 0);
    EXPECT_STREQ(room, L"abc");
    // The room is full with abc, so even one unit more fails and the old text is lost too.
    EXPECT_EQ(wcscat_s(room, 4, L"d"), ERANGE);
    EXPECT_STREQ(room, L"");
    EXPECT_EQ(wcscpy_s(static_cast<wchar_t*>(nullptr), 4, L"a"), EINVAL);
}

TEST(WideString, OpenFileByWideName)
{
    const std::string path = NewFolder() + "/d\xC3\xA9j\xC3\xA0.txt";
    FILE* file = nullptr;
    ASSERT_EQ(_wfopen_s(&file, W(path).c_str(), L"wb"), 0);
    ASSERT_NE(file, nullptr);
    std::fputs("text", file);
    std::fclose(file);
    EXPECT_EQ(ReadText(path), "text");

    ASSERT_EQ(_wfopen_s(&file, W(path).c_str(), L"rt"), 0);
    std::fclose(file);
    EXPECT_EQ(_wfopen_s(&file, W(path + ".none").c_str(), L"rb"), ENOENT);
    // The variable still held the closed file from before, so the failed call must have reset it.
    EXPECT_EQ(file, nullptr);
    EXPECT_EQ(_wfopen_s(&file, W(path).c_str(), L"q"), EINVAL);
}

} // namespace
