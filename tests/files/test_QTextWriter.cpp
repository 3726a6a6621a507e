/*
 * Writes small files and compares them byte for byte. The encoding number given to the writer
 * decides only which mark opens the file; text passed in afterwards goes out unconverted. The
 * writer lives in an inner scope wherever the file is read back, so its destructor has run by
 * then.
 */
#include "files/QTextWriter.h"

#include "tests/files/TempFolder.h"

#include <gtest/gtest.h>

using quarn::core::QString;
using quarn::files::QTextWriter;
using testing_files::ReadBytes;
using testing_files::TempFolder;
using testing_files::WriteBytes;

TEST(QTextWriter, WritesTheMarkOfItsEncodingThenTheLines)
{
    // Numbers without a mark of their own, here 0, 3, 5 and -1, are accepted and kept, and the
    // file starts directly with the text.
    static const struct {
        int encoding;
        std::vector<unsigned char> mark;
    } rows[] = {
        {0, {}},
        {1, {0xEF, 0xBB, 0xBF}},
        {2, {0xFF, 0xFE}},
        {3, {}},
        {4, {0xFF, 0xFE, 0x00, 0x00}},
        {5, {}},
        {-1, {}},
    };
    for (const auto& row : rows) {
        TempFolder folder;
        // The earlier content must be gone afterwards, so opening replaces the file and doesn't
        // append.
        WriteBytes(folder.Path("out.txt"), {'o', 'l', 'd', ' ', 'c', 'o', 'n', 't', 'e', 'n', 't'});
        {
            QTextWriter writer(QString(folder.Wide("out.txt").c_str()), row.encoding);
            EXPECT_EQ(writer.encoding, row.encoding) << "encoding " << row.encoding;
            writer.WriteLine("int main()");
            writer.WriteLine("");
            DWORD written = 0;
            EXPECT_TRUE(writer.Write("{}", 2, written)) << "encoding " << row.encoding;
            EXPECT_EQ(written, 2u) << "encoding " << row.encoding;
        }
        std::vector<unsigned char> expected = row.mark;
        for (char c : std::string("int main()\n\n{}"))
            expected.push_back(static_cast<unsigned char>(c));
        EXPECT_EQ(ReadBytes(folder.Path("out.txt")), expected) << "encoding " << row.encoding;
    }
}

TEST(QTextWriter, WritesTheCallersBytesAsTheyAre)
{
    TempFolder folder;
    {
        QTextWriter writer(QString(folder.Wide("bytes.txt").c_str()), 2);
        DWORD written = 0;
        // The count of 5 carries the write past the zero, and "\r\n" isn't translated. With the 2
        // bytes of the mark the file has 7, so the characters aren't widened either.
        EXPECT_TRUE(writer.Write("a\0b\r\n", 5, written));
        EXPECT_EQ(written, 5u);
    }
    EXPECT_EQ(ReadBytes(folder.Path("bytes.txt")),
              (std::vector<unsigned char>{0xFF, 0xFE, 'a', 0, 'b', '\r', '\n'}));
}

TEST(QTextWriter, AFileThatCannotBeOpenedLeavesTheWriterClosed)
{
    TempFolder folder;
    QTextWriter writer(QString(folder.Wide("no/such/folder/out.txt").c_str()), 1);
    EXPECT_EQ(writer.handle, nullptr);
    // The requested encoding 1 falls back to 0 when the open fails.
    EXPECT_EQ(writer.encoding, 0);
    writer.WriteLine("dropped");
    // Starting from 7 shows that a failed Write sets the count to 0 itself.
    DWORD written = 7;
    EXPECT_FALSE(writer.Write("x", 1, written));
    EXPECT_EQ(written, 0u);
    EXPECT_FALSE(std::filesystem::exists(folder.Path("no")));
}
