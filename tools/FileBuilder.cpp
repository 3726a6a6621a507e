/*
 * Compiles one source into one object, links that into a program and then reports, runs or debugs
 * it, as the mode asks. StartFileBuilder picks the shared toolchain and starts the thread; Build
 * checks that toolchain, lets Prepare set up the paths and a private copy, and hands over to
 * Finish. The compile and the link go through the private copy, which points back into this
 * builder.
 */
#include "tools/FileBuilder.h"

#include "files/FileTime.h"
#include "files/QFile.h"
#include "shell/MyApp.h"
#include "tools/BuildLog.h"
#include "tools/DebugSession.h"
#include "tools/RunProgram.h"
#include "tools/RunningBuilds.h"

using quarn::core::QObArray;
using quarn::core::QString;
using quarn::files::QFile;
using quarn::files::QPathStr;
using vantrel::MyApp;

namespace tools {

namespace {

// Fails when the file can't be opened or its time can't be read; seconds is then left as it was.
bool LastWriteSeconds(const QString& path, LONGLONG& seconds)
{
    QFile file;
    FILETIME time;
    if (!file.Open(path, 0) || !file.GetLastWriteTime(time))
        return false;
    seconds = quarn::files::FileTimeToUnixTime(time);
    return true;
}

} // namespace

FileBuilder::FileBuilder(BuildMode mode, const QString& sourcePath)
    : Builder(mode), sourcePath(sourcePath), choice(BuildChoice::Current(MyApp::Instance().solution)),
      toolchain(nullptr), ownToolchain(nullptr)
{
}

FileBuilder::~FileBuilder()
{
    delete ownToolchain;
}

bool FileBuilder::Prepare()
{
    QString drive, folder, name, extension;
    QPathStr(sourcePath).SplitPath(drive, folder, name, extension);
    sourceFolder = drive + folder;

    // Prepare may run more than once, so the earlier copy is freed first; on the first call this
    // deletes null, which does nothing.
    delete ownToolchain;
    ownToolchain = new CppToolChain(*toolchain);
    ownToolchain->SetConfiguration(*choice.configuration, choice.compilerParams, choice.linkerParams);
    ownToolchain->tools = &tools;

    intermediateFolder = sourceFolder + choice.platform->name;
    // One level at a time, since CreateDirectoryW doesn't make missing parents. The result is not
    // looked at because the folder usually exists from an earlier build, which makes the call
    // fail.
    CreateDirectoryW(intermediateFolder, nullptr);
    intermediateFolder.AddBackslash();
    intermediateFolder += choice.configuration->name;
    CreateDirectoryW(intermediateFolder, nullptr);
    intermediateFolder.AddBackslash();

    outputFolder = intermediateFolder;
    exePath = outputFolder + name + toolchain->profile->programSuffix;
    return true;
}

bool FileBuilder::IsUpToDate() const
{
    LONGLONG exeTime = 0;
    LONGLONG sourceTime = 0;
    // A missing program or source counts as out of date. The comparison is strict because whole
    // seconds can't order two writes within the same second: 100 against 100 builds again.
    return LastWriteSeconds(exePath, exeTime) && LastWriteSeconds(sourcePath, sourceTime) && exeTime > sourceTime;
}

bool FileBuilder::Build(BuildMode mode)
{
    // Both checks must come before Prepare, which copies from toolchain without testing it.
    if (!MyApp::Instance().toolchains.found || toolchain == nullptr) {
        LogLine(L"Toolchain not found...");
        return false;
    }
    if (toolchain->missing.GetLength() > 0) {
        LogLine(toolchain->missing);
        return false;
    }
    Prepare();

    // A plain Build never takes this shortcut and compiles again. The test needs exePath, so it
    // has to follow Prepare.
    if ((mode == BuildAndRun || mode == BuildAndDebug) && IsUpToDate())
        return Finish(mode);

    LogLine(L"Build started...");
    LogLine(QString(L"> ") + sourcePath);
    launcher.Prepare(choice.launcher);
    // The launcher has to be prepared before Compile, which runs through it.
    ownToolchain->launcher = &launcher;
    QString object;
    const bool compiled = ownToolchain->Compile(sourcePath, intermediateFolder, object);
    // One file's figures only when the user chose a launcher; the cache
    // taken by default says nothing about a single compile.
    launcher.Report(choice.launcher.kind != LauncherKind::Automatic);
    if (!compiled) {
        LogLine(Stopped() ? L"Build stopped." : L"Compilation failed...");
        return false;
    }

    QObArray<QString> objects;
    objects.Add(new QString(object));
    LogLine(QString(L"Build: ") + exePath);
    if (!ownToolchain->Link(objects, exePath)) {
        LogLine(Stopped() ? L"Build stopped." : L"Build failed...");
        return false;
    }
    return Finish(mode);
}

bool FileBuilder::Finish(BuildMode mode)
{
    // The build is over: the same file may be built again while the
    // program runs. A build stopped before this point runs nothing.
    if (!EndBuilding(*this)) {
        LogLine(L"Build stopped.");
        return false;
    }
    switch (mode) {
    case BuildMode::Build:
        LogLine(L"Build successful...");
        return true;
    case BuildAndRun:
        return RunFile();
    case BuildAndDebug:
        return DebugFile();
    }
    return true;
}

bool FileBuilder::RunFile()
{
    // Zero is the one result that counts as success.
    return RunProgram(exePath, sourceFolder) == 0;
}

bool FileBuilder::DebugFile()
{
    return DebugProgram(ownToolchain->lldbPath, exePath, sourceFolder);
}

// The toolchain and the target are set before the thread starts, since Build reads the toolchain
// there. A null toolchain is not reported here but by Build, in the log.
FileBuilder* StartFileBuilder(const QString& sourcePath, BuildMode mode)
{
    FileBuilder* builder = new FileBuilder(mode, sourcePath);
    builder->toolchain = MyApp::Instance().toolchains.FindToolChain(builder->choice.platform->id);
    builder->target = FileTarget(sourcePath);
    builder->StartCounted();
    return builder;
}

} // namespace tools
