// Timers: SetTimer arms a Qt timer; when it fires the timer becomes due, and
// GetMessageW hands out WM_TIMER for due timers once nothing else waits, one
// message per timer however often it fired meanwhile, as Windows does.
#include "platform/user/user_private.h"

#include "platform/qt/timer.h"

#include "win32/kernel.h"

#include <algorithm>
#include <list>

namespace platform::user {

namespace {

// Keeps the timers in one list, keyed by window and id. SetTimer adds or re-arms an entry, whose
// clock only marks it due; TakeTimer later turns that mark into a WM_TIMER message. The list has
// no lock: SetTimer refuses other threads, and TakeTimer finds nothing on them.
constexpr UINT kMinimumElapse = 10; // USER_TIMER_MINIMUM
constexpr UINT kMaximumElapse = 0x7FFFFFFF;

struct Timer {
    HWND hwnd = nullptr;
    UINT_PTR id = 0;
    TIMERPROC proc = nullptr;
    // A flag and not a count, which is what merges repeated firings into one message.
    bool due = false;
    unsigned long long dueOrder = 0;
    std::unique_ptr<qt::Timer> clock;
};

// Allocated once and never freed, so no timer is destroyed during static destruction at exit.
std::list<Timer>& Timers()
{
    static auto* timers = new std::list<Timer>;
    return *timers;
}

unsigned long long fired = 0;

std::list<Timer>::iterator Find(HWND hwnd, UINT_PTR id)
{
    std::list<Timer>& timers = Timers();
    return std::find_if(timers.begin(), timers.end(), [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
}

} // namespace

bool TakeTimer(HWND filter, UINT first, UINT last, bool remove, MSG& message)
{
    if (!OnGuiThread())
        return false;
    Timer* next = nullptr;
    for (Timer& timer : Timers()) {
        if (!timer.due || !FilterMatches(filter, first, last, timer.hwnd, WM_TIMER))
            continue;
        // The timer that became due first wins: with orders 7 and 5, the one with 5 goes out.
        if (next == nullptr || timer.dueOrder < next->dueOrder)
            next = &timer;
    }
    if (next == nullptr)
        return false;
    message = MSG{};
    message.hwnd = next->hwnd;
    message.message = WM_TIMER;
    message.wParam = next->id;
    message.lParam = reinterpret_cast<LPARAM>(next->proc);
    // A peek leaves the mark set, so the same timer is found again by the next call.
    if (remove)
        next->due = false;
    return true;
}

bool IsTimerProc(HWND hwnd, UINT_PTR id, TIMERPROC proc)
{
    auto found = Find(hwnd, id);
    return found != Timers().end() && found->proc == proc;
}

// Removing an entry also drops its due mark, so a tick not yet retrieved is lost with it.
void KillWindowTimers(HWND hwnd)
{
    Timers().remove_if([hwnd](const Timer& t) { return t.hwnd == hwnd; });
}

} // namespace platform::user

using namespace platform::user;

UINT_PTR SetTimer(HWND hWnd, UINT_PTR nIDEvent, UINT uElapse, TIMERPROC lpTimerFunc)
{
    if (!OnGuiThread()) {
        ReportUnsupported("SetTimer off the GUI thread", 0);
        SetLastError(ERROR_NOT_SUPPORTED);
        return 0;
    }
    if (hWnd != nullptr && !IsWindow(hWnd)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    if (hWnd == nullptr) {
        // Timers of no window get an id of the system's choosing.
        static UINT_PTR nextId = 0x7FF0;
        // A caller's id is kept only if it names an existing windowless timer. A first call with
        // id 5 gets 0x7FF1 instead; passing 0x7FF1 later re-arms that timer.
        if (nIDEvent == 0 || Find(nullptr, nIDEvent) == Timers().end())
            nIDEvent = ++nextId;
    }
    // An interval of 0 becomes 10 milliseconds.
    const UINT elapse = std::clamp(uElapse, kMinimumElapse, kMaximumElapse);
    auto found = Find(hWnd, nIDEvent);
    if (found == Timers().end()) {
        Timers().push_back(Timer{});
        found = std::prev(Timers().end());
        found->hwnd = hWnd;
        found->id = nIDEvent;
        // The callback keeps this pointer, which stays valid while other timers come and go
        // because list nodes do not move.
        Timer* timer = &*found;
        found->clock = qt::Timer::Create([timer] {
            if (!timer->due) {
                timer->due = true;
                timer->dueOrder = ++fired;
            }
        });
    }
    found->proc = lpTimerFunc;
    // Re-arming discards a pending tick, so the new interval runs in full before the next message.
    found->due = false;
    found->clock->Start(elapse, false);
    // Zero means failure, so a window's timer with id 0 answers 1. It is still stored under 0, and
    // KillTimer needs 0 to find it.
    return hWnd == nullptr ? nIDEvent : (nIDEvent == 0 ? 1 : nIDEvent);
}

BOOL KillTimer(HWND hWnd, UINT_PTR uIDEvent)
{
    auto found = Find(hWnd, uIDEvent);
    if (found == Timers().end()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    Timers().erase(found);
    return TRUE;
}
