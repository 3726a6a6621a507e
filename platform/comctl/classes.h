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
void RegisterTreeView();
void RegisterListView();
// The task dialog's window, whose widget shows a TaskDialogIndirect page.
void RegisterTaskDialog();

} // namespace platform::comctl
