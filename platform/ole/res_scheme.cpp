// The "res" scheme: res://EXE/NAME answers the RT_HTML resource NAME of this
// executable (the name in capitals, as the resource script writes it). Only
// that: no other module, type or path is reachable through it.
#include "platform/ole/browser_private.h"
#include "platform/qt/text.h"

#include <QFileInfo>

namespace platform::ole {

namespace {

QString ExecutableName()
{
    WCHAR path[4096] = {};
    const DWORD length = GetModuleFileNameW(nullptr, path, 4096);
    if (length == 0 || length >= 4096)
        return QString();
    return QFileInfo(qt::ToQString(path, static_cast<int>(length))).fileName();
}

QByteArray MimeTypeOf(const QString& name)
{
    static const struct {
        const char* suffix;
        const char* type;
    } kTypes[] = {
        {".HTML", "text/html"}, {".HTM", "text/html"},   {".CSS", "text/css"},      {".PNG", "image/png"},
        {".JPG", "image/jpeg"}, {".GIF", "image/gif"},   {".SVG", "image/svg+xml"}, {".JS", "text/javascript"},
    };
    for (const auto& type : kTypes) {
        if (name.endsWith(QLatin1String(type.suffix)))
            return type.type;
    }
    return "application/octet-stream";
}

} // namespace

bool ResolveResUrl(const QUrl& url, ResReply& reply)
{
    if (url.scheme() != QLatin1String("res") || !url.query().isEmpty())
        return false;
    // The host is the executable's file name; Windows compares it without case.
    if (url.host().compare(ExecutableName(), Qt::CaseInsensitive) != 0)
        return false;
    QString name = url.path(QUrl::FullyDecoded);
    if (!name.startsWith(QLatin1Char('/')))
        return false;
    name = name.mid(1);
    // One name, never a path into anything else.
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
        name.contains(QChar(0)))
        return false;
    name = name.toUpper();
    const std::wstring wide = qt::FromQString(name);
    HRSRC info = FindResourceW(nullptr, wide.c_str(), RT_HTML);
    if (info == nullptr)
        return false;
    HGLOBAL data = LoadResource(nullptr, info);
    if (data == nullptr)
        return false;
    reply.data = static_cast<const char*>(LockResource(data));
    reply.size = SizeofResource(nullptr, info);
    reply.mimeType = MimeTypeOf(name);
    return reply.data != nullptr;
}

} // namespace platform::ole
