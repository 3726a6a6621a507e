// The process's application identity for the layers above the shell: the
// window system's start-up asks to hear of it, so the window backend can
// name the program to the desktop without reaching into the shell.
#pragma once

#include <string>

// Called with each identity set from now on, and at once with the current
// one when there is one; null stops the calls.
void PlatformWatchAppIdentity(void (*watcher)(const std::wstring& identity));
