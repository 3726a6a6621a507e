// The main window's browser tabs: the start page and the help pages.
#include "shell/MyBrowser.h"
#include "shell/MyWin.h"

namespace vantrel {

void MyWin::ShowStartPage()
{
    ShowBrowserPage(MyBrowser::StartPageAddress(), L"StartPage");
}

void MyWin::ShowBrowserPage(const wchar_t* address, const wchar_t* title)
{
    auto* page = new MyBrowser(this, address);
    if (!tabs.AddTab(page, title, 0))
        delete page;
}

}  // namespace vantrel
