// A tab container on a real window, with pages that record what they are
// asked and what they receive, shared by the tab container's tests.
#pragma once

#include "qwin/QPanel.h"
#include "qwin/QTabContainer.h"

#include "tests/support/window_test.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace vantrel::test {

// What the pages saw, in order: "<id> <event>".
inline std::vector<std::string>& PageLog()
{
    static std::vector<std::string> log;
    return log;
}

// A page that answers the close question as told and records its focus,
// showing and deletion.
class TestPage : public quarn::qwin::QPanel {
public:
    TestPage(const wchar_t* text = L"", const wchar_t* title = L"") : text(text), title(title) {}
    ~TestPage() override { PageLog().push_back(std::to_string(number) + " deleted"); }

    bool QueryClose() override
    {
        ++questions;
        PageLog().push_back(std::to_string(number) + " asked");
        return mayClose;
    }
    bool GetText(quarn::core::QString& out) override
    {
        out = text;
        return true;
    }
    bool GetTitle(quarn::core::QString& out) override
    {
        out = title;
        return true;
    }
    bool OnCreate() override
    {
        number = GetDlgCtrlID(handle);
        return true;
    }
    bool OnSetFocus(HWND) override
    {
        PageLog().push_back(std::to_string(number) + " focus");
        return true;
    }
    bool OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override
    {
        if (msg == WM_SHOWWINDOW)
            PageLog().push_back(std::to_string(number) + (wParam ? " shown" : " hidden"));
        return QPanel::OnMessage(msg, wParam, lParam, result);
    }

    const wchar_t* text;
    const wchar_t* title;
    bool mayClose = true;
    int questions = 0;
    int number = 0;
};

// The container's parent: a plain top-level window at the screen's corner.
class TabHost : public quarn::qwin::QWindow {
public:
    const wchar_t* ClassName() override { return L"QTabContainerTestHost"; }
    bool PreCreateWindow(CREATESTRUCTW& cs) override
    {
        QWindow::PreCreateWindow(cs);
        cs.style = WS_POPUP | WS_VISIBLE;
        cs.x = 0;
        cs.y = 0;
        cs.cx = 900;
        cs.cy = 400;
        return true;
    }
};

class TabContainerTest : public WindowTest {
protected:
    void SetUp() override
    {
        PageLog().clear();
        host.Create(nullptr, 0, 0);
        ASSERT_NE(host.handle, nullptr);
    }

    void TearDown() override
    {
        ReleaseCapture();
        container.reset();
        host.Destroy();
        PumpMessages();
    }

    // A container of the given size at the host's corner, with pages of ids
    // 100, 101, ... titled "Tab 0", "Tab 1", ...; the last one is selected.
    void Make(int flags, int count, int width = 800, int height = 300)
    {
        container = std::make_unique<quarn::qwin::QTabContainer>();
        ASSERT_TRUE(container->Create(&host, 5, flags));
        ASSERT_NE(container->handle, nullptr);
        MoveWindow(container->handle, 0, 0, width, height, TRUE);
        for (int i = 0; i < count; ++i)
            Add(100 + i);
        PumpMessages();
    }

    TestPage* Add(int id)
    {
        static const wchar_t* const titles[] = {L"Tab 0", L"Tab 1", L"Tab 2", L"Tab 3", L"Tab 4", L"Tab 5"};
        auto* page = new TestPage;
        const int n = id - 100;
        std::wstring title = n < 6 ? titles[n] : L"Tab " + std::to_wstring(n);
        EXPECT_TRUE(container->AddTab(page, quarn::core::QString(title.c_str()), id)) << "page " << id;
        return page;
    }

    TestPage* Page(int index) { return static_cast<TestPage*>(container->GetPage(index)); }

    // The pages' ids in strip order.
    std::vector<int> Ids()
    {
        std::vector<int> ids;
        for (int i = 0; i < container->GetCount(); ++i)
            ids.push_back(container->tabs[i]->id);
        return ids;
    }

    COLORREF Pixel(int x, int y)
    {
        HDC dc = GetDC(container->handle);
        COLORREF color = GetPixel(dc, x, y);
        ReleaseDC(container->handle, dc);
        return color;
    }

    TabHost host;
    std::unique_ptr<quarn::qwin::QTabContainer> container;
};

inline std::string Describe(const RECT& r)
{
    return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " + std::to_string(r.right) + ", " +
           std::to_string(r.bottom) + ")";
}

}  // namespace vantrel::test

inline void PrintTo(const RECT& r, std::ostream* out)
{
    *out << vantrel::test::Describe(r);
}

inline bool operator==(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
