// Whether an object or a program is still what its inputs would make.
// Beside each object the compiler writes its dependency file (NAME.d, from
// -MD: the source and every header it read), and the builder writes the
// command that made it (NAME.o.cmd); beside the program the command of its
// link. An output is current when it exists, its command is unchanged and
// none of its inputs is newer.
#pragma once

#include "core/QString.h"

namespace tools {

class FileTimes;

// True when the object exists, was made by exactly this command, and
// neither the source nor any file its dependency file names is newer. The
// times of the files named are taken from the cache when one is given.
bool IsObjectCurrent(const quarn::core::QString& objectPath, const quarn::core::QString& command,
                     FileTimes* times = nullptr);

// True when the program exists, was linked by exactly this command and no
// object is newer.
bool IsProgramCurrent(const quarn::core::QString& exePath, const quarn::core::QString& command,
                      const quarn::core::QObArray<quarn::core::QString>& objects);

// Notes the command that made the output, after it succeeded; before a
// compile or link is tried the note is removed, so a failed one is never
// taken for current.
void RecordCommand(const quarn::core::QString& outputPath, const quarn::core::QString& command);
void ForgetCommand(const quarn::core::QString& outputPath);

// The dependency file of an object: its path with the suffix replaced by
// ".d", as the compiler names it.
quarn::core::QString DependencyPath(const quarn::core::QString& objectPath);

// The files a dependency file in make's syntax names after its target's
// colon; escaped blanks ("\ "), "\#" and "$$" are undone, and line
// continuations joined.
void ParseDependencies(const quarn::core::QString& text, quarn::core::QObArray<quarn::core::QString>& files);

} // namespace tools
