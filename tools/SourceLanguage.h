// Which language a source is in, for the standard it is compiled with, and
// flags sorted by language: a "-std=c99" typed for the C sources of a
// solution must not reach the C++ ones, where clang refuses it.
#pragma once

#include "core/QString.h"

namespace tools {

enum class SourceLanguage {
    C,
    Cxx,
    // Assembly and the like: no standard.
    Other,
};

// ".c" is C; ".cpp", ".cc", ".cxx", ".c++", ".cp", ".ixx", ".cppm" (in any
// case) and ".C" are C++, as clang takes them.
SourceLanguage LanguageOf(const quarn::core::QString& sourcePath);

// The flags without the -std= (or --std=) arguments that name a standard
// of the other language; everything else stays as it was, blanks
// included. Flags for an Other source stay whole.
quarn::core::QString FlagsForLanguage(const quarn::core::QString& flags, SourceLanguage language);

} // namespace tools
