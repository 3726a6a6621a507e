#include "tools/lsp/FileUri.h"

#include <cctype>

using quarn::core::QString;

namespace tools::lsp {

namespace {

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The colon is not in the set, so C: is written C%3A.
bool PlainInUri(unsigned char c)
{
    return std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~';
}

} // namespace

std::string Utf8Of(const QString& text)
{
    const int length = text.GetLength();
    if (length == 0)
        return std::string();
    // The first call only measures. With an explicit length no terminator is counted, so the
    // string holds just the text's bytes; a failed call gives size 0 and an empty string.
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string bytes(size > 0 ? static_cast<size_t>(size) : 0, '\0');
    if (size > 0)
        WideCharToMultiByte(CP_UTF8, 0, text, length, bytes.data(), size, nullptr, nullptr);
    return bytes;
}

QString TextOfUtf8(const std::string& bytes)
{
    if (bytes.empty())
        return QString(L"");
    return QString(bytes.data(), static_cast<int>(bytes.size()), CP_UTF8);
}

std::string FileUri(const QString& path)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string uri = "file://";
    const std::string bytes = Utf8Of(path);
    // A Windows path with a drive letter gets the slash an address needs.
    if (!bytes.empty() && bytes[0] != '/')
        uri += '/';
    for (char c : bytes) {
        const unsigned char byte = static_cast<unsigned char>(c == '\\' ? '/' : c);
        if (PlainInUri(byte)) {
            uri += static_cast<char>(byte);
        } else {
            uri += '%';
            uri += hex[byte >> 4];
            uri += hex[byte & 15];
        }
    }
    return uri;
}

QString PathOfUri(const std::string& uri)
{
    static const char scheme[] = "file://";
    if (uri.compare(0, sizeof scheme - 1, scheme) != 0)
        return QString();
    std::string bytes;
    for (size_t i = sizeof scheme - 1; i < uri.size(); ++i) {
        // An escape needs two hex digits: %3A gives 3 * 16 + 10 = 58, the colon. A broken one such
        // as %4 at the end is kept as it stands.
        if (uri[i] == '%' && i + 2 < uri.size() && HexValue(uri[i + 1]) >= 0 && HexValue(uri[i + 2]) >= 0) {
            bytes += static_cast<char>(HexValue(uri[i + 1]) * 16 + HexValue(uri[i + 2]));
            i += 2;
        } else {
            bytes += uri[i];
        }
    }
    // "file:///C:/a" names C:/a.
    if (bytes.size() >= 3 && bytes[0] == '/' && std::isalpha(static_cast<unsigned char>(bytes[1])) &&
        bytes[2] == ':')
        bytes.erase(0, 1);
    return TextOfUtf8(bytes);
}

} // namespace tools::lsp
