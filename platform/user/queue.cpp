// The GUI thread's message queue: posted messages (from any thread), queued
// keyboard and mouse input, the quit flag, WM_PAINT for invalid windows and
// WM_TIMER for due timers, in that order; messages other threads send, which
// the GUI thread handles while it waits (in any loop, modal ones included)
// and whose senders block until then.
#include "platform/user/user_private.h"

#include "platform/qt/application.h"

#include "win32/kernel.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cwctype>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>

namespace platform::user {

namespace {

// How far a message another thread sent has come.
enum class SentState { Waiting, Handled, Stopped };

struct Sent {
    Sent(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
        : hwnd(hwnd), message(message), wParam(wParam), lParam(lParam) {}
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    LRESULT result = 0;
    // Written once, by the GUI thread or the stop; the sender looks at it
    // without the lock while it spins.
    std::atomic<SentState> state{SentState::Waiting};
    // The sender gave up spinning and sleeps on the queue's condition.
    std::atomic<bool> sleeping{false};
};

struct Queued {
    MSG message;
    std::shared_ptr<InputExtra> extra;
};

struct KeptExtra {
    MSG message;
    std::shared_ptr<InputExtra> extra;
};

struct Queue {
    std::mutex lock;
    std::condition_variable changed;
    std::deque<Queued> posted;
    std::deque<Queued> input;
    std::deque<std::shared_ptr<Sent>> sent;
    // The size of sent, for looking without the lock.
    std::atomic<size_t> sentWaiting{0};
    bool quit = false;
    int quitCode = 0;
    bool closed = false;
    DWORD serial = 0;
    std::unordered_map<DWORD, KeptExtra> extras;
    std::deque<DWORD> extraOrder;
    DWORD guiThreadId = 0;
};

Queue& TheQueue()
{
    static Queue* queue = new Queue;
    return *queue;
}

constexpr size_t kKeptExtras = 512;

// Has the GUI thread handle waiting sent messages in whatever loop it runs,
// its own or one of Qt's. Posting the call wakes Qt's loop already, so no
// second wake-up is needed, and one posted call serves every message that
// waits: it is posted again only after the GUI thread has left the drain.
std::atomic<bool> drainPosted{false};
// The GUI thread is in the drain. A window procedure it calls there may run
// a loop of its own (a message box) that must be woken for messages sent
// meanwhile, so while one runs the drain does not count as posted.
thread_local bool draining = false;

thread_local std::vector<MSG> dispatching;
thread_local int inSend = 0;
thread_local MSG lastMessage{};

// Without a Qt application there are no windows; the queue then serves the
// thread that uses it (messages posted to no window, the quit flag).
bool QueueThread()
{
    return !qt::HasApplication() || qt::IsGuiThread();
}

bool SameMessage(const MSG& a, const MSG& b)
{
    return a.hwnd == b.hwnd && a.message == b.message && a.wParam == b.wParam && a.lParam == b.lParam;
}

DWORD Now()
{
    return GetTickCount();
}

MSG Make(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    MSG msg{};
    msg.hwnd = hwnd;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    msg.time = Now();
    msg.pt = LastPointer();
    return msg;
}

void Post(const MSG& message)
{
    Queue& queue = TheQueue();
    {
        std::lock_guard<std::mutex> guard(queue.lock);
        queue.posted.push_back(Queued{message, nullptr});
    }
    WakeQueue();
}

bool IsMouse(UINT message)
{
    return message >= WM_MOUSEFIRST && message <= WM_MOUSELAST;
}

// Takes the next message that matches; false when there is none.
bool Take(MSG& out, HWND filter, UINT first, UINT last, bool remove)
{
    Queue& queue = TheQueue();
    for (;;) {
        std::shared_ptr<InputExtra> extra;
        bool found = false;
        bool fromInput = false;
        {
            std::lock_guard<std::mutex> guard(queue.lock);
            for (auto it = queue.posted.begin(); it != queue.posted.end(); ++it) {
                if (FilterMatches(filter, first, last, it->message.hwnd, it->message.message)) {
                    out = it->message;
                    if (remove)
                        queue.posted.erase(it);
                    found = true;
                    break;
                }
            }
            if (!found) {
                for (auto it = queue.input.begin(); it != queue.input.end(); ++it) {
                    if (FilterMatches(filter, first, last, it->message.hwnd, it->message.message)) {
                        out = it->message;
                        extra = it->extra;
                        if (remove)
                            queue.input.erase(it);
                        found = true;
                        fromInput = true;
                        break;
                    }
                }
            }
            if (!found && queue.quit) {
                out = MSG{};
                out.message = WM_QUIT;
                out.wParam = static_cast<WPARAM>(queue.quitCode);
                out.time = Now();
                if (remove)
                    queue.quit = false;
                return true;
            }
        }
        if (found) {
            if (fromInput && remove) {
                if (extra)
                    ApplyKeyState(extra->keyState);
                if (IsMouse(out.message) && !PrepareMouseMessage(out))
                    continue; // eaten by WM_MOUSEACTIVATE
            }
            if (remove)
                lastMessage = out;
            return true;
        }
        if ((first == 0 && last == 0) || (WM_PAINT >= first && WM_PAINT <= last)) {
            if (HWND hwnd = WindowNeedingPaint(filter)) {
                out = Make(hwnd, WM_PAINT, 0, 0);
                return true;
            }
        }
        if (TakeTimer(filter, first, last, remove, out)) {
            out.time = Now();
            out.pt = LastPointer();
            if (remove)
                lastMessage = out;
            return true;
        }
        return false;
    }
}

int qtHandlers = 0;

void Wait()
{
    if (qt::HasApplication()) {
        qt::ProcessEvents(true);
        // Widgets of destroyed windows are freed here, outside any Qt event
        // handler and any window procedure.
        if (qtHandlers == 0 && dispatching.empty())
            qt::FreeClosedWidgets();
        return;
    }
    Queue& queue = TheQueue();
    std::unique_lock<std::mutex> guard(queue.lock);
    queue.changed.wait(guard, [&] { return !queue.posted.empty() || queue.quit || !queue.sent.empty(); });
}

bool ValidFilter(HWND hwnd)
{
    if (hwnd == nullptr || hwnd == reinterpret_cast<HWND>(-1) || IsWindow(hwnd))
        return true;
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return false;
}

} // namespace

void StopWindowSystem()
{
    Queue& queue = TheQueue();
    {
        std::lock_guard<std::mutex> guard(queue.lock);
        queue.closed = true;
        for (const std::shared_ptr<Sent>& sent : queue.sent)
            sent->state = SentState::Stopped;
        queue.sent.clear();
        queue.sentWaiting = 0;
    }
    queue.changed.notify_all();
    // Widgets closed in the last round (a browser's page among them) go now,
    // while everything they need still exists, not in the exit's teardown.
    if (qt::IsGuiThread())
        qt::FreeClosedWidgets();
}

void WaitForEvents()
{
    ProcessSentMessages();
    Wait();
}

bool FilterMatches(HWND filter, UINT first, UINT last, HWND hwnd, UINT message)
{
    if (message != WM_QUIT && !(first == 0 && last == 0) && (message < first || message > last))
        return false;
    if (filter == nullptr || message == WM_QUIT)
        return true;
    if (filter == reinterpret_cast<HWND>(-1))
        return hwnd == nullptr;
    return hwnd == filter || IsChild(filter, hwnd);
}

void PostInput(const MSG& message, std::shared_ptr<InputExtra> extra)
{
    Queue& queue = TheQueue();
    std::lock_guard<std::mutex> guard(queue.lock);
    MSG msg = message;
    msg.lPrivate = ++queue.serial;
    if (extra) {
        queue.extras[msg.lPrivate] = KeptExtra{msg, extra};
        queue.extraOrder.push_back(msg.lPrivate);
        while (queue.extraOrder.size() > kKeptExtras) {
            queue.extras.erase(queue.extraOrder.front());
            queue.extraOrder.pop_front();
        }
    }
    if (msg.message == WM_MOUSEMOVE && !queue.input.empty()) {
        Queued& tail = queue.input.back();
        if (tail.message.message == WM_MOUSEMOVE && tail.message.hwnd == msg.hwnd) {
            tail = Queued{msg, extra};
            return;
        }
    }
    queue.input.push_back(Queued{msg, std::move(extra)});
}

std::shared_ptr<InputExtra> ExtraOf(const MSG& message)
{
    Queue& queue = TheQueue();
    std::lock_guard<std::mutex> guard(queue.lock);
    auto found = queue.extras.find(message.lPrivate);
    if (found == queue.extras.end() || !SameMessage(found->second.message, message))
        return nullptr;
    return found->second.extra;
}

const MSG* CurrentMessage()
{
    return dispatching.empty() ? nullptr : &dispatching.back();
}

void WakeQueue()
{
    TheQueue().changed.notify_all();
    qt::WakeGuiThread();
}

void ProcessSentMessages()
{
    if (!QueueThread())
        return;
    Queue& queue = TheQueue();
    for (;;) {
        std::shared_ptr<Sent> sent;
        {
            std::lock_guard<std::mutex> guard(queue.lock);
            if (queue.sent.empty())
                return;
            sent = queue.sent.front();
            queue.sent.pop_front();
            --queue.sentWaiting;
        }
        LRESULT result = 0;
        ++inSend;
        if (draining)
            drainPosted = false;
        try {
            result = Send(sent->hwnd, sent->message, sent->wParam, sent->lParam);
        } catch (...) {
            std::fprintf(stderr, "vantrel user: an exception left the window procedure of a message another "
                                 "thread sent\n");
        }
        if (draining)
            drainPosted = true;
        --inSend;
        sent->result = result;
        sent->state = SentState::Handled;
        // A sender still spinning sees the state by itself; only one that
        // sleeps needs the condition. Taking the lock orders the wake-up
        // after its last look at the state.
        if (sent->sleeping) {
            { std::lock_guard<std::mutex> guard(queue.lock); }
            queue.changed.notify_all();
        }
    }
}

void ForgetWindowMessages(HWND hwnd)
{
    Queue& queue = TheQueue();
    std::lock_guard<std::mutex> guard(queue.lock);
    std::erase_if(queue.posted, [hwnd](const Queued& q) { return q.message.hwnd == hwnd; });
    std::erase_if(queue.input, [hwnd](const Queued& q) { return q.message.hwnd == hwnd; });
}

QtHandlerScope::QtHandlerScope()
{
    ++qtHandlers;
}

QtHandlerScope::~QtHandlerScope()
{
    --qtHandlers;
}

LRESULT SendFromQt(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    QtHandlerScope scope;
    try {
        return Send(hwnd, message, wParam, lParam);
    } catch (...) {
        std::fprintf(stderr, "vantrel user: an exception left the window procedure of message 0x%x\n", message);
        return 0;
    }
}

} // namespace platform::user

using namespace platform::user;

BOOL PostMessageW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam)
{
    if (hWnd == HWND_BROADCAST) {
        for (HWND top : TopLevelWindows())
            Post(Make(top, Msg, wParam, lParam));
        return TRUE;
    }
    if (hWnd != nullptr && !IsWindow(hWnd)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    Post(Make(hWnd, Msg, wParam, lParam));
    return TRUE;
}

void platform::user::RecordQueueThread()
{
    Queue& queue = TheQueue();
    std::lock_guard<std::mutex> guard(queue.lock);
    if (queue.guiThreadId == 0 && QueueThread())
        queue.guiThreadId = GetCurrentThreadId();
}

BOOL PostThreadMessageW(DWORD idThread, UINT Msg, WPARAM wParam, LPARAM lParam)
{
    Queue& queue = TheQueue();
    DWORD gui = 0;
    {
        std::lock_guard<std::mutex> guard(queue.lock);
        if (queue.guiThreadId == 0 && QueueThread())
            queue.guiThreadId = GetCurrentThreadId();
        gui = queue.guiThreadId;
    }
    if (idThread != gui) {
        SetLastError(ERROR_INVALID_THREAD_ID);
        return FALSE;
    }
    Post(Make(nullptr, Msg, wParam, lParam));
    return TRUE;
}

void PostQuitMessage(int nExitCode)
{
    Queue& queue = TheQueue();
    {
        std::lock_guard<std::mutex> guard(queue.lock);
        queue.quit = true;
        queue.quitCode = nExitCode;
    }
    WakeQueue();
}

BOOL GetMessageW(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax)
{
    if (lpMsg == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return -1;
    }
    if (!ValidFilter(hWnd))
        return -1;
    {
        Queue& queue = TheQueue();
        std::lock_guard<std::mutex> guard(queue.lock);
        if (queue.guiThreadId == 0 && QueueThread())
            queue.guiThreadId = GetCurrentThreadId();
    }
    for (;;) {
        ProcessSentMessages();
        if (Take(*lpMsg, hWnd, wMsgFilterMin, wMsgFilterMax, true))
            return lpMsg->message == WM_QUIT ? FALSE : TRUE;
        Wait();
    }
}

BOOL PeekMessageW(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax, UINT wRemoveMsg)
{
    if (lpMsg == nullptr || !ValidFilter(hWnd))
        return FALSE;
    if (wRemoveMsg & ~(PM_REMOVE | PM_NOYIELD | PM_QS_SENDMESSAGE))
        ReportUnsupported("PeekMessageW flags", wRemoveMsg & ~(PM_REMOVE | PM_NOYIELD | PM_QS_SENDMESSAGE));
    // Only what other threads sent: no window-system event is looked at and
    // no message is taken.
    if (wRemoveMsg & PM_QS_SENDMESSAGE) {
        ProcessSentMessages();
        return FALSE;
    }
    ProcessSentMessages();
    if (qt::HasApplication() && qt::IsGuiThread()) {
        qt::ProcessEvents(false);
        if (qtHandlers == 0 && dispatching.empty())
            qt::FreeClosedWidgets();
    }
    ProcessSentMessages();
    return Take(*lpMsg, hWnd, wMsgFilterMin, wMsgFilterMax, (wRemoveMsg & PM_REMOVE) != 0) ? TRUE : FALSE;
}

BOOL WaitMessage()
{
    for (;;) {
        ProcessSentMessages();
        MSG msg{};
        if (Take(msg, nullptr, 0, 0, false))
            return TRUE;
        Wait();
    }
}

DWORD MsgWaitForMultipleObjects(DWORD nCount, const HANDLE* pHandles, BOOL fWaitAll, DWORD dwMilliseconds,
                                DWORD dwWakeMask)
{
    const ULONGLONG start = GetTickCount64();
    for (;;) {
        if (nCount > 0) {
            const DWORD result = WaitForMultipleObjects(nCount, pHandles, fWaitAll, 0);
            if (result != WAIT_TIMEOUT)
                return result;
        }
        ProcessSentMessages();
        if (GetQueueStatus(dwWakeMask) >> 16)
            return WAIT_OBJECT_0 + nCount;
        if (dwMilliseconds != INFINITE && GetTickCount64() - start >= dwMilliseconds)
            return WAIT_TIMEOUT;
        // Both kinds of waits at once are not to be had here; look often.
        if (qt::HasApplication() && qt::IsGuiThread())
            qt::ProcessEvents(false);
        Sleep(2);
    }
}

DWORD GetQueueStatus(UINT flags)
{
    Queue& queue = TheQueue();
    DWORD present = 0;
    {
        std::lock_guard<std::mutex> guard(queue.lock);
        if (!queue.posted.empty() || queue.quit)
            present |= QS_POSTMESSAGE;
        if (!queue.sent.empty())
            present |= QS_SENDMESSAGE;
        for (const Queued& q : queue.input) {
            if (q.message.message >= WM_KEYFIRST && q.message.message <= WM_KEYLAST)
                present |= QS_KEY;
            else if (q.message.message == WM_MOUSEMOVE)
                present |= QS_MOUSEMOVE;
            else if (IsMouse(q.message.message))
                present |= QS_MOUSEBUTTON;
        }
    }
    if (QueueThread()) {
        if (WindowNeedingPaint(nullptr) != nullptr)
            present |= QS_PAINT;
        MSG timer{};
        if (TakeTimer(nullptr, 0, 0, false, timer))
            present |= QS_TIMER;
    }
    present &= flags;
    return (present << 16) | present;
}

LRESULT DispatchMessageW(const MSG* lpMsg)
{
    if (lpMsg == nullptr)
        return 0;
    if (lpMsg->message == WM_TIMER && lpMsg->lParam != 0) {
        // Only a timer procedure this program gave SetTimer is ever called.
        auto proc = reinterpret_cast<TIMERPROC>(lpMsg->lParam);
        if (!IsTimerProc(lpMsg->hwnd, lpMsg->wParam, proc))
            return 0;
        proc(lpMsg->hwnd, WM_TIMER, lpMsg->wParam, GetTickCount());
        return 0;
    }
    WindowPtr window = LookupWindow(lpMsg->hwnd);
    if (!window || window->proc == nullptr)
        return 0;
    struct Scope {
        explicit Scope(const MSG& msg) { dispatching.push_back(msg); }
        ~Scope() { dispatching.pop_back(); }
    } scope(*lpMsg);
    const unsigned paints = window->paints;
    WNDPROC proc = window->proc;
    const LRESULT result = proc(lpMsg->hwnd, lpMsg->message, lpMsg->wParam, lpMsg->lParam);
    if (lpMsg->message == WM_PAINT && LookupWindow(lpMsg->hwnd) && window->paints == paints) {
        // A procedure that never began a paint would get WM_PAINT forever.
        ValidateRect(lpMsg->hwnd, nullptr);
    }
    return result;
}

namespace {

using SpinClock = std::chrono::steady_clock;

// A builder logging line after line sends its next message within
// microseconds of the last answer. Both sides therefore keep looking a
// little while before they sleep: a thread woken from sleep costs several
// times the whole round trip.
constexpr auto kSenderSpin = std::chrono::microseconds(50);
constexpr auto kLinger = std::chrono::microseconds(50);
// The longest the GUI thread handles sent messages in one go before it lets
// its loop (input, painting, timers) run.
constexpr auto kDrainBudget = std::chrono::milliseconds(5);

// Spins until done() holds or the time is over; answers done().
template <typename Done>
bool SpinUntil(Done done, SpinClock::duration limit)
{
    const SpinClock::time_point end = SpinClock::now() + limit;
    while (!done()) {
        if (SpinClock::now() >= end)
            return false;
        std::this_thread::yield();
    }
    return true;
}

void WakeForSent();

void DrainSent()
{
    Queue& queue = TheQueue();
    const SpinClock::time_point start = SpinClock::now();
    const bool outer = draining;
    draining = true;
    for (;;) {
        ProcessSentMessages();
        if (SpinClock::now() - start >= kDrainBudget) {
            // Still busy: come back after the loop's other work.
            draining = outer;
            qt::RunOnGuiThread(DrainSent);
            return;
        }
        if (!SpinUntil([&] { return queue.sentWaiting > 0; }, kLinger))
            break;
    }
    draining = outer;
    drainPosted = false;
    // A message queued after the last look found the drain still posted.
    if (queue.sentWaiting > 0)
        WakeForSent();
}

void WakeForSent()
{
    if (!qt::HasApplication()) {
        TheQueue().changed.notify_all();
        return;
    }
    if (drainPosted.exchange(true))
        return;
    qt::RunOnGuiThread(DrainSent);
}

// How a message sent from another thread ended.
enum class SentEnd {
    NotQueued, // the window system had stopped already
    Handled,
    Stopped,   // it stopped while the sender waited
    TimedOut,  // taken back out of the queue
};

// Queues the message for the GUI thread, wakes it, and waits until it has
// handled the message, the window system stops, or the timeout passes
// (none: no limit). result is the window procedure's answer.
SentEnd SendFromOtherThread(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam,
                            std::optional<std::chrono::milliseconds> timeout, LRESULT& result)
{
    Queue& queue = TheQueue();
    auto sent = std::make_shared<Sent>(hWnd, Msg, wParam, lParam);
    {
        std::lock_guard<std::mutex> guard(queue.lock);
        if (queue.closed)
            return SentEnd::NotQueued;
        queue.sent.push_back(sent);
        ++queue.sentWaiting;
    }
    WakeForSent();
    const auto answered = [&] { return sent->state != SentState::Waiting; };
    const auto limit = timeout ? std::min<SpinClock::duration>(kSenderSpin, *timeout) : kSenderSpin;
    if (!SpinUntil(answered, limit)) {
        std::unique_lock<std::mutex> guard(queue.lock);
        sent->sleeping = true;
        const auto over = [&] { return answered() || queue.closed; };
        if (!timeout) {
            queue.changed.wait(guard, over);
        } else if (!queue.changed.wait_for(guard, *timeout, over)) {
            queue.sentWaiting -= std::erase(queue.sent, sent);
            return SentEnd::TimedOut;
        }
    }
    if (sent->state != SentState::Handled)
        return SentEnd::Stopped;
    result = sent->result;
    return SentEnd::Handled;
}

} // namespace

LRESULT SendMessageW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam)
{
    if (hWnd == HWND_BROADCAST) {
        for (HWND top : TopLevelWindows())
            SendMessageW(top, Msg, wParam, lParam);
        return 0;
    }
    WindowPtr window = WindowOf(hWnd);
    if (!window)
        return 0;
    if (QueueThread()) {
        WNDPROC proc = window->proc;
        return proc != nullptr ? proc(hWnd, Msg, wParam, lParam) : 0;
    }
    LRESULT result = 0;
    SendFromOtherThread(hWnd, Msg, wParam, lParam, std::nullopt, result);
    return result;
}

LRESULT SendMessageTimeoutW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam, UINT fuFlags, UINT uTimeout,
                            DWORD_PTR* lpdwResult)
{
    WindowPtr window = WindowOf(hWnd);
    if (!window)
        return 0;
    if (QueueThread()) {
        const LRESULT result = SendMessageW(hWnd, Msg, wParam, lParam);
        if (lpdwResult != nullptr)
            *lpdwResult = static_cast<DWORD_PTR>(result);
        return 1;
    }
    LRESULT result = 0;
    switch (SendFromOtherThread(hWnd, Msg, wParam, lParam, std::chrono::milliseconds(uTimeout), result)) {
    case SentEnd::NotQueued:
        return 0;
    case SentEnd::TimedOut:
        SetLastError(ERROR_TIMEOUT);
        return 0;
    case SentEnd::Stopped:
        if (lpdwResult != nullptr)
            *lpdwResult = static_cast<DWORD_PTR>(result);
        return 0;
    case SentEnd::Handled:
        break;
    }
    if (lpdwResult != nullptr)
        *lpdwResult = static_cast<DWORD_PTR>(result);
    return 1;
}

BOOL SendNotifyMessageW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam)
{
    if (!IsWindow(hWnd)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    if (QueueThread()) {
        SendMessageW(hWnd, Msg, wParam, lParam);
        return TRUE;
    }
    Queue& queue = TheQueue();
    {
        std::lock_guard<std::mutex> guard(queue.lock);
        queue.sent.push_back(std::make_shared<Sent>(hWnd, Msg, wParam, lParam));
        ++queue.sentWaiting;
    }
    WakeForSent();
    return TRUE;
}

LRESULT SendDlgItemMessageW(HWND hDlg, int nIDDlgItem, UINT Msg, WPARAM wParam, LPARAM lParam)
{
    HWND item = GetDlgItem(hDlg, nIDDlgItem);
    return item != nullptr ? SendMessageW(item, Msg, wParam, lParam) : 0;
}

LRESULT CallWindowProcW(WNDPROC lpPrevWndFunc, HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam)
{
    if (lpPrevWndFunc == nullptr)
        return 0;
    return lpPrevWndFunc(hWnd, Msg, wParam, lParam);
}

BOOL InSendMessage()
{
    return inSend > 0;
}

LONG GetMessageTime()
{
    return static_cast<LONG>(lastMessage.time);
}

DWORD GetMessagePos()
{
    return static_cast<DWORD>(MAKELONG(lastMessage.pt.x, lastMessage.pt.y));
}

UINT RegisterWindowMessageW(LPCWSTR lpString)
{
    if (lpString == nullptr || *lpString == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    static auto* lock = new std::mutex;
    static auto* registered = new std::map<std::wstring, UINT>;
    std::wstring key(lpString);
    for (wchar_t& c : key)
        c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
    std::lock_guard<std::mutex> guard(*lock);
    auto found = registered->find(key);
    if (found != registered->end())
        return found->second;
    const UINT message = 0xC100 + static_cast<UINT>(registered->size());
    registered->emplace(key, message);
    return message;
}
