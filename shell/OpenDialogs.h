// The two file-open dialogs: source files (several at once) and a solution
// or project. Each sets its whole option word; the platform's defaults are
// not read first.
#pragma once

#include "core/QObArray.h"
#include "core/QString.h"

#include <win32.h>

namespace vantrel {

// Options of the source-files dialog; the solution dialog's are the same
// without FOS_ALLOWMULTISELECT.
constexpr FILEOPENDIALOGOPTIONS kOpenFilesOptions = FOS_FORCEFILESYSTEM | FOS_PATHMUSTEXIST | FOS_FILEMUSTEXIST |
                                                    FOS_NOREADONLYRETURN | FOS_NOTESTFILECREATE |
                                                    FOS_ALLOWMULTISELECT;
constexpr FILEOPENDIALOGOPTIONS kOpenSolutionOptions = kOpenFilesOptions & ~FOS_ALLOWMULTISELECT;

// True when the user confirmed and the results could be read; the chosen
// paths are appended to paths in the dialog's order (possibly none). Both
// open in folder when one is given (else where the last choice was made).
bool AskOpenFiles(HWND owner, const wchar_t* title, const wchar_t* folder,
                  quarn::core::QObArray<quarn::core::QString>& paths);
// True when the user confirmed one file and its path could be read.
bool AskOpenSolution(HWND owner, const wchar_t* title, const wchar_t* folder, quarn::core::QString& path);

}  // namespace vantrel
