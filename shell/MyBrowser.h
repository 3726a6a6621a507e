// A document-tab panel that shows a web page: the start page, or a help
// page. Its event receiver turns the start page's app: links into
// commands of the main window.
#pragma once

#include "qwin/QPanel.h"
#include "qwin/QWebBrowser.h"
#include "shell/MyEventSink2.h"

namespace vantrel {

class MyWin;

class MyBrowser : public quarn::qwin::QPanel {
public:
    MyBrowser(MyWin* owner, const wchar_t* address);
    ~MyBrowser() override;

    bool Create(quarn::qwin::QWindow* parent, int id, DWORD style) override;
    bool OnSize(UINT type, int cx, int cy) override;
    bool OnSetFocus(HWND lost) override;
    bool GetText(quarn::core::QString& text) override;

    // The start page's address: "res://" + the executable's name + "/doc.html".
    static quarn::core::QString StartPageAddress();

    quarn::qwin::QWebBrowser browser;
    quarn::core::QString address;
    MyEventSink2 sink;
    MyWin* owner;
};

}  // namespace vantrel
