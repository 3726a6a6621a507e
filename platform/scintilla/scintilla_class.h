// The "Scintilla" window class, registered from the window system's table
// of system classes (platform/user/system_classes.cpp) when it starts.
#pragma once

namespace platform::scintilla {

void RegisterScintilla();

} // namespace platform::scintilla
