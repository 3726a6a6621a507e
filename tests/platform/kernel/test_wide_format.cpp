// vswprintf_s: Windows conversions, and never a unit past the room.
#include "kernel_test_support.h"

#include <functional>
#include <vector>

using namespace kernel_test;

namespace {

// Prints through vswprintf_s into buffers of a stated room and checks the text, the count returned
// and the units beyond the room. Format is the variadic bridge that turns a test's arguments into
// the va_list the function takes, and its result is passed on unchanged. On success that is the
// number of units without the terminator; a bad format or too little room gives -1 and an empty
// text.
int Format(wchar_t* buffer, size_t room, const wchar_t* format, ...)
{
    va_list args;
    va_start(args, format);
    const int result = vswprintf_s(buffer, room, format, args);
    va_end(args);
    return result;
}

// One row of the table. The call is wrapped in a function because each row passes arguments of
// different number and type, which a variadic call needs fixed where it is written.
struct Conversion {
    const char* name;
    const wchar_t* expected;
    std::function<int(wchar_t* out)> format;
};

// The 128 in the rows must match the buffer in the test below. %s takes a wide string and %S or
// %hs a narrow one in UTF-8, so the two bytes C3 A9 become one unit. The short row keeps the low
// 16 bits: 70000 - 65536 = 4464. A precision cuts a string, so %.2s of abc is ab, and a pointer
// gets 16 digits.
const Conversion conversions[] = {
    {"long is 32 bits", L"Error 5 occured.", [](wchar_t* o) { return Format(o, 128, L"Error %ld occured.", DWORD{5}); }},
    {"wide string", L"[w\u00e9]", [](wchar_t* o) { return Format(o, 128, L"[%s]", L"w\u00e9"); }},
    {"narrow strings", L"[n\u00e9|h]", [](wchar_t* o) { return Format(o, 128, L"[%S|%hs]", "n\xC3\xA9", "h"); }},
    {"characters", L"xyz", [](wchar_t* o) { return Format(o, 128, L"%c%lc%C", L'x', L'y', 'z'); }},
    {"64 bits", L"-5000000000 7 18446744073709551615",
     [](wchar_t* o) { return Format(o, 128, L"%I64d %lld %llu", -5000000000LL, 7LL, 18446744073709551615ULL); }},
    {"size_t", L"12 13", [](wchar_t* o) { return Format(o, 128, L"%zu %Iu", size_t{12}, size_t{13}); }},
    {"widths", L"|   42|42   |00042|   7|",
     [](wchar_t* o) { return Format(o, 128, L"|%5d|%-5d|%05d|%*d|", 42, 42, 42, 4, 7); }},
    {"strings padded", L"|    ab|ab    |ab|",
     [](wchar_t* o) { return Format(o, 128, L"|%6s|%-6s|%.2s|", L"ab", L"ab", L"abc"); }},
    {"hex", L"ff FF 0xff 00000abc", [](wchar_t* o) { return Format(o, 128, L"%x %X %#x %08x", 255u, 255u, 255u, 0xABCu); }},
    {"short", L"4464 4464", [](wchar_t* o) { return Format(o, 128, L"%hd %hu", 70000, 70000); }},
    {"floats", L"3.14 1.000000e+00 0.5", [](wchar_t* o) { return Format(o, 128, L"%.2f %e %g", 3.14159, 1.0, 0.5); }},
    {"pointer", L"0000000000001234", [](wchar_t* o) { return Format(o, 128, L"%p", reinterpret_cast<void*>(0x1234)); }},
    {"percent", L"100%", [](wchar_t* o) { return Format(o, 128, L"100%%"); }},
    {"null string", L"(null)", [](wchar_t* o) { return Format(o, 128, L"%s", static_cast<const wchar_t*>(nullptr)); }},
};

TEST(WideFormat, WindowsConversions)
{
    for (const Conversion& row : conversions) {
        wchar_t out[128];
        EXPECT_EQ(row.format(out), static_cast<int>(wcslen(row.expected))) << row.name;
        EXPECT_EQ(std::wstring(out), row.expected) << row.name;
    }
}

TEST(WideFormat, InvalidFormatsGiveMinusOneAndEmptyText)
{
    // A lone percent sign, an unknown letter, the refused %n and two unsupported size prefixes;
    // the third has valid text before the error, which must vanish as well.
    const wchar_t* formats[] = {L"%", L"%q", L"abc %n", L"%Ld", L"%wd"};
    for (const wchar_t* format : formats) {
        // Filled beforehand, so an empty text afterwards must come from the call.
        wchar_t out[32] = L"before";
        int ignored = 0;
        EXPECT_EQ(Format(out, 32, format, &ignored), -1) << U8(format);
        EXPECT_STREQ(out, L"") << U8(format);
    }
}

// The room includes the terminator: 15,999 units fit a room of 16,000, and
// one more does not. A sentinel after the room must never change.
TEST(WideFormat, OverflowNeverWritesPastTheRoom)
{
    // One unit more than the room passed below, so index 16000 is the sentinel.
    std::vector<wchar_t> area(16001, L'#');
    const std::wstring fits(15999, L'x');
    EXPECT_EQ(Format(area.data(), 16000, L"%s", fits.c_str()), 15999);
    EXPECT_EQ(area[15999], 0);
    EXPECT_EQ(area[16000], L'#');

    const std::wstring tooLong(16000, L'y');
    EXPECT_EQ(Format(area.data(), 16000, L"%s", tooLong.c_str()), -1);
    EXPECT_EQ(area[0], 0);
    EXPECT_EQ(area[16000], L'#');

    // Here the padding and not the argument overflows: one digit in a field of 20000. The
    // precision further down does the same with decimals.
    EXPECT_EQ(Format(area.data(), 16000, L"%*d", 20000, 1), -1);
    EXPECT_EQ(area[16000], L'#');
    EXPECT_EQ(Format(area.data(), 16000, L"%.20000f", 1.0), -1);
    EXPECT_EQ(area[16000], L'#');

    wchar_t small[4] = {L'#', L'#', L'#', L'#'};
    // Three digits and the terminator need 4 units and the room is 3, though the array itself has
    // a fourth as sentinel.
    EXPECT_EQ(Format(small, 3, L"%d", 123), -1);
    EXPECT_EQ(small[0], 0);
    EXPECT_EQ(small[3], L'#');
    EXPECT_EQ(Format(small, 3, L"%d", 12), 2);
    EXPECT_STREQ(small, L"12");
}

// Calls the variadic form itself, without the Format bridge.
TEST(WideFormat, SwprintfSTakesItsArgumentsDirectly)
{
    wchar_t out[32];
    EXPECT_EQ(swprintf_s(out, 32, L"%d/%s", 3, L"x"), 3);
    EXPECT_STREQ(out, L"3/x");
}

} // namespace
