// Which compiler launcher builds run each compile through, the distcc host
// list and the number of jobs: kept in a small text file of their own
// beside the settings file, one "name=value" line each.
#pragma once

#include "core/QString.h"

namespace tools {

enum class LauncherKind {
    // ccache when it is installed, else none.
    Automatic,
    None,
    Ccache,
    Distcc,
    // ccache first; what it does not have goes to distcc.
    CcacheDistcc,
    Icecc,
};

struct LauncherSettings {
    LauncherKind kind = LauncherKind::Automatic;
    // distcc's host list ("host/8 other:3633/4"); empty leaves distcc its
    // own (DISTCC_HOSTS or its hosts file).
    quarn::core::QString distccHosts;
    // Compiles at once with distcc or icecc; 0 takes what the hosts offer.
    int jobs = 0;
};

// The name the file and the Options list use ("ccache+distcc").
const wchar_t* LauncherKindName(LauncherKind kind);
// The list of kinds in the order Options shows them; LauncherKindCount long.
extern const LauncherKind LauncherKinds[];
extern const int LauncherKindCount;

// Reads the lines of the file's text into the settings; lines it does not
// know, and values out of range, leave their setting as it was.
void ParseLauncherSettings(const quarn::core::QString& text, LauncherSettings& settings);
quarn::core::QString FormatLauncherSettings(const LauncherSettings& settings);

// The file: false when it is missing or unreadable (the settings keep
// their defaults), or when it cannot be written.
bool LoadLauncherSettings(const quarn::core::QString& path, LauncherSettings& settings);
bool SaveLauncherSettings(const quarn::core::QString& path, const LauncherSettings& settings);

} // namespace tools
