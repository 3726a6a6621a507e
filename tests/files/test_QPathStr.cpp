/*
 * Checks a path string type through tables of inputs and expected results: joining parts, ending a
 * path in a separator, and taking out the extension, file name or all four pieces. The tests also
 * fix what happens to output arguments when nothing is found, which differs from method to method.
 * Failures name the row, so a new case can be added to a table without new code.
 */
#include "files/QPathStr.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>

using quarn::core::QString;
using quarn::files::QPathStr;

namespace {

// Copies by GetLength rather than up to the first zero, so a wrong length or characters left
// behind a zero make a comparison fail.
std::wstring Text(const QString& s)
{
    return std::wstring(static_cast<const wchar_t*>(s), static_cast<size_t>(s.GetLength()));
}

} // namespace

TEST(QPathStr, AppendPath)
{
    // A separator goes in only when the path doesn't already end in one. An empty path counts as
    // not ending in one, so "" and "src" give the absolute "/src"; an empty part still leaves the
    // separator, turning "/home" into "/home/".
    static const struct {
        const wchar_t* path;
        const wchar_t* part;
        const wchar_t* expected;
    } rows[] = {
        {L"/home/user", L"src", L"/home/user/src"},
        {L"/home/user/", L"src", L"/home/user/src"},
        {L"", L"src", L"/src"},
        {L"/home", L"", L"/home/"},
        {L"/home/", L"", L"/home/"},
        {L"a", L"b/c.cpp", L"a/b/c.cpp"},
    };
    for (size_t i = 0; i < std::size(rows); ++i) {
        QPathStr path(QString(rows[i].path));
        path.AppendPath(QString(rows[i].part), PATH_SEP);
        EXPECT_EQ(Text(path), rows[i].expected) << "row " << i;
    }
    QPathStr path(QString(L"folder"));
    path.AppendPath(QString(L"part"));
    EXPECT_EQ(Text(path), L"folder/part") << "the separator defaults to PATH_SEP";
}

TEST(QPathStr, AddBackslash)
{
    // Calling it on a path that already ends in a separator changes nothing, so it can be repeated
    // without doubling it.
    static const struct {
        const wchar_t* path;
        const wchar_t* expected;
    } rows[] = {
        {L"", L"/"},
        {L"/", L"/"},
        {L"/usr", L"/usr/"},
        {L"/usr/", L"/usr/"},
    };
    for (size_t i = 0; i < std::size(rows); ++i) {
        QPathStr path(QString(rows[i].path));
        path.AddBackslash();
        EXPECT_EQ(Text(path), rows[i].expected) << "row " << i;
    }
    // A default-constructed string must act like the empty one in the table.
    QPathStr null;
    null.AddBackslash();
    EXPECT_EQ(Text(null), L"/");
}

TEST(QPathStr, GetExtension)
{
    // The extension is the text after the last dot, without the dot, and that dot must lie in the
    // last component: "/src.d/Makefile" has none. On false the output keeps its old value, while
    // "name." answers true and empties it.
    static const struct {
        const wchar_t* path;
        bool found;
        const wchar_t* extension;
    } rows[] = {
        {L"/src/main.cpp", true, L"cpp"},
        {L"/src/archive.tar.gz", true, L"gz"},
        {L"/src/Makefile", false, L"unchanged"},
        {L"/src.d/Makefile", false, L"unchanged"},
        {L"", false, L"unchanged"},
        {L"/src/name.", true, L""},
    };
    for (size_t i = 0; i < std::size(rows); ++i) {
        QString out(L"unchanged");
        EXPECT_EQ(QPathStr(QString(rows[i].path)).GetExtension(out), rows[i].found) << "row " << i;
        EXPECT_EQ(Text(out), rows[i].extension) << "row " << i;
    }
}

TEST(QPathStr, GetFileName)
{
    // The result doesn't say whether the name was filled in. "vantrel" without a folder answers
    // false yet still gives the name, and an empty path answers true but leaves the output as it
    // was.
    static const struct {
        const wchar_t* path;
        bool result;
        const wchar_t* name;
    } rows[] = {
        {L"/usr/bin/vantrel", true, L"vantrel"},
        {L"/usr/bin/", true, L""},
        {L"vantrel", false, L"vantrel"},
        {L"", true, L"unchanged"},
    };
    for (size_t i = 0; i < std::size(rows); ++i) {
        QString out(L"unchanged");
        EXPECT_EQ(QPathStr(QString(rows[i].path)).GetFileName(out), rows[i].result) << "row " << i;
        EXPECT_EQ(Text(out), rows[i].name) << "row " << i;
    }
}

TEST(QPathStr, SplitPath)
{
    // The folder keeps its last separator and the extension keeps its dot, unlike in GetExtension,
    // so joining the four parts gives the path back. Only the last dot of the name splits: "a.b.c"
    // becomes "a.b" and ".c".
    static const struct {
        std::wstring path;
        std::wstring drive, folder, name, extension;
    } rows[] = {
        {L"/home/user/App1/main.cpp", L"", L"/home/user/App1/", L"main", L".cpp"},
        {L"main.cpp", L"", L"", L"main", L".cpp"},
        {L"/home/user/", L"", L"/home/user/", L"", L""},
        {L"C:/src/a.b.c", L"C:", L"/src/", L"a.b", L".c"},
        {L"/folder.d/name", L"", L"/folder.d/", L"name", L""},
        {L"/f/" + std::wstring(255, L'n') + L".e", L"", L"/f/", std::wstring(255, L'n'), L".e"},
    };
    for (size_t i = 0; i < std::size(rows); ++i) {
        // The outputs start as "x", so a part that should be empty has to be cleared by the call,
        // not just skipped.
        QString drive(L"x"), folder(L"x"), name(L"x"), extension(L"x");
        EXPECT_TRUE(QPathStr(QString(rows[i].path.c_str())).SplitPath(drive, folder, name, extension)) << "row " << i;
        EXPECT_EQ(Text(drive), rows[i].drive) << "row " << i;
        EXPECT_EQ(Text(folder), rows[i].folder) << "row " << i;
        EXPECT_EQ(Text(name), rows[i].name) << "row " << i;
        EXPECT_EQ(Text(extension), rows[i].extension) << "row " << i;
    }
}

// Folders this long are ordinary here (the system takes paths of 4095
// bytes); none of them may come back empty.
TEST(QPathStr, SplitPathOfLongPathsKeepsEveryPart)
{
    // The folders are 289, 1001 and 4095 characters long, separators included. The last two rows
    // take the name to 256 characters, one more than in the table above, and the extension to 301
    // with its dot.
    static const struct {
        std::wstring folder, name, extension;
    } rows[] = {
        {L"/" + std::wstring(287, L'd') + L"/", L"main", L".cpp"},
        {L"/" + std::wstring(200, L'a') + L"/" + std::wstring(798, L'b') + L"/", L"Demo", L".xsln"},
        {L"/" + std::wstring(4093, L'd') + L"/", L"x", L".c"},
        {L"/f/", std::wstring(256, L'n'), L".cpp"},
        {L"/f/", L"name", L"." + std::wstring(300, L'e')},
    };
    for (size_t i = 0; i < std::size(rows); ++i) {
        const std::wstring path = rows[i].folder + rows[i].name + rows[i].extension;
        QString drive(L"x"), folder(L"x"), name(L"x"), extension(L"x");
        EXPECT_TRUE(QPathStr(QString(path.c_str())).SplitPath(drive, folder, name, extension)) << "row " << i;
        EXPECT_EQ(Text(drive), L"") << "row " << i;
        EXPECT_EQ(Text(folder), rows[i].folder) << "row " << i;
        EXPECT_EQ(Text(name), rows[i].name) << "row " << i;
        EXPECT_EQ(Text(extension), rows[i].extension) << "row " << i;
    }
}

// The runtime would split only the text before the zero.
TEST(QPathStr, SplitPathRefusesAPathHoldingAZero)
{
    // The array holds 33 characters with its terminator. Passing 32 keeps the inner zero within
    // the string's length, where a plain literal would have ended at "/short/x.c".
    const wchar_t text[] = L"/short/x.c\0/long/folder/name.cpp";
    QString drive(L"x"), folder(L"x"), name(L"x"), extension(L"x");
    EXPECT_FALSE(QPathStr(QString(text, static_cast<int>(std::size(text)) - 1))
                     .SplitPath(drive, folder, name, extension));
    // Lengths can't be negative, so a sum of 0 means each output lost its "x": a refusal clears
    // them all.
    EXPECT_EQ(drive.GetLength() + folder.GetLength() + name.GetLength() + extension.GetLength(), 0);
}

TEST(QPathStr, IsAStringSharingItsSource)
{
    const QString source(L"/a/b");
    QPathStr path(source);
    // Equal pointers show that building a path from a string copies no text. The assignment below
    // must then give the path its own buffer, or the source would change with it.
    EXPECT_EQ(static_cast<const wchar_t*>(path), static_cast<const wchar_t*>(source));
    path = L"/c";
    EXPECT_EQ(Text(path), L"/c");
    EXPECT_EQ(Text(source), L"/a/b");
}
