// Work a builder thread hands to the user-interface thread, the only thread
// that changes the solution model. The window half installs the caller,
// which runs the work there while the builder waits (or skips it once the
// main window is gone); without one, as where no window exists, the work
// runs on the calling thread.
#pragma once

namespace tools {

using UiWork = void (*)(void* data);
using UiCaller = void (*)(UiWork work, void* data);

void CallOnUiThread(UiWork work, void* data);
// Answers the caller it replaces; null runs the work on the calling thread.
UiCaller SetUiCaller(UiCaller caller);

} // namespace tools
