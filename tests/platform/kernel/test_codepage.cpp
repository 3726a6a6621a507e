// MultiByteToWideChar and WideCharToMultiByte: UTF-8 and UTF-16 both ways.
#include "kernel_test_support.h"

#include <random>
#include <vector>

namespace {

// Checks the conversions between UTF-8 bytes and UTF-16 units in both directions, with
// hand-written tables and with generated texts. ToWide and ToBytes ask for the size, then convert
// and expect the same count again. The decoder gets a harder test: known pieces are joined with
// ASCII runs, their expected units are joined the same way, and ExpectDecodes compares the two in
// lenient and strict mode. Lenient decoding replaces bad input with U+FFFD, while strict decoding
// refuses the whole text.
std::wstring ToWide(UINT codePage, DWORD flags, const std::string& bytes)
{
    // A room of 0 asks for the number of units and writes nothing. An empty input gives 0 here
    // too, and so an empty result.
    const int needed = MultiByteToWideChar(codePage, flags, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    std::wstring out(static_cast<size_t>(needed), L'\0');
    if (needed > 0) {
        EXPECT_EQ(MultiByteToWideChar(codePage, flags, bytes.data(), static_cast<int>(bytes.size()), out.data(), needed),
                  needed);
    }
    return out;
}

// Mirrors ToWide in the other direction. The last two arguments stay null because CP_UTF8 refuses
// a used-default pointer, as RefusedArguments checks.
std::string ToBytes(UINT codePage, DWORD flags, const std::wstring& units)
{
    const int needed = WideCharToMultiByte(codePage, flags, units.data(), static_cast<int>(units.size()), nullptr, 0,
                                           nullptr, nullptr);
    std::string out(static_cast<size_t>(needed), '\0');
    if (needed > 0) {
        EXPECT_EQ(WideCharToMultiByte(codePage, flags, units.data(), static_cast<int>(units.size()), out.data(), needed,
                                      nullptr, nullptr),
                  needed);
    }
    return out;
}

// A row must be well formed on both sides, since a replaced character could not turn back into its
// original bytes.
struct RoundTrip {
    const char* name;
    std::string utf8;
    std::wstring utf16;
};

// The surrogate pair worked out: F0 9F 98 80 is U+1F600; less 0x10000 that is 0xF600, whose upper
// ten bits 0x3D give D83D and lower ten bits 0x200 give DE00. The embedded zero needs explicit
// lengths, or the strings would end at it.
const RoundTrip roundTrips[] = {
    {"ascii", "main.cpp", L"main.cpp"},
    {"two bytes", "\xC3\xA9t\xC3\xA9", {0xE9, L't', 0xE9}},
    {"three bytes", "\xE2\x82\xAC 5", {0x20AC, L' ', L'5'}},
    {"surrogate pair", "\xF0\x9F\x98\x80", {0xD83D, 0xDE00}},
    {"highest", "\xF4\x8F\xBF\xBF", {0xDBFF, 0xDFFF}},
    {"embedded zero", std::string("a\0b", 3), std::wstring(L"a\0b", 3)},
};

TEST(CodePage, RoundTripsInBothCodePages)
{
    for (const RoundTrip& row : roundTrips) {
        // The same bytes are expected from both, so CP_ACP has to behave as UTF-8.
        for (UINT codePage : {CP_UTF8, CP_ACP}) {
            EXPECT_EQ(ToWide(codePage, 0, row.utf8), row.utf16) << row.name << " " << codePage;
            EXPECT_EQ(ToBytes(codePage, 0, row.utf16), row.utf8) << row.name << " " << codePage;
        }
    }
}

struct Invalid {
    const char* name;
    std::string utf8;
    // For E2 82 7A, E2 82 could have begun a valid character and becomes one U+FFFD, then z
    // follows. For ED A0 80, A0 may not follow ED, so the three bytes are replaced one by one.
    std::wstring replaced;
};

// Each bad piece becomes one U+FFFD: a lone byte, or the longest start of a
// sequence that could have been valid.
const Invalid invalidInputs[] = {
    {"continuation byte", "a\x80z", {L'a', 0xFFFD, L'z'}},
    {"cut two-byte", "a\xC3", {L'a', 0xFFFD}},
    {"cut three-byte", "\xE2\x82z", {0xFFFD, L'z'}},
    {"overlong", "\xC0\xAF", {0xFFFD, 0xFFFD}},
    {"encoded surrogate", "\xED\xA0\x80", {0xFFFD, 0xFFFD, 0xFFFD}},
    {"above U+10FFFF", "\xF4\x90\x80\x80", {0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD}},
    {"byte FF", "\xFF", {0xFFFD}},
};

TEST(CodePage, InvalidBytesBecomeReplacementCharacters)
{
    for (const Invalid& row : invalidInputs) {
        EXPECT_EQ(ToWide(CP_UTF8, 0, row.utf8), row.replaced) << row.name;
        // Longer than any row's output, so the strict call cannot fail for lack of room instead.
        WCHAR out[16];
        // Clears the code left by an earlier row, so the one read below must come from this call.
        SetLastError(0);
        EXPECT_EQ(MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, row.utf8.data(),
                                      static_cast<int>(row.utf8.size()), out, 16),
                  0)
            << row.name;
        EXPECT_EQ(GetLastError(), ERROR_NO_UNICODE_TRANSLATION) << row.name;
    }
}

TEST(CodePage, UnpairedSurrogatesBecomeReplacementCharacters)
{
    // A high surrogate at the end, a low one with nothing before it, and a high one after a
    // letter. Each turns into the three bytes EF BF BD.
    const std::wstring units[] = {{0xD800}, {0xDC00, L'a'}, {L'a', 0xD83D}};
    const std::string expected[] = {"\xEF\xBF\xBD", "\xEF\xBF\xBD" "a", "a\xEF\xBF\xBD"};
    // The bound is the length of both arrays, which must grow together with it.
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(ToBytes(CP_UTF8, 0, units[i]), expected[i]) << i;
        char out[16];
        EXPECT_EQ(WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, units[i].data(), static_cast<int>(units[i].size()),
                                      out, 16, nullptr, nullptr),
                  0)
            << i;
        EXPECT_EQ(GetLastError(), ERROR_NO_UNICODE_TRANSLATION) << i;
    }
}

TEST(CodePage, MinusOneCountsTheTerminator)
{
    // Two bytes make one unit, and the terminator makes it 2. In the other direction below, one
    // unit gives two bytes plus the terminator, 3.
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "\xC3\xA9", -1, nullptr, 0), 2);
    // Filled with nonzero values so that the terminator has to be written by the call.
    WCHAR wide[4] = {9, 9, 9, 9};
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "\xC3\xA9", -1, wide, 4), 2);
    EXPECT_EQ(wide[0], 0xE9);
    EXPECT_EQ(wide[1], 0);

    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, L"\u00e9", -1, nullptr, 0, nullptr, nullptr), 3);
    char bytes[4] = {9, 9, 9, 9};
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, L"\u00e9", -1, bytes, 4, nullptr, nullptr), 3);
    EXPECT_STREQ(bytes, "\xC3\xA9");
}

TEST(CodePage, TooSmallOutputFails)
{
    WCHAR wide[2];
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "abc", 3, wide, 2), 0);
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
    char bytes[3];
    // The euro sign takes three bytes. The stated room of 2 counts, not the array's 3, and a
    // character is not split to fit.
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, L"\u20ac", 1, bytes, 2, nullptr, nullptr), 0);
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
}

TEST(CodePage, RefusedArguments)
{
    WCHAR wide[4];
    char bytes[4];
    // A count of 0 is an error, not an empty text; compare -1, which means terminated.
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "a", 0, wide, 4), 0);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(MultiByteToWideChar(1252, 0, "a", 1, wide, 4), 0);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, MB_PRECOMPOSED, "a", 1, wide, 4), 0);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_FLAGS);
    // The flag just refused for CP_UTF8 is accepted here, so flags are judged by the code page
    // named by the caller, although both decode alike.
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, MB_PRECOMPOSED, "a", 1, wide, 4), 1);
    // Starts as TRUE so that the FALSE checked at the end must have been written.
    BOOL used = TRUE;
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, L"a", 1, bytes, 4, nullptr, &used), 0);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, L"a", 1, bytes, 4, nullptr, &used), 1);
    EXPECT_EQ(used, FALSE);
}

// Pieces of UTF-8 whose units are known on their own. A text made of them
// decodes to their units in the same order, so long texts can be checked
// with every piece at every offset from the decoder's eight-byte steps. A
// cut sequence ends in an ASCII byte, which the next piece cannot complete.
struct Piece {
    const char* name;
    std::string bytes;
    std::wstring units;
    // False when strict decoding must refuse a text containing this piece.
    bool valid;
};

// The valid rows sit on the edges of each sequence length and on both sides of the surrogate
// range. A new row must decode the same whatever piece follows it: E2 82 alone would break that,
// since a following 80 would complete it, hence the z.
const Piece pieces[] = {
    {"ascii", "a", L"a", true},
    {"two bytes", "\xC3\xA9", {0xE9}, true},
    {"lowest two bytes", "\xC2\x80", {0x80}, true},
    {"three bytes", "\xE2\x82\xAC", {0x20AC}, true},
    {"lowest three bytes", "\xE0\xA0\x80", {0x800}, true},
    {"last before the surrogates", "\xED\x9F\xBF", {0xD7FF}, true},
    {"first after the surrogates", "\xEE\x80\x80", {0xE000}, true},
    {"highest three bytes", "\xEF\xBF\xBF", {0xFFFF}, true},
    {"four bytes", "\xF0\x9D\x84\x9E", {0xD834, 0xDD1E}, true},
    {"lowest four bytes", "\xF0\x90\x80\x80", {0xD800, 0xDC00}, true},
    {"highest", "\xF4\x8F\xBF\xBF", {0xDBFF, 0xDFFF}, true},
    {"continuation byte", "\x80", {0xFFFD}, false},
    {"two continuation bytes", "\xBF\x80", {0xFFFD, 0xFFFD}, false},
    {"cut two-byte", "\xC3z", {0xFFFD, L'z'}, false},
    {"cut three-byte", "\xE2\x82z", {0xFFFD, L'z'}, false},
    {"three-byte cut after its lead", "\xE2z", {0xFFFD, L'z'}, false},
    {"cut four-byte", "\xF0\x9D\x84z", {0xFFFD, L'z'}, false},
    {"overlong two-byte", "\xC0\xAF", {0xFFFD, 0xFFFD}, false},
    {"overlong three-byte", "\xE0\x80\xAF", {0xFFFD, 0xFFFD, 0xFFFD}, false},
    {"overlong four-byte", "\xF0\x80\x80\xAF", {0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD}, false},
    {"encoded high surrogate", "\xED\xA0\x80", {0xFFFD, 0xFFFD, 0xFFFD}, false},
    {"encoded low surrogate", "\xED\xBF\xBF", {0xFFFD, 0xFFFD, 0xFFFD}, false},
    {"encoded surrogate pair", "\xED\xA0\xBD\xED\xB8\x80", std::wstring(6, 0xFFFD), false},
    {"above U+10FFFF", "\xF4\x90\x80\x80", {0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD}, false},
    {"lead F5", "\xF5\x80", {0xFFFD, 0xFFFD}, false},
    {"byte FF", "\xFF", {0xFFFD}, false},
    {"zero byte", std::string(1, '\0'), std::wstring(1, L'\0'), true},
};

// The text through the size query and the conversion, both lenient and
// strict, checked against what it should give.
void ExpectDecodes(const std::string& text, const std::wstring& expected, bool valid, const std::string& where)
{
    const int count = static_cast<int>(text.size());
    const int units = static_cast<int>(expected.size());
    // The size query must already count replacements and surrogate pairs as the conversion does.
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, text.data(), count, nullptr, 0), units) << where;

    // A buffer of one unit a byte, and one exactly as big as needed.
    for (const int room : {count, units}) {
        // One unit more than the call is told about, as a guard. Room for one unit a byte is
        // always enough: even four bytes make at most two units, or four replacements.
        std::wstring out(static_cast<size_t>(room) + 1, L'#');
        EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, text.data(), count, out.data(), room), units) << where << " " << room;
        EXPECT_EQ(out.substr(0, expected.size()), expected) << where << " " << room;
        // With the exact room this is the guard; with the larger room it is the first unit that
        // should be left unused.
        EXPECT_EQ(out[static_cast<size_t>(units)], L'#') << where << " wrote past its units, room " << room;
    }

    // One unit short: refused, and the buffer left as it was (a room of 0
    // would be the size query).
    if (units > 1) {
        std::wstring out(static_cast<size_t>(units), L'#');
        SetLastError(0);
        EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, text.data(), count, out.data(), units - 1), 0) << where;
        EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER) << where;
        // The whole buffer is compared, so even a partly written result fails.
        EXPECT_EQ(out, std::wstring(static_cast<size_t>(units), L'#')) << where;
    }

    std::wstring strict(static_cast<size_t>(count), L'#');
    SetLastError(0);
    const int made = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), count, strict.data(), count);
    if (valid) {
        EXPECT_EQ(made, units) << where << " strict";
        EXPECT_EQ(strict.substr(0, expected.size()), expected) << where << " strict";
    } else {
        EXPECT_EQ(made, 0) << where << " strict";
        EXPECT_EQ(GetLastError(), ERROR_NO_UNICODE_TRANSLATION) << where << " strict";
        // Holds even when valid text comes before the bad byte: strict decoding must not leave a
        // decoded prefix behind.
        EXPECT_EQ(strict, std::wstring(static_cast<size_t>(count), L'#')) << where << " strict buffer touched";
    }
}

TEST(CodePage, EveryPieceAtEveryOffsetFromAnEightByteStep)
{
    for (const Piece& piece : pieces) {
        // Up to 33 puts the piece at every offset within an eight-byte step, after anything from
        // none to four full steps.
        for (size_t before = 0; before <= 33; ++before) {
            // The lengths 7, 8 and 9 end the text just short of, at and just past a full step
            // after the piece.
            for (const size_t after : {0, 1, 7, 8, 9, 16}) {
                const std::string text = std::string(before, 'x') + piece.bytes + std::string(after, 'y');
                const std::wstring units = std::wstring(before, L'x') + piece.units + std::wstring(after, L'y');
                ExpectDecodes(text, units, piece.valid,
                              std::string(piece.name) + " after " + std::to_string(before) + " before " +
                                  std::to_string(after));
            }
        }
    }
}

TEST(CodePage, AsciiRunsOfEveryLengthAndByte)
{
    for (size_t length = 0; length <= 70; ++length) {
        std::string text;
        std::wstring units;
        for (size_t i = 0; i < length; ++i) {
            // 37 is odd, so no value repeats within 128 steps, and a run has at most 70. The
            // length shifts the start: a run of 3 holds 3, 40 and 77. Values stay below 128, so
            // widening the char cannot give a negative unit.
            const char byte = static_cast<char>((i * 37 + length) % 128);
            text += byte;
            units += static_cast<wchar_t>(byte);
        }
        // Then a character of several bytes, so the run is not the end.
        ExpectDecodes(text + "\xE2\x82\xAC", units + L"\x20ac", true, "run of " + std::to_string(length));
        // An empty text would prove nothing, since the 0 returned for a refused count looks like a
        // correct count of no units.
        if (length > 0)
            ExpectDecodes(text, units, true, "whole run of " + std::to_string(length));
    }
}

// A character cut by the end of the text, after ASCII runs of every
// length around a step.
TEST(CodePage, CharacterCutByTheEnd)
{
    // Every length at which a two-, three- or four-byte character can be cut. Each gives a single
    // U+FFFD: F0 9D 84 is three bytes but one unit.
    const std::string cuts[] = {"\xC3", "\xE2", "\xE2\x82", "\xF0", "\xF0\x9D", "\xF0\x9D\x84"};
    for (const std::string& cut : cuts) {
        for (size_t before = 0; before <= 17; ++before) {
            ExpectDecodes(std::string(before, 'x') + cut, std::wstring(before, L'x') + L"\xfffd", false,
                          "cut of " + std::to_string(cut.size()) + " after " + std::to_string(before));
        }
    }
}

// Long texts of pieces in random order, among ASCII runs of random length,
// as tool output mixes them.
TEST(CodePage, MixedTextsDecodePieceByPiece)
{
    // The fixed seed produces the same texts on every run, so a failing round can be repeated.
    std::mt19937 random(16);
    const size_t pieceCount = sizeof(pieces) / sizeof(pieces[0]);
    for (int round = 0; round < 300; ++round) {
        std::string text;
        std::wstring units;
        bool valid = true;
        const int length = 1 + static_cast<int>(random() % 60);
        for (int i = 0; i < length; ++i) {
            // A run of 0 puts two pieces directly next to each other.
            const size_t run = random() % 20;
            text += std::string(run, 'r');
            units += std::wstring(run, L'r');
            const Piece& piece = pieces[random() % pieceCount];
            text += piece.bytes;
            units += piece.units;
            // One bad piece is enough for strict decoding to refuse the whole text.
            valid = valid && piece.valid;
        }
        ExpectDecodes(text, units, valid, "round " + std::to_string(round));
    }
}

} // namespace
