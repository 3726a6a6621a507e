// What a project sets for its own builds: what it makes, the language
// standards, include folders, definitions, extra flags and libraries (for
// every configuration, or for one), the projects it depends on, and how
// it is run. Kept in the text file beside the project file
// (ProjectSettingsFile.h); a project without that file has the defaults.
#pragma once

#include "core/QObArray.h"
#include "core/QString.h"

namespace tools {

struct Config;

enum class ProjectKind {
    Program,
    StaticLibrary,
    SharedLibrary,
};

// The settings that may differ between configurations.
struct ScopedSettings {
    ScopedSettings() = default;
    ScopedSettings(const ScopedSettings& other) = default;
    ScopedSettings& operator=(const ScopedSettings& other);

    bool IsEmpty() const;

    // Folders as written: a relative one is taken from the project folder.
    quarn::core::QObArray<quarn::core::QString> includeFolders;
    // NAME or NAME=VALUE.
    quarn::core::QObArray<quarn::core::QString> defines;
    // Texts of arguments, each as typed.
    quarn::core::QObArray<quarn::core::QString> compilerFlags;
    quarn::core::QObArray<quarn::core::QString> linkerFlags;
    // A name (m, for -lm) or the path of a library file.
    quarn::core::QObArray<quarn::core::QString> libraries;
};

// The scopes of the scoped settings: every configuration, Debug, Release.
constexpr int AllConfigurations = 0;
constexpr int ScopeCount = 3;
// The names of the scopes as the settings file writes them ("" for all).
extern const wchar_t* const ScopeNames[ScopeCount];
// The scope of a configuration of the solution; -1 for none.
int ScopeOf(const Config& config);

struct ProjectSettings {
    ProjectSettings() = default;
    ProjectSettings(const ProjectSettings& other) = default;
    ProjectSettings& operator=(const ProjectSettings& other);

    ProjectKind kind = ProjectKind::Program;
    // Values for -std=; empty for the profile's default.
    quarn::core::QString cStandard;
    quarn::core::QString cxxStandard;
    ScopedSettings scopes[ScopeCount];
    // Names of projects of the solution that build first; a program links
    // the libraries among them.
    quarn::core::QObArray<quarn::core::QString> dependencies;
    // The folder a run starts in (relative to the project folder; empty:
    // the project folder) and the program's arguments, as typed.
    quarn::core::QString runFolder;
    quarn::core::QString runArguments;
};

// The text without the blanks and tabs around it, as values are kept.
quarn::core::QString TrimBlanks(const quarn::core::QString& text);

// Copies a list of texts over another.
void CopyTexts(quarn::core::QObArray<quarn::core::QString>& to, const quarn::core::QObArray<quarn::core::QString>& from);

} // namespace tools
