/*
 * Finds the SDK in two steps: the root folder is read from the registry, then the folders under
 * its "include" are compared by name to pick a version. The second step needs the root from the
 * first, and the search succeeds only when both give a result.
 */
#include "tools/WindowsSdk.h"

#include "core/QBuffer.h"
#include "files/QFileFind.h"
#include "files/QPathStr.h"


using quarn::core::QBuffer;
using quarn::core::QString;
using quarn::files::QFileFind;
using quarn::files::QPathStr;

namespace tools {

namespace {

// Up to the first terminator, within the room.
int Length(const wchar_t* text, size_t room)
{
    size_t n = 0;
    while (n < room && text[n] != 0)
        ++n;
    return static_cast<int>(n);
}

bool ReadKitsRoot(QString& sdkRoot)
{
    HKEY key = nullptr;
    // KEY_WOW64_32KEY selects the 32-bit registry view, whatever the bitness of this program.
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Microsoft\\Windows Kits\\Installed Roots", 0,
                      KEY_READ | KEY_WOW64_32KEY, &key) != ERROR_SUCCESS)
        return false;

    bool read = false;
    DWORD type = 0;
    DWORD size = 0;
    // With no buffer the query reports only type and size, the size in bytes; a value other than
    // REG_SZ is refused.
    if (RegQueryValueExW(key, L"KitsRoot10", nullptr, &type, nullptr, &size) == ERROR_SUCCESS && type == REG_SZ) {
        // Room for a terminator the stored value may lack.
        QBuffer buffer;
        if (buffer.Reserve(size + sizeof(wchar_t))) {
            for (size_t i = 0; i < size + sizeof(wchar_t); ++i)
                buffer.data[i] = 0;
            if (RegQueryValueExW(key, L"KitsRoot10", nullptr, &type, buffer.data, &size) == ERROR_SUCCESS) {
                // The stored size counts the terminator, when there is one.
                const wchar_t* text = reinterpret_cast<const wchar_t*>(buffer.data);
                // Bytes become characters here: a size of 12 gives room for 6, and a text of 5
                // with its terminator yields length 5.
                sdkRoot = QString(text, Length(text, size / sizeof(wchar_t)));
                read = true;
            }
        }
    }
    RegCloseKey(key);
    return read;
}

} // namespace

QString ChooseSdkVersion(const QString& sdkRoot)
{
    QPathStr pattern(sdkRoot);
    pattern.AppendPath(L"include");
    pattern.AppendPath(L"*.*");

    // Starts empty, so the first folder name found is greater and is taken.
    QString version;
    QFileFind find(pattern);
    WIN32_FIND_DATAW data;
    while (find.FindNext(data)) {
        const QString name(data.cFileName);
        if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 && name > version)
            version = name;
    }
    return version;
}

bool FindWindowsSdk(QString& sdkRoot, QString& sdkVersion)
{
    if (!ReadKitsRoot(sdkRoot))
        return false;
    // sdkRoot is already filled here, even if no version is found and the result is false.
    sdkVersion = ChooseSdkVersion(sdkRoot);
    return sdkVersion.GetLength() > 0;
}

} // namespace tools
