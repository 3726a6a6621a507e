/*
 * Turns a shell drop handle into a list of paths. The filtering variant first collects everything
 * through the unfiltered one, then copies over the paths whose extension is in the table, so the
 * handle is read and finished in one place.
 */
#include "shell/DroppedFiles.h"

namespace vantrel {

namespace {

const wchar_t* const kOpenableExtensions[] = {
    L".txt", L".c",   L".h",   L".hpp", L".cpp", L".cppm",  L".cxx",  L".cs", L".php", L".js", L".htm",
    L".html", L".cmd", L".css", L".sql", L".bat", L".xml", L".xproj", L".xsln", L".rc", L".py",
};

// DragQueryFileW's buffer, as long as a path may be.
constexpr UINT kPathBuffer = 260;

}  // namespace

bool IsOpenableExtension(const wchar_t* extension)
{
    if (extension == nullptr || *extension == 0)
        return false;
    for (const wchar_t* known : kOpenableExtensions) {
        if (_wcsicmp(extension, known) == 0)
            return true;
    }
    return false;
}

void TakeAllDroppedFiles(HDROP drop, quarn::core::QObArray<quarn::core::QString>& paths)
{
    // The index 0xFFFFFFFF asks for the number of files instead of a name.
    const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        WCHAR buffer[kPathBuffer] = {};
        DragQueryFileW(drop, i, buffer, kPathBuffer);
        paths.Add(new quarn::core::QString(buffer));
    }
    // This frees the handle's memory, so callers must not use the drop afterwards.
    DragFinish(drop);
}

void TakeDroppedFiles(HDROP drop, quarn::core::QObArray<quarn::core::QString>& paths)
{
    quarn::core::QObArray<quarn::core::QString> all;
    TakeAllDroppedFiles(drop, all);
    for (size_t i = 0; i < all.GetCount(); ++i) {
        // Without an extension PathFindExtensionW points at the terminating null, which
        // IsOpenableExtension rejects.
        if (IsOpenableExtension(PathFindExtensionW(*all[i])))
            paths.Add(new quarn::core::QString(*all[i]));
    }
}

}  // namespace vantrel
