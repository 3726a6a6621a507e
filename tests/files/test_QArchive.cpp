/*
 * Pins the byte format and buffering of QArchive by running it over real files in a TempFolder.
 * Store writes through an archive and hands back the file's bytes, while Load puts given bytes in
 * the file, reads them through an archive and turns a thrown QError into its text. Tests that need
 * to see the buffer at work build the file and archive themselves and compare the file size
 * between calls. An archive borrows its QFile, so the file is declared first and closed last.
 */
#include "files/QArchive.h"

#include "core/QError.h"
#include "tests/files/TempFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <variant>

using quarn::core::QArchive;
using quarn::core::QError;
using quarn::core::QString;
using quarn::files::QFile;
using testing_files::ReadBytes;
using testing_files::TempFolder;
using testing_files::WriteBytes;

namespace {

using Bytes = std::vector<unsigned char>;

// Goes by the stored length and not by a terminator, so zeros inside a string, as left by a
// truncated read, take part in the comparison.
std::wstring Text(const QString& s)
{
    return std::wstring(static_cast<const wchar_t*>(s), static_cast<size_t>(s.GetLength()));
}

// Asks through the open handle, so it counts what has reached the file and leaves out bytes still
// waiting in an archive's buffer. A failed query gives -1, which no expected size equals.
LONGLONG SizeOf(QFile& file)
{
    LARGE_INTEGER size;
    return GetFileSizeEx(file.handle, &size) ? size.QuadPart : -1;
}

// Writes through a fresh 4096-byte archive and answers the file's bytes.
Bytes Store(const TempFolder& folder, const std::function<void(QArchive&)>& write)
{
    QFile file;
    EXPECT_TRUE(file.Open(folder.Wide("archive.bin").c_str(), 0x1000));
    // The second argument is 1 for storing and 0 for loading.
    QArchive archive(file, 1, 4096);
    write(archive);
    // The archive must close before the file, because its Close still has buffered bytes to write
    // out.
    archive.Close();
    file.Close();
    return ReadBytes(folder.Path("archive.bin"));
}

// Reads the bytes back through an archive of the given buffer size; answers
// the error message, or empty when nothing was thrown.
std::wstring Load(const TempFolder& folder, const Bytes& bytes, const std::function<void(QArchive&)>& read,
                  int bufferSize = 4096)
{
    WriteBytes(folder.Path("archive.bin"), bytes);
    QFile file;
    EXPECT_TRUE(file.Open(folder.Wide("archive.bin").c_str(), 0));
    QArchive archive(file, 0, bufferSize);
    try {
        read(archive);
    } catch (const QError& e) {
        // Errors from the archive carry a text and no system code, so every failing load is also
        // checked for code 0.
        EXPECT_EQ(e.code, 0);
        return Text(e.message);
    }
    archive.Close();
    return L"";
}

// Builds a count or an int32 low byte first, independent of the host: 6000 is 0x1770 and becomes
// 70 17 00 00.
Bytes Le32(uint32_t v)
{
    return {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8), static_cast<unsigned char>(v >> 16),
            static_cast<unsigned char>(v >> 24)};
}

Bytes operator+(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Makes a repeatable text whose units run from 0x20 to at most 0xD01F. None is zero, which would
// end the string early when it is passed as c_str(), and none is a surrogate. For i = 7 the
// product 55433 wraps to 2185 and gives 2217.
std::wstring Units(size_t n)
{
    std::wstring text;
    for (size_t i = 0; i < n; ++i)
        text.push_back(static_cast<wchar_t>(0x20 + (i * 7919) % 0xD000));
    return text;
}

} // namespace

TEST(QArchive, TheEncodingsByteForByte)
{
    TempFolder folder;
    // 2000 is 0x7D0, so D0 07 00 00 comes first, then one byte for the bool. The empty string is a
    // bare zero count, and App1 has the count 8 because counts are in bytes, two for each unit.
    const Bytes example = Store(folder, [](QArchive& a) {
        a.WriteInt32(2000).WriteBool(true).WriteString(QString(L"")).WriteString(QString(L"App1"));
    });
    EXPECT_EQ(example, (Bytes{0xD0, 0x07, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x08, 0x00, 0x00, 0x00, 0x41,
                              0x00, 0x70, 0x00, 0x70, 0x00, 0x31, 0x00}));

    static const struct {
        const char* name;
        void (*write)(QArchive&);
        Bytes bytes;
    } rows[] = {
        {"App1", [](QArchive& a) { a.WriteString(QString(L"App1")); },
         {0x08, 0x00, 0x00, 0x00, 0x41, 0x00, 0x70, 0x00, 0x70, 0x00, 0x31, 0x00}},
        {"null string", [](QArchive& a) { a.WriteString(QString()); }, {0, 0, 0, 0}},
        {"negative int", [](QArchive& a) { a.WriteInt32(-2); }, {0xFE, 0xFF, 0xFF, 0xFF}},
        {"false", [](QArchive& a) { a.WriteBool(false); }, {0x00}},
        {"non-ASCII unit", [](QArchive& a) { a.WriteString(QString(L"\x20AC")); }, {2, 0, 0, 0, 0xAC, 0x20}},
        {"surrogate pair", [](QArchive& a) { a.WriteString(QString(std::wstring{0xD834, 0xDD1E}.c_str())); },
         {4, 0, 0, 0, 0x34, 0xD8, 0x1E, 0xDD}},
    };
    for (const auto& row : rows)
        EXPECT_EQ(Store(folder, row.write), row.bytes) << row.name;
}

TEST(QArchive, TheExampleReadsBack)
{
    TempFolder folder;
    int number = 0;
    bool flag = false;
    // Starts non-empty, so the later length check proves that reading a zero count clears the old
    // text.
    QString empty(L"x");
    QString name;
    const Bytes example = {0xD0, 0x07, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x08, 0x00,
                           0x00, 0x00, 0x41, 0x00, 0x70, 0x00, 0x70, 0x00, 0x31, 0x00};
    EXPECT_EQ(Load(folder, example,
                   [&](QArchive& a) { a.ReadInt32(number).ReadBool(flag).ReadString(empty).ReadString(name); }),
              L"");
    EXPECT_EQ(number, 2000);
    EXPECT_TRUE(flag);
    EXPECT_EQ(empty.GetLength(), 0);
    EXPECT_EQ(Text(name), L"App1");
    EXPECT_EQ(name.GetLength(), 4);
}

TEST(QArchive, AnyNonZeroByteReadsAsTrue)
{
    TempFolder folder;
    // Each value starts as the opposite of what is expected, so a read that leaves its argument
    // alone fails.
    bool values[3] = {false, true, false};
    EXPECT_EQ(Load(folder, {0x02, 0x00, 0xFF}, [&](QArchive& a) { a.ReadBool(values[0]).ReadBool(values[1]).ReadBool(values[2]); }), L"");
    EXPECT_TRUE(values[0]);
    EXPECT_FALSE(values[1]);
    EXPECT_TRUE(values[2]);
}

TEST(QArchive, ALongStringFillsFlushesAndGoesStraightToTheFile)
{
    TempFolder folder;
    // 3000 units take 6000 bytes, and the 4-byte count makes 6004, more than the 4096-byte buffer
    // holds.
    const std::wstring text = Units(3000);
    QFile file;
    ASSERT_TRUE(file.Open(folder.Wide("archive.bin").c_str(), 0x1000));
    QArchive archive(file, 1, 4096);
    archive.WriteString(QString(text.c_str()));
    // 4 + 4092 bytes went out as the full buffer, the other 1908 directly.
    EXPECT_EQ(SizeOf(file), 6004);
    // The buffer is empty again after the direct write, so the next value starts at its beginning.
    EXPECT_EQ(archive.cur, archive.buffer);
    archive.WriteInt32(7);
    EXPECT_EQ(SizeOf(file), 6004) << "the next value is buffered again";
    archive.Close();
    EXPECT_EQ(SizeOf(file), 6008);
    file.Close();

    const Bytes bytes = ReadBytes(folder.Path("archive.bin"));
    ASSERT_EQ(bytes.size(), 6008u);
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 4), Le32(6000));
    for (size_t i = 0; i < text.size(); ++i) {
        // Joins two bytes into a unit, low byte first. The first unit follows the 4-byte count.
        ASSERT_EQ(bytes[4 + 2 * i] | bytes[5 + 2 * i] << 8, static_cast<int>(text[i])) << "unit " << i;
    }
    EXPECT_EQ(Bytes(bytes.end() - 4, bytes.end()), Le32(7));

    QString back;
    int seven = 0;
    EXPECT_EQ(Load(folder, bytes, [&](QArchive& a) { a.ReadString(back).ReadInt32(seven); }), L"");
    EXPECT_EQ(Text(back), text);
    EXPECT_EQ(seven, 7);
}

TEST(QArchive, WhatFitsStaysInTheBufferUntilClose)
{
    static const struct {
        const char* name;
        size_t before;   // int32 values written first
        size_t units;
        // What has reached the file before Close. With 2046 units, 4 + 4092 bytes fill the buffer
        // exactly and still wait there, so a full buffer alone causes no write. With 2047 units
        // the buffer goes out and the last 2 bytes follow directly. After 1023 ints the count ends
        // the buffer at 4096, and all 20 text bytes go straight to the file.
        LONGLONG sizeAfterString;
    } rows[] = {
        {"short string", 0, 2000, 0},
        {"string that ends the buffer exactly", 0, 2046, 0},
        {"one unit more", 0, 2047, 4096 + 2},
        {"after an int", 1, 3000, 8 + 6000},
        {"count on the buffer's last bytes", 1023, 10, 4096 + 20},
    };
    for (const auto& row : rows) {
        TempFolder folder;
        const std::wstring text = Units(row.units);
        QFile file;
        ASSERT_TRUE(file.Open(folder.Wide("archive.bin").c_str(), 0x1001));
        QArchive archive(file, 1, 4096);
        for (size_t i = 0; i < row.before; ++i)
            archive.WriteInt32(static_cast<int>(i));
        archive.WriteString(QString(text.c_str()));
        EXPECT_EQ(SizeOf(file), row.sizeAfterString) << row.name;
        // One more byte after the string shows that the write position is right in each case,
        // including the one where the buffer was exactly full.
        archive.WriteBool(true);
        archive.Close();
        // Ints, count, text and the final bool: the second row gives 0 + 4 + 4092 + 1 = 4097.
        const LONGLONG total = static_cast<LONGLONG>(4 * row.before + 4 + 2 * row.units + 1);
        EXPECT_EQ(SizeOf(file), total) << row.name;
        file.Close();

        int number = -1;
        QString back;
        bool flag = false;
        EXPECT_EQ(Load(folder, ReadBytes(folder.Path("archive.bin")),
                       [&](QArchive& a) {
                           for (size_t i = 0; i < row.before; ++i)
                               a.ReadInt32(number);
                           a.ReadString(back).ReadBool(flag);
                       }),
                  L"")
            << row.name;
        EXPECT_EQ(Text(back), text) << row.name;
        EXPECT_TRUE(flag) << row.name;
    }
}

TEST(QArchive, ValuesRoundTripThroughAnyBufferSize)
{
    using Value = std::variant<int, bool, std::wstring>;
    std::vector<Value> values;
    // The largest product, 399 * 1000003, still fits an int. Text lengths run from 0 to 699 units,
    // and the first text is empty.
    for (int i = 0; i < 400; ++i) {
        values.emplace_back(i * 1000003 - 7);
        values.emplace_back(i % 3 == 0);
        values.emplace_back(Units(static_cast<size_t>((i * 37) % 700)));
    }
    // With 5 bytes an int32 and one more byte fill the buffer, so values keep crossing its end.
    // The largest size holds far more than one string.
    static const int bufferSizes[] = {4096, 5, 16, 1000, 1 << 16};
    for (int size : bufferSizes) {
        TempFolder folder;
        {
            // The inner scope destroys the archive and then the file, so the handle is closed
            // before the bytes are read back below.
            QFile file;
            ASSERT_TRUE(file.Open(folder.Wide("archive.bin").c_str(), 0x1000));
            QArchive archive(file, 1, size);
            for (const Value& v : values) {
                if (std::holds_alternative<int>(v))
                    archive.WriteInt32(std::get<int>(v));
                else if (std::holds_alternative<bool>(v))
                    archive.WriteBool(std::get<bool>(v));
                else
                    archive.WriteString(QString(std::get<std::wstring>(v).c_str()));
            }
            archive.Close();
        }
        const Bytes bytes = ReadBytes(folder.Path("archive.bin"));
        size_t mismatches = 0;
        EXPECT_EQ(Load(folder, bytes,
                       [&](QArchive& a) {
                           // The bytes carry no type marks, so the reads must follow the exact
                           // order and types of the writes. One wrong width would shift everything
                           // after it.
                           for (const Value& v : values) {
                               if (std::holds_alternative<int>(v)) {
                                   int x = 0;
                                   a.ReadInt32(x);
                                   mismatches += x != std::get<int>(v);
                               } else if (std::holds_alternative<bool>(v)) {
                                   bool x = false;
                                   a.ReadBool(x);
                                   mismatches += x != std::get<bool>(v);
                               } else {
                                   QString x;
                                   a.ReadString(x);
                                   mismatches += Text(x) != std::get<std::wstring>(v);
                               }
                           }
                       },
                       size),
                  L"")
            << "buffer " << size;
        EXPECT_EQ(mismatches, 0u) << "buffer " << size;
    }
}

TEST(QArchive, ReadingPastTheEndThrowsLoadError)
{
    static const struct {
        const char* name;
        Bytes bytes;
        // Each read starts or ends past the data. In the last row the first int32 takes four bytes
        // and the second finds just the 9, so a partly available value is an error too.
        void (*read)(QArchive&);
    } rows[] = {
        {"int32 from 3 bytes", {1, 2, 3}, [](QArchive& a) { int v; a.ReadInt32(v); }},
        {"bool from an empty file", {}, [](QArchive& a) { bool v; a.ReadBool(v); }},
        {"int32 from an empty file", {}, [](QArchive& a) { int v; a.ReadInt32(v); }},
        {"string count from 2 bytes", {8, 0}, [](QArchive& a) { QString v; a.ReadString(v); }},
        {"bool after the last int32", {1, 0, 0, 0}, [](QArchive& a) { int i; bool b; a.ReadInt32(i).ReadBool(b); }},
        {"int32 across the end", {1, 0, 0, 0, 9}, [](QArchive& a) { int i; a.ReadInt32(i).ReadInt32(i); }},
    };
    for (const auto& row : rows) {
        TempFolder folder;
        EXPECT_EQ(Load(folder, row.bytes, row.read), L"load error!") << row.name;
    }
}

TEST(QArchive, AStringCutShortKeepsZeros)
{
    TempFolder folder;
    QString s;
    // The count says 10 bytes; the file holds 6 of them.
    EXPECT_EQ(Load(folder, {0x0A, 0, 0, 0, 'A', 0, 'B', 0, 'C', 0}, [&](QArchive& a) { a.ReadString(s); }), L"");
    // The count of 10 does not exceed the 10-byte file, so it is accepted and sets the length to 5
    // units. Three come from the file and the other two are zero.
    ASSERT_EQ(s.GetLength(), 5);
    EXPECT_EQ(Text(s), (std::wstring{L'A', L'B', L'C', 0, 0}));

    // The same for a string read straight from the file past the buffer.
    // 608 int32 zeros, then a 6000-byte string of which 4000 bytes are there.
    Bytes longer(608 * 4, 0);
    // The ints and the count use 2436 bytes of the first 4096, which leaves 1660 text bytes in the
    // buffer. The other 2340 have to come from the file, where the text ends 2000 bytes short of
    // its count.
    longer = longer + Le32(6000);
    for (int i = 0; i < 2000; ++i)
        longer = longer + Bytes{'x', 0};
    QString big;
    EXPECT_EQ(Load(folder, longer,
                   [&](QArchive& a) {
                       int skip;
                       for (int i = 0; i < 608; ++i)
                           a.ReadInt32(skip);
                       a.ReadString(big);
                   }),
              L"");
    ASSERT_EQ(big.GetLength(), 3000);
    EXPECT_EQ(Text(big), std::wstring(2000, L'x') + std::wstring(1000, 0));
}

TEST(QArchive, DamagedCountsAreRefused)
{
    static const struct {
        const char* name;
        // A count is refused when it is negative or larger than the whole file, its own four bytes
        // included. The last row claims 9 bytes in a file of 8.
        Bytes bytes;
    } rows[] = {
        {"negative count", Le32(0xFFFFFFFF) + Bytes{'A', 0}},
        {"most negative count", Le32(0x80000000) + Bytes{'A', 0}},
        {"count far beyond the file", Le32(0x7FFFFFF0) + Bytes{'A', 0, 'B', 0}},
        {"count one past the file", Le32(9) + Bytes{'A', 0, 'B', 0}},
    };
    for (const auto& row : rows) {
        TempFolder folder;
        // The old text must survive a refused count, so the check has to come before the string is
        // changed.
        QString s(L"untouched");
        EXPECT_EQ(Load(folder, row.bytes, [&](QArchive& a) { a.ReadString(s); }), L"load error!") << row.name;
        EXPECT_EQ(Text(s), L"untouched") << row.name;
    }
    // A count as large as the whole file still loads.
    TempFolder folder;
    QString s;
    // Eight equals the file size and passes, although just four text bytes follow the count. The
    // missing two units become zeros.
    EXPECT_EQ(Load(folder, Le32(8) + Bytes{'A', 0, 'B', 0}, [&](QArchive& a) { a.ReadString(s); }), L"");
    EXPECT_EQ(Text(s), (std::wstring{L'A', L'B', 0, 0}));
}

TEST(QArchive, AnOddCountDropsItsLastByte)
{
    static const struct {
        uint32_t count;
        std::wstring text;
    } rows[] = {
        {1, L""},
        {3, L"A"},
        {7, L"ABC"},
    };
    for (const auto& row : rows) {
        TempFolder folder;
        QString s;
        int after = 0;
        const Bytes data{'A', 0, 'B', 0, 'C', 0, 'D'};
        // Count 3 is followed by 'A', 0 and 'B'. The lone 'B' makes no unit but must still be
        // consumed, or the int32 after it would not read as 77.
        const Bytes bytes = Le32(row.count) + Bytes(data.begin(), data.begin() + row.count) + Le32(77);
        EXPECT_EQ(Load(folder, bytes, [&](QArchive& a) { a.ReadString(s).ReadInt32(after); }), L"") << row.count;
        EXPECT_EQ(Text(s), row.text) << "count " << row.count;
        EXPECT_EQ(after, 77) << "count " << row.count;
    }
}

TEST(QArchive, PeekInt32LeavesTheValueToBeRead)
{
    TempFolder folder;
    int peeked = 0, read = 0, next = 0;
    EXPECT_EQ(Load(folder, Le32(9) + Le32(77),
                   [&](QArchive& a) {
                       // Peeking must not move the read position: the 9 is read again before the
                       // 77.
                       peeked = a.PeekInt32();
                       a.ReadInt32(read).ReadInt32(next);
                   }),
              L"");
    EXPECT_EQ(peeked, 9);
    EXPECT_EQ(read, 9);
    EXPECT_EQ(next, 77);
    // Across a refill of a small buffer, and past the end.
    EXPECT_EQ(Load(folder, Le32(1) + Le32(0xFFFFFFFD),
                   [&](QArchive& a) {
                       a.ReadInt32(read);
                       // The 6-byte buffer has two bytes left after the first int32, FD FF, so the
                       // peek must keep them and join them with the next two from the file to get
                       // -3.
                       peeked = a.PeekInt32();
                   },
                   6),
              L"");
    EXPECT_EQ(peeked, -3);
    EXPECT_EQ(Load(folder, {1, 2, 3}, [&](QArchive& a) { a.PeekInt32(); }), L"load error!");
}

TEST(QArchive, ACallersBufferIsUsedAndKept)
{
    TempFolder folder;
    // Declared outside the block because both archives use it and neither owns it, so it has to
    // outlive them.
    unsigned char area[64];
    {
        QFile file;
        ASSERT_TRUE(file.Open(folder.Wide("archive.bin").c_str(), 0x1000));
        QArchive archive(file, 1, sizeof area, area);
        EXPECT_TRUE(archive.IsStoring());
        EXPECT_EQ(archive.buffer, area);
        EXPECT_TRUE(archive.externalBuffer);
        archive.WriteInt32(0x01020304);
        // The value is already in the caller's memory before Close, low byte first.
        EXPECT_EQ(area[0], 0x04);
        archive.Close();
        // Close lets go of the file without closing it. That stays the job of the QFile.
        EXPECT_EQ(archive.file, nullptr);
        EXPECT_NE(file.handle, nullptr) << "the file stays open";
    }
    EXPECT_EQ(ReadBytes(folder.Path("archive.bin")), (Bytes{4, 3, 2, 1}));

    QFile file;
    ASSERT_TRUE(file.Open(folder.Wide("archive.bin").c_str(), 0));
    QArchive reader(file, 0, sizeof area, area);
    EXPECT_FALSE(reader.IsStoring());
    // Creating a loading archive reads nothing. Equal positions mean an empty buffer, which makes
    // the first read fetch data.
    EXPECT_EQ(reader.cur, reader.end) << "the first read fills the buffer";
    int value = 0;
    reader.ReadInt32(value);
    EXPECT_EQ(value, 0x01020304);
    reader.Close();
}

TEST(QArchive, ALoadingArchiveWritesNothing)
{
    TempFolder folder;
    WriteBytes(folder.Path("archive.bin"), {5, 0, 0, 0});
    QFile file;
    // Opened for reading and writing, so a stray flush from Close would succeed and show up in the
    // bytes compared at the end.
    ASSERT_TRUE(file.Open(folder.Wide("archive.bin").c_str(), 2));
    QArchive archive(file, 0, 4096);
    int value = 0;
    archive.ReadInt32(value);
    archive.Close();
    file.Close();
    EXPECT_EQ(ReadBytes(folder.Path("archive.bin")), (Bytes{5, 0, 0, 0}));
}

TEST(QArchive, AShortWriteIsNoticed)
{
    TempFolder folder;
    QFile file;
    // Read access only: every write fails.
    testing_files::WriteBytes(folder.Path("archive.bin"), {});
    ASSERT_TRUE(file.Open(folder.Wide("archive.bin").c_str(), 0));
    QArchive archive(file, 1, 4096);
    archive.WriteInt32(1);
    // The int32 has only been put in the buffer, so no write has been tried yet. The failure
    // appears when Close flushes.
    EXPECT_FALSE(archive.WriteFailed());
    archive.Close();
    EXPECT_TRUE(archive.WriteFailed());
}
