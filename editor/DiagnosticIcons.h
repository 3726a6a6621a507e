// The margin pictures of the build's diagnostics: a round red one with a
// cross for an error, a yellow triangle with "!" for a warning, a round blue
// one with "i" for a note. Drawn here, smoothed, in the theme's colours.
#pragma once

#include "tools/DiagnosticParser.h"

#include <win32.h>

#include <vector>

namespace editor {

// Width and height in pixels.
constexpr int kDiagnosticIconSize = 14;

// RGBA bytes, rows from the top, as SCI_MARKERDEFINERGBAIMAGE takes them.
std::vector<unsigned char> DrawDiagnosticIcon(tools::DiagnosticSeverity severity, COLORREF fill);

}  // namespace editor
