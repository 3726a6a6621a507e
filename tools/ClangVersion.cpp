#include "tools/ClangVersion.h"

#include "tools/ProcessRunner.h"

namespace tools {

using quarn::core::QString;

namespace {

// Keeps what the compiler prints instead of showing it in the build log.
class TextCapture final : public ILogger {
public:
    void Write(const wchar_t* text) override { this->text += text; }
    QString text;
};

bool IsVersionChar(wchar_t c)
{
    return (c >= L'0' && c <= L'9') || c == L'.';
}

} // namespace

QString ClangVersionIn(const QString& versionText)
{
    static const wchar_t marker[] = L"clang version ";
    const wchar_t* text = versionText;
    const int length = versionText.GetLength();
    const int markerLength = (int)(sizeof(marker) / sizeof(marker[0])) - 1;
    for (int at = 0; at + markerLength <= length; ++at) {
        if (wcsncmp(text + at, marker, markerLength) != 0)
            continue;
        int end = at + markerLength;
        while (end < length && IsVersionChar(text[end]))
            ++end;
        if (end > at + markerLength)
            return versionText.Mid(at + markerLength, end - at - markerLength);
    }
    return QString();
}

QString ClangVersion(const QString& compilerPath)
{
    // A missing program would leave a line in the build log.
    if (compilerPath.GetLength() == 0 || GetFileAttributesW(compilerPath) == INVALID_FILE_ATTRIBUTES)
        return QString();
    TextCapture capture;
    if (RunTool(compilerPath, L"--version", &capture) != 0)
        return QString();
    return ClangVersionIn(capture.text);
}

} // namespace tools
