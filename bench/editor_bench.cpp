// The code editor on huge files, with the real editor page on a real window
// (run it under Xvfb with QT_QPA_PLATFORM=xcb, or offscreen):
//
//   editor_bench measure [MiB]     open to ready, memory, the worst stall
//                                  after typing, CPU once idle; a generated
//                                  C++ file of that size (default 50)
//   editor_bench jumps [MiB]       Ctrl+End, Ctrl+Home and Go to line into
//                                  text not styled yet: the time until the
//                                  view is painted there, with styling on
//                                  idle time and, the floor to beat, without
//   editor_bench generate FILE MiB writes such a file, for measuring a peer
//   editor_bench view FILE THEME S [WORD|end]
//                                  shows FILE under theme 1 (white), 2 (blue)
//                                  or 3 (black) for S seconds, for a look
//
// Timings on a shared machine are noisy: run several times, take medians.
#include "editor/MyCodeEditor.h"

#include "shell/MyTheme.h"
#include "shell/MyThemeBlack.h"
#include "shell/MyThemeBlue.h"

#include "tests/support/window_test.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include <sys/resource.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;
using vantrel::test::PumpMessages;
using vantrel::test::PumpUntil;
using vantrel::test::Recorder;

double Ms(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

double RssMiB()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return (double)resident * (double)sysconf(_SC_PAGESIZE) / (1024.0 * 1024.0);
}

double CpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return (double)usage.ru_utime.tv_sec + (double)usage.ru_utime.tv_usec / 1e6 + (double)usage.ru_stime.tv_sec +
           (double)usage.ru_stime.tv_usec / 1e6;
}

// A C++ file of about the size asked: many small functions with comments,
// strings, loops and preprocessor lines, CR LF line ends.
void Generate(const std::string& path, size_t mib)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << "#include <vector>\r\n#include <string>\r\n\r\n";
    size_t written = 0;
    for (int i = 0; written < mib << 20; ++i) {
        std::string f = "// Function " + std::to_string(i) + " adds up what the counter saw.\r\n";
        f += "static unsigned compute_" + std::to_string(i) + "(const std::vector<int>& values)\r\n{\r\n";
        f += "\tunsigned counter = 0;\r\n\tfor (int value : values) {\r\n";
        f += "\t\tif (value > " + std::to_string(i % 97) + ")\r\n\t\t\tcounter += value * 3;\r\n";
        f += "\t}\r\n#ifdef TRACE\r\n\tstd::string note = \"compute " + std::to_string(i) + "\";\r\n#endif\r\n";
        f += "\treturn counter;\r\n}\r\n\r\n";
        out << f;
        written += f.size();
    }
}

void SetTheme(int number)
{
    static vantrel::MyTheme white;
    static vantrel::MyThemeBlue blue;
    static vantrel::MyThemeBlack black;
    quarn::qwin::QTheme* theme = number == 3 ? (quarn::qwin::QTheme*)&black
                                 : number == 2 ? (quarn::qwin::QTheme*)&blue
                                               : (quarn::qwin::QTheme*)&white;
    quarn::qwin::SetCurrentTheme(theme);
}

// Watches the page's notifications for paints, and the top window's
// heartbeat timer for stalls.
bool painted = false;
Clock::time_point lastBeat;
double worstGapMs = 0;
WNDPROC pageProc = nullptr;

LRESULT CALLBACK PageWatch(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NOTIFY && ((NMHDR*)lParam)->code == SCN_PAINTED)
        painted = true;
    return CallWindowProcW(pageProc, hwnd, message, wParam, lParam);
}

struct Editor {
    HWND top = nullptr;
    quarn::qwin::QWindow host;
    editor::MyCodeEditor page{L"bench.cpp"};

    Editor(const wchar_t* path, int width, int height) : page(path)
    {
        top = Recorder::Create(nullptr, WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, width, height});
        host.handle = top;
        page.Create(&host, 5, 0);
        RECT client{};
        GetClientRect(top, &client);
        MoveWindow(page.handle, 0, 0, client.right, client.bottom, TRUE);
        pageProc = (WNDPROC)SetWindowLongPtrW(page.handle, GWLP_WNDPROC, (LONG_PTR)&PageWatch);
        SetFocus(page.scintilla.handle);
        PumpMessages();
    }
};

int Measure(size_t mib)
{
    const std::string path = "/tmp/vantrel-editor-bench-" + std::to_string(getpid()) + ".cpp";
    Generate(path, mib);
    const std::wstring wide(path.begin(), path.end());
    SetTheme(3);
    Editor e(wide.c_str(), 1200, 900);
    PumpUntil([] { return painted; }, 2000);

    if (std::getenv("NOWRAP"))
        e.page.scintilla.Send(SCI_SETWRAPMODE, 0);
    if (std::getenv("NOLEX"))
        e.page.scintilla.Send(SCI_SETLEXER, 1);
    const double rssBefore = RssMiB();
    painted = false;
    const Clock::time_point start = Clock::now();
    if (!e.page.scintilla.LoadFile(wide.c_str())) {
        std::fprintf(stderr, "cannot load %s\n", path.c_str());
        return 1;
    }
    const Clock::time_point loaded = Clock::now();
    // Ready: the start of the text is shown, with the caret in it.
    InvalidateRect(e.page.scintilla.handle, nullptr, FALSE);
    painted = false;
    PumpUntil([] { return painted; }, 60000);
    const Clock::time_point ready = Clock::now();
    // Then the caret to the middle, shown there.
    const LRESULT middle = e.page.scintilla.Send(SCI_GETLENGTH) / 2;
    e.page.scintilla.Send(SCI_GOTOPOS, (WPARAM)middle);
    painted = false;
    PumpUntil([] { return painted; }, 60000);
    const Clock::time_point middleShown = Clock::now();
    const double rssReady = RssMiB();

    // Idle: what the process burns once nothing happens.
    const double cpuIdleStart = CpuSeconds();
    const Clock::time_point idleStart = Clock::now();
    PumpUntil([&] { return Clock::now() - idleStart > std::chrono::seconds(3); }, 4000);
    const double idleCpu = CpuSeconds() - cpuIdleStart;

    // Typing: a heartbeat every 5 ms shows the longest the thread was busy.
    SetTimer(e.top, 77, 5, nullptr);
    Recorder::SetHandler([](HWND, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_TIMER && wParam == 77) {
            const Clock::time_point now = Clock::now();
            const double gap = Ms(now - lastBeat);
            if (gap > worstGapMs)
                worstGapMs = gap;
            lastBeat = now;
            return 0;
        }
        return std::nullopt;
    });
    double worstKeyMs = 0;
    static const char* const keys[] = {"c", "o", "u", "n", "\r", "(", "x", ")", ";", "\r"};
    PumpMessages();
    lastBeat = Clock::now();
    worstGapMs = 0;
    for (const char* key : keys) {
        const Clock::time_point before = Clock::now();
        vantrel::test::TypeText(e.top, key);
        const double took = Ms(Clock::now() - before);
        if (std::getenv("PERKEY"))
            std::printf("key %s: %.1f ms\n", key[0] == '\r' ? "Enter" : key, took);
        if (took > worstKeyMs)
            worstKeyMs = took;
        const Clock::time_point after = Clock::now();
        PumpUntil([&] { return Clock::now() - after > std::chrono::milliseconds(150); }, 1000);
    }
    KillTimer(e.top, 77);
    Recorder::SetHandler(nullptr);
    // Selecting a word marks it over the whole document, in slices.
    e.page.scintilla.Send(SCI_SETSEL, (WPARAM)middle - 6, middle - 1);
    const Clock::time_point selected = Clock::now();
    PumpUntil([&] { return Clock::now() - selected > std::chrono::milliseconds(500); }, 1000);
    const double cpuAfterStart = CpuSeconds();
    const Clock::time_point after = Clock::now();
    PumpUntil([&] { return Clock::now() - after > std::chrono::seconds(3); }, 4000);
    const double idleCpuAfterTyping = CpuSeconds() - cpuAfterStart;

    std::printf("file: %zu MiB generated C++ (%ld lines)\n", mib, (long)e.page.scintilla.Send(SCI_GETLINECOUNT));
    std::printf("load: %.0f ms, open to ready (text shown, caret placeable): %.0f ms, caret to the middle and "
                "shown: %.0f ms more\n",
                Ms(loaded - start), Ms(ready - start), Ms(middleShown - ready));
    std::printf("memory: %.0f MiB more for the file (%.2fx its size)\n", rssReady - rssBefore,
                (rssReady - rssBefore) / (double)mib);
    std::printf("typing: worst key %.1f ms, worst heartbeat gap %.1f ms\n", worstKeyMs, worstGapMs);
    std::printf("idle CPU: %.2f s over 3 s after opening, %.2f s over 3 s after typing\n", idleCpu,
                idleCpuAfterTyping);
    std::remove(path.c_str());
    return 0;
}

// The time from the command until the view is painted, in ms.
double TimeToPainted(editor::QScintilla& text, UINT message, WPARAM wParam)
{
    painted = false;
    const Clock::time_point start = Clock::now();
    text.Send(message, wParam);
    PumpUntil([] { return painted; }, 60000);
    return Ms(Clock::now() - start);
}

int Jumps(size_t mib)
{
    const std::string path = "/tmp/vantrel-editor-bench-" + std::to_string(getpid()) + ".cpp";
    Generate(path, mib);
    const std::wstring wide(path.begin(), path.end());
    SetTheme(1);
    std::printf("file: %zu MiB generated C++\n", mib);
    for (const int idle : {1, 0}) {
        Editor e(wide.c_str(), 1200, 900);
        PumpUntil([] { return painted; }, 2000);
        if (idle == 0)
            e.page.scintilla.Send(SCI_SETIDLESTYLING, SC_IDLESTYLING_NONE);
        painted = false;
        e.page.scintilla.LoadFile(wide.c_str());
        PumpUntil([] { return painted; }, 60000);
        const LRESULT lines = e.page.scintilla.Send(SCI_GETLINECOUNT);
        const double end = TimeToPainted(e.page.scintilla, SCI_DOCUMENTEND, 0);
        const double home = TimeToPainted(e.page.scintilla, SCI_DOCUMENTSTART, 0);
        const double middle = TimeToPainted(e.page.scintilla, SCI_GOTOLINE, (WPARAM)(lines * 2 / 3));
        std::printf("%s: Ctrl+End %.1f ms, Ctrl+Home %.1f ms, go to line %ld %.1f ms (goal <= 50 each)\n",
                    idle ? "styled on idle time" : "styled before painting (old)", end, home, (long)(lines * 2 / 3),
                    middle);
        if (idle) {
            // Colours fill in on idle time: how long until all is styled.
            const Clock::time_point start = Clock::now();
            const LRESULT length = e.page.scintilla.Send(SCI_GETLENGTH);
            PumpUntil([&] { return e.page.scintilla.Send(SCI_GETENDSTYLED) >= length; }, 120000);
            std::printf("   whole file styled on idle time after %.0f ms more\n", Ms(Clock::now() - start));
        }
    }
    std::remove(path.c_str());
    return 0;
}

// Shows the file; with a word, its first occurrence is selected (so its
// other occurrences are marked); "end" puts the caret at the end instead.
int View(const char* file, int theme, int seconds, const char* select)
{
    SetTheme(theme);
    const std::string path = file;
    const std::wstring wide(path.begin(), path.end());
    Editor e(wide.c_str(), 900, 640);
    painted = false;
    e.page.scintilla.LoadFile(wide.c_str());
    PumpUntil([] { return painted; }, 60000);
    // When the text is first shown, for timing from outside against a peer
    // started the same way.
    std::printf("ready at %.3f\n",
                std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count());
    std::fflush(stdout);
    if (select != nullptr && std::string(select) == "end") {
        e.page.scintilla.Send(SCI_GOTOPOS, (WPARAM)e.page.scintilla.Send(SCI_GETLENGTH));
    } else if (select != nullptr) {
        Sci_TextToFind find{};
        find.chrg.cpMin = 0;
        find.chrg.cpMax = (Sci_PositionCR)e.page.scintilla.Send(SCI_GETLENGTH);
        find.lpstrText = select;
        if (e.page.scintilla.Send(SCI_FINDTEXT, SCFIND_MATCHCASE, (LPARAM)&find) >= 0)
            e.page.scintilla.Send(SCI_SETSEL, (WPARAM)find.chrgText.cpMin, find.chrgText.cpMax);
    }
    const Clock::time_point start = Clock::now();
    PumpUntil([&] { return Clock::now() - start > std::chrono::seconds(seconds); }, (unsigned)seconds * 1000 + 1000);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string mode = argc > 1 ? argv[1] : "measure";
    if (mode == "generate" && argc > 3) {
        Generate(argv[2], (size_t)std::atoi(argv[3]));
        return 0;
    }
    vantrel::test::StartWindows();
    if (mode == "view" && argc > 4)
        return View(argv[2], std::atoi(argv[3]), std::atoi(argv[4]), argc > 5 ? argv[5] : nullptr);
    if (mode == "measure")
        return Measure(argc > 2 ? (size_t)std::atoi(argv[2]) : 50);
    if (mode == "jumps")
        return Jumps(argc > 2 ? (size_t)std::atoi(argv[2]) : 200);
    std::fprintf(stderr, "usage: editor_bench measure [MiB] | jumps [MiB] | generate FILE MiB | view FILE THEME SECONDS [WORD|end]\n");
    return 2;
}
