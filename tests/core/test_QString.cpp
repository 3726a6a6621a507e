/*
 * Checks QString from its buffer up to formatting. A string points at characters that follow a
 * small header with reference count, length and capacity; copies share the buffer until one is
 * edited. The helpers look at that header, tell the null string from the empty one and copy the
 * text out by length. Most tests run a table of rows, with the row's name or index in the failure
 * message. The buffer tests come first, and the later groups cover null strings, construction,
 * editing, searching, splitting, comparing and formatting.
 */
#include "core/QString.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

using quarn::core::QObArray;
using quarn::core::QString;

namespace {

// The buffer header lies directly before the characters.
struct Header {
    int32_t refs;
    int32_t length;
    // Counted in code units and including the terminator: a capacity of 16 has room for 15
    // characters.
    int32_t capacity;
};

const Header& HeaderOf(const QString& s)
{
    // The string converts to a pointer to its first character, and one Header back from there is
    // the buffer's start. The tests call this on strings built from text, not on the null string.
    const wchar_t* text = s;
    return *(reinterpret_cast<const Header*>(text) - 1);
}

bool IsNull(const QString& s)
{
    // The null string also has length 0 but compares unequal to everything, even to empty text;
    // that comparison is what sets it apart.
    return s.GetLength() == 0 && !(s == L"");
}

std::wstring Text(const QString& s)
{
    // Copying by stored length, not up to the first zero, makes a wrong length or a zero inside
    // the text show up in comparisons.
    return std::wstring(static_cast<const wchar_t*>(s), static_cast<size_t>(s.GetLength()));
}

} // namespace

TEST(QStringBuffer, NewBuffersGetTheCapacityOfTheirLength)
{
    // A new buffer has at least one unit to spare beyond the terminator, so length 14 gets 16 but
    // 15 gets 32. Capacities double up to 256, then rise in steps of 64 up to 512. From length 511
    // on the rows match the length rounded down to a multiple of 8, plus 16: 511 gives 504 + 16 =
    // 520, and 1000 gives 1016.
    static const struct {
        int length;
        int capacity;
    } rows[] = {
        {0, 16},    {14, 16},   {15, 32},   {30, 32},   {31, 64},   {62, 64},   {63, 128},
        {126, 128}, {127, 256}, {254, 256}, {255, 320}, {318, 320}, {319, 384}, {382, 384}, {383, 448},
        {446, 448}, {447, 512}, {510, 512}, {511, 520}, {512, 528}, {1000, 1016},
    };
    for (const auto& row : rows) {
        const std::wstring text(static_cast<size_t>(row.length), L'x');
        const QString s(text.c_str(), row.length);
        EXPECT_EQ(HeaderOf(s).capacity, row.capacity) << "length " << row.length;
        EXPECT_EQ(HeaderOf(s).length, row.length) << "length " << row.length;
        EXPECT_EQ(HeaderOf(s).refs, 1) << "length " << row.length;
        EXPECT_EQ(static_cast<const wchar_t*>(s)[row.length], 0) << "length " << row.length;
    }
}

TEST(QStringBuffer, GrowsInPlaceUpToCapacityLessOne)
{
    QString s(L"a");
    ASSERT_EQ(HeaderOf(s).capacity, 16);
    const wchar_t* before = s;
    // Growing in place may use the spare unit a new buffer keeps: 15 characters and the terminator
    // fill the 16 units exactly. The next character needs a new buffer, and length 16 falls into
    // the band that gets 32.
    while (s.GetLength() < 15)
        s += L'b';
    EXPECT_EQ(static_cast<const wchar_t*>(s), before);
    EXPECT_EQ(HeaderOf(s).capacity, 16);
    s += L'c';
    EXPECT_EQ(HeaderOf(s).capacity, 32);
    EXPECT_EQ(Text(s), L"a" + std::wstring(14, L'b') + L"c");
}

TEST(QStringBuffer, CopiesShareUntilOneChanges)
{
    QString a(L"abc");
    QString b(a);
    EXPECT_EQ(static_cast<const wchar_t*>(a), static_cast<const wchar_t*>(b));
    EXPECT_EQ(HeaderOf(a).refs, 2);

    // The edit gives b a buffer of its own and drops its share of the old one, so both counts end
    // at 1. The new buffer has 32 units although four characters would fit in 16.
    b += L'd';
    EXPECT_EQ(Text(a), L"abc");
    EXPECT_EQ(Text(b), L"abcd");
    EXPECT_NE(static_cast<const wchar_t*>(a), static_cast<const wchar_t*>(b));
    EXPECT_EQ(HeaderOf(a).refs, 1);
    EXPECT_EQ(HeaderOf(b).refs, 1);
    // The private copy is made for a length equal to the old capacity.
    EXPECT_EQ(HeaderOf(b).capacity, 32);
}

TEST(QStringBuffer, EveryEditUnsharesFirst)
{
    // Each row runs one kind of edit on a copy that still shares its buffer with the original. An
    // edit that wrote before taking a private buffer would change the original's text as well.
    static const struct {
        const char* name;
        void (*edit)(QString&);
        const wchar_t* expected;
    } rows[] = {
        {"Append", [](QString& s) { s.Append(L"X"); }, L"abcabcX"},
        {"Insert", [](QString& s) { s.Insert(1, L"X"); }, L"aXbcabc"},
        {"Delete", [](QString& s) { s.Delete(0, 2); }, L"cabc"},
        {"Replace strings", [](QString& s) { s.Replace(QString(L"bc"), QString(L"X")); }, L"aXaX"},
        {"Replace chars", [](QString& s) { s.Replace(L'a', L'z'); }, L"zbczbc"},
        {"Empty", [](QString& s) { s.Empty(); }, L""},
        {"GetBuffer", [](QString& s) { s.GetBuffer(2)[0] = L'q'; }, L"q"},
        {"Format", [](QString& s) { s.Format(L"%d", 7); }, L"7"},
        {"assign", [](QString& s) { s = L"new"; }, L"new"},
    };
    for (const auto& row : rows) {
        const QString original(L"abcabc");
        QString copy(original);
        row.edit(copy);
        EXPECT_EQ(Text(original), L"abcabc") << row.name;
        // A count of 1 shows that the edited copy gave up its share; a forgotten release would
        // leave 2 and leak the buffer.
        EXPECT_EQ(HeaderOf(original).refs, 1) << row.name;
        // Compared up to the first zero because of the GetBuffer row: it asks for two units and
        // fills only one, so the length is 2 while the text reads as one character.
        EXPECT_STREQ(static_cast<const wchar_t*>(copy), row.expected) << row.name;
    }
}

TEST(QStringBuffer, AppendingNothingKeepsTheBufferShared)
{
    static const struct {
        const char* name;
        void (*append)(QString&);
    } rows[] = {
        {"empty wide text", [](QString& s) { s.Append(L""); }},
        {"null wide text", [](QString& s) { s.Append(static_cast<const wchar_t*>(nullptr)); }},
        {"character 0", [](QString& s) { s.Append(L'\0'); }},
        {"null string", [](QString& s) { s.Append(QString()); }},
        {"empty string", [](QString& s) { s += QString(L""); }},
    };
    for (const auto& row : rows) {
        const QString original(L"abc");
        QString copy(original);
        row.append(copy);
        // With nothing to add the append must return before taking a private buffer, so the
        // pointer stays the same and the count stays 2. A character of value 0 counts as nothing
        // too.
        EXPECT_EQ(static_cast<const wchar_t*>(copy), static_cast<const wchar_t*>(original)) << row.name;
        EXPECT_EQ(HeaderOf(original).refs, 2) << row.name;
        EXPECT_EQ(Text(copy), L"abc") << row.name;
    }
}

TEST(QStringBuffer, AssignmentSharesAndSelfAssignmentDoesNothing)
{
    QString a(L"abc");
    QString b(L"xyz");
    b = a;
    EXPECT_EQ(static_cast<const wchar_t*>(a), static_cast<const wchar_t*>(b));
    EXPECT_EQ(HeaderOf(a).refs, 2);
    // Assigning through a reference to the same object must leave the count at 2; sharing again
    // without a matching release would make it 3, and the buffer would never be freed.
    QString& same = a;
    a = same;
    EXPECT_EQ(HeaderOf(a).refs, 2);
    EXPECT_EQ(Text(a), L"abc");
}

TEST(QStringBuffer, GetBufferHandsOutAPrivateZeroFilledArea)
{
    const QString original(L"some text");
    QString s(original);
    // The requested size becomes the length at once, and the old text is not carried over into the
    // new area.
    wchar_t* area = s.GetBuffer(5);
    EXPECT_EQ(s.GetLength(), 5);
    // The loop includes index 5, the terminator behind the five units.
    for (int i = 0; i <= 5; ++i)
        EXPECT_EQ(area[i], 0) << "unit " << i;
    area[0] = L'h';
    area[4] = L'o';
    EXPECT_EQ(Text(original), L"some text");
    // Writing through the pointer does not change the length, which GetBuffer set to 5. The last
    // character is therefore the unit at index 4, even though units 1 to 3 are still zero.
    EXPECT_EQ(s.GetLength(), 5);
    EXPECT_EQ(s.GetLastChar(), L'o');
}

TEST(QStringBuffer, EmptyKeepsTheBuffer)
{
    QString s(L"abc");
    // This buffer is not shared, so Empty can set the length to 0 and keep the storage for later
    // use. On a shared string it has to leave the other owner's text alone.
    const wchar_t* before = s;
    s.Empty();
    EXPECT_EQ(static_cast<const wchar_t*>(s), before);
    EXPECT_EQ(s.GetLength(), 0);
    EXPECT_TRUE(s == L"");
}

TEST(QStringNull, BehavesLikeTheEmptyStringExceptInEquality)
{
    const QString null;
    const QString empty(L"");
    // Both strings run through the same checks, since callers should be able to read, search and
    // take parts of either without asking which one they have. Reading a null string as text gives
    // a valid pointer to an empty text, not a null pointer.
    for (const QString* s : {&null, &empty}) {
        const char* name = s == &null ? "null" : "empty";
        EXPECT_EQ(s->GetLength(), 0) << name;
        ASSERT_NE(static_cast<const wchar_t*>(*s), nullptr) << name;
        EXPECT_STREQ(static_cast<const wchar_t*>(*s), L"") << name;
        EXPECT_EQ(s->GetLastChar(), 0) << name;
        EXPECT_EQ(s->Find(L'a'), -1) << name;
        EXPECT_EQ(s->Find(0), -1) << name;
        EXPECT_EQ(s->ReverseFind(L'a'), -1) << name;
        EXPECT_EQ(s->Mid(0).GetLength(), 0) << name;
        EXPECT_EQ(s->Left(3).GetLength(), 0) << name;
        EXPECT_EQ(s->Right(0).GetLength(), 0) << name;
        EXPECT_EQ(s->Split(L':').GetCount(), 0u) << name;
        EXPECT_EQ(s->CompareNoCase(L""), 0) << name;
        EXPECT_LT(s->CompareNoCase(L"a"), 0) << name;
        EXPECT_FALSE(*s > QString(L"")) << name;
        EXPECT_TRUE(QString(L"a") > *s) << name;
        EXPECT_FALSE(*s == L"a") << name;
    }
    // Equality is the exception: the null string is unequal even to another null string, so a
    // comparison with empty text does not detect it. GetLength returning 0 covers both kinds.
    EXPECT_FALSE(null == L"");
    EXPECT_FALSE(null == QString());
    EXPECT_FALSE(null == empty);
    EXPECT_TRUE(empty == L"");
    // In the other direction, a null pointer does not count as empty text in a comparison,
    // although assigning one gives the empty string.
    EXPECT_FALSE(empty == static_cast<const wchar_t*>(nullptr));
    EXPECT_TRUE(IsNull(null));
    EXPECT_FALSE(IsNull(empty));
}

TEST(QStringNull, EditsOnANullStringWork)
{
    // Each edit starts without any text. Insert at index 5 is cut to the end, which is 0 here, and
    // Delete and both forms of Replace find nothing to do.
    static const struct {
        const char* name;
        void (*edit)(QString&);
        const wchar_t* expected;
    } rows[] = {
        {"Append", [](QString& s) { s.Append(L"ab"); }, L"ab"},
        {"Insert", [](QString& s) { s.Insert(5, L"ab"); }, L"ab"},
        {"Delete", [](QString& s) { s.Delete(0, 1); }, L""},
        {"Replace", [](QString& s) { s.Replace(QString(L"a"), QString(L"b")); }, L""},
        {"Replace chars", [](QString& s) { s.Replace(L'a', L'b'); }, L""},
        {"Empty", [](QString& s) { s.Empty(); }, L""},
        {"Format", [](QString& s) { s.Format(L"%d-%d", 1, 2); }, L"1-2"},
        {"assign null text", [](QString& s) { s = static_cast<const wchar_t*>(nullptr); }, L""},
    };
    for (const auto& row : rows) {
        QString s;
        row.edit(s);
        EXPECT_STREQ(static_cast<const wchar_t*>(s), row.expected) << row.name;
        EXPECT_EQ(s.GetLength(), static_cast<int>(wcslen(row.expected))) << row.name;
    }
    QString assigned(L"x");
    assigned = static_cast<const wchar_t*>(nullptr);
    EXPECT_TRUE(assigned == L"") << "a null text gives the empty string, not the null string";
}

TEST(QStringConstruction, FromWideTextWithCount)
{
    // The count limits how much of the text is taken, and a count of 0 gives an empty string
    // whatever the text holds.
    EXPECT_EQ(Text(QString(L"abcdef", 3)), L"abc");
    EXPECT_EQ(Text(QString(L"abcdef")), L"abcdef");
    EXPECT_EQ(Text(QString(L"abcdef", 0)), L"");
    EXPECT_EQ(HeaderOf(QString(L"abcdef", 3)).length, 3);
}

TEST(QStringConstruction, From8BitTextInACodePage)
{
    // A byte count of -1 reads up to the terminator, any other value takes that many bytes. The
    // last row goes through the ANSI code page and expects the same result as UTF-8, so it relies
    // on that being the active code page.
    static const struct {
        const char* text;
        int bytes;
        UINT codePage;
        std::wstring expected;
    } rows[] = {
        {"plain", -1, CP_UTF8, L"plain"},
        {"plain", 3, CP_UTF8, L"pla"},
        {"", -1, CP_UTF8, L""},
        {"\xC3\xA9\xE2\x82\xAC", -1, CP_UTF8, L"\x00E9\x20AC"},
        // Beyond 16 bits: a surrogate pair, two code units.
        {"\xF0\x9D\x84\x9E!", -1, CP_UTF8, std::wstring{0xD834, 0xDD1E, L'!'}},
        {"\xC3\xA9", -1, CP_ACP, L"\x00E9"},
    };
    for (size_t i = 0; i < std::size(rows); ++i) {
        const QString s(rows[i].text, rows[i].bytes, rows[i].codePage);
        EXPECT_EQ(Text(s), rows[i].expected) << "row " << i;
        // The length counts UTF-16 code units, not bytes or characters: the four-byte sequence
        // becomes two units, so with the exclamation mark that row has length 3.
        EXPECT_EQ(s.GetLength(), static_cast<int>(rows[i].expected.size())) << "row " << i;
    }
}

TEST(QStringConstruction, AssignedFrom8BitText)
{
    QString s;
    s = "ascii text";
    EXPECT_EQ(Text(s), L"ascii text");
    EXPECT_EQ(s.GetLength(), 10);
    s = static_cast<const char*>(nullptr);
    // Only the empty string passes this comparison, so a null 8-bit text gives the empty string
    // and not the null one, as with wide text.
    EXPECT_TRUE(s == L"");
}

TEST(QStringAccess, GetLastChar)
{
    EXPECT_EQ(QString(L"abc").GetLastChar(), L'c');
    EXPECT_EQ(QString(L"a").GetLastChar(), L'a');
    EXPECT_EQ(QString(L"").GetLastChar(), 0);
}

TEST(QStringEdit, AppendAndJoin)
{
    QString s(L"ab");
    // Append returns the string itself, which is what lets the calls be chained.
    s.Append(QString(L"cd")).Append(L"ef").Append(L'g');
    s += QString(L"h");
    s += L"i";
    s += L'j';
    EXPECT_EQ(Text(s), L"abcdefghij");

    const QString a(L"left");
    const QString b(L"right");
    // Joining builds a new string and leaves both operands as they were, which the check of a
    // further down confirms. Either side may be plain text, and two null strings join to length 0.
    EXPECT_EQ(Text(a + b), L"leftright");
    EXPECT_EQ(Text(a + L"-"), L"left-");
    EXPECT_EQ(Text(L"-" + b), L"-right");
    EXPECT_EQ(Text(a + L'/'), L"left/");
    EXPECT_EQ(Text(a), L"left");
    EXPECT_EQ(Text(QString() + QString()), L"");
}

TEST(QStringEdit, AppendOfItself)
{
    QString s(L"abc");
    // Source and target are the same object here, so the length to copy must be fixed before the
    // string starts to grow.
    s.Append(s);
    EXPECT_EQ(Text(s), L"abcabc");
    // A text inside the string's own buffer, across a reallocation.
    QString t(std::wstring(15, L'x').c_str());
    // The source begins at index 10 of a 15-character text, so 5 characters are added and 20
    // result. Its terminator sits exactly where the first new character goes, so a copy that
    // looked for the terminator while writing would run on.
    t.Append(static_cast<const wchar_t*>(t) + 10);
    EXPECT_EQ(Text(t), std::wstring(20, L'x'));
}

TEST(QStringEdit, Insert)
{
    // An index past the end is cut to the end and a negative one to 0, so 99 appends and -4
    // prepends.
    static const struct {
        const wchar_t* text;
        int index;
        const wchar_t* insert;
        const wchar_t* expected;
    } rows[] = {
        {L"world", 0, L"hello ", L"hello world"},
        {L"hed", 2, L"llo worl", L"hello world"},
        {L"abc", 3, L"def", L"abcdef"},
        {L"abc", 99, L"def", L"abcdef"},
        {L"abc", -4, L"X", L"Xabc"},
        {L"abc", 1, L"", L"abc"},
        {L"", 0, L"x", L"x"},
    };
    for (size_t i = 0; i < std::size(rows); ++i) {
        QString s(rows[i].text);
        // Insert returns the new length, not the position or the number of characters added.
        const int length = s.Insert(rows[i].index, rows[i].insert);
        EXPECT_STREQ(static_cast<const wchar_t*>(s), rows[i].expected) << "row " << i;
        EXPECT_EQ(length, static_cast<int>(wcslen(rows[i].expected))) << "row " << i;
        EXPECT_EQ(s.GetLength(), length) << "row " << i;
    }
}

TEST(QStringEdit, Delete)
{
    // Deleting up to the very end is allowed, as in the third and fourth rows. A count of 0 or an
    // index equal to the length changes nothing, and the result is in each case the length
    // afterwards.
    static const struct {
        const wchar_t* text;
        int index;
        int n;
        const wchar_t* expected;
    } rows[] = {
        {L"abcdef", 0, 2, L"cdef"},
        {L"abcdef", 2, 2, L"abef"},
        {L"abcdef", 4, 2, L"abcd"},
        {L"abcdef", 0, 6, L""},
        {L"abcdef", 3, 0, L"abcdef"},
        {L"abcdef", 6, 1, L"abcdef"},
    };
    for (size_t i = 0; i < std::size(rows); ++i) {
        QString s(rows[i].text);
        const int length = s.Delete(rows[i].index, rows[i].n);
        EXPECT_STREQ(static_cast<const wchar_t*>(s), rows[i].expected) << "row " << i;
        EXPECT_EQ(length, static_cast<int>(wcslen(rows[i].expected))) << "row " << i;
    }
}

TEST(QStringEdit, ReplaceStrings)
{
    // Matches are taken from left to right without overlap, and inserted text is not searched
    // again: replacing "a" by "aa" in "aaa" gives six characters and a count of 3, not an endless
    // loop. An empty search text matches nothing, and replacing a text by itself reports 0 even
    // where it occurs.
    static const struct {
        const wchar_t* text;
        const wchar_t* from;
        const wchar_t* to;
        const wchar_t* expected;
        int count;
    } rows[] = {
        {L"aaa", L"a", L"aa", L"aaaaaa", 3},
        {L"abcabc", L"bc", L"X", L"aXaX", 2},
        {L"abcabc", L"abc", L"abcabc", L"abcabcabcabc", 2},
        {L"aaaa", L"aa", L"b", L"bb", 2},
        {L"abc", L"b", L"", L"ac", 1},
        {L"abc", L"", L"X", L"abc", 0},
        {L"abc", L"b", L"b", L"abc", 0},
        {L"abc", L"q", L"w", L"abc", 0},
        {L"abc", L"abcd", L"w", L"abc", 0},
        {L"a.b.c", L".", L"/", L"a/b/c", 2},
        {L"xx", L"xx", L"y", L"y", 1},
    };
    for (size_t i = 0; i < std::size(rows); ++i) {
        QString s(rows[i].text);
        const int count = s.Replace(QString(rows[i].from), QString(rows[i].to));
        EXPECT_STREQ(static_cast<const wchar_t*>(s), rows[i].expected) << "row " << i;
        EXPECT_EQ(count, rows[i].count) << "row " << i;
    }
}

TEST(QStringEdit, ReplaceWithItselfOrNull)
{
    QString s(L"abc");
    // Search text and replacement are equal here, so nothing is replaced although the whole string
    // matches.
    EXPECT_EQ(s.Replace(s, s), 0);
    EXPECT_EQ(Text(s), L"abc");

    QString t(L"abc");
    // The search text is the string being changed, so it has to be used up before the result is
    // written over it.
    EXPECT_EQ(t.Replace(t, QString(L"X")), 1);
    EXPECT_EQ(Text(t), L"X");

    QString u(L"ab");
    // The replacement is the string as it was before the call: "a" is kept and "b" becomes "ab",
    // which gives "aab".
    EXPECT_EQ(u.Replace(QString(L"b"), u), 1);
    EXPECT_EQ(Text(u), L"aab");

    QString v(L"abc");
    // A null replacement works like an empty one and removes the match, while a null search text
    // matches nothing.
    EXPECT_EQ(v.Replace(QString(L"b"), QString()), 1);
    EXPECT_EQ(Text(v), L"ac");
    EXPECT_EQ(v.Replace(QString(), QString(L"x")), 0);
}

TEST(QStringEdit, ReplaceCharacters)
{
    QString s(L"a-b-c-");
    EXPECT_EQ(s.Replace(L'-', L'+'), 3);
    EXPECT_EQ(Text(s), L"a+b+c+");
    EXPECT_EQ(s.Replace(L'q', L'+'), 0);

    const QString original(L"aaa");
    QString copy(original);
    // Replacing a character by itself counts as no change, so the copy keeps sharing the
    // original's buffer.
    EXPECT_EQ(copy.Replace(L'a', L'a'), 0);
    EXPECT_EQ(static_cast<const wchar_t*>(copy), static_cast<const wchar_t*>(original));
}

TEST(QStringSearch, FindAndReverseFind)
{
    const QString s(L"a:b:c");
    // The search includes the start index itself: from 1 the separator at 1 is found, from 2 the
    // one at 3. A negative start counts as 0, and a start at or past the length gives -1.
    static const struct {
        wchar_t ch;
        int start;
        int found;
    } rows[] = {
        {L':', 0, 1}, {L':', 1, 1}, {L':', 2, 3}, {L':', 4, -1}, {L'c', 4, 4},
        {L'c', 5, -1}, {L'a', 99, -1}, {L'a', -3, 0}, {L'z', 0, -1},
    };
    for (const auto& row : rows)
        EXPECT_EQ(s.Find(row.ch, row.start), row.found) << "start " << row.start << " char " << char(row.ch);
    EXPECT_EQ(s.Find(L'a'), 0);
    EXPECT_EQ(s.ReverseFind(L':'), 3);
    EXPECT_EQ(s.ReverseFind(L'a'), 0);
    EXPECT_EQ(s.ReverseFind(L'z'), -1);
}

TEST(QStringSearch, FindWithStartAtTheLengthIsMinusOne)
{
    const QString s(L"abc");
    // The last valid start is the length minus one. Starting at 3 would look at the terminator,
    // which is not part of the text, so even a search for 0 fails there.
    EXPECT_EQ(s.Find(L'c', 2), 2);
    EXPECT_EQ(s.Find(L'c', 3), -1);
    EXPECT_EQ(s.Find(0, 3), -1) << "the terminator is not found";
}

TEST(QStringParts, MidLeftRight)
{
    const QString s(L"abcdef");
    // A count of -1, or none, means up to the end. Counts that reach too far are cut, so Mid(4,
    // 10) takes the two characters left, and a start equal to the length gives empty text.
    static const struct {
        const char* name;
        QString (*part)(const QString&);
        const wchar_t* expected;
    } rows[] = {
        {"Mid(2)", [](const QString& t) { return t.Mid(2); }, L"cdef"},
        {"Mid(2, 2)", [](const QString& t) { return t.Mid(2, 2); }, L"cd"},
        {"Mid(0, -1)", [](const QString& t) { return t.Mid(0, -1); }, L"abcdef"},
        {"Mid(6)", [](const QString& t) { return t.Mid(6); }, L""},
        {"Mid(4, 10)", [](const QString& t) { return t.Mid(4, 10); }, L"ef"},
        {"Left(2)", [](const QString& t) { return t.Left(2); }, L"ab"},
        {"Left(10)", [](const QString& t) { return t.Left(10); }, L"abcdef"},
        {"Left(0)", [](const QString& t) { return t.Left(0); }, L""},
        {"Right(2)", [](const QString& t) { return t.Right(2); }, L"ef"},
        {"Right(6)", [](const QString& t) { return t.Right(6); }, L"abcdef"},
        {"Right(0)", [](const QString& t) { return t.Right(0); }, L""},
    };
    for (const auto& row : rows) {
        const QString part = row.part(s);
        EXPECT_STREQ(static_cast<const wchar_t*>(part), row.expected) << row.name;
        EXPECT_EQ(part.GetLength(), static_cast<int>(wcslen(row.expected))) << row.name;
    }
}

TEST(QStringSplit, TrimsAndDropsEmptySegments)
{
    // Segments are trimmed first and then dropped when nothing is left, so "a: :b" gives two parts
    // just as "a::b" does. A part's index therefore tells its place among the non-empty segments
    // only. Spaces inside a segment stay, as in "x y".
    static const struct {
        const wchar_t* text;
        wchar_t separator;
        std::vector<std::wstring> parts;
    } rows[] = {
        {L"main.cpp : 12 : 5 : expected a semicolon", L':', {L"main.cpp", L"12", L"5", L"expected a semicolon"}},
        {L"a: :b", L':', {L"a", L"b"}},
        {L"a::b", L':', {L"a", L"b"}},
        {L":a:", L':', {L"a"}},
        {L"  ", L':', {}},
        {L"", L':', {}},
        {L"\t x y \r\n", L':', {L"x y"}},
        {L"one", L':', {L"one"}},
        {L"a;b ; c", L';', {L"a", L"b", L"c"}},
    };
    for (size_t i = 0; i < std::size(rows); ++i) {
        const QObArray<QString> parts = QString(rows[i].text).Split(rows[i].separator);
        // The counts must agree before the loop indexes both lists with the same k.
        ASSERT_EQ(parts.GetCount(), rows[i].parts.size()) << "row " << i;
        for (size_t k = 0; k < parts.GetCount(); ++k)
            EXPECT_EQ(Text(*parts[k]), rows[i].parts[k]) << "row " << i << " part " << k;
    }
}

TEST(QStringCompare, CompareNoCase)
{
    static const struct {
        const wchar_t* a;
        const wchar_t* b;
        int sign;
    } rows[] = {
        {L"ABC", L"abc", 0}, {L"abc", L"abd", -1}, {L"abd", L"ABC", 1},
        {L"ab", L"abc", -1}, {L"", L"", 0},        {L"Main.CPP", L"main.cpp", 0},
    };
    for (size_t i = 0; i < std::size(rows); ++i) {
        const int result = QString(rows[i].a).CompareNoCase(rows[i].b);
        // Only the sign of the result matters, so it is reduced to -1, 0 or 1: a result of 5 gives
        // 1 - 0 = 1, and -5 gives 0 - 1 = -1.
        EXPECT_EQ((result > 0) - (result < 0), rows[i].sign) << "row " << i;
    }
}

TEST(QStringCompare, EqualityIsExact)
{
    EXPECT_TRUE(QString(L"abc") == L"abc");
    EXPECT_FALSE(QString(L"abc") == L"ABC");
    // A text that merely begins with the other one is not equal to it.
    EXPECT_FALSE(QString(L"abc") == L"abcd");
    EXPECT_TRUE(QString(L"abc") == QString(L"abc"));
    EXPECT_TRUE(QString(L"abc") != L"abd");
}

TEST(QStringCompare, GreaterThanByUnsignedCodeUnits)
{
    // The first differing code unit decides, and a longer text wins over its own beginning. The
    // last two rows need an unsigned comparison: as signed 16-bit values 0xE000 and 0xFFFF would
    // be negative and sort below the other side. The version-like row is plain text order, decided
    // by the "9" against the "7".
    static const struct {
        std::wstring a;
        std::wstring b;
        bool greater;
    } rows[] = {
        {L"b", L"a", true},
        {L"a", L"b", false},
        {L"a", L"a", false},
        {L"ab", L"a", true},
        {L"a", L"ab", false},
        {L"B", L"a", false},
        {L"10.0.19041.0", L"10.0.17763.0", true},
        {std::wstring{0xE000}, L"z", true},
        {std::wstring{0xFFFF}, std::wstring{0x7FFF}, true},
    };
    for (size_t i = 0; i < std::size(rows); ++i)
        EXPECT_EQ(QString(rows[i].a.c_str()) > QString(rows[i].b.c_str()), rows[i].greater) << "row " << i;
}

TEST(QStringFormat, IntegersAndText)
{
    static const struct {
        const char* name;
        void (*format)(QString&);
        const wchar_t* expected;
    } rows[] = {
        {"error text", [](QString& s) { s.Format(L"Error %ld occured.", static_cast<LONG>(1234)); }, L"Error 1234 occured."},
        {"negative", [](QString& s) { s.Format(L"%d", -5); }, L"-5"},
        {"summary", [](QString& s) { s.Format(L"%d succeeded, %d failed", 2, 1); }, L"2 succeeded, 1 failed"},
        {"wide text", [](QString& s) { s.Format(L"[%s]", L"text"); }, L"[text]"},
        {"empty format", [](QString& s) { s.Format(L""); }, L""},
    };
    for (const auto& row : rows) {
        // Starting with other text shows that Format replaces the content and does not append to
        // it.
        QString s(L"old content");
        row.format(s);
        EXPECT_STREQ(static_cast<const wchar_t*>(s), row.expected) << row.name;
        EXPECT_EQ(s.GetLength(), static_cast<int>(wcslen(row.expected))) << row.name;
    }
}

TEST(QStringFormat, ResultsBeyondTheLimitGiveTheEmptyString)
{
    // The longest result accepted has 15999 characters, which with its terminator makes 16000
    // units. One more gives the empty string, not a shortened text.
    const std::wstring fits(15999, L'x');
    QString s;
    s.Format(L"%s", fits.c_str());
    EXPECT_EQ(s.GetLength(), 15999);
    EXPECT_EQ(Text(s), fits);

    const std::wstring tooLong(16000, L'x');
    s.Format(L"%s", tooLong.c_str());
    EXPECT_EQ(s.GetLength(), 0);
    EXPECT_STREQ(static_cast<const wchar_t*>(s), L"");

    s = L"before";
    // The limit applies to the whole result and not to a single argument: 15999 characters fit,
    // but the added "y" makes 16000. The text set just before is lost as well.
    s.Format(L"%s%s", fits.c_str(), L"y");
    EXPECT_EQ(s.GetLength(), 0);
}

TEST(QStringFormat, AnInvalidFormatGivesTheEmptyString)
{
    QString s(L"before");
    // The percent sign at the end starts a conversion that is never completed. The call then
    // leaves the empty string and does not keep the earlier text.
    s.Format(L"50%");
    EXPECT_EQ(s.GetLength(), 0);
    EXPECT_STREQ(static_cast<const wchar_t*>(s), L"");
}
