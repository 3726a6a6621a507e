/*
 * Searches for a usable tool folder, then for the system libraries, and turns both into one record
 * in the set. The short overload only supplies the current profile and the running program's
 * folder; the long one does the work. found is cleared at the start and set as the last step, so
 * each early return leaves it false.
 */
#include "tools/DiscoverToolChain.h"

#include "files/ModulePath.h"
#include "files/QPathStr.h"
#include "tools/BuildLog.h"

using quarn::core::QObArray;
using quarn::core::QString;
using quarn::files::QPathStr;

namespace tools {

namespace {

// The root must already end with a separator, because "bin" is joined to it directly.
QString ToolPath(const QString& toolRoot, const wchar_t* name)
{
    return toolRoot + L"bin" + PATH_SEP_STR + name;
}

bool HasCompiler(const QString& toolRoot, const ToolChainProfile& profile)
{
    const DWORD attributes = GetFileAttributesW(ToolPath(toolRoot, profile.compilerCxx));
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

} // namespace

bool DiscoverToolChain(ToolChainSet& toolchains)
{
    return DiscoverToolChain(toolchains, CurrentProfile(), quarn::files::GetModuleFolder());
}

bool DiscoverToolChain(ToolChainSet& toolchains, const ToolChainProfile& profile, const QString& moduleFolder)
{
    toolchains.found = false;

    // A folder counts only when its compiler is there: a newer tool folder
    // holding some tools but no compiler must not hide a complete older one
    // and make every build fail. The folder beside the program comes first.
    QString toolRoot = moduleFolder;
    if (!HasCompiler(toolRoot, profile)) {
        // The list of fallback roots ends with a null entry; stopping there means that no root has
        // the compiler.
        const wchar_t* const* root = profile.fallbackRoots;
        while (*root != nullptr && !HasCompiler(*root, profile))
            ++root;
        if (*root == nullptr)
            return false;
        toolRoot = *root;
    }

    QObArray<QString> sdkFolders;
    if (!profile.findSdkFolders(sdkFolders)) {
        LogLine(profile.sdkMissing);
        LogLine(QString(L"go to ") + profile.sdkAddress);
        return false;
    }

    // Made only after both searches have succeeded, so the failing returns above have no record to
    // free.
    CppToolChain* chain = new CppToolChain(profile);
    chain->platformName = L"x64";
    chain->platformId = 0;
    chain->clangPath = ToolPath(toolRoot, profile.compilerC);
    chain->clangxxPath = ToolPath(toolRoot, profile.compilerCxx);
    chain->lldLinkPath = ToolPath(toolRoot, profile.linker);
    chain->lldbPath = ToolPath(toolRoot, profile.debugger);
    chain->archiverPath = ToolPath(toolRoot, profile.archiver);
    chain->commonFlags = profile.commonFlags;

    // The tool folder's own "lib" goes in first, ahead of the system folders.
    QPathStr lib(toolRoot);
    lib.AppendPath(L"lib");
    chain->libraryFolders.Add(new QString(lib));
    for (size_t i = 0; i < sdkFolders.GetCount(); ++i)
        chain->libraryFolders.Add(new QString(*sdkFolders[i]));

    toolchains.chains.Add(chain);
    if (profile.addPlatformRecords != nullptr)
        profile.addPlatformRecords(toolchains);
    toolchains.found = true;
    return true;
}

} // namespace tools
