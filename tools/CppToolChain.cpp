#include "tools/CppToolChain.h"

#include "files/QPathStr.h"
#include "tools/CommandText.h"
#include "tools/CompilerLauncher.h"
#include "tools/Config.h"
#include "tools/ProcessRunner.h"
#include "tools/UpToDate.h"

using quarn::core::QObArray;
using quarn::core::QString;
using quarn::files::QPathStr;

namespace tools {

namespace {

// Text typed on several lines becomes one command line.
QString OneLine(const QString& text)
{
    QString line = text;
    line.Replace(L'\n', L' ');
    line.Replace(L'\r', L' ');
    return line;
}

} // namespace

CppToolChain::CppToolChain(const ToolChainProfile& profile) : platformId(0), profile(&profile), tools(nullptr), launcher(nullptr)
{
}

void CppToolChain::SetConfiguration(const Config& config, const QString& compilerParams, const QString& linkerParams)
{
    const bool debug = config.id == 0;
    runtimeLibFlag = debug ? profile->debugRuntimeLib : profile->releaseRuntimeLib;
    configFlags = QString(debug ? profile->debugFlags : profile->releaseFlags) + OneLine(compilerParams);
    linkFlags = OneLine(linkerParams);
}

const QString& CppToolChain::CompilerFor(const QString& sourcePath) const
{
    QString drive, folder, name, extension;
    QPathStr(sourcePath).SplitPath(drive, folder, name, extension);
    return extension.CompareNoCase(L".c") == 0 ? clangPath : clangxxPath;
}

QString CppToolChain::CompileArguments(const QString& sourcePath, const QString& objectPath) const
{
    return commonFlags + targetFlags + configFlags + L" -MD -c -o " + profile->quotePath(objectPath) + L" " +
           profile->quotePath(sourcePath);
}

QString CppToolChain::CompileCommand(const QString& sourcePath, const QString& objectPath) const
{
    return CompilerFor(sourcePath) + L" " + CompileArguments(sourcePath, objectPath);
}

QString CppToolChain::LinkCommand(const QObArray<QString>& objects, const QString& exePath) const
{
    return lldLinkPath + L" " + profile->linkArguments(*this, objects, exePath);
}

QString CppToolChain::ObjectPath(const QString& sourcePath, const QString& intermediateFolder) const
{
    QString drive, folder, name, extension;
    QPathStr(sourcePath).SplitPath(drive, folder, name, extension);
    QPathStr object(intermediateFolder);
    object.AppendPath(name + profile->objectSuffix);
    return object;
}

bool CppToolChain::Compile(const QString& sourcePath, const QString& intermediateFolder, QString& objectPath)
{
    objectPath = ObjectPath(sourcePath, intermediateFolder);
    return CompileTo(sourcePath, objectPath);
}

bool CppToolChain::CompileTo(const QString& sourcePath, const QString& objectPath, ILogger* capture) const
{
    if (!profile->checkPath(sourcePath) || !profile->checkPath(objectPath))
        return false;
    ForgetCommand(objectPath);
    // The launcher goes in front of the compiler; the recorded command stays
    // the compiler's, so switching launchers rebuilds nothing.
    const QString& compiler = CompilerFor(sourcePath);
    const QString arguments = CompileArguments(sourcePath, objectPath);
    const int exitCode = launcher != nullptr && launcher->IsOn()
                             ? launcher->Run(compiler, arguments, DependencyPath(objectPath), capture, tools)
                             : RunTool(compiler, arguments, capture, tools);
    if (exitCode != 0)
        return false;
    RecordCommand(objectPath, CompileCommand(sourcePath, objectPath));
    return true;
}

bool CppToolChain::Link(const QObArray<QString>& objects, const QString& exePath)
{
    if (objects.GetCount() == 0)
        return false;

    bool safe = profile->checkPath(exePath);
    for (size_t i = 0; safe && i < libraryFolders.GetCount(); ++i)
        safe = profile->checkPath(*libraryFolders[i]);
    for (size_t i = 0; safe && i < objects.GetCount(); ++i)
        safe = profile->checkPath(*objects[i]);
    if (!safe)
        return false;

    ForgetCommand(exePath);
    if (RunTool(lldLinkPath, profile->linkArguments(*this, objects, exePath), nullptr, tools) != 0)
        return false;
    RecordCommand(exePath, LinkCommand(objects, exePath));
    return true;
}

} // namespace tools
