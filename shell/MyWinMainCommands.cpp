/*
 * Carries out the main window's general commands: its dialogs, panes, help pages and the way back
 * and forward. Most hand straight over to the window; the last two first look at what kind of page
 * the current tab holds.
 */
#include "shell/MyWinMainCommands.h"

#include "shell/MyAboutBox.h"
#include "shell/ToolchainText.h"
#include "shell/MyApp.h"
#include "shell/MyBrowser.h"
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
    // Kept from before the dialog runs, so that the theme is applied again only if it really
    // changed.
    const int theme = MyApp::Instance().settings.theme;
    // OK then repaints the whole window; the controls need their colours.
    if (MyOptionsDialog::Run(&window) == IDOK && MyApp::Instance().settings.theme != theme)
        window.ApplyTheme();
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

void Toolchain(MyWin& window)
{
    MessageBoxW(window.handle, ToolchainText(), L"Toolchain", MB_OK | MB_ICONINFORMATION);
}

namespace {

// Null when the current tab holds something other than a browser page, such as a code editor.
MyBrowser* ActiveBrowser(MyWin& window)
{
    return dynamic_cast<MyBrowser*>(window.tabs.GetPage(window.tabs.GetSelectedIndex()));
}

}  // namespace

// One command serves two histories: a browser page goes back in its own, while a code editor goes
// back through the places recorded by the tabs. With any other page, or none, nothing happens.
void BrowserBack(MyWin& window)
{
    if (MyBrowser* page = ActiveBrowser(window))
        page->browser.GoBack();
    else if (window.ActiveEditor() != nullptr)
        window.tabs.NavigateBack();
}

// Chooses between the two histories in the same way as BrowserBack.
void BrowserForward(MyWin& window)
{
    if (MyBrowser* page = ActiveBrowser(window))
        page->browser.GoForward();
    else if (window.ActiveEditor() != nullptr)
        window.tabs.NavigateForward();
}

}  // namespace commands
}  // namespace vantrel
