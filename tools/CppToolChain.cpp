/*
 * Builds the command lines that compile, link and archive a project, and runs them. The profile
 * supplies the quoting, path checks, suffixes and link and archive arguments, while the record
 * holds tool paths and flags. SetConfiguration comes before compiling, because CompileArguments
 * reads the flag texts it stores. Compiling, linking and archiving share one order: check the
 * paths, forget the recorded command, run the tool, and record the command after exit code 0.
 * CompileCommand and OutputCommand run nothing and give the text those steps record.
 */
#include "tools/CppToolChain.h"

#include "files/QPathStr.h"
#include "tools/CommandText.h"
#include "tools/CompilerLauncher.h"
#include "tools/Config.h"
#include "tools/ProcessRunner.h"
#include "tools/SourceLanguage.h"
#include "tools/UpToDate.h"

#include <cstdint>
#include <string>
#include <unordered_map>

using quarn::core::QObArray;
using quarn::core::QString;
using quarn::files::QPathStr;

namespace tools {

namespace {

// Text typed on several lines becomes one command line.
QString OneLine(const QString& text)
{
    // Each break character becomes its own blank, so "-O2\r\n-g" turns into "-O2", two blanks and
    // "-g".
    QString line = text;
    line.Replace(L'\n', L' ');
    line.Replace(L'\r', L' ');
    return line;
}

} // namespace

// Keeps the address of the profile, not a copy, so the profile must outlive this record and every
// copy made of it.
CppToolChain::CppToolChain(const ToolChainProfile& profile)
    : platformId(0), kind(ProjectKind::Program), cStandard(profile.defaultCStandard),
      cxxStandard(profile.defaultCxxStandard), profile(&profile), tools(nullptr), launcher(nullptr)
{
}

void CppToolChain::SetConfiguration(const Config& config, const QString& compilerParams, const QString& linkerParams)
{
    const bool debug = config.id == 0;
    runtimeLibFlag = debug ? profile->debugRuntimeLib : profile->releaseRuntimeLib;
    configBaseFlags = debug ? profile->debugFlags : profile->releaseFlags;
    this->compilerParams = OneLine(compilerParams);
    // Nothing is put between the two texts, so the profile's flags have to end with a blank of
    // their own.
    configFlags = configBaseFlags + this->compilerParams;
    linkFlags = OneLine(linkerParams);
}

const QString& CppToolChain::CompilerFor(const QString& sourcePath) const
{
    QString drive, folder, name, extension;
    QPathStr(sourcePath).SplitPath(drive, folder, name, extension);
    // The extension keeps its dot. Only the compiler is chosen here; CompileArguments picks the
    // flags through LanguageOf.
    return extension.CompareNoCase(L".c") == 0 ? clangPath : clangxxPath;
}

// The project's flags come before the user's parameters, so that those
// still have the last word; a -std= of the other language is left out of
// both.
QString CppToolChain::CompileArguments(const QString& sourcePath, const QString& objectPath) const
{
    const SourceLanguage language = LanguageOf(sourcePath);
    // These texts are joined without separators, so each one that is not empty must end with a
    // blank.
    QString text = commonFlags + targetFlags + configBaseFlags;
    // Since one branch is a temporary, the whole expression is a temporary copy, even when a
    // member is chosen. The const reference keeps it alive until the function returns. A source of
    // neither language gets an empty text and so no -std=.
    const QString& standard = language == SourceLanguage::C     ? cStandard
                              : language == SourceLanguage::Cxx ? cxxStandard
                                                                : QString();
    if (standard.GetLength() > 0)
        text += QString(L"-std=") + standard + L" ";
    if (kind != ProjectKind::Program)
        text += profile->libraryCompileFlag;
    text += FlagsForLanguage(projectFlags, language);
    text += FlagsForLanguage(compilerParams, language);
    // The object path given to -o also decides where -MD puts the dependency file, which CompileTo
    // passes to the launcher through DependencyPath.
    return text + L" -MD -c -o " + profile->quotePath(objectPath) + L" " + profile->quotePath(sourcePath);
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
    // Folder and extension of the source are dropped, which is why two sources can end up with the
    // same object.
    object.AppendPath(name + profile->objectSuffix);
    return object;
}

void CppToolChain::ObjectPaths(const QObArray<QString>& sourcePaths, const QString& intermediateFolder,
                               QObArray<QString>& objectPaths) const
{
    // The first pass counts how often each plain object path occurs, and the second chooses names,
    // because a clash may come late in the list. With src/util.c, main.c and tests/util.c the
    // counts are 2 for util and 1 for main: both util objects get a mark and main keeps its plain
    // name. Paths are compared exactly, case included.
    std::unordered_map<std::wstring, int> uses;
    QObArray<QString> plain;
    for (size_t i = 0; i < sourcePaths.GetCount(); ++i) {
        plain.Add(new QString(ObjectPath(*sourcePaths[i], intermediateFolder)));
        ++uses[static_cast<const wchar_t*>(*plain[i])];
    }
    for (size_t i = 0; i < sourcePaths.GetCount(); ++i) {
        if (uses[static_cast<const wchar_t*>(*plain[i])] == 1) {
            objectPaths.Add(new QString(*plain[i]));
            continue;
        }
        // FNV-1a of the source's path: the same name on every build.
        uint32_t hash = 2166136261u;
        const wchar_t* text = *sourcePaths[i];
        for (int k = 0; k < sourcePaths[i]->GetLength(); ++k) {
            // A whole character goes in at each step, and the unsigned product wraps at 32 bits.
            // The path is hashed as spelled, so a relative and an absolute spelling of one file
            // give different marks.
            hash ^= static_cast<uint32_t>(text[k]);
            hash *= 16777619u;
        }
        QString drive, folder, name, extension;
        QPathStr(*sourcePaths[i]).SplitPath(drive, folder, name, extension);
        QString mark;
        // Padded to eight hex digits: a hash of 0xabc gives "-00000abc", and util.c becomes
        // "util-00000abc" plus the object suffix.
        mark.Format(L"-%08x", static_cast<unsigned int>(hash));
        QPathStr object(intermediateFolder);
        object.AppendPath(name + mark + profile->objectSuffix);
        objectPaths.Add(new QString(object));
    }
}

bool CppToolChain::Compile(const QString& sourcePath, const QString& intermediateFolder, QString& objectPath)
{
    objectPath = ObjectPath(sourcePath, intermediateFolder);
    return CompileTo(sourcePath, objectPath);
}

bool CppToolChain::CompileTo(const QString& sourcePath, const QString& objectPath, ILogger* capture) const
{
    // A refused path returns before the old record is touched and before any tool starts.
    if (!profile->checkPath(sourcePath) || !profile->checkPath(objectPath))
        return false;
    // Forgotten before the run and recorded again after success, so a compile that fails or is cut
    // short does not leave the earlier command standing for this object.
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

namespace {

// Stops at the first path the profile refuses. An empty list passes, so Archive and Link test for
// missing objects themselves.
bool AllSafe(const ToolChainProfile& profile, const QObArray<QString>& paths)
{
    for (size_t i = 0; i < paths.GetCount(); ++i) {
        if (!profile.checkPath(*paths[i]))
            return false;
    }
    return true;
}

} // namespace

QString CppToolChain::ArchiveCommand(const QObArray<QString>& objects, const QString& libraryPath) const
{
    return archiverPath + L" " + profile->archiveArguments(objects, libraryPath);
}

bool CppToolChain::Archive(const QObArray<QString>& objects, const QString& libraryPath)
{
    if (objects.GetCount() == 0 || !profile->checkPath(libraryPath) || !AllSafe(*profile, objects))
        return false;
    ForgetCommand(libraryPath);
    // The result is ignored, since a first build has no library to delete. From here on the old
    // library is gone even if the archiver fails, so this comes after the path checks.
    DeleteFileW(libraryPath);
    if (RunTool(archiverPath, profile->archiveArguments(objects, libraryPath), nullptr, tools) != 0)
        return false;
    RecordCommand(libraryPath, ArchiveCommand(objects, libraryPath));
    return true;
}

bool CppToolChain::MakeOutput(const QObArray<QString>& objects, const QString& outputPath)
{
    return kind == ProjectKind::StaticLibrary ? Archive(objects, outputPath) : Link(objects, outputPath);
}

QString CppToolChain::OutputCommand(const QObArray<QString>& objects, const QString& outputPath) const
{
    // Chooses by the same test as MakeOutput, so that the text matches what Archive or Link
    // records for the same objects and output. A change to one choice belongs in both.
    return kind == ProjectKind::StaticLibrary ? ArchiveCommand(objects, outputPath) : LinkCommand(objects, outputPath);
}

bool CppToolChain::Link(const QObArray<QString>& objects, const QString& exePath)
{
    if (objects.GetCount() == 0)
        return false;
    // The library folders are checked along with the objects, because the profile builds the link
    // arguments from this whole record.
    if (!profile->checkPath(exePath) || !AllSafe(*profile, libraryFolders) || !AllSafe(*profile, objects))
        return false;

    ForgetCommand(exePath);
    // Linking goes straight to the tool; the launcher serves compiles alone.
    if (RunTool(lldLinkPath, profile->linkArguments(*this, objects, exePath), nullptr, tools) != 0)
        return false;
    RecordCommand(exePath, LinkCommand(objects, exePath));
    return true;
}

} // namespace tools
