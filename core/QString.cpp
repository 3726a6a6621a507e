/*
 * Implements a reference-counted wide string whose text follows a header with the reference count,
 * length and capacity. Copying shares the block; edits call MakePrivate, often by way of
 * SetLength, before they write, so other holders keep their text. Assigning raw text builds a
 * fresh block instead. A string may also have no block at all: it reads as empty, yet operator==
 * tells it from one with an empty block. Searches and parts go by the stored length, while raw
 * text passed without a count ends at its terminator.
 */
#include "core/QString.h"

#include <climits>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

namespace quarn::core {

namespace {

// Shared by the strings that have no block, so it must only be read.
const wchar_t emptyText[1] = {0};

// Capacity steps for short strings; from 512 on, the length plus the
// terminator rounded up to 8, plus 8.
const int capacitySteps[] = {16, 32, 64, 128, 256, 320, 384, 448, 512};

// Stays 64 below INT_MAX so that adding the terminator and rounding up the capacity still fits an
// int.
int LengthOf(const wchar_t* text)
{
    const size_t n = wcslen(text);
    if (n > static_cast<size_t>(INT_MAX - 64))
        throw std::bad_alloc();
    return static_cast<int>(n);
}

} // namespace

QString::Header* QString::HeaderOf(const wchar_t* text)
{
    // The header lies directly before the first character. The pointer must therefore be the start
    // of a block's text, not null and not a place inside it.
    return reinterpret_cast<Header*>(const_cast<wchar_t*>(text)) - 1;
}

int QString::CapacityFor(int length)
{
    if (length < 0)
        length = 0;
    const long long needed = static_cast<long long>(length) + 1;
    for (int step : capacitySteps) {
        // The step must exceed the length plus terminator, not just equal it: length 14 needs 15
        // and gets 16, but length 15 needs 16 and gets 32.
        if (step > needed)
            return step;
    }
    // Length 600 needs 601, which rounds up to 608 and gives 616. The sum is a long long so that
    // the check below can see a result too big for an int.
    const long long capacity = ((needed + 7) & ~7LL) + 8;
    if (capacity > INT_MAX)
        throw std::bad_alloc();
    return static_cast<int>(capacity);
}

wchar_t* QString::NewBuffer(int length)
{
    if (length < 0)
        length = 0;
    const int capacity = CapacityFor(length);
    const size_t bytes = sizeof(Header) + static_cast<size_t>(capacity) * sizeof(wchar_t);
    void* block = ::operator new(bytes);
    // The zeroes also terminate the text: Assign and MakePrivate copy only the characters and rely
    // on this.
    std::memset(block, 0, bytes);
    Header* header = static_cast<Header*>(block);
    header->refs = 1;
    header->length = length;
    header->capacity = capacity;
    return reinterpret_cast<wchar_t*>(header + 1);
}

bool QString::IsResourceId(const wchar_t* text)
{
    // A pointer value from 1 to 0xFFFF is a resource number, as MAKEINTRESOURCE packs it, and must
    // not be read as text.
    const uintptr_t value = reinterpret_cast<uintptr_t>(text);
    return value != 0 && value < 0x10000;
}

void QString::Release()
{
    if (m_text == nullptr)
        return;
    Header* header = HeaderOf(m_text);
    m_text = nullptr;
    // The thread whose decrement reaches zero frees the buffer.
    if (InterlockedDecrement(&header->refs) == 0)
        ::operator delete(header);
}

void QString::Assign(const wchar_t* text, int count)
{
    // The new buffer is filled before the old one goes, so text may point
    // into this string.
    wchar_t* fresh = NewBuffer(count);
    if (count > 0)
        wmemcpy(fresh, text, static_cast<size_t>(count));
    Release();
    m_text = fresh;
}

void QString::MakePrivate()
{
    if (m_text == nullptr)
        return;
    Header* header = HeaderOf(m_text);
    // An atomic read: another thread may be dropping its copy right now.
    if (InterlockedCompareExchange(&header->refs, 0, 0) <= 1)
        return;
    // The old capacity is passed as a length, so the copy gets a larger block: capacity 16 becomes
    // 32. NewBuffer has then recorded 16 as the length, which is why the true length is put back
    // below.
    wchar_t* fresh = NewBuffer(header->capacity);
    wmemcpy(fresh, m_text, static_cast<size_t>(header->length));
    HeaderOf(fresh)->length = header->length;
    Release();
    m_text = fresh;
}

// Leaves the string with a private block of the given length and a terminator. Units between the
// old and the new length are not cleared when the block is kept, so the caller has to fill them.
void QString::SetLength(int length, bool keepContent)
{
    if (length < 0)
        length = 0;
    if (m_text == nullptr) {
        m_text = NewBuffer(length);
        return;
    }
    MakePrivate();
    Header* header = HeaderOf(m_text);
    // One unit is reserved for the terminator: capacity 16 holds up to 15 units, and length 16
    // needs a new block.
    if (length > header->capacity - 1) {
        wchar_t* fresh = NewBuffer(length);
        // The whole old capacity fits, because length is at least that large here and the new
        // block is larger still.
        if (keepContent)
            wmemcpy(fresh, m_text, static_cast<size_t>(header->capacity));
        fresh[length] = 0;
        Release();
        m_text = fresh;
        return;
    }
    header->length = length;
    m_text[length] = 0;
}

bool QString::Holds(const wchar_t* text) const
{
    if (m_text == nullptr || text == nullptr)
        return false;
    // The range spans the capacity rather than the length, since a pointer to any part of the
    // block goes stale when the block is replaced.
    const wchar_t* first = m_text;
    const wchar_t* last = m_text + HeaderOf(m_text)->capacity;
    return text >= first && text < last;
}

// ---- construction and assignment ----

QString::QString() : m_text(nullptr) {}

QString::QString(const QString& other) : m_text(other.m_text)
{
    if (m_text != nullptr)
        InterlockedIncrement(&HeaderOf(m_text)->refs);
}

// Null leaves the string without a block. A count of 0 or more is taken as given, so the text
// needs no terminator; a negative count has the length measured.
QString::QString(const wchar_t* text, int count) : m_text(nullptr)
{
    if (text == nullptr)
        return;
    if (IsResourceId(text)) {
        LoadString(static_cast<UINT>(reinterpret_cast<uintptr_t>(text)));
        return;
    }
    Assign(text, count < 0 ? LengthOf(text) : count);
}

QString::QString(const char* text, int byteCount, UINT codePage) : m_text(nullptr)
{
    if (text == nullptr)
        return;
    // MultiByteToWideChar reports a count of 0 as an error, so empty input is answered before the
    // call.
    if (byteCount == 0) {
        m_text = NewBuffer(0);
        return;
    }
    // With byteCount -1 the count includes the terminator.
    int units = MultiByteToWideChar(codePage, 0, text, byteCount, nullptr, 0);
    if (units <= 0) {
        m_text = NewBuffer(0);
        return;
    }
    std::unique_ptr<wchar_t[]> area(new wchar_t[static_cast<size_t>(units) + 1]());
    units = MultiByteToWideChar(codePage, 0, text, byteCount, area.get(), units);
    // For "abc" with byteCount -1 the conversion reports 4 units and 3 are kept. With an explicit
    // count, a closing zero stays part of the text.
    if (units > 0 && byteCount < 0 && area[static_cast<size_t>(units) - 1] == 0)
        --units;
    Assign(area.get(), units < 0 ? 0 : units);
}

QString::~QString()
{
    Release();
}

QString& QString::operator=(const QString& other)
{
    // Covers assignment to itself, strings already sharing one block and two strings without a
    // block.
    if (m_text == other.m_text)
        return *this;
    if (other.m_text != nullptr)
        InterlockedIncrement(&HeaderOf(other.m_text)->refs);
    Release();
    m_text = other.m_text;
    return *this;
}

QString& QString::operator=(const wchar_t* text)
{
    // Unlike the constructor, null gives an empty block here, so the result compares equal to L"".
    if (text == nullptr) {
        Assign(emptyText, 0);
        return *this;
    }
    if (IsResourceId(text)) {
        LoadString(static_cast<UINT>(reinterpret_cast<uintptr_t>(text)));
        return *this;
    }
    Assign(text, LengthOf(text));
    return *this;
}

QString& QString::operator=(const char* text)
{
    if (text == nullptr) {
        Assign(emptyText, 0);
        return *this;
    }
    // The C runtime's wide characters are code points on this platform;
    // the ones beyond 16 bits become surrogate pairs. Text the current
    // locale cannot convert gives the empty string.
    const size_t bytes = strlen(text);
    // Each character takes at least one byte, so the byte count plus a terminator is room enough.
    std::unique_ptr<wchar_t[]> points(new wchar_t[bytes + 1]());
    const size_t n = mbstowcs(points.get(), text, bytes + 1);
    if (n == static_cast<size_t>(-1)) {
        Assign(emptyText, 0);
        return *this;
    }
    std::unique_ptr<wchar_t[]> units(new wchar_t[2 * n + 1]());
    size_t length = 0;
    for (size_t i = 0; i < n; ++i) {
        const unsigned long point = static_cast<unsigned long>(points[i]);
        // For U+1D11E, subtracting 0x10000 leaves 0xD11E: the upper bits, 0x34, give 0xD834 and
        // the low ten, 0x11E, give 0xDD1E. Two units per point is the most this loop writes, hence
        // the size of the area.
        if (point > 0xFFFF && point <= 0x10FFFF) {
            units[length++] = static_cast<wchar_t>(0xD800 + ((point - 0x10000) >> 10));
            units[length++] = static_cast<wchar_t>(0xDC00 + ((point - 0x10000) & 0x3FF));
        } else {
            units[length++] = static_cast<wchar_t>(point);
        }
    }
    Assign(units.get(), static_cast<int>(length));
    return *this;
}

// ---- access ----

int QString::GetLength() const
{
    return m_text == nullptr ? 0 : HeaderOf(m_text)->length;
}

QString::operator const wchar_t*() const
{
    return m_text == nullptr ? emptyText : m_text;
}

wchar_t QString::GetLastChar() const
{
    const int length = GetLength();
    return length == 0 ? 0 : m_text[length - 1];
}

// ---- edits ----

void QString::AppendUnits(const wchar_t* text, int n)
{
    if (n <= 0)
        return;
    // SetLength may free the block that text points into, as when a string is appended to itself.
    // The copy has a block of its own, so the inner call does not come back here.
    if (Holds(text)) {
        const QString copy(text, n);
        AppendUnits(copy.m_text, n);
        return;
    }
    const int old = GetLength();
    // Written as a subtraction because old + n could overflow before it is compared.
    if (n > INT_MAX - 64 - old)
        throw std::bad_alloc();
    SetLength(old + n, true);
    wmemcpy(m_text + old, text, static_cast<size_t>(n));
}

QString& QString::Append(const QString& text)
{
    AppendUnits(text.m_text, text.GetLength());
    return *this;
}

QString& QString::Append(const wchar_t* text)
{
    if (text != nullptr)
        AppendUnits(text, LengthOf(text));
    return *this;
}

QString& QString::Append(wchar_t ch)
{
    // A zero is dropped, as it would end the text early for readers that stop at a terminator.
    if (ch != 0)
        AppendUnits(&ch, 1);
    return *this;
}

QString& QString::operator+=(const QString& text)
{
    return Append(text);
}

QString& QString::operator+=(const wchar_t* text)
{
    return Append(text);
}

QString& QString::operator+=(wchar_t ch)
{
    return Append(ch);
}

// Answers the resulting length, also when nothing is inserted. An index past the end appends, and
// a negative one inserts at the front.
int QString::Insert(int index, const wchar_t* text)
{
    if (text == nullptr || *text == 0)
        return GetLength();
    if (Holds(text)) {
        const QString copy(text);
        return Insert(index, copy.m_text);
    }
    const int old = GetLength();
    if (m_text == nullptr || index >= old) {
        Append(text);
        return GetLength();
    }
    if (index < 0)
        index = 0;
    const int n = LengthOf(text);
    if (n > INT_MAX - 64 - old)
        throw std::bad_alloc();
    SetLength(old + n, true);
    // Inserting L"XY" at 1 into L"abcd" makes the length 6, moves "bcd" from 1 to 3 and then fills
    // 1 and 2, giving L"aXYbcd". The tail must move first or the new text would overwrite it.
    wmemmove(m_text + index + n, m_text + index, static_cast<size_t>(old - index));
    wmemcpy(m_text + index, text, static_cast<size_t>(n));
    return old + n;
}

int QString::Delete(int index, int n)
{
    const int length = GetLength();
    if (index < 0)
        index = 0;
    if (index >= length || n <= 0)
        return length;
    if (n > length - index)
        n = length - index;
    MakePrivate();
    // Deleting 2 units at 1 from L"abcdef" moves "def" down to 1 and leaves L"adef" with length 4.
    // The capacity does not shrink.
    wmemmove(m_text + index, m_text + index + n, static_cast<size_t>(length - index - n));
    Header* header = HeaderOf(m_text);
    header->length = length - n;
    m_text[header->length] = 0;
    return header->length;
}

int QString::Replace(const QString& from, const QString& to)
{
    // An empty pattern would match at each position without using up any text, so it replaces
    // nothing.
    if (from.GetLength() == 0 || &from == &to)
        return 0;
    // Equal texts would change nothing; the answer is 0 even where the text occurs.
    if (to.m_text != nullptr && to.GetLength() == from.GetLength()
        && wmemcmp(to.m_text, from.m_text, static_cast<size_t>(from.GetLength())) == 0)
        return 0;
    // Copies share the buffers, so from and to stay intact while this
    // string changes, even when one of them is this string.
    const QString what(from);
    const QString with(to);
    const int whatLength = what.GetLength();
    const int withLength = with.GetLength();
    int count = 0;
    int position = 0;
    // Replacing L"a" by L"aa" in L"aba": the match at 0 gives L"aaba" and the search resumes at 2,
    // the match at 3 gives L"aabaa" and position 5 ends the loop with a count of 2. The length is
    // read anew because each replacement can change it.
    while (position < GetLength()) {
        int found = -1;
        for (int i = position; i + whatLength <= GetLength(); ++i) {
            if (wmemcmp(m_text + i, what.m_text, static_cast<size_t>(whatLength)) == 0) {
                found = i;
                break;
            }
        }
        if (found < 0)
            break;
        Delete(found, whatLength);
        Insert(found, with);
        ++count;
        // Inserted text is never searched again.
        position = found + withLength;
    }
    return count;
}

int QString::Replace(wchar_t from, wchar_t to)
{
    if (from == to)
        return 0;
    const int length = GetLength();
    // Counting first lets a string without a match keep sharing its block.
    int count = 0;
    for (int i = 0; i < length; ++i) {
        if (m_text[i] == from)
            ++count;
    }
    if (count == 0)
        return 0;
    MakePrivate();
    for (int i = 0; i < length; ++i) {
        if (m_text[i] == from)
            m_text[i] = to;
    }
    return count;
}

void QString::Empty()
{
    if (m_text == nullptr)
        return;
    // The string keeps a block for later edits, whereas one without a block stays that way.
    MakePrivate();
    HeaderOf(m_text)->length = 0;
    m_text[0] = 0;
}

// Hands out a private, zeroed area of length units plus terminator; the former text is lost. The
// recorded length stays as requested even if the caller writes less, and a later edit may replace
// the block and leave the pointer stale.
wchar_t* QString::GetBuffer(int length)
{
    if (length < 0)
        length = 0;
    SetLength(length, false);
    wmemset(m_text, 0, static_cast<size_t>(length) + 1);
    return m_text;
}

// ---- searches and parts ----

int QString::Find(wchar_t ch, int start) const
{
    const int length = GetLength();
    if (start < 0)
        start = 0;
    for (int i = start; i < length; ++i) {
        if (m_text[i] == ch)
            return i;
    }
    return -1;
}

int QString::ReverseFind(wchar_t ch) const
{
    for (int i = GetLength() - 1; i >= 0; --i) {
        if (m_text[i] == ch)
            return i;
    }
    return -1;
}

QString QString::Mid(int start, int n) const
{
    const int length = GetLength();
    if (start < 0)
        start = 0;
    if (start > length)
        start = length;
    // A negative n means everything from start on. Comparing with length - start avoids the
    // overflow that start + n could run into.
    if (n < 0 || n > length - start)
        n = length - start;
    // Parts are copied into a block of their own, so even an empty result has one.
    return QString(static_cast<const wchar_t*>(*this) + start, n);
}

QString QString::Left(int n) const
{
    const int length = GetLength();
    if (n > length)
        n = length;
    if (n < 0)
        n = 0;
    return QString(static_cast<const wchar_t*>(*this), n);
}

QString QString::Right(int n) const
{
    const int length = GetLength();
    if (n > length)
        n = length;
    if (n < 0)
        n = 0;
    // The last n units start at length - n: 2 of L"abcde" start at 3 and give L"de".
    return QString(static_cast<const wchar_t*>(*this) + length - n, n);
}

QObArray<QString> QString::Split(wchar_t separator) const
{
    QObArray<QString> parts;
    const int length = GetLength();
    int position = 0;
    while (position < length) {
        int stop = Find(separator, position);
        // Without a further separator the last piece runs to the end of the text.
        if (stop < 0)
            stop = length;
        int first = position;
        int last = stop;
        while (first < last && iswspace(static_cast<wint_t>(m_text[first])))
            ++first;
        while (last > first && iswspace(static_cast<wint_t>(m_text[last - 1])))
            --last;
        // Pieces that are empty after trimming are left out: L" a ;; b c;" split at ';' gives L"a"
        // and L"b c". The returned array owns the strings.
        if (last > first)
            parts.Add(new QString(m_text + first, last - first));
        position = stop + 1;
    }
    return parts;
}

// ---- comparisons ----

int QString::CompareNoCase(const wchar_t* text) const
{
    // Null and a string without a block both compare as empty text here, unlike in operator==.
    return _wcsicmp(*this, text == nullptr ? emptyText : text);
}

bool QString::operator==(const wchar_t* text) const
{
    // A string without a block equals nothing, neither L"" nor another string without a block.
    if (m_text == nullptr || text == nullptr)
        return false;
    return wcscmp(m_text, text) == 0;
}

bool QString::operator==(const QString& other) const
{
    return *this == other.m_text;
}

bool QString::operator>(const QString& other) const
{
    const int length = GetLength();
    const int otherLength = other.GetLength();
    const int shorter = length < otherLength ? length : otherLength;
    for (int i = 0; i < shorter; ++i) {
        // Units are compared as unsigned 16-bit values, so the order follows their numbers and not
        // the locale.
        const auto mine = static_cast<uint16_t>(m_text[i]);
        const auto theirs = static_cast<uint16_t>(other.m_text[i]);
        if (mine != theirs)
            return mine > theirs;
    }
    // When one text begins with the other, the longer one is greater: L"ab" > L"a".
    return length > otherLength;
}

// ---- formatting ----

void QString::Format(const wchar_t* format, ...)
{
    MakePrivate();
    // The result is built here first because its length is known only after formatting. A null
    // format leaves length at -1 and so ends as the empty string.
    wchar_t area[16000];
    int length = -1;
    if (format != nullptr) {
        va_list args;
        va_start(args, format);
        length = vswprintf_s(area, 16000, format, args);
        va_end(args);
    }
    // A result past 15,999 code units or an invalid format: the empty string.
    if (length < 0 || length > 15999)
        length = 0;
    SetLength(length, false);
    wmemcpy(m_text, area, static_cast<size_t>(length));
}

// ---- joining ----

QString operator+(const QString& a, const QString& b)
{
    // The result starts out sharing a's block; Append gives it a private one before writing, so a
    // stays unchanged. If b adds nothing, the two go on sharing.
    QString result(a);
    result.Append(b);
    return result;
}

QString operator+(const QString& a, const wchar_t* b)
{
    QString result(a);
    result.Append(b);
    return result;
}

QString operator+(const wchar_t* a, const QString& b)
{
    // A null a leaves the result without a block, and appending b then creates one if b has any
    // text.
    QString result(a);
    result.Append(b);
    return result;
}

QString operator+(const QString& a, wchar_t b)
{
    QString result(a);
    result.Append(b);
    return result;
}

} // namespace quarn::core
