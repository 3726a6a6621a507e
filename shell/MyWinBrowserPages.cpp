// The main window's browser tabs: the start page and the help pages.
#include "shell/MyBrowser.h"
#include "shell/MyApp.h"
#include "shell/MyWin.h"
#include "shell/StartPageRecent.h"

namespace vantrel {

void MyWin::ShowStartPage()
{
    // The Recent list comes with the address.
    const quarn::core::QString address =
        MyBrowser::StartPageAddress() + RecentFragment(MyApp::Instance().session.recentSolutions);
    ShowBrowserPage(address, L"StartPage");
}

void MyWin::ShowBrowserPage(const wchar_t* address, const wchar_t* title)
{
    auto* page = new MyBrowser(this, address);
    if (!tabs.AddTab(page, title, 0))
        delete page;
}

}  // namespace vantrel
