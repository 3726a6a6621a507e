// The "res" scheme answers this executable's RT_HTML resources and nothing
// else: no other module, type, folder or query.
#include <win32.h>

#include "platform/ole/browser_private.h"
#include "platform/qt/text.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// Gives the bare file name without folders, which is the form the host part of a "res" address
// takes.
QString Executable()
{
    WCHAR path[4096] = {};
    GetModuleFileNameW(nullptr, path, 4096);
    return QFileInfo(platform::qt::ToQString(path)).fileName();
}

TEST(ResScheme, ServesOnlyTheHtmlResources)
{
    const QString exe = Executable();
    // The second row shows that resource names ignore case. The type is compared only for rows
    // that are found.
    static const struct {
        const char* url; // %1 is the executable's name
        bool found;
        const char* mime;
    } kCases[] = {
        {"res://%1/doc.html", true, "text/html"},
        {"res://%1/DOC.HTML", true, "text/html"},
        {"res://%1/style.css", true, "text/css"},
        {"res://%1/image.png", true, "image/png"},
        {"res://%1/missing.html", false, ""},
        {"res://%1/secret.html", false, ""},     // RCDATA, not HTML
        {"res://%1/pages/doc.html", false, ""},  // no folders
        {"res://%1/..%2Fdoc.html", false, ""},   // no escaped separators
        {"res://%1/doc.html?x=1", false, ""},
        {"res://other.exe/doc.html", false, ""},
        {"res://%1/", false, ""},
        {"file:///%1/doc.html", false, ""},
    };
    for (const auto& row : kCases) {
        // Only the %1 marker is replaced, so the %2F in the escaped row reaches the resolver still
        // escaped.
        const QUrl url(QString::fromLatin1(row.url).replace("%1", exe));
        // A fresh reply for each row, so that no type or size is left from the row before.
        platform::ole::ResReply reply;
        EXPECT_EQ(platform::ole::ResolveResUrl(url, reply), row.found) << row.url;
        if (row.found) {
            EXPECT_EQ(reply.mimeType, QByteArray(row.mime)) << row.url;
            EXPECT_GT(reply.size, 0) << row.url;
        }
    }
}

TEST(ResScheme, AnswersTheResourceBytes)
{
    platform::ole::ResReply reply;
    ASSERT_TRUE(platform::ole::ResolveResUrl(QUrl("res://" + Executable() + "/style.css"), reply));
    // Built from pointer and size, so the check covers the exact length, including the final
    // newline and without any extra terminator.
    EXPECT_EQ(QByteArray(reply.data, reply.size), QByteArray("body { background: rgb(1, 2, 3); }\n"));
}

} // namespace
