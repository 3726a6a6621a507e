// Dropped files: the window manager's drops become WM_DROPFILES. Started
// with the window system.
#pragma once

namespace platform::shell {

// From now on, files dropped on a window that takes drops are posted to it
// as WM_DROPFILES.
void StartDropFiles();

} // namespace platform::shell
