/*
 * Hosts a web browser control that fills the panel. Create makes the panel first, then the browser
 * inside it, and then loads the address; sizing and focus are passed on to the browser.
 */
#include "shell/MyBrowser.h"

namespace vantrel {

using quarn::core::QString;

MyBrowser::MyBrowser(MyWin* owner, const wchar_t* address) : address(address), owner(owner) {}

MyBrowser::~MyBrowser()
{
    // The window's destruction tears the browser host down.
    if (handle != nullptr && IsWindow(handle))
        Destroy();
}

bool MyBrowser::Create(quarn::qwin::QWindow* parent, int id, DWORD style)
{
    if (!QPanel::Create(parent, id, style))
        return false;
    // The sink is set up and attached before the browser is created and loads its first page.
    sink.Init(owner, parent != nullptr ? parent->handle : nullptr, this);
    browser.SetEventSink(&sink);
    if (!browser.Create(this, 0, 0))
        return false;
    if (address.GetLength() > 0) {
        browser.Navigate(address);
        SetFocus(browser.handle);
    }
    return true;
}

bool MyBrowser::OnSize(UINT, int cx, int cy)
{
    // A size message can arrive before the browser exists.
    if (browser.handle != nullptr)
        MoveWindow(browser.handle, 0, 0, cx, cy, TRUE);
    return true;
}

bool MyBrowser::OnSetFocus(HWND)
{
    browser.Activate(true);
    return true;
}

bool MyBrowser::GetText(QString& text)
{
    text = address;
    return true;
}

QString MyBrowser::StartPageAddress()
{
    return MyEventSink2::StartPageFolder() + L"doc.html";
}

}  // namespace vantrel
