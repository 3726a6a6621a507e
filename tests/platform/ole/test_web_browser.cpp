// The web browser control on real Qt WebEngine (its own processes, under
// the X server): creation through CoCreateInstance, in-place activation in
// a host window, the "res" pages, and DWebBrowserEvents2 reaching a sink
// through IDispatch::Invoke, whose cancel flags really cancel.
#include "tests/support/window_test.h"

#include "platform/qt/text.h"
#include "platform/user/system_class.h"

#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QWidget>
#include <QWindow>

#include <string>
#include <vector>

namespace {

using vantrel::test::PumpUntil;
using vantrel::test::Recorder;
using vantrel::test::WindowGuard;
using vantrel::test::WindowTest;

// The smallest container site: in-place activation allowed, its window the
// host window.
class Site final : public IOleClientSite, public IOleInPlaceSite {
public:
    // The site only borrows the window handle. The fixture's WindowGuard owns the window, and the
    // fixture deletes the site before that guard goes.
    explicit Site(HWND host) : host(host) {}
    // Both bases derive from IUnknown, so each interface needs the cast that picks its own base.
    // IUnknown is answered through IOleClientSite every time, which keeps the object's COM
    // identity to one pointer. IOleWindow is served by the in-place site, which extends it.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override
    {
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IOleClientSite))
            *ppv = static_cast<IOleClientSite*>(this);
        else if (IsEqualIID(riid, IID_IOleInPlaceSite) || IsEqualIID(riid, IID_IOleWindow))
            *ppv = static_cast<IOleInPlaceSite*>(this);
        else {
            *ppv = nullptr;
            return E_NOINTERFACE;
        }
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++count; }
    // Reaching zero does not delete the object. The fixture creates the site with new and deletes
    // it in TearDown, after the browser has let go of it.
    ULONG STDMETHODCALLTYPE Release() override { return --count; }
    HRESULT STDMETHODCALLTYPE SaveObject() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetMoniker(DWORD, DWORD, IMoniker**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetContainer(IOleContainer**) override { return E_NOINTERFACE; }
    HRESULT STDMETHODCALLTYPE ShowObject() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnShowWindow(BOOL) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE RequestNewObjectLayout() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetWindow(HWND* phwnd) override
    {
        *phwnd = host;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
    // S_OK is the permission to activate in place; S_FALSE would refuse it.
    HRESULT STDMETHODCALLTYPE CanInPlaceActivate() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnInPlaceActivate() override
    {
        // Counted so that a test can tell one activation from several.
        ++activations;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE OnUIActivate() override { return S_OK; }
    // Reports no frame and no document window, and gives the host's whole client area both as
    // position and as clip, so nothing of the view is cut off.
    HRESULT STDMETHODCALLTYPE GetWindowContext(IOleInPlaceFrame** ppFrame, IOleInPlaceUIWindow** ppDoc, LPRECT pos,
                                               LPRECT clip, LPOLEINPLACEFRAMEINFO) override
    {
        *ppFrame = nullptr;
        *ppDoc = nullptr;
        GetClientRect(host, pos);
        *clip = *pos;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Scroll(SIZE) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE OnUIDeactivate(BOOL) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE OnInPlaceDeactivate() override
    {
        ++deactivations;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE DiscardUndoState() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE DeactivateAndUndo() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE OnPosRectChange(LPCRECT) override { return S_OK; }

    HWND host;
    // Starts at one for the creator's own reference.
    ULONG count = 1;
    int activations = 0;
    int deactivations = 0;
};

// Records each event as its number and the URL it carries, checks the
// argument layout, and cancels what the test asks it to.
class Sink final : public IDispatch {
public:
    // The URL is a copy, because the strings in an event's arguments belong to the caller of
    // Invoke. Flags and source keep their defaults for events that do not carry them.
    struct Event {
        DISPID id;
        std::wstring url;
        LONG flags = 0;             // BeforeNavigate2's Flags
        IDispatch* source = nullptr; // BeforeNavigate2's pDisp (compared only)
    };
    // The events interface is a dispinterface, called through IDispatch::Invoke alone, so the same
    // pointer serves for all three identifiers.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override
    {
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDispatch) ||
            IsEqualIID(riid, DIID_DWebBrowserEvents2)) {
            *ppv = this;
            AddRef();
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++count; }
    // The sink is a member of the fixture, so the count is only kept for checking and never frees
    // it.
    ULONG STDMETHODCALLTYPE Release() override { return --count; }
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* n) override
    {
        *n = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return TYPE_E_ELEMENTNOTFOUND; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    // Plays the host's side of each event: checks the types, stores a record, and answers through
    // the by-reference cancel flag. Events with other identifiers are accepted with S_OK and not
    // recorded.
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*,
                                     UINT*) override
    {
        // IDispatch passes arguments in reverse order, so the last parameter is args[0]. For
        // BeforeNavigate2 with its seven, pDisp is args[6], the URL args[5], Flags args[4] and
        // Cancel args[0].
        VARIANTARG* args = params->rgvarg;
        if (id == DISPID_BEFORENAVIGATE2) {
            EXPECT_EQ(params->cArgs, 7u);
            EXPECT_EQ(args[6].vt, VT_DISPATCH);
            EXPECT_EQ(args[5].vt, VT_BYREF | VT_VARIANT);
            EXPECT_EQ(args[5].pvarVal->vt, VT_BSTR);
            EXPECT_EQ(args[4].vt, VT_BYREF | VT_VARIANT);
            EXPECT_EQ(args[4].pvarVal->vt, VT_I4);
            EXPECT_EQ(args[0].vt, VT_BYREF | VT_BOOL);
            const std::wstring url = args[5].pvarVal->bstrVal;
            events.push_back({id, url, args[4].pvarVal->lVal, args[6].pdispVal});
            // rfind with position 0 tests whether the URL starts with the prefix. An empty prefix
            // would match every URL, so it is taken to mean that nothing is cancelled.
            if (url.rfind(cancelPrefix, 0) == 0 && !cancelPrefix.empty())
                *args[0].pboolVal = VARIANT_TRUE;
        } else if (id == DISPID_NEWWINDOW2) {
            EXPECT_EQ(params->cArgs, 2u);
            EXPECT_EQ(args[1].vt, VT_BYREF | VT_DISPATCH);
            EXPECT_EQ(args[0].vt, VT_BYREF | VT_BOOL);
            // NewWindow2 carries no URL. The record gets an empty one, which Saw finds when asked
            // for an empty start.
            events.push_back({id, L""});
            if (cancelNewWindow2)
                *args[0].pboolVal = VARIANT_TRUE;
        } else if (id == DISPID_NEWWINDOW3) {
            // In reverse order again: the URL is the last of the five parameters and so args[0],
            // while Cancel, the second, is args[3]. It is set every time, so no test has to deal
            // with a window that really opens.
            EXPECT_EQ(params->cArgs, 5u);
            EXPECT_EQ(args[3].vt, VT_BYREF | VT_BOOL);
            EXPECT_EQ(args[0].vt, VT_BSTR);
            events.push_back({id, args[0].bstrVal});
            *args[3].pboolVal = VARIANT_TRUE;
        }
        return S_OK;
    }
    bool Saw(DISPID id, const std::wstring& urlStart) const { return Find(id, urlStart) != nullptr; }
    // Returns the first match in order of arrival, and an empty urlStart matches any URL. The
    // pointer leads into the vector, so it is good only until events is cleared or another event
    // is added.
    const Event* Find(DISPID id, const std::wstring& urlStart) const
    {
        for (const Event& e : events) {
            if (e.id == id && e.url.rfind(urlStart, 0) == 0)
                return &e;
        }
        return nullptr;
    }
    ULONG count = 1;
    std::vector<Event> events;
    std::wstring cancelPrefix;
    bool cancelNewWindow2 = false;
};

// The res URLs name the module that holds the page, which here is the test program itself.
// PathFindFileNameW points into the local buffer, and the returned string copies the name out of
// it.
std::wstring ExecutableName()
{
    WCHAR path[4096] = {};
    GetModuleFileNameW(nullptr, path, 4096);
    return PathFindFileNameW(path);
}

// Sets up a host window, a site on it, and a browser that knows the site but is neither activated
// nor connected. A test calls Connect to receive events and Activate to get a view, both before
// OpenStartPage if it wants to see that navigation's events. The page works asynchronously, so
// each result is waited for by pumping messages.
class WebBrowserTest : public WindowTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr)));
        host.hwnd = Recorder::Create(nullptr, WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{50, 50, 690, 530});
        site = new Site(host.hwnd);
        ASSERT_EQ(CoCreateInstance(CLSID_WebBrowser, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER,
                                   IID_IWebBrowser2, reinterpret_cast<void**>(&browser)),
                  S_OK);
        // A second interface of the same control with a reference of its own, so TearDown releases
        // both object and browser.
        ASSERT_EQ(browser->QueryInterface(IID_IOleObject, reinterpret_cast<void**>(&object)), S_OK);
        EXPECT_EQ(object->SetClientSite(site), S_OK);
    }
    // The order matters: the sink is disconnected while the browser can still be asked for its
    // connection point, then the control is closed and loses its site, and only after both
    // references are released is the site deleted.
    void TearDown() override
    {
        // The cookie is zero unless Connect was called. A test that advises with its own cookie
        // also disconnects itself.
        if (cookie != 0) {
            IConnectionPoint* point = Point();
            EXPECT_EQ(point->Unadvise(cookie), S_OK);
            point->Release();
        }
        if (object != nullptr) {
            object->Close(OLECLOSE_NOSAVE);
            // The site is deleted whatever its reference count, so the control has to drop its
            // pointer first.
            object->SetClientSite(nullptr);
            object->Release();
        }
        if (browser != nullptr)
            browser->Release();
        delete site;
        // The closed page goes on the next event round, not at exit.
        PumpUntil([] { return false; }, 100);
        OleUninitialize();
    }

    // Hands the caller a reference to release. The container is needed only for the lookup and is
    // released here.
    IConnectionPoint* Point()
    {
        IConnectionPointContainer* container = nullptr;
        EXPECT_EQ(browser->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(&container)), S_OK);
        IConnectionPoint* point = nullptr;
        EXPECT_EQ(container->FindConnectionPoint(DIID_DWebBrowserEvents2, &point), S_OK);
        container->Release();
        return point;
    }
    // Releasing the point does not end the connection; that lasts until Unadvise gets the cookie.
    void Connect()
    {
        IConnectionPoint* point = Point();
        EXPECT_EQ(point->Advise(&sink, &cookie), S_OK);
        EXPECT_NE(cookie, 0u);
        point->Release();
    }
    // Both verbs are sent, as a container might do. The second finds the control active already,
    // and the activation test expects the site to have been told just once.
    void Activate()
    {
        RECT rect{0, 0, 640, 480};
        EXPECT_EQ(object->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, site, 0, host.hwnd, &rect), S_OK);
        EXPECT_EQ(object->DoVerb(OLEIVERB_SHOW, nullptr, site, 0, host.hwnd, &rect), S_OK);
    }
    // Returns once the request is accepted, not when the page has loaded, so callers wait for an
    // event or for the document. VariantClear frees the string allocated for the address.
    void Navigate(const std::wstring& url)
    {
        VARIANT address;
        VariantInit(&address);
        address.vt = VT_BSTR;
        address.bstrVal = SysAllocString(url.c_str());
        EXPECT_EQ(browser->Navigate2(&address, nullptr, nullptr, nullptr, nullptr), S_OK);
        VariantClear(&address);
    }
    // A null string is read as an empty location, and SysFreeString accepts null.
    std::wstring Location()
    {
        BSTR url = nullptr;
        EXPECT_EQ(browser->get_LocationURL(&url), S_OK);
        std::wstring text = url != nullptr ? url : L"";
        SysFreeString(url);
        return text;
    }
    bool WaitIdle()
    {
        return PumpUntil([&] {
            VARIANT_BOOL busy = VARIANT_TRUE;
            browser->get_Busy(&busy);
            return busy == VARIANT_FALSE;
        }, 20000);
    }
    // Looks the view up afresh below the host window's widget each time. It is null before
    // activation and again once deactivation has removed the view.
    QWebEngineView* View() { return platform::user::WindowWidget(host.hwnd)->findChild<QWebEngineView*>(); }
    // Runs a script in the page and waits for it to finish.
    void Script(const char* code)
    {
        bool done = false;
        // The result arrives through a callback while events are processed, so the caller has to
        // pump until it comes.
        View()->page()->runJavaScript(QString::fromLatin1(code), [&](const QVariant&) { done = true; });
        PumpUntil([&] { return done; }, 10000);
    }
    std::wstring StartPage() { return L"res://" + ExecutableName() + L"/doc.html"; }
    // Navigates to the test page and waits until its document is complete.
    void OpenStartPage()
    {
        Navigate(StartPage());
        // Asks the page repeatedly until it answers with the right title. Each question is itself
        // asynchronous, hence the inner wait for its answer.
        bool complete = false;
        ASSERT_TRUE(PumpUntil([&] {
            bool answered = false;
            // The script yields false while the document is loading and the title once it is
            // complete. Comparing the title also rules out an earlier page that is complete but
            // not the one asked for.
            View()->page()->runJavaScript("document.readyState == 'complete' && document.title", [&](const QVariant& v) {
                complete = v.toString() == "Test page";
                answered = true;
            });
            PumpUntil([&] { return answered; }, 2000);
            return complete;
        }, 20000)) << "the res page did not load";
        EXPECT_EQ(Location(), StartPage());
    }

    WindowGuard host;
    Site* site = nullptr;
    Sink sink;
    // Zero stands for no connection, which is why Connect checks that it receives another value.
    DWORD cookie = 0;
    IWebBrowser2* browser = nullptr;
    IOleObject* object = nullptr;
};

TEST_F(WebBrowserTest, AnswersItsInterfacesAsOneObject)
{
    static const struct {
        const char* name;
        const IID* id;
    } kParts[] = {
        {"IUnknown", &IID_IUnknown},           {"IDispatch", &IID_IDispatch},
        {"IWebBrowser2", &IID_IWebBrowser2},   {"IOleObject", &IID_IOleObject},
        {"IOleInPlaceObject", &IID_IOleInPlaceObject}, {"IOleWindow", &IID_IOleWindow},
        {"IConnectionPointContainer", &IID_IConnectionPointContainer},
    };
    // COM identifies an object by its IUnknown pointer. Each part is therefore asked for IUnknown
    // again, and the answer must equal this one, whatever pointer the part itself has.
    IUnknown* identity = nullptr;
    ASSERT_EQ(browser->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&identity)), S_OK);
    for (const auto& part : kParts) {
        IUnknown* found = nullptr;
        ASSERT_EQ(browser->QueryInterface(*part.id, reinterpret_cast<void**>(&found)), S_OK) << part.name;
        IUnknown* back = nullptr;
        ASSERT_EQ(found->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&back)), S_OK) << part.name;
        EXPECT_EQ(back, identity) << part.name;
        back->Release();
        found->Release();
    }
    identity->Release();
    // Non-null at first, so the check for null shows that the refusal cleared it.
    void* none = reinterpret_cast<void*>(1);
    EXPECT_EQ(browser->QueryInterface(IID_IShellItem, &none), E_NOINTERFACE);
    EXPECT_EQ(none, nullptr);
}

TEST_F(WebBrowserTest, InPlaceActivationPutsTheViewInTheHostWindow)
{
    Activate();
    // One activation although Activate sends two verbs.
    EXPECT_EQ(site->activations, 1);
    ASSERT_NE(View(), nullptr);
    EXPECT_EQ(View()->geometry(), QRect(0, 0, 640, 480));
    IOleInPlaceObject* inPlace = nullptr;
    ASSERT_EQ(browser->QueryInterface(IID_IOleInPlaceObject, reinterpret_cast<void**>(&inPlace)), S_OK);
    HWND window = nullptr;
    EXPECT_EQ(inPlace->GetWindow(&window), S_OK);
    EXPECT_EQ(window, host.hwnd);
    RECT smaller{0, 0, 320, 200};
    // The view must follow the new rectangle at once, from 640 by 480 to 320 by 200, with no
    // second activation.
    EXPECT_EQ(inPlace->SetObjectRects(&smaller, &smaller), S_OK);
    EXPECT_EQ(View()->geometry(), QRect(0, 0, 320, 200));
    EXPECT_EQ(inPlace->UIDeactivate(), S_OK);
    EXPECT_EQ(inPlace->InPlaceDeactivate(), S_OK);
    EXPECT_EQ(site->deactivations, 1);
    inPlace->Release();
    // The view may go only on a later round of events, so its absence is waited for before it is
    // checked.
    PumpUntil([&] { return View() == nullptr; });
    EXPECT_EQ(View(), nullptr) << "deactivation takes the view away";
}

TEST_F(WebBrowserTest, ShowsTheResPageWithItsStyleSheetAndPicture)
{
    // Connected before the page is opened; otherwise the BeforeNavigate2 checked below would have
    // passed unseen.
    Connect();
    Activate();
    OpenStartPage();
    EXPECT_TRUE(sink.Saw(DISPID_BEFORENAVIGATE2, StartPage()));
    QString background, imageWidth;
    bool done = false;
    // Joins both findings in one answer, "rgb(1, 2, 3)|4" when all is well. The colour comes from
    // the style sheet, and naturalWidth would be 0 if the picture had not loaded.
    View()->page()->runJavaScript(
        "getComputedStyle(document.body).backgroundColor + '|' + document.getElementById('img').naturalWidth",
        [&](const QVariant& v) {
            const QStringList parts = v.toString().split('|');
            background = parts.value(0);
            imageWidth = parts.value(1);
            done = true;
        });
    ASSERT_TRUE(PumpUntil([&] { return done; }, 10000));
    EXPECT_EQ(background, QString("rgb(1, 2, 3)"));
    EXPECT_EQ(imageWidth, QString("4"));
}

TEST_F(WebBrowserTest, CancelInBeforeNavigate2StopsTheNavigation)
{
    Connect();
    Activate();
    OpenStartPage();
    // Set only after the start page is open. From here on the sink refuses URLs that begin with
    // app:, and others still pass.
    sink.cancelPrefix = L"app:";
    Script("document.getElementById('app').click()");
    ASSERT_TRUE(PumpUntil([&] { return sink.Saw(DISPID_BEFORENAVIGATE2, L"app:NewSource"); }, 10000));
    // A navigation that does not happen gives no signal to wait for. The pump runs its full 300
    // milliseconds so that one wrongly let through has time to change the location.
    PumpUntil([] { return false; }, 300);
    EXPECT_EQ(Location(), StartPage()) << "the page stays";

    // The host's own navigation is asked about too.
    sink.cancelPrefix = L"file:";
    // The new prefix covers this address, so the navigation is refused before it matters whether
    // the file exists.
    Navigate(L"file:///nowhere.html");
    ASSERT_TRUE(PumpUntil([&] { return sink.Saw(DISPID_BEFORENAVIGATE2, L"file:///nowhere"); }, 10000));
    PumpUntil([] { return false; }, 300);
    EXPECT_EQ(Location(), StartPage());
}

TEST_F(WebBrowserTest, Navigate2TellsALinkTheUserFollowedFromScriptsAndFrames)
{
    Connect();
    Activate();
    OpenStartPage();
    // Every address in the table begins with app:, so each navigation is reported and then
    // cancelled, and the start page stays for the next row.
    sink.cancelPrefix = L"app:";
    // Only a real click on a link is to carry navHyperlink; the same link clicked by a script
    // reports 0. The frame row differs in its source, which must not be the browser itself.
    static const struct {
        const char* what;
        const char* script;      // run in the page before the click, or null
        bool click;              // the user clicks the link (mouse through the window system)
        const wchar_t* url;
        LONG flags;
        bool topLevel;
    } kNavigations[] = {
        {"the user's click on a link", nullptr, true, L"app:NewSource", navHyperlink, true},
        {"a script's click", "document.getElementById('app').click()", false, L"app:NewSource", 0, true},
        {"a script's navigation", "location.href = 'app:OpenSource'", false, L"app:OpenSource", 0, true},
        {"a form", "document.body.insertAdjacentHTML('beforeend', \"<form id='f' action='app:Form'></form>\");"
                   "document.getElementById('f').submit()",
         false, L"app:Form", 0, true},
        {"a frame", "document.body.insertAdjacentHTML('beforeend', \"<iframe src='app:Frame'></iframe>\")", false,
         L"app:Frame", 0, false},
    };
    for (const auto& row : kNavigations) {
        // The first two rows share a URL, so an event left from the first would satisfy the second
        // row's wait at once.
        sink.events.clear();
        if (row.script != nullptr)
            Script(row.script);
        if (row.click) {
            QString at;
            bool answered = false;
            // Asks the page where the link is. The three pixels added to its top left corner put
            // the click inside the link and not on its edge.
            View()->page()->runJavaScript("(() => { const r = document.getElementById('app').getBoundingClientRect();"
                                          " return (r.left + 3) + ',' + (r.top + 3); })()",
                                          [&](const QVariant& v) {
                                              at = v.toString();
                                              answered = true;
                                          });
            ASSERT_TRUE(PumpUntil([&] { return answered; }, 10000)) << row.what;
            const QStringList xy = at.split(',');
            // The page's answer is relative to the view, while the click goes to the window, so
            // the point is converted.
            const QPoint point = View()->mapTo(View()->window(), QPoint(xy.value(0).toInt(), xy.value(1).toInt()));
            // Sent to the native window so that the page receives it as mouse input from the user
            // and not as a script's click.
            QTest::mouseClick(View()->window()->windowHandle(), Qt::LeftButton, Qt::NoModifier, point);
        }
        ASSERT_TRUE(PumpUntil([&] { return sink.Saw(DISPID_BEFORENAVIGATE2, row.url); }, 10000)) << row.what;
        // The pointer is used before the next row clears the events it leads into.
        const Sink::Event* event = sink.Find(DISPID_BEFORENAVIGATE2, row.url);
        EXPECT_EQ(event->flags, row.flags) << row.what;
        // Compares pointers only: pDisp is the control for a navigation of the whole page and
        // another object for one inside a frame.
        EXPECT_EQ(event->source == static_cast<IDispatch*>(browser), row.topLevel) << row.what;
    }
    EXPECT_EQ(Location(), StartPage()) << "every app: navigation was cancelled";
}

TEST_F(WebBrowserTest, NewWindowsAskNewWindow2ThenNewWindow3)
{
    Connect();
    Activate();
    OpenStartPage();
    Script("window.open('res://nowhere/first.html')");
    // NewWindow3 comes second, so once it has arrived NewWindow2 can be checked without waiting.
    ASSERT_TRUE(PumpUntil([&] { return sink.Saw(DISPID_NEWWINDOW3, L"res://nowhere/first.html"); }, 10000));
    EXPECT_TRUE(sink.Saw(DISPID_NEWWINDOW2, L""));
    EXPECT_EQ(Location(), StartPage()) << "the cancelled window opened nothing";

    // The events of the first window would otherwise answer the wait for the second one's
    // NewWindow2 at once.
    sink.events.clear();
    sink.cancelNewWindow2 = true;
    Script("window.open('res://nowhere/second.html')");
    ASSERT_TRUE(PumpUntil([&] { return sink.Saw(DISPID_NEWWINDOW2, L""); }, 10000));
    // Gives a NewWindow3 that should not come time to arrive before its absence is checked.
    PumpUntil([] { return false; }, 300);
    EXPECT_FALSE(sink.Saw(DISPID_NEWWINDOW3, L"")) << "cancelled by NewWindow2";
    EXPECT_EQ(Location(), StartPage());
}

TEST_F(WebBrowserTest, ConnectionPointsAdviseAndUnadvise)
{
    // The test advises by hand instead of calling Connect, so the fixture's cookie stays zero and
    // TearDown has nothing to disconnect.
    IConnectionPoint* point = Point();
    IID events{};
    EXPECT_EQ(point->GetConnectionInterface(&events), S_OK);
    EXPECT_TRUE(IsEqualIID(events, DIID_DWebBrowserEvents2));
    DWORD first = 0;
    EXPECT_EQ(point->Advise(&sink, &first), S_OK);
    EXPECT_GT(sink.count, 1u) << "the connection holds the sink";
    EXPECT_EQ(point->Unadvise(first), S_OK);
    // A cookie is good for one Unadvise. The second is refused and must not release the sink
    // again, as the count of 1 below confirms.
    EXPECT_EQ(point->Unadvise(first), CONNECT_E_NOCONNECTION);
    EXPECT_EQ(sink.count, 1u);
    point->Release();

    IConnectionPointContainer* container = nullptr;
    ASSERT_EQ(browser->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(&container)), S_OK);
    IConnectionPoint* other = nullptr;
    // The sink does answer IDispatch, but the browser offers no connection point under that
    // identifier, so the lookup fails.
    EXPECT_EQ(container->FindConnectionPoint(IID_IDispatch, &other), CONNECT_E_NOCONNECTION);
    container->Release();

    // The document has its HTMLDocumentEvents2 connection.
    IDispatch* document = nullptr;
    // The document can be asked for even though this test never activates the control or loads a
    // page.
    ASSERT_EQ(browser->get_Document(&document), S_OK);
    ASSERT_EQ(document->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(&container)), S_OK);
    ASSERT_EQ(container->FindConnectionPoint(DIID_HTMLDocumentEvents2, &other), S_OK);
    DWORD documentCookie = 0;
    // Only making and ending the connection is checked here; no document event is raised.
    EXPECT_EQ(other->Advise(&sink, &documentCookie), S_OK);
    EXPECT_EQ(other->Unadvise(documentCookie), S_OK);
    other->Release();
    container->Release();
    document->Release();
}

TEST_F(WebBrowserTest, ClosedBrowserAnswersWithoutAPage)
{
    Activate();
    // TearDown closes the control once more, so a test may close it early and leave the rest of
    // the cleanup to the fixture.
    EXPECT_EQ(object->Close(OLECLOSE_NOSAVE), S_OK);
    VARIANT address;
    VariantInit(&address);
    address.vt = VT_BSTR;
    address.bstrVal = SysAllocString(L"about:blank");
    // With the page gone a navigation fails at once instead of being accepted and never finishing.
    EXPECT_EQ(browser->Navigate2(&address, nullptr, nullptr, nullptr, nullptr), E_FAIL);
    VariantClear(&address);
    RECT rect{0, 0, 10, 10};
    // A closed control cannot be shown again either, even with a valid site and host window.
    EXPECT_EQ(object->DoVerb(OLEIVERB_SHOW, nullptr, site, 0, host.hwnd, &rect), E_UNEXPECTED);
    IOleInPlaceObject* inPlace = nullptr;
    ASSERT_EQ(browser->QueryInterface(IID_IOleInPlaceObject, reinterpret_cast<void**>(&inPlace)), S_OK);
    // Deactivating still succeeds after Close, so a container may run its usual shutdown calls in
    // either order.
    EXPECT_EQ(inPlace->UIDeactivate(), S_OK);
    EXPECT_EQ(inPlace->InPlaceDeactivate(), S_OK);
    inPlace->Release();
}

} // namespace
