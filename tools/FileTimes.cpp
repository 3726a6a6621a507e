/*
 * Reads last write times, either straight from the file system or through a map that keeps the
 * first answer for each path.
 */
#include "tools/FileTimes.h"

using quarn::core::QString;

namespace tools {

bool LastWriteOf(const QString& path, FILETIME& time)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(path, GetFileExInfoStandard, &data))
        return false;
    time = data.ftLastWriteTime;
    return true;
}

bool FileTimes::LastWrite(const QString& path, FILETIME& time)
{
    const std::wstring key(static_cast<const wchar_t*>(path), static_cast<size_t>(path.GetLength()));
    auto found = known_.find(key);
    if (found == known_.end()) {
        // Failures are kept too, with a zero time, so a missing file is also looked up just once.
        Known entry{false, {}};
        entry.exists = LastWriteOf(path, entry.time);
        found = known_.emplace(key, entry).first;
    }
    time = found->second.time;
    return found->second.exists;
}

} // namespace tools
