// The project settings file, NAME.xpro.props beside NAME.xpro: UTF-8 text,
// one setting a line, "name = value" (blanks around both are dropped).
// Blank lines and lines that start with "#" are comments.
//
//   kind = console | static-library | shared-library     (console)
//   c-standard = c17        the -std= of C sources (c99, c11, gnu17, ...)
//   c++-standard = c++20    the -std= of C++ sources (c++17, gnu++20, ...)
//   include = FOLDER        one a line; a relative one is the project's
//   define = NAME[=VALUE]   one a line
//   compiler-flags = TEXT   arguments as on a command line; lines add up
//   linker-flags = TEXT
//   library = NAME | PATH   "m" links -lm; a path links that file
//   depends = PROJECT       a project of the solution that builds first
//   run-folder = FOLDER     where Run starts the program
//   run-arguments = TEXT    the program's arguments
//
// The five from include to library may hold for one configuration only:
// "Debug.define = TRACE", "Release.compiler-flags = -flto". Any other line
// is refused with its number and text, and a file with a refused line is
// not used at all. Nothing writes the file but saving Project Properties,
// which keeps its comments and every line whose setting stayed.
#pragma once

#include "tools/ProjectSettings.h"

namespace tools {

// The settings file of the project named name in that folder.
quarn::core::QString ProjectSettingsPath(const quarn::core::QString& projectFolder, const quarn::core::QString& name);

// Parses the text into settings (from the defaults). False when a line is
// refused; errors then holds one line per refused line, "line N: why: text".
bool ParseProjectSettings(const quarn::core::QString& text, ProjectSettings& settings, quarn::core::QString& errors);

// The file's text for the settings. Given the text it had (which must
// parse), its comments, blank lines and the lines of settings that stayed
// are kept where they were; lines of settings that went are dropped, and
// new ones are added at the end. Without one, a short header comes first,
// unless there is nothing but defaults to write: the text is then empty.
quarn::core::QString FormatProjectSettings(const ProjectSettings& settings, const quarn::core::QString& original);

// Reads the file; a file that is not there gives the defaults. False when
// it cannot be read or a line is refused; error then names the file and
// says why. text receives what was read (empty without a file).
bool ReadProjectSettings(const quarn::core::QString& path, ProjectSettings& settings, quarn::core::QString& error,
                         quarn::core::QString* text = nullptr);

// Writes the settings, keeping what FormatProjectSettings keeps of the
// file as it is now. Refuses, writing nothing, when the file now holds a
// refused line; nothing is written either when the text would not change.
bool WriteProjectSettings(const quarn::core::QString& path, const ProjectSettings& settings,
                          quarn::core::QString& error);

} // namespace tools
