/*
 * Turns the open solution into a JSON list of compile commands and keeps it on disk.
 * RefreshCompileDatabase takes snapshots of the available projects and passes them to
 * WriteCompileDatabase, which has CompileDatabaseText make the text and replaces the file only
 * when its bytes differ. The commands come from the same toolchain class that names the objects,
 * so each entry's output matches its command.
 */
#include "tools/CompileDatabase.h"

#include "core/ErrorText.h"
#include "core/QBuffer.h"
#include "files/QFile.h"
#include "files/QPathStr.h"
#include "shell/MyApp.h"
#include "tools/BuildLog.h"
#include "tools/ProjectToolChain.h"
#include "tools/SafeFileWriter.h"

#include <nlohmann/json.hpp>

#include <string>

using quarn::core::QObArray;
using quarn::core::QString;
using quarn::files::QFile;
using quarn::files::QPathStr;

namespace tools {

namespace {

const wchar_t FileName[] = L"compile_commands.json";

// Converts to UTF-8 in two calls, the first only measuring. A negative length means the text ends
// at its zero; the length is then measured here, because passing -1 on would count the terminating
// zero into the result. An empty text measures 0 and gives an empty string.
std::string Utf8(const wchar_t* text, int length = -1)
{
    if (length < 0)
        length = static_cast<int>(std::wcslen(text));
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string bytes(size > 0 ? static_cast<size_t>(size) : 0, '\0');
    if (size > 0)
        WideCharToMultiByte(CP_UTF8, 0, text, length, bytes.data(), size, nullptr, nullptr);
    return bytes;
}

// The command as the started tool receives it, one argument each.
nlohmann::json Arguments(const QString& command)
{
    // Made as an array from the start: a default json value is null, and a command that cannot be
    // split would then be written as null instead of [].
    nlohmann::json arguments = nlohmann::json::array();
    int count = 0;
    LPWSTR* split = CommandLineToArgvW(command, &count);
    if (split == nullptr)
        return arguments;
    for (int i = 0; i < count; ++i)
        arguments.push_back(Utf8(split[i]));
    LocalFree(split);
    return arguments;
}

// False only when the file cannot be opened, which the caller takes as a reason to write it.
bool ReadWhole(const QString& path, std::string& text)
{
    QFile file;
    if (!file.Open(path, 0))
        return false;
    char chunk[16384];
    for (;;) {
        const DWORD read = file.Read(chunk, sizeof chunk);
        if (read == 0)
            break;
        text.append(chunk, read);
    }
    return true;
}

} // namespace

QString CompileDatabaseText(const QObArray<ProjectSnapshot>& projects, const BuildChoice& choice,
                            const CppToolChain& toolchain)
{
    nlohmann::json entries = nlohmann::json::array();
    for (size_t p = 0; p < projects.GetCount(); ++p) {
        const ProjectSnapshot& project = *projects[p];
        if (project.settingsError.GetLength() > 0)
            continue;
        // Configured as the project's build configures its copy.
        CppToolChain chain(toolchain);
        // The shared record is never changed: each project sets up a fresh copy, so the settings
        // of one do not leak into the commands of the next.
        chain.SetConfiguration(*choice.configuration, choice.compilerParams, choice.linkerParams);
        ApplyProjectSettings(chain, project.settings, project.folder, *choice.configuration,
                             project.dependencyLibraries);
        const QString objects = ProjectOutputFolder(project.folder, *choice.platform, *choice.configuration);
        QObArray<QString> objectPaths;
        chain.ObjectPaths(project.sourcePaths, objects, objectPaths);
        for (size_t i = 0; i < project.sourcePaths.GetCount(); ++i) {
            const QString& source = *project.sourcePaths[i];
            // ObjectPaths answers in the order of the sources, so one index serves both lists.
            const QString& object = *objectPaths[i];
            // The outer braces become a JSON object because every element in them is a pair that
            // starts with a string.
            entries.push_back({{"directory", Utf8(project.folder)},
                               {"file", Utf8(source)},
                               {"arguments", Arguments(chain.CompileCommand(source, object))},
                               {"output", Utf8(object)}});
        }
    }
    // Without any entries this is "[]" and a line end, still a valid file.
    const std::string text = entries.dump(2) + "\n";
    return QString(text.data(), static_cast<int>(text.size()), CP_UTF8);
}

bool WriteCompileDatabase(const QString& solutionFolder, const QObArray<ProjectSnapshot>& projects,
                          const BuildChoice& choice, const CppToolChain& toolchain, QString& error)
{
    QPathStr path(solutionFolder);
    path.AppendPath(FileName);
    const QString content = CompileDatabaseText(projects, choice, toolchain);
    const std::string text = Utf8(content, content.GetLength());
    std::string old;
    // Compared byte for byte; leaving an equal file alone keeps its time stamp, so tools that
    // watch it do not load it again.
    if (ReadWhole(path, old) && old == text)
        return true;

    SafeFileWriter out(path);
    bool written = out.Open(0x1000, static_cast<LONGLONG>(text.size()));
    // A short write counts as a failure, just as a failed open does.
    if (written && !text.empty())
        written = out.File().Write(text.data(), static_cast<DWORD>(text.size())) == text.size();
    // Reached in every case, with false when opening or writing failed; its answer alone decides
    // the result.
    if (out.Commit(written))
        return true;
    // System messages usually end with a line break, which would split the line in the build log.
    QString reason = quarn::core::GetErrorText(out.error);
    while (reason.GetLength() > 0 && (reason.GetLastChar() == L'\n' || reason.GetLastChar() == L'\r'))
        reason = reason.Left(reason.GetLength() - 1);
    error = QString(L"Cannot write ") + path + L": " + reason;
    return false;
}

void RefreshCompileDatabase(const Solution& solution)
{
    if (!solution.IsOpen())
        return;
    vantrel::MyApp& app = vantrel::MyApp::Instance();
    const BuildChoice choice = BuildChoice::Current(solution);
    CppToolChain* toolchain = app.toolchains.FindToolChain(choice.platform->id);
    if (!app.toolchains.found || toolchain == nullptr)
        return;
    // What a build of the solution would take of it.
    QObArray<ProjectSnapshot> projects;
    // Only available projects are copied into snapshots; the others get no entries.
    for (size_t i = 0; i < solution.projects.GetCount(); ++i) {
        if (solution.projects[i]->IsAvailable())
            projects.Add(new ProjectSnapshot(*solution.projects[i]));
    }
    QString error;
    if (!WriteCompileDatabase(solution.folder, projects, choice, *toolchain, error))
        LogLine(error);
}

} // namespace tools
