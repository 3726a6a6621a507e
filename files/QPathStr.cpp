#include "files/QPathStr.h"

#include <cwchar>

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

bool QPathStr::SplitPath(QString& drive, QString& folder, QString& name, QString& extension) const
{
    drive = L"";
    folder = L"";
    name = L"";
    extension = L"";
    // The runtime splits up to the first zero; a path holding one inside
    // would be split as some other path.
    const int length = GetLength();
    if (static_cast<int>(wcslen(*this)) != length)
        return false;
    // No part is longer than the whole path, so rooms of its own length
    // split every path the system can hold, however long.
    const size_t room = static_cast<size_t>(length) + 1;
    wchar_t driveRoom[3];
    QString folderRoom, nameRoom, extensionRoom;
    wchar_t* folderText = folderRoom.GetBuffer(length);
    wchar_t* nameText = nameRoom.GetBuffer(length);
    wchar_t* extensionText = extensionRoom.GetBuffer(length);
    if (_wsplitpath_s(*this, driveRoom, 3, folderText, room, nameText, room, extensionText, room) != 0)
        return false;
    drive = driveRoom;
    folder = folderText;
    name = nameText;
    extension = extensionText;
    return true;
}

} // namespace quarn::files
