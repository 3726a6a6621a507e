// The window classes this library adds. Each is registered from the window
// system's table of system classes (platform/user/system_classes.cpp) when
// the window system starts. No Qt here, so that table needs none.
#pragma once

namespace platform::comctl {

void RegisterButton();
void RegisterEdit();
void RegisterStatic();
void RegisterComboBox();
void RegisterComboBoxEx();
void RegisterTooltip();

} // namespace platform::comctl
