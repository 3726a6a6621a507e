// What the program remembers of the last session besides the settings
// file, whose bytes stay as they are: the recent files and solutions, the
// window's place and size, the active configuration and platform, and the
// solution that was open. Kept in "vtr.session" beside vtr.sconf, a UTF-8
// text of one value per line, a key, one blank, the value:
//
//   vantrel-session 1
//   window LEFT TOP WIDTH HEIGHT MAXIMIZED      (MAXIMIZED is 0 or 1)
//   configuration Debug
//   platform x64
//   solution /home/me/Demo/Demo.xsln
//   recent-solution /home/me/Demo/Demo.xsln    (most recent first)
//   recent-file /home/me/Demo/App1/main.cpp    (most recent first)
//
// Lines with an unknown key or a damaged value are passed over, so a file
// edited by hand or written by a later version costs at most those values.
#pragma once

#include "core/QString.h"
#include "shell/RecentList.h"

namespace vantrel {

class SessionSettings {
public:
    // The file's name beside the settings file.
    static constexpr const wchar_t* kFileName = L"vtr.session";

    // Reads the file beside the settings file at settingsPath; false when
    // there is none (every value stays empty).
    bool Load(const quarn::core::QString& settingsPath);
    // Writes every value, replacing the file only once it is complete;
    // false when it could not be written.
    bool Save() const;
    // The values as the file holds them, and read back from that text.
    quarn::core::QString ToText() const;
    void FromText(const quarn::core::QString& text);

    quarn::core::QString path;
    RecentList recentFiles;
    RecentList recentSolutions;
    // The window's place and size when it was last not maximized.
    bool hasWindow = false;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool maximized = false;
    // Names, empty for none.
    quarn::core::QString configuration;
    quarn::core::QString platform;
    // The solution open when the program last ended; empty for none.
    quarn::core::QString solution;
};

} // namespace vantrel
