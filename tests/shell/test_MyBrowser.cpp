// The start page and the help tabs on the real browser (Qt WebEngine under
// the X server) inside the real main window: the page as it renders, its
// app: links running commands, and outside pages that can never run one.
#include "shell/MyBrowser.h"
#include "shell/MyWin.h"

#include "editor/MyCodeEditor.h"
#include "platform/ole/test_hooks.h"
#include "platform/shell/command_line.h"
#include "platform/user/system_class.h"
#include "resources/resource.h"
#include "tests/support/window_test.h"

#include <QApplication>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

using vantrel::MyBrowser;
using vantrel::MyWin;
using vantrel::test::PumpUntil;

namespace {

class MyBrowserTest : public vantrel::test::WindowTest {
protected:
    void SetUp() override
    {
        static char name[] = "vantrel";
        static char* argv[] = {name, nullptr};
        PlatformSetCommandLine(1, argv);
        ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr)));
        platform::ole::PlatformSetFileDialogHook([this](const platform::ole::FileDialogCall& call) {
            dialogTitles.push_back(call.title);
            return platform::ole::FileDialogAnswer{};
        });
        window.Create(nullptr, 0, 0);
        ASSERT_NE(window.handle, nullptr);
        ShowWindow(window.handle, SW_SHOW);
        // A fresh settings file asks for the start page at start.
        ASSERT_EQ(window.tabs.GetCount(), 1);
        ASSERT_TRUE(WaitForPage(0, "Vantrel"));
    }
    void TearDown() override
    {
        if (IsWindow(window.handle))
            DestroyWindow(window.handle);
        // The closed pages go on the next event round, not at exit.
        PumpUntil([] { return false; }, 100);
        platform::ole::PlatformSetFileDialogHook(nullptr);
        OleUninitialize();
    }

    QWebEngineView* View(int tab)
    {
        auto* page = dynamic_cast<MyBrowser*>(window.tabs.GetPage(tab));
        if (page == nullptr)
            return nullptr;
        QWidget* widget = platform::user::WindowWidget(page->browser.handle);
        return widget != nullptr ? widget->findChild<QWebEngineView*>() : nullptr;
    }
    // Runs a script in the tab's page and answers its result as text.
    QString Script(int tab, const QString& code)
    {
        QWebEngineView* view = View(tab);
        if (view == nullptr)
            return QString();
        bool done = false;
        QString answer;
        view->page()->runJavaScript(code, [&](const QVariant& v) {
            answer = v.toString();
            done = true;
        });
        PumpUntil([&] { return done; }, 10000);
        return answer;
    }
    bool WaitForPage(int tab, const char* title)
    {
        return PumpUntil([&] {
            return Script(tab, "document.readyState == 'complete' ? document.title : ''") == QLatin1String(title);
        }, 30000);
    }
    // Gives the browser time to do what a click asked for.
    static void Settle() { PumpUntil([] { return false; }, 500); }
    std::wstring TabTitle(int tab) { return static_cast<const wchar_t*>(window.tabs.tabs[tab]->title); }

    MyWin window;
    std::vector<std::wstring> dialogTitles;
};

TEST_F(MyBrowserTest, StartPageRendersWithItsStyleAndEmblem)
{
    EXPECT_EQ(TabTitle(0), L"StartPage");
    static const struct {
        const char* what;
        const char* script;
        const char* expected;
    } kChecks[] = {
        {"navigation column", "getComputedStyle(document.getElementById('nav')).width", "200px"},
        {"navigation background", "getComputedStyle(document.getElementById('nav')).backgroundColor",
         "rgb(238, 238, 238)"},
        {"heading colour", "getComputedStyle(document.querySelector('h1')).color", "rgb(103, 33, 121)"},
        {"emblem size", "document.querySelector('img').naturalWidth + 'x' + document.querySelector('img').naturalHeight",
         "600x600"},
        {"emblem tooltip", "document.querySelector('img').title", "Vantrel"},
        {"start links", "Array.from(document.querySelectorAll('#nav a')).map(a => a.getAttribute('href')).join(' ')",
         "app:OpenSource app:NewSource app:NewProject app:OpenProject app:Recent app:Recent"},
        {"header links", "document.querySelectorAll('a[href^=\"app:OpenSource(\"]').length", "18"},
        {"no scroll bars", "getComputedStyle(document.body).overflow", "hidden"},
    };
    for (const auto& check : kChecks)
        EXPECT_EQ(Script(0, check.script), QString::fromLatin1(check.expected)) << check.what;
}

TEST_F(MyBrowserTest, NewSourceAddsAnEditorTabAndThePageStays)
{
    Script(0, "document.querySelector('a[href=\"app:NewSource\"]').click()");
    ASSERT_TRUE(PumpUntil([&] { return window.tabs.GetCount() == 2; }));
    auto* editor = dynamic_cast<editor::MyCodeEditor*>(window.tabs.GetPage(1));
    ASSERT_NE(editor, nullptr);
    // A new file: titled file.cpp, with no file behind it yet.
    EXPECT_EQ(editor->path.GetLength(), 0);
    EXPECT_EQ(TabTitle(1), L"file.cpp");
    EXPECT_EQ(Script(0, "location.href"), QString::fromStdWString(MyBrowser::StartPageAddress().operator const wchar_t*()).toLower());
}

TEST_F(MyBrowserTest, LinksRunTheirCommandsByPrefixAndCase)
{
    static const struct {
        const char* link;
        int dialogs; // open-files dialogs asked for
    } kLinks[] = {
        {"app:OpenSource", 1},
        {"app:OpenSource(ranges)", 1},
        {"app:OpenSource(propagate_const)", 1},
        {"app:opensource", 0}, // case matters
        {"app:newproject", 0},
        {"app:Recent", 0},
        {"app:", 0},
    };
    for (const auto& row : kLinks) {
        dialogTitles.clear();
        Script(0, QString("location.href = '%1'").arg(row.link));
        Settle();
        EXPECT_EQ(static_cast<int>(dialogTitles.size()), row.dialogs) << row.link;
        if (row.dialogs > 0) {
            EXPECT_EQ(dialogTitles.front(), L"Open file") << row.link;
        }
        EXPECT_EQ(window.tabs.GetCount(), 1) << row.link;
        EXPECT_EQ(Script(0, "document.title"), QString("Vantrel")) << row.link << ": the page stays";
    }
}

TEST_F(MyBrowserTest, ShowStartPageTwiceGivesTwoTabs)
{
    SendMessageW(window.handle, WM_COMMAND, IDM_SHOW_START_PAGE, 0);
    SendMessageW(window.handle, WM_COMMAND, IDM_SHOW_START_PAGE, 0);
    ASSERT_EQ(window.tabs.GetCount(), 3);
    EXPECT_EQ(TabTitle(1), L"StartPage");
    EXPECT_EQ(TabTitle(2), L"StartPage");
    EXPECT_TRUE(WaitForPage(2, "Vantrel"));
}

TEST_F(MyBrowserTest, AnOutsidePageCanNeverRunACommand)
{
    const std::string path = std::string(std::getenv("VANTREL_TEST_TMP")) + "/outside.html";
    FILE* file = std::fopen(path.c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fputs("<!DOCTYPE html><title>Outside</title><a id='new' href='app:NewSource'>New</a>"
               "<a id='open' href='app:OpenSource'>Open</a>", file);
    std::fclose(file);
    const std::wstring url = L"file://" + std::wstring(path.begin(), path.end());
    window.ShowBrowserPage(url.c_str(), L"Help");
    ASSERT_EQ(window.tabs.GetCount(), 2);
    ASSERT_TRUE(WaitForPage(1, "Outside"));
    static const char* kAttempts[] = {
        "document.getElementById('new').click()",
        "document.getElementById('open').click()",
        "location.href = 'app:NewSource'",
        "window.open('app:NewSource')",
    };
    for (const char* attempt : kAttempts) {
        Script(1, attempt);
        Settle();
        EXPECT_EQ(window.tabs.GetCount(), 2) << attempt;
        EXPECT_TRUE(dialogTitles.empty()) << attempt;
    }

    // The start page's own tab, once it went elsewhere, is an outside page too.
    window.tabs.SelectTab(0);
    Script(0, QString("location.href = '%1'").arg(QString::fromStdWString(url)));
    ASSERT_TRUE(WaitForPage(0, "Outside"));
    Script(0, "document.getElementById('new').click()");
    Settle();
    EXPECT_EQ(window.tabs.GetCount(), 2);
}

TEST_F(MyBrowserTest, NewWindowsOpenNothing)
{
    Script(0, "var a = document.createElement('a'); a.href = 'https://example.invalid/'; a.target = '_blank';"
              "document.body.appendChild(a); a.click(); window.open('res://nowhere/x.html')");
    Settle();
    EXPECT_EQ(window.tabs.GetCount(), 1);
    EXPECT_EQ(Script(0, "document.title"), QString("Vantrel"));
}

TEST_F(MyBrowserTest, ClosingTheTabEndsItsBrowser)
{
    ASSERT_NE(View(0), nullptr);
    window.tabs.CloseTab(0);
    EXPECT_EQ(window.tabs.GetCount(), 0);
    EXPECT_TRUE(PumpUntil([] {
        for (QWidget* widget : QApplication::allWidgets()) {
            if (qobject_cast<QWebEngineView*>(widget) != nullptr)
                return false;
        }
        return true;
    })) << "no browser view is left";
}

}  // namespace
