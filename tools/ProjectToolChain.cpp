/*
 * Turns a project's settings into the pieces of command line that its compiles and links carry,
 * and works out the paths of what they make. ApplyProjectSettings collects three texts, for
 * compiling, linking and libraries, by running AddScope over the shared settings and then over the
 * configuration's own, and stores them in the chain only at the end. The chain's profile must be
 * set beforehand, since the naming rules and default standards come from it.
 */
#include "tools/ProjectToolChain.h"

#include "tools/CommandText.h"

#include <cwchar>

using quarn::core::QObArray;
using quarn::core::QString;
using quarn::files::QPathStr;

namespace tools {

namespace {

// Only the second character is tested for a drive, so C:/x and C:\x both pass. An empty path
// counts as relative.
bool IsAbsolute(const QString& path)
{
    return path.GetLength() > 0 &&
           (path[0] == PATH_SEP || path[0] == L'\\' || (path.GetLength() > 1 && path[1] == L':'));
}

// Ignores case, so FOO.LIB ends with .lib too.
bool EndsWith(const QString& text, const wchar_t* end)
{
    const int length = static_cast<int>(std::wcslen(end));
    return text.GetLength() >= length && text.Right(length).CompareNoCase(end) == 0;
}

// A library named by its file rather than by its name alone.
bool IsLibraryFile(const QString& library)
{
    // The search for ".so." catches versioned names such as libz.so.1, which do not end in .so. A
    // bare name such as m fails every test.
    return library.Find(PATH_SEP) >= 0 || library.Find(L'\\') >= 0 || EndsWith(library, L".a") ||
           EndsWith(library, L".so") || EndsWith(library, L".lib") || std::wcsstr(library, L".so.") != nullptr;
}

// Each argument quoted, followed by a blank.
void AddArgument(QString& text, const QString& argument)
{
    text += QuoteArgument(argument);
    text += L" ";
}

// Unlike AddArgument this quotes nothing, so one entry may hold several flags, such as "-O2
// -Wall", and must bring any quotes it needs.
void AddTexts(QString& text, const QObArray<QString>& texts)
{
    for (size_t i = 0; i < texts.GetCount(); ++i) {
        text += *texts[i];
        text += L" ";
    }
}

// Appends to the three texts and never clears them, so the order of the calls is the order on the
// command line.
void AddScope(const ScopedSettings& scoped, const QString& folder, QString& compile, QString& link,
              QString& libraries, const ToolChainProfile& profile)
{
    for (size_t i = 0; i < scoped.includeFolders.GetCount(); ++i)
        AddArgument(compile, QString(L"-I") + ProjectRelativePath(folder, *scoped.includeFolders[i]));
    for (size_t i = 0; i < scoped.defines.GetCount(); ++i)
        AddArgument(compile, QString(L"-D") + *scoped.defines[i]);
    AddTexts(compile, scoped.compilerFlags);
    AddTexts(link, scoped.linkerFlags);
    for (size_t i = 0; i < scoped.libraries.GetCount(); ++i) {
        const QString& library = *scoped.libraries[i];
        libraries += L" ";
        // A file becomes a path argument. For a bare name the profile's option, the name and the
        // suffix are joined before quoting, so they stay one argument.
        if (IsLibraryFile(library))
            AddArgument(libraries, ProjectRelativePath(folder, library));
        else
            AddArgument(libraries, QString(profile.libraryOption) + library + profile.libraryNameSuffix);
    }
}

} // namespace

QPathStr ProjectOutputFolder(const QString& projectFolder, const Platform& platform, const Config& config)
{
    QPathStr folder(projectFolder);
    folder.AppendPath(platform.name);
    folder.AppendPath(config.name);
    return folder;
}

QString ProjectOutputName(const QString& name, ProjectKind kind, const ToolChainProfile& profile)
{
    switch (kind) {
    case ProjectKind::StaticLibrary:
        return QString(profile.staticLibraryPrefix) + name + profile.staticLibrarySuffix;
    case ProjectKind::SharedLibrary:
        return QString(profile.sharedLibraryPrefix) + name + profile.sharedLibrarySuffix;
    case ProjectKind::Program:
        break;
    }
    return name + profile.programSuffix;
}

QString LinkInputPath(const QString& outputPath, ProjectKind kind, const ToolChainProfile& profile)
{
    if (kind == ProjectKind::Program)
        return QString();
    // The suffix is cut off by length alone, so outputPath must end with the profile's shared
    // suffix, as ProjectOutputName makes it. With .dll and .lib, out/foo.dll has 11 characters, 7
    // are kept, and the result is out/foo.lib.
    if (kind == ProjectKind::SharedLibrary && profile.importLibrarySuffix != nullptr) {
        const int suffix = static_cast<int>(std::wcslen(profile.sharedLibrarySuffix));
        return outputPath.Left(outputPath.GetLength() - suffix) + profile.importLibrarySuffix;
    }
    return outputPath;
}

QString ProjectRelativePath(const QString& projectFolder, const QString& path)
{
    if (IsAbsolute(path))
        return path;
    QPathStr full(projectFolder);
    full.AppendPath(path);
    return full;
}

void ApplyProjectSettings(CppToolChain& chain, const ProjectSettings& settings, const QString& projectFolder,
                          const Config& config, const QObArray<QString>& dependencyLibraries)
{
    const ToolChainProfile& profile = *chain.profile;
    chain.kind = settings.kind;
    chain.cStandard = settings.cStandard.GetLength() > 0 ? settings.cStandard : QString(profile.defaultCStandard);
    chain.cxxStandard =
        settings.cxxStandard.GetLength() > 0 ? settings.cxxStandard : QString(profile.defaultCxxStandard);

    // Collected in fresh texts and then assigned, so a second call replaces the chain's earlier
    // flags instead of adding to them.
    QString compile, link, libraries;
    for (size_t i = 0; i < dependencyLibraries.GetCount(); ++i) {
        libraries += L" ";
        AddArgument(libraries, *dependencyLibraries[i]);
    }
    // The settings for every configuration, then those of this one.
    AddScope(settings.scopes[AllConfigurations], projectFolder, compile, link, libraries, profile);
    const int scope = ScopeOf(config);
    // A scope of 0 or less adds nothing beyond the shared settings.
    if (scope > 0)
        AddScope(settings.scopes[scope], projectFolder, compile, link, libraries, profile);
    chain.projectFlags = compile;
    chain.projectLinkFlags = link;
    chain.linkLibraries = libraries;
}

} // namespace tools
