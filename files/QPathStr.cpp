#include "files/QPathStr.h"

namespace quarn::files {

using core::QString;

QPathStr::QPathStr() {}

QPathStr::QPathStr(const QString& other) : QString(other) {}

QPathStr::~QPathStr() {}

void QPathStr::AppendPath(const QString& part, wchar_t separator)
{
    if (GetLastChar() != separator)
        Append(separator);
    Append(part);
}

void QPathStr::AddBackslash()
{
    if (GetLastChar() != PATH_SEP)
        Append(PATH_SEP);
}

bool QPathStr::GetExtension(QString& out) const
{
    const wchar_t* dot = PathFindExtensionW(*this);
    if (dot == nullptr || *dot != L'.')
        return false;
    out = dot + 1;
    return true;
}

bool QPathStr::GetFileName(QString& out) const
{
    if (GetLength() == 0)
        return true;
    const int last = ReverseFind(PATH_SEP);
    if (last < 0) {
        out = *this;
        return false;
    }
    out = Mid(last + 1);
    return true;
}

void QPathStr::SplitPath(QString& drive, QString& folder, QString& name, QString& extension) const
{
    wchar_t driveRoom[3];
    wchar_t folderRoom[256];
    wchar_t nameRoom[256];
    wchar_t extensionRoom[256];
    // A part too long for its room is refused by the runtime; then every
    // output is empty rather than partly filled.
    if (_wsplitpath_s(*this, driveRoom, 3, folderRoom, 256, nameRoom, 256, extensionRoom, 256) != 0) {
        drive = L"";
        folder = L"";
        name = L"";
        extension = L"";
        return;
    }
    drive = driveRoom;
    folder = folderRoom;
    name = nameRoom;
    extension = extensionRoom;
}

} // namespace quarn::files
