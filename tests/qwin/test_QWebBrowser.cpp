// The browser host on the real browser control (Qt WebEngine under the X
// server): its interface identities and site answers, creation with and
// without an event sink, sizing, and teardown, also after a failed creation.
#include "qwin/QWebBrowser.h"

#include "platform/user/system_class.h"
#include "tests/support/window_test.h"

#include <QWebEngineView>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using quarn::qwin::QWebBrowser;

using vantrel::test::PumpUntil;

namespace {

// Runs QWebBrowser in a real host window and watches it from both sides: the tests call its
// interfaces as a control would, and Sink receives the events as an application would. Sink counts
// its references and events, which makes connecting and disconnecting visible. A sink has to be
// given before Create, navigation comes after it, and Destroy ends the connections. Events arrive
// through the message loop, so the tests pump it before they look.
class Host : public quarn::qwin::QWindow {
public:
    const wchar_t* ClassName() override { return L"QWebBrowserTestHost"; }
};

// Records the event numbers it is sent.
class Sink final : public IDispatch {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override
    {
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDispatch) ||
            IsEqualIID(riid, DIID_DWebBrowserEvents2)) {
            *ppv = this;
            // An interface that is handed out carries a reference, which the receiver gives back
            // with Release.
            AddRef();
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++count; }
    // Only counts and never deletes, because the sinks are locals of the tests.
    ULONG STDMETHODCALLTYPE Release() override { return --count; }
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*,
                                     UINT*) override
    {
        // Arguments come in reverse order. The address is the second of the event's seven, so it
        // is at index 7 - 1 - 1 = 5, as a pointer to another VARIANT that holds the string.
        if (id == DISPID_BEFORENAVIGATE2)
            urls.push_back(params->rgvarg[5].pvarVal->bstrVal);
        ++events;
        return S_OK;
    }
    // Starts at 1 for the test itself; anything above that is held by a connection.
    ULONG count = 1;
    int events = 0;
    std::vector<std::wstring> urls;
};

class QWebBrowserTest : public vantrel::test::WindowTest {
protected:
    void SetUp() override
    {
        // The control is a COM object, so this has to succeed on the thread before any test calls
        // Create.
        ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr)));
        host.Create(nullptr, 0, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
        ASSERT_NE(host.handle, nullptr);
        MoveWindow(host.handle, 0, 0, 700, 500, TRUE);
    }
    void TearDown() override
    {
        if (IsWindow(host.handle))
            host.Destroy();
        // The closed page goes on the next event round, not at exit.
        PumpUntil([] { return false; }, 100);
        // Last, after the host window is gone and the pending events have run, since they may
        // still need COM.
        OleUninitialize();
    }
    // Gives the page's widget inside the browser window, or null when the window has no widget or
    // holds no page.
    QWebEngineView* View(const QWebBrowser& browser)
    {
        QWidget* widget = platform::user::WindowWidget(browser.handle);
        return widget != nullptr ? widget->findChild<QWebEngineView*>() : nullptr;
    }

    Host host;
};

TEST_F(QWebBrowserTest, AnswersEachInterfaceWithItsPart)
{
    QWebBrowser browser;
    // Each base has its own address within the object, so the casts have to go through the
    // interface type before the pointers become void and can be compared.
    void* site = static_cast<IOleClientSite*>(&browser);
    void* inPlace = static_cast<IOleInPlaceSiteEx*>(&browser);
    void* frame = static_cast<IOleInPlaceFrame*>(&browser);
    void* controlSite = static_cast<IOleControlSite*>(&browser);
    void* handler = static_cast<IDocHostUIHandler*>(&browser);
    static const struct {
        const char* name;
        const IID* id;
        int part; // 0 none, 1 site, 2 in-place, 3 frame, 4 control site, 5 document host
    } kCases[] = {
        {"IUnknown", &IID_IUnknown, 1},
        {"IOleClientSite", &IID_IOleClientSite, 1},
        {"IOleWindow", &IID_IOleWindow, 2},
        {"IOleInPlaceSite", &IID_IOleInPlaceSite, 2},
        {"IOleInPlaceSiteEx", &IID_IOleInPlaceSiteEx, 2},
        {"IOleInPlaceFrame", &IID_IOleInPlaceFrame, 3},
        {"IOleInPlaceUIWindow", &IID_IOleInPlaceUIWindow, 3},
        {"IOleControlSite", &IID_IOleControlSite, 4},
        {"IDocHostUIHandler", &IID_IDocHostUIHandler, 5},
        {"IDispatch", &IID_IDispatch, 0},
        {"IWebBrowser2", &IID_IWebBrowser2, 0},
    };
    // Indexed by the part numbers of the table; entry 0 is the null expected for an interface that
    // is refused.
    void* parts[] = {nullptr, site, inPlace, frame, controlSite, handler};
    for (const auto& row : kCases) {
        // Starts as a non-null value, so a refusal has to clear it to pass.
        void* found = reinterpret_cast<void*>(1);
        const HRESULT result = browser.QueryInterface(*row.id, &found);
        EXPECT_EQ(result, row.part != 0 ? S_OK : E_NOINTERFACE) << row.name;
        EXPECT_EQ(found, parts[row.part]) << row.name;
    }
    EXPECT_EQ(browser.QueryInterface(IID_IUnknown, nullptr), E_POINTER);
    // Its own count, from 0, for every part; it never frees the object.
    EXPECT_EQ(browser.AddRef(), 10u);
    // Nine of the eleven queries succeed and add one each; the two refused and the null one add
    // nothing. AddRef makes it 10 and this Release, made through another interface, brings it back
    // to 9.
    EXPECT_EQ(static_cast<IOleControlSite*>(&browser)->Release(), 9u);
}

TEST_F(QWebBrowserTest, SiteAnswersAsTheHostExpects)
{
    QWebBrowser browser;
    IOleInPlaceSiteEx* inPlace = &browser;
    IOleInPlaceFrame* frame = &browser;
    IOleControlSite* controlSite = &browser;
    IOleClientSite* site = &browser;
    // A marker that is never followed: it shows that the output is set to null even though the
    // call is not implemented.
    IMoniker* moniker = reinterpret_cast<IMoniker*>(1);
    EXPECT_EQ(site->GetMoniker(0, 0, &moniker), E_NOTIMPL);
    EXPECT_EQ(moniker, nullptr);
    EXPECT_EQ(site->GetContainer(nullptr), E_NOINTERFACE);
    EXPECT_EQ(site->ShowObject(), S_OK);
    EXPECT_EQ(inPlace->CanInPlaceActivate(), S_OK);
    BOOL noRedraw = FALSE;
    EXPECT_EQ(inPlace->OnInPlaceActivateEx(&noRedraw, 0), S_OK);
    EXPECT_EQ(noRedraw, TRUE);
    EXPECT_EQ(inPlace->OnPosRectChange(nullptr), E_UNEXPECTED) << "no control yet";
    EXPECT_EQ(frame->SetStatusText(nullptr), E_POINTER);
    EXPECT_EQ(frame->SetStatusText(L"Done"), S_OK);
    // The typed null and the typed zero choose between the two functions of this name, the frame's
    // with a WORD and the control site's with a DWORD. They answer differently.
    EXPECT_EQ(frame->TranslateAccelerator(static_cast<LPMSG>(nullptr), WORD{0}), S_OK);
    EXPECT_EQ(controlSite->TranslateAccelerator(static_cast<MSG*>(nullptr), DWORD{0}), S_FALSE);
    EXPECT_EQ(controlSite->GetExtendedControl(nullptr), E_INVALIDARG);
    DOCHOSTUIINFO info{};
    EXPECT_EQ(browser.GetHostInfo(&info), S_OK);
    // Three 4-byte members, 4 bytes of padding and two 8-byte pointers make 32 on a 64-bit build.
    EXPECT_EQ(info.cbSize, 32u);
    EXPECT_EQ(info.dwFlags, 0x40000084u);
    EXPECT_EQ(info.dwDoubleClick, 0u);
    EXPECT_EQ(browser.ShowContextMenu(0, nullptr, nullptr, nullptr), S_FALSE);
    IDispatch* external = reinterpret_cast<IDispatch*>(1);
    EXPECT_EQ(browser.GetExternal(&external), S_FALSE);
    EXPECT_EQ(external, nullptr);
}

TEST_F(QWebBrowserTest, CreatesTheControlShowsItAndConnectsTheSink)
{
    Sink sink;
    QWebBrowser browser;
    // Create makes the connections, so the sink has to be known before it.
    browser.SetEventSink(&sink);
    ASSERT_TRUE(browser.Create(&host, 5, 0));
    EXPECT_EQ(GetWindowLongW(browser.handle, GWL_STYLE) & (WS_CHILD | WS_VISIBLE), WS_CHILD | WS_VISIBLE);
    // The page is contained in the address, so no network is needed.
    browser.Navigate(L"data:text/html,<p>page</p>");
    ASSERT_TRUE(PumpUntil([&] { return !sink.urls.empty(); }, 20000)) << "BeforeNavigate2 reaches the sink";
    // Searching backwards from position 0 can match only at the start, so this tests the prefix
    // and leaves the rest of the address open.
    EXPECT_EQ(sink.urls.back().rfind(L"data:text/html,", 0), 0u);
    EXPECT_GT(sink.count, 1u) << "the connections hold the sink";

    // Resizing passes the new rectangle to the control.
    MoveWindow(browser.handle, 0, 0, 640, 480, TRUE);
    ASSERT_NE(View(browser), nullptr);
    // No messages are pumped after MoveWindow, so the control has to be resized within that call.
    EXPECT_EQ(View(browser)->geometry(), QRect(0, 0, 640, 480));

    HWND window = nullptr;
    EXPECT_EQ(static_cast<IOleInPlaceSite*>(&browser)->GetWindow(&window), S_OK);
    EXPECT_EQ(window, browser.handle);
    quarn::core::QString text;
    EXPECT_TRUE(browser.GetText(text));
    EXPECT_TRUE(text == L"Browser");

    browser.Destroy();
    // Back to the test's own reference: a connection left open would keep the count above 1.
    EXPECT_EQ(sink.count, 1u) << "teardown disconnects both connections";
    window = reinterpret_cast<HWND>(1);
    EXPECT_EQ(static_cast<IOleInPlaceSite*>(&browser)->GetWindow(&window), S_FALSE);
    const int seen = sink.events;
    // The condition is never true, so this pumps for the full 200 ms and gives a late event the
    // chance to arrive.
    PumpUntil([] { return false; }, 200);
    EXPECT_EQ(sink.events, seen) << "no event after teardown";
}

TEST_F(QWebBrowserTest, WithoutASinkConnectsNothing)
{
    // Declared before the browser and therefore destroyed after it, so the browser never outlives
    // a sink it was given.
    Sink late;
    QWebBrowser browser;
    ASSERT_TRUE(browser.Create(&host, 5, 0));
    browser.SetEventSink(&late); // too late: nothing connects now
    browser.Navigate(L"about:blank");
    PumpUntil([] { return false; }, 300);
    EXPECT_EQ(late.events, 0);
    // The count shows that not even a reference was taken, beyond there being no events.
    EXPECT_EQ(late.count, 1u);
    browser.Destroy();
    EXPECT_EQ(late.count, 1u);
}

TEST_F(QWebBrowserTest, FailedCreationLeavesTheHostWindowAndTouchesNothingLater)
{
    // Without COM on the thread the control cannot be made.
    OleUninitialize();
    Sink sink;
    QWebBrowser browser;
    browser.SetEventSink(&sink);
    EXPECT_FALSE(browser.Create(&host, 5, 0));
    // Create reports failure, but the window it made is still there, so the calls below meet a
    // browser with a window and no control.
    EXPECT_TRUE(IsWindow(browser.handle));
    browser.Navigate(L"about:blank");
    browser.Activate(true);
    // Destroy has to work in this state too, with no control to close and no connection to end.
    browser.Destroy();
    EXPECT_EQ(sink.count, 1u);
    EXPECT_EQ(sink.events, 0);
    // Makes up for the early OleUninitialize above, so that the one in TearDown has its
    // counterpart.
    ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr)));
}

}  // namespace
