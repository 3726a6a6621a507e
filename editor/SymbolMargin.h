// Margin 1, between the line numbers and the folds: the symbols of marked
// lines (the build's diagnostics, breakpoints, the current line), and the
// markers and indicators they use.
#pragma once

#include <win32.h>

namespace editor {

constexpr int kSymbolMargin = 1;
constexpr int kSymbolMarginWidth = 16;

// Markers 10 to 18 show in the margin; 19 colours the stopped line's text,
// which it does only while no margin shows it.
constexpr int kFirstSymbolMarker = 10;
constexpr int kLastSymbolMarker = 18;

// The last build's diagnostics, by severity: margin markers, and the
// squiggles under the place reported.
constexpr int kErrorMarker = 10;
constexpr int kWarningMarker = 11;
constexpr int kNoteMarker = 12;
constexpr int kErrorIndicator = 10;
constexpr int kWarningIndicator = 11;
constexpr int kNoteIndicator = 12;

// What the margin showed before it held symbols: markers 0 and 2 to 4.
constexpr LPARAM kPlainMarkersMask = (1 << 0) | (1 << 2) | (1 << 3) | (1 << 4);

constexpr LPARAM SymbolMarkersMask()
{
    LPARAM mask = 0;
    for (int marker = kFirstSymbolMarker; marker <= kLastSymbolMarker; ++marker)
        mask |= (LPARAM)1 << marker;
    return mask;
}

constexpr LPARAM kSymbolMarginMask = kPlainMarkersMask | SymbolMarkersMask();

}  // namespace editor
