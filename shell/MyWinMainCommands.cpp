/*
 * Turns menu and pane commands into calls on the main window, or on a dialog's Run with a pointer
 * to that window. The functions keep no state of their own, so whatever a command changes lives in
 * the window. The pane commands pass the window's own explorer or output member, which lets one
 * show routine and one toggle routine serve both panes.
 */
#include "shell/MyWinMainCommands.h"

#include "shell/MyAboutBox.h"
#include "shell/MyOptionsDialog.h"
#include "shell/MyWin.h"

namespace vantrel {
namespace commands {

void About(MyWin& window)
{
    MyAboutBox::Run(&window);
}

void Options(MyWin& window)
{
    MyOptionsDialog::Run(&window);
}

void Exit(MyWin& window)
{
    window.Close();
}

void ShowExplorer(MyWin& window)
{
    window.ShowPane(window.explorer);
}

void ShowOutput(MyWin& window)
{
    window.ShowPane(window.output);
}

void ToggleExplorer(MyWin& window)
{
    window.TogglePane(window.explorer);
}

void ToggleOutput(MyWin& window)
{
    window.TogglePane(window.output);
}

void ShowStartPage(MyWin& window)
{
    window.ShowStartPage();
}

void CppReference(MyWin& window)
{
    window.ShowBrowserPage(L"https://en.cppreference.com/w/", L"Help");
}

void CppStatus(MyWin& window)
{
    window.ShowBrowserPage(L"https://isocpp.org/std/status", L"Status");
}

}  // namespace commands
}  // namespace vantrel
