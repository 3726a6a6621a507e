#include "tools/DiscoverToolChain.h"

#include "files/ModulePath.h"
#include "files/QPathStr.h"
#include "tools/BuildLog.h"

using quarn::core::QObArray;
using quarn::core::QString;
using quarn::files::QPathStr;

namespace tools {

namespace {

bool Exists(const QString& path)
{
    return GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES;
}

QString ToolPath(const QString& toolRoot, const wchar_t* name)
{
    return toolRoot + L"bin" + PATH_SEP_STR + name;
}

} // namespace

bool DiscoverToolChain(ToolChainSet& toolchains)
{
    return DiscoverToolChain(toolchains, CurrentProfile(), quarn::files::GetModuleFolder());
}

bool DiscoverToolChain(ToolChainSet& toolchains, const ToolChainProfile& profile, const QString& moduleFolder)
{
    toolchains.found = false;

    // A "bin" folder beside the program wins, whatever it holds.
    QString toolRoot = moduleFolder;
    if (!Exists(toolRoot + L"bin")) {
        const wchar_t* const* root = profile.fallbackRoots;
        while (*root != nullptr && !Exists(*root))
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

    CppToolChain* chain = new CppToolChain(profile);
    chain->platformName = L"x64";
    chain->platformId = 0;
    chain->clangPath = ToolPath(toolRoot, profile.compilerC);
    chain->clangxxPath = ToolPath(toolRoot, profile.compilerCxx);
    chain->lldLinkPath = ToolPath(toolRoot, profile.linker);
    chain->lldbPath = ToolPath(toolRoot, profile.debugger);
    chain->commonFlags = profile.commonFlags;

    QPathStr lib(toolRoot);
    lib.AppendPath(L"lib");
    chain->libraryFolders.Add(new QString(lib));
    for (size_t i = 0; i < sdkFolders.GetCount(); ++i)
        chain->libraryFolders.Add(new QString(*sdkFolders[i]));

    toolchains.chains.Add(chain);
    toolchains.found = true;
    return true;
}

} // namespace tools
