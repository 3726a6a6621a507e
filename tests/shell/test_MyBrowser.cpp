// The start page and the help tabs on the real browser (Qt WebEngine under
// the X server) inside the real main window: the page as it renders, its
// app: links running commands when the user clicks them, and everything
// else that can never run one: outside pages, a local web server's
// redirects to app: addresses, scripts, forms and frames.
#include "shell/MyBrowser.h"
#include "shell/MyWin.h"

#include "editor/MyCodeEditor.h"
#include "platform/ole/test_hooks.h"
#include "platform/shell/command_line.h"
#include "platform/user/system_class.h"
#include "resources/resource.h"
#include "tests/support/window_test.h"

#include <QApplication>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QWheelEvent>
#include <QWindow>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <string>

using vantrel::MyBrowser;
using vantrel::MyWin;
using vantrel::test::PumpUntil;
namespace fs = std::filesystem;

namespace {

// A tiny web server on 127.0.0.1 for the pages that try to pass the app:
// gate: a redirect to app:NewProject, a page whose script goes there, one
// with frames that load it, one with a form that posts to it. It serves a
// bounded number of short requests on the test's own event loop and stops
// with the test.
class LocalServer {
public:
    LocalServer()
    {
        server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server, &QTcpServer::newConnection, [this] { Accept(); });
    }
    QString Url(const char* path) const
    {
        return QString("http://127.0.0.1:%1%2").arg(server.serverPort()).arg(QLatin1String(path));
    }
    bool Served(const char* path) const { return served.contains(QLatin1String(path)); }
    bool Listening() const { return server.isListening(); }

private:
    static constexpr int kMostRequests = 100;
    static constexpr qsizetype kMostRequestBytes = 8192;

    void Accept()
    {
        while (QTcpSocket* socket = server.nextPendingConnection()) {
            socket->setParent(&server);
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { Answer(socket); });
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
        if (++requests >= kMostRequests)
            server.close();
    }
    void Answer(QTcpSocket* socket)
    {
        QByteArray& request = pending[socket];
        request += socket->readAll();
        if (!request.contains("\r\n\r\n") && request.size() < kMostRequestBytes)
            return;
        const QByteArray path = request.split(' ').value(1);
        pending.remove(socket);
        served.append(QString::fromLatin1(path));
        static const struct {
            const char* path;
            const char* body;
        } kPages[] = {
            {"/script", "<title>Script</title><script>location.href = 'app:NewProject';"
                        "onload = () => setTimeout(() => { location.href = 'app:NewProject'; }, 100);</script>"},
            {"/frames", "<title>Frames</title><iframe src='app:NewProject'></iframe><iframe src='/redirect'></iframe>"},
            {"/form", "<title>Form</title><form id='f' action='app:NewProject'></form><script>f.submit()</script>"},
            {"/start", "<title>Start</title><p>A page of this site</p>"},
            {"/next", "<title>Next</title><p>Another page of this site</p>"},
        };
        QByteArray reply = "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        if (path == "/redirect")
            reply = "HTTP/1.1 302 Found\r\nLocation: app:NewProject\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        for (const auto& page : kPages) {
            if (path == page.path) {
                const QByteArray body = page.body;
                reply = "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nConnection: close\r\nContent-Length: " +
                        QByteArray::number(body.size()) + "\r\n\r\n" + body;
            }
        }
        socket->write(reply);
        socket->disconnectFromHost();
    }

    QTcpServer server;
    QHash<QTcpSocket*, QByteArray> pending;
    QStringList served;
    int requests = 0;
};

// Ends every modal dialog that opens over the main window (the New Project
// dialog) as soon as it shows, and keeps its title.
class DialogCatcher {
public:
    explicit DialogCatcher(HWND main) : main(main)
    {
        current = this;
        timer = SetTimer(nullptr, 0, 50, Tick);
    }
    ~DialogCatcher()
    {
        KillTimer(nullptr, timer);
        current = nullptr;
    }
    DialogCatcher(const DialogCatcher&) = delete;
    DialogCatcher& operator=(const DialogCatcher&) = delete;

    std::vector<std::wstring> titles;

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD)
    {
        HWND active = GetActiveWindow();
        if (current == nullptr || active == nullptr || active == current->main || !IsWindow(active))
            return;
        WCHAR title[256] = {};
        GetWindowTextW(active, title, 256);
        current->titles.push_back(title);
        EndDialog(active, IDCANCEL);
    }

    static inline DialogCatcher* current = nullptr;
    HWND main;
    UINT_PTR timer = 0;
};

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
        // A stand-in opener first on PATH writes down each address it was
        // given; the real one would start the desktop's browser.
        opener = fs::path(std::getenv("VANTREL_TEST_TMP")) / "opener";
        fs::create_directories(opener);
        fs::remove(opener / "opened");
        std::ofstream(opener / "xdg-open") << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << (opener / "opened").string()
                                           << "'\n";
        fs::permissions(opener / "xdg-open", fs::perms::owner_all);
        oldPath = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
        setenv("PATH", (opener.string() + ":" + oldPath).c_str(), 1);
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
        setenv("PATH", oldPath.c_str(), 1);
    }

    // The addresses the desktop's opener was given, one a line.
    std::string Opened()
    {
        std::ifstream in(opener / "opened");
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Clicks until what the click should do is done: a page just loaded
    // may not take a click yet while the machine is busy.
    bool ClickUntil(int tab, const QString& selector, const std::function<bool()>& done)
    {
        for (int attempt = 0; attempt < 3; ++attempt) {
            Click(tab, selector);
            if (PumpUntil(done, 3000))
                return true;
        }
        return false;
    }
    // Loads the address in the tab as the program does, and waits for its title.
    bool GoTo(int tab, const QString& address, const char* title)
    {
        auto* page = dynamic_cast<MyBrowser*>(window.tabs.GetPage(tab));
        if (page == nullptr)
            return false;
        Script(tab, "window.leaving = true");
        page->browser.Navigate(address.toStdWString().c_str());
        return PumpUntil([&] {
            return Script(tab, "document.readyState == 'complete' && !window.leaving ? document.title : ''") ==
                   QLatin1String(title);
        }, 30000);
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
    // Clicks the middle of the first element the selector finds, as the
    // user's mouse does: through the window system into the browser.
    bool Click(int tab, const QString& selector)
    {
        QWebEngineView* view = View(tab);
        const QStringList at =
            Script(tab, QString("(() => { const r = document.querySelector(\"%1\").getBoundingClientRect();"
                                " return Math.round(r.left + r.width / 2) + ',' + Math.round(r.top + r.height / 2); })()")
                            .arg(selector))
                .split(',');
        if (view == nullptr || at.size() != 2)
            return false;
        const QPoint point = view->mapTo(view->window(), QPoint(at[0].toInt(), at[1].toInt()));
        QTest::mouseMove(view->window()->windowHandle(), point);
        QTest::mouseClick(view->window()->windowHandle(), Qt::LeftButton, Qt::NoModifier, point);
        return true;
    }
    // Puts a link to the address on top of the start page, for a click.
    void AddLink(int tab, const QString& address)
    {
        Script(tab, QString("document.getElementById('probe')?.remove();"
                            "document.body.insertAdjacentHTML('beforeend', \"<a id='probe' href='%1' style='position:fixed;"
                            "left:300px; top:20px; width:300px; height:40px; display:block; z-index:9'>probe</a>\")")
                        .arg(address));
    }
    // Goes back to the start page in the first tab.
    void Restart()
    {
        auto* page = dynamic_cast<MyBrowser*>(window.tabs.GetPage(0));
        ASSERT_NE(page, nullptr);
        // Marked, so the wait is for the new document, not the old one.
        Script(0, "window.leaving = true");
        page->browser.Navigate(MyBrowser::StartPageAddress());
        ASSERT_TRUE(PumpUntil([&] {
            return Script(0, "document.readyState == 'complete' && !window.leaving ? document.title : ''") ==
                   QLatin1String("Vantrel");
        }, 30000));
    }
    std::wstring TabTitle(int tab) { return static_cast<const wchar_t*>(window.tabs.tabs[tab]->title); }

    MyWin window;
    std::vector<std::wstring> dialogTitles;
    fs::path opener;
    std::string oldPath;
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
         "app:OpenSource app:NewSource app:NewProject app:OpenProject app:ExistingSources app:Recent app:Recent"},
        {"header links", "document.querySelectorAll('a[href^=\"app:OpenSource(\"]').length", "18"},
    };
    for (const auto& check : kChecks)
        EXPECT_EQ(Script(0, check.script), QString::fromLatin1(check.expected)) << check.what;
}

TEST_F(MyBrowserTest, NewSourceAddsAnEditorTabAndThePageStays)
{
    ASSERT_TRUE(Click(0, "a[href='app:NewSource']"));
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
        AddLink(0, row.link);
        ASSERT_TRUE(Click(0, "#probe")) << row.link;
        Settle();
        EXPECT_EQ(static_cast<int>(dialogTitles.size()), row.dialogs) << row.link;
        if (row.dialogs > 0) {
            EXPECT_EQ(dialogTitles.front(), L"Open file") << row.link;
        }
        EXPECT_EQ(window.tabs.GetCount(), 1) << row.link;
        EXPECT_EQ(Script(0, "document.title"), QString("Vantrel")) << row.link << ": the page stays";
    }
}

TEST_F(MyBrowserTest, TheUsersClickOnTheStartPagesLinksRunsTheirCommands)
{
    static const struct {
        const char* link;
        int tabs;               // tabs after the click
        const wchar_t* dialog;  // the open-files dialog's title, or null
        const wchar_t* modal;   // the modal dialog's title, or null
    } kLinks[] = {
        {"app:NewSource", 2, nullptr, nullptr},
        {"app:OpenSource", 1, L"Open file", nullptr},
        {"app:NewProject", 1, nullptr, L"New Project"},
        {"app:OpenProject", 1, L"Open solution", nullptr},
        {"app:ExistingSources", 1, L"New project from existing sources", nullptr},
    };
    for (const auto& row : kLinks) {
        Restart();
        dialogTitles.clear();
        DialogCatcher catcher(window.handle);
        ASSERT_TRUE(Click(0, QString("#nav a[href='%1']").arg(row.link))) << row.link;
        PumpUntil([&] {
            return window.tabs.GetCount() != 1 || !dialogTitles.empty() || !catcher.titles.empty();
        }, 5000);
        EXPECT_EQ(window.tabs.GetCount(), row.tabs) << row.link;
        if (row.dialog != nullptr) {
            ASSERT_EQ(dialogTitles.size(), 1u) << row.link;
            EXPECT_EQ(dialogTitles.front(), row.dialog) << row.link;
        }
        if (row.modal != nullptr) {
            ASSERT_EQ(catcher.titles.size(), 1u) << row.link;
            EXPECT_EQ(catcher.titles.front(), row.modal) << row.link;
        }
        while (window.tabs.GetCount() > 1)
            window.tabs.CloseTab(1);
    }
}

TEST_F(MyBrowserTest, RedirectsScriptsFormsAndFramesRunNoCommand)
{
    LocalServer server;
    ASSERT_TRUE(server.Listening());
    static const struct {
        const char* what;
        const char* script;  // run on the start page, or null
        const char* link;    // a server page the user clicks a link to, or null
    } kAttempts[] = {
        {"a server's redirect after the user's click", nullptr, "/redirect"},
        {"an outside page's scripts", nullptr, "/script"},
        {"an outside page's frames", nullptr, "/frames"},
        {"an outside page's form", nullptr, "/form"},
        {"a script without a click", "location.href = 'app:NewProject'", nullptr},
        {"a script's click on the page's own link", "document.querySelector(\"#nav a[href='app:NewProject']\").click()",
         nullptr},
        {"a frame", "document.body.insertAdjacentHTML('beforeend', \"<iframe src='app:NewProject'></iframe>\")",
         nullptr},
        {"a frame's redirect", nullptr, nullptr},
        {"a form", "document.body.insertAdjacentHTML('beforeend', \"<form id='f' action='app:NewProject'></form>\");"
                   "document.getElementById('f').submit()",
         nullptr},
    };
    for (const auto& attempt : kAttempts) {
        Restart();
        dialogTitles.clear();
        DialogCatcher catcher(window.handle);
        if (attempt.link != nullptr) {
            // A link to another site would leave for the desktop's browser:
            // the click comes from a page of the server's own.
            ASSERT_TRUE(GoTo(0, server.Url("/start"), "Start")) << attempt.what;
            AddLink(0, server.Url(attempt.link));
            ASSERT_TRUE(Click(0, "#probe")) << attempt.what;
            ASSERT_TRUE(PumpUntil([&] { return server.Served(attempt.link); }, 10000)) << attempt.what;
        } else if (attempt.script != nullptr) {
            Script(0, attempt.script);
        } else {
            Script(0, QString("document.body.insertAdjacentHTML('beforeend', \"<iframe src='%1'></iframe>\")")
                          .arg(server.Url("/redirect")));
            ASSERT_TRUE(PumpUntil([&] { return server.Served("/redirect"); }, 10000)) << attempt.what;
        }
        PumpUntil([] { return false; }, 1000);
        EXPECT_EQ(window.tabs.GetCount(), 1) << attempt.what;
        EXPECT_TRUE(dialogTitles.empty()) << attempt.what;
        EXPECT_TRUE(catcher.titles.empty()) << attempt.what << ": " << (catcher.titles.empty() ? "" : "a dialog opened");
    }
}

TEST_F(MyBrowserTest, ShowStartPageTwiceGivesTwoTabs)
{
    SendMessageW(window.handle, WM_COMMAND, IDM_SHOW_START_PAGE, 0);
    SendMessageW(window.handle, WM_COMMAND, IDM_SHOW_START_PAGE, 0);
    // The tab from start-up plus two new ones. SendMessageW returns after the command was handled,
    // so the count needs no waiting, unlike the page's loading.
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
    // Covers both links of the page, a navigation by script and a new window.
    static const char* kAttempts[] = {
        "document.getElementById('new').click()",
        "document.getElementById('open').click()",
        "location.href = 'app:NewSource'",
        "window.open('app:NewSource')",
    };
    for (const char* attempt : kAttempts) {
        Script(1, attempt);
        Settle();
        // A NewSource that ran would add a tab, and an OpenSource that ran would leave a dialog
        // title, so the two checks cover both commands.
        EXPECT_EQ(window.tabs.GetCount(), 2) << attempt;
        EXPECT_TRUE(dialogTitles.empty()) << attempt;
    }

    // The start page's own tab, once it went elsewhere, is an outside page too.
    window.tabs.SelectTab(0);
    // Tab 0 showed the start page, whose links do run commands; after this navigation the same
    // link must do nothing.
    Script(0, QString("location.href = '%1'").arg(QString::fromStdWString(url)));
    ASSERT_TRUE(WaitForPage(0, "Outside"));
    Script(0, "document.getElementById('new').click()");
    Settle();
    EXPECT_EQ(window.tabs.GetCount(), 2);
}

TEST_F(MyBrowserTest, NewWindowsOpenNothing)
{
    // Tries both ways to a new window: a clicked link with the target _blank and window.open.
    // Neither may add a tab or replace the start page.
    Script(0, "var a = document.createElement('a'); a.href = 'https://example.invalid/'; a.target = '_blank';"
              "document.body.appendChild(a); a.click(); window.open('res://nowhere/x.html')");
    Settle();
    EXPECT_EQ(window.tabs.GetCount(), 1);
    EXPECT_EQ(Script(0, "document.title"), QString("Vantrel"));
}

TEST_F(MyBrowserTest, ClosingTheTabEndsItsBrowser)
{
    // Without a view at the beginning, finding none at the end would prove nothing.
    ASSERT_NE(View(0), nullptr);
    window.tabs.CloseTab(0);
    EXPECT_EQ(window.tabs.GetCount(), 0);
    // The view may outlive CloseTab until a later event round, so its end is waited for. All
    // widgets of the application are searched, which also finds a view that has lost its parent.
    EXPECT_TRUE(PumpUntil([] {
        for (QWidget* widget : QApplication::allWidgets()) {
            if (qobject_cast<QWebEngineView*>(widget) != nullptr)
                return false;
        }
        return true;
    })) << "no browser view is left";
}

// A window smaller than the page scrolls it: by the wheel, by the keys and
// by its scroll bars; the navigation column stays as tall as the page.
TEST_F(MyBrowserTest, AWindowSmallerThanTheStartPageScrollsIt)
{
    const int tall = Script(0, "innerHeight").toInt();
    MoveWindow(window.handle, 0, 0, 700, 420, TRUE);
    ASSERT_TRUE(PumpUntil([&] { return Script(0, "innerHeight").toInt() < tall; })) << tall << " " << Script(0, "innerHeight").toStdString();
    EXPECT_GT(Script(0, "document.scrollingElement.scrollHeight").toInt(), Script(0, "innerHeight").toInt());
    EXPECT_GT(Script(0, "document.scrollingElement.scrollWidth").toInt(), Script(0, "innerWidth").toInt())
        << "the page keeps its width and scrolls sideways";
    EXPECT_EQ(Script(0, "Math.round(document.getElementById('nav').getBoundingClientRect().height)"),
              Script(0, "document.scrollingElement.scrollHeight"));
    // The scroll bars take room beside the page.
    EXPECT_LT(Script(0, "document.scrollingElement.clientWidth").toInt(), Script(0, "innerWidth").toInt());

    QWebEngineView* view = View(0);
    ASSERT_NE(view, nullptr);
    QWidget* target = view->focusProxy() != nullptr ? view->focusProxy() : view;
    const QPoint middle(view->width() / 2, view->height() / 2);
    QWheelEvent wheel(middle, view->mapToGlobal(middle), QPoint(), QPoint(0, -360), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &wheel);
    EXPECT_TRUE(PumpUntil([&] { return Script(0, "scrollY").toInt() > 0; }, 5000)) << "the wheel scrolls";

    Script(0, "scrollTo(0, 0)");
    ASSERT_TRUE(PumpUntil([&] { return Script(0, "scrollY").toInt() == 0; }));
    view->setFocus();
    QTest::keyClick(target, Qt::Key_End);
    EXPECT_TRUE(PumpUntil([&] { return Script(0, "scrollY").toInt() > 0; }, 5000)) << "End scrolls";
}

// The user's click on a link to another site opens it in the desktop's
// browser and the tab stays; within a help page's own site it stays in the
// tab. A script's move stays in the tab too.
TEST_F(MyBrowserTest, LinksToOtherSitesOpenInTheDesktopsBrowser)
{
    LocalServer server;
    ASSERT_TRUE(server.Listening());
    AddLink(0, "https://example.org/a?b=1#c");
    ASSERT_TRUE(ClickUntil(0, "#probe", [&] { return !Opened().empty(); }));
    EXPECT_EQ(Opened(), "https://example.org/a?b=1#c\n");
    EXPECT_EQ(Script(0, "document.title"), QString("Vantrel")) << "the start page stays";

    // One of the start page's own links, to a server here.
    AddLink(0, server.Url("/redirect"));
    const std::string redirect = server.Url("/redirect").toStdString();
    ASSERT_TRUE(ClickUntil(0, "#probe", [&] { return Opened().find(redirect) != std::string::npos; })) << Opened();
    Settle();
    EXPECT_FALSE(server.Served("/redirect")) << "the tab never went there";
    EXPECT_EQ(window.tabs.GetCount(), 1);

    // A help page: its own site's links stay in its tab, another's leave.
    ASSERT_TRUE(GoTo(0, server.Url("/start"), "Start"));
    AddLink(0, server.Url("/next"));
    ASSERT_TRUE(ClickUntil(0, "#probe", [&] { return server.Served("/next"); }));
    EXPECT_TRUE(WaitForPage(0, "Next"));
    const QString elsewhere = server.Url("/next").replace("127.0.0.1", "localhost");
    AddLink(0, elsewhere);
    EXPECT_TRUE(ClickUntil(0, "#probe", [&] { return Opened().find(elsewhere.toStdString()) != std::string::npos; }))
        << Opened();
    EXPECT_EQ(Script(0, "document.title"), QString("Next"));
    EXPECT_EQ(window.tabs.GetCount(), 1);
}

// Prev and Next, from the toolbar's command or from Alt+Left and Alt+Right,
// go back and forward in the active browser tab, and leave a browser alone
// while an editor is the active tab.
TEST_F(MyBrowserTest, PrevAndNextGoBackAndForwardInTheActiveBrowserTab)
{
    LocalServer server;
    ASSERT_TRUE(server.Listening());
    ASSERT_TRUE(GoTo(0, server.Url("/start"), "Start"));
    ASSERT_TRUE(GoTo(0, server.Url("/next"), "Next"));

    SendMessageW(window.handle, WM_COMMAND, IDM_PREV, 0);
    EXPECT_TRUE(WaitForPage(0, "Start"));
    SendMessageW(window.handle, WM_COMMAND, IDM_PREV, 0);
    EXPECT_TRUE(WaitForPage(0, "Vantrel"));
    SendMessageW(window.handle, WM_COMMAND, IDM_NEXT, 0);
    EXPECT_TRUE(WaitForPage(0, "Start"));

    // The keys, as the user presses them in the page.
    QWebEngineView* view = View(0);
    ASSERT_NE(view, nullptr);
    view->setFocus();
    QWidget* target = view->focusProxy() != nullptr ? view->focusProxy() : view;
    QTest::keyClick(target, Qt::Key_Right, Qt::AltModifier);
    EXPECT_TRUE(WaitForPage(0, "Next")) << "Alt+Right";
    QTest::keyClick(target, Qt::Key_Left, Qt::AltModifier);
    EXPECT_TRUE(WaitForPage(0, "Start")) << "Alt+Left";

    // An editor tab is active: the browser stays where it is.
    SendMessageW(window.handle, WM_COMMAND, IDM_NEW_FILE, 0);
    ASSERT_EQ(window.tabs.GetCount(), 2);
    SendMessageW(window.handle, WM_COMMAND, IDM_PREV, 0);
    SendMessageW(window.handle, WM_COMMAND, IDM_NEXT, 0);
    Settle();
    EXPECT_EQ(Script(0, "document.title"), QString("Start"));
}

}  // namespace
