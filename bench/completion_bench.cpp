// Word completion on a huge C file, with the real editor page on a real
// window (run under Xvfb with QT_QPA_PLATFORM=xcb, or offscreen):
//
//   completion_bench [MiB]   a generated C file of that size (default 50)
//                            (PERKEY=1: each prefix's list and time)
//
// In one run, on the same file, each typing two-letter prefixes at the
// file's middle, a heartbeat timer every 5 ms catching the longest stall:
//   load     the page opens the file; typing goes on while its words are
//            counted on their own thread (the list then holds the words
//            near the caret);
//   new      the page with the whole document's index;
//   old      the first index's way, re-enacted on a bare component with the
//            same configuration: every matching word sorted into the list,
//            and the insert notices whose accessibility upkeep counts the
//            characters up to the caret on every change;
//   floor    keystrokes that open no list: on the bare component (the
//            component's own cost) and on the page (all of ours but the list).
//
// Timings on a shared machine are noisy: run several times, take medians.
#include "editor/Configure.h"
#include "editor/MyCodeEditor.h"
#include "editor/WordCompletion.h"

#include "tests/support/window_test.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;
using vantrel::test::PumpMessages;
using vantrel::test::PumpUntil;
using vantrel::test::Recorder;
using vantrel::test::TypeText;

double Ms(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

// A C file of about the size asked: structs and functions whose names
// come from a few hundred stems, so prefixes match from a handful to
// thousands of words, as in a real code base.
void Generate(const std::string& path, size_t mib)
{
    static const char* const stems[] = {"buffer", "count", "parse", "render", "socket", "token", "value", "widget"};
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << "#include <stdio.h>\r\n#include <stdlib.h>\r\n\r\n";
    size_t written = 0;
    for (int i = 0; written < mib << 20; ++i) {
        const std::string stem = stems[i % 8];
        const std::string name = stem + "_" + std::to_string(i % 4000);
        std::string f = "/* " + name + " walks the " + stem + " list. */\r\n";
        f += "static int " + name + "_step" + std::to_string(i / 4000) + "(struct " + stem + "_state* state, int limit)\r\n{\r\n";
        f += "\tint total = 0;\r\n\tfor (int index = 0; index < limit; ++index) {\r\n";
        f += "\t\tif (state->items[index] > " + std::to_string(i % 97) + ")\r\n\t\t\ttotal += state->items[index];\r\n";
        f += "\t}\r\n\tprintf(\"" + name + " %d\\n\", total);\r\n\treturn total;\r\n}\r\n\r\n";
        out << f;
        written += f.size();
    }
}

// The heartbeat: the longest time between two beats is the longest the
// thread was busy.
Clock::time_point lastBeat;
double worstGapMs = 0;
constexpr UINT_PTR kBeat = 77;

void RestartHeartbeat()
{
    PumpMessages();
    lastBeat = Clock::now();
    worstGapMs = 0;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

double Worst(const std::vector<double>& values)
{
    return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}

void GoToMiddle(editor::QScintilla& control)
{
    const LRESULT middleLine = control.Send(SCI_LINEFROMPOSITION, (WPARAM)control.Send(SCI_GETLENGTH) / 2);
    control.Send(SCI_GOTOPOS, (WPARAM)control.Send(SCI_POSITIONFROMLINE, (WPARAM)middleLine));
    PumpMessages();
}

// The second letter of each opens the list: few, hundreds and thousands of
// matching words. Digits open none.
const char* const kPrefixes[] = {"pr", "to", "bu", "co", "re", "wi", "so", "va", "in", "st"};
const char* const kNoList[] = {"12", "34", "56", "78", "90"};

struct Typing {
    std::vector<double> keys; // the second keystroke of each prefix
    double worstStallMs = 0;
    size_t longestList = 0;
};

// Types each prefix at the caret, then a letter and a blank more, and takes
// them away again, each a change the index follows. shown runs after the
// second keystroke, inside its timing; offered after the timing, answering
// how many words the list holds. Ends early once until answers true.
Typing TypePrefixes(HWND top, editor::QScintilla& control, const char* const* prefixes, size_t count, int rounds,
                    const std::function<void(const char*)>& shown, const std::function<size_t(const char*)>& offered,
                    const std::function<bool()>& until = nullptr)
{
    Typing typing;
    RestartHeartbeat();
    for (int round = 0; round < rounds && !(until && until()); ++round) {
        for (size_t i = 0; i < count && !(until && until()); ++i) {
            const char* prefix = prefixes[i];
            TypeText(top, std::string(1, prefix[0]).c_str());
            const Clock::time_point before = Clock::now();
            TypeText(top, std::string(1, prefix[1]).c_str());
            if (shown)
                shown(prefix);
            typing.keys.push_back(Ms(Clock::now() - before));
            const size_t words = offered ? offered(prefix) : 0;
            typing.longestList = std::max(typing.longestList, words);
            if (round == 0 && std::getenv("PERKEY"))
                std::printf("  %s: %zu words, %.1f ms\n", prefix, words, typing.keys.back());
            TypeText(top, "x ");
            control.Send(SCI_AUTOCCANCEL);
            const LRESULT caret = control.Send(SCI_GETCURRENTPOS);
            control.Send(SCI_DELETERANGE, (WPARAM)caret - 4, 4);
            const Clock::time_point after = Clock::now();
            PumpUntil([&] { return Clock::now() - after > std::chrono::milliseconds(30); }, 1000);
        }
    }
    PumpMessages();
    typing.worstStallMs = worstGapMs;
    return typing;
}

void Report(const char* name, const Typing& typing, const char* what)
{
    std::printf("%-6s %s: median %.1f ms, worst %.1f ms (%zu keystrokes%s); worst stall %.1f ms\n", name, what,
                Median(typing.keys), Worst(typing.keys), typing.keys.size(),
                typing.longestList > 0 ? (", lists up to " + std::to_string(typing.longestList) + " words").c_str()
                                       : "",
                typing.worstStallMs);
}

int Measure(size_t mib)
{
    const std::string path = "/tmp/vantrel-completion-bench-" + std::to_string(getpid()) + ".c";
    Generate(path, mib);
    const std::wstring wide(path.begin(), path.end());

    // One window: the page, and behind it, hidden until its turn, the bare
    // component for the floor and the old way.
    const HWND top = Recorder::Create(nullptr, WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 1200, 900});
    quarn::qwin::QWindow host;
    host.handle = top;
    editor::QScintilla bare;
    bare.Create(&host, 6, WS_VSCROLL | WS_HSCROLL);
    editor::Configure(bare);
    MoveWindow(bare.handle, 0, 0, 1200, 900, TRUE);
    ShowWindow(bare.handle, SW_HIDE);
    const Clock::time_point bareStart = Clock::now();
    if (!bare.LoadFile(wide.c_str())) {
        std::fprintf(stderr, "cannot load %s\n", path.c_str());
        return 1;
    }
    const double bareLoadMs = Ms(Clock::now() - bareStart);

    editor::MyCodeEditor page(wide.c_str());
    page.Create(&host, 5, 0);
    MoveWindow(page.handle, 0, 0, 1200, 900, TRUE);
    SetFocus(page.scintilla.handle);
    PumpMessages();

    SetTimer(top, kBeat, 5, nullptr);
    Recorder::SetHandler([](HWND, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_TIMER && wParam == kBeat) {
            const Clock::time_point now = Clock::now();
            worstGapMs = std::max(worstGapMs, Ms(now - lastBeat));
            lastBeat = now;
            return 0;
        }
        return std::nullopt;
    });

    // Load, then type while the words are counted.
    const Clock::time_point start = Clock::now();
    if (!page.LoadFile(wide.c_str())) {
        std::fprintf(stderr, "cannot load %s\n", path.c_str());
        return 1;
    }
    const double loadMs = Ms(Clock::now() - start);
    GoToMiddle(page.scintilla);
    const auto counted = [&] { return page.words.Index() != nullptr; };
    const auto nearWords = [&](const char*) {
        tools::WordIndex nearby;
        editor::CountWordsNearCaret(page.scintilla, nearby);
        size_t prefixLength = 0;
        return editor::CompletionWords(page.scintilla, nearby, prefixLength).size();
    };
    const Typing during =
        TypePrefixes(top, page.scintilla, kPrefixes, std::size(kPrefixes), 100, nullptr, nearWords, counted);
    PumpUntil(counted, 60000);
    const double countedMs = Ms(Clock::now() - start);

    // The index alone, counted again on this thread.
    const std::string text = page.scintilla.TextRange(0, page.scintilla.Send(SCI_GETLENGTH));
    const Clock::time_point indexStart = Clock::now();
    tools::WordIndex fresh;
    fresh.CountAll(text);
    const double indexMs = Ms(Clock::now() - indexStart);
    // The first index's way: word by word into the sorted index, on the
    // thread that also types.
    const Clock::time_point oldIndexStart = Clock::now();
    tools::WordIndex wordByWord;
    wordByWord.Add(text);
    const double oldIndexMs = Ms(Clock::now() - oldIndexStart);

    // The page with the whole document's words.
    std::vector<double> lookups;
    const auto pageWords = [&](const char*) {
        size_t prefixLength = 0;
        const Clock::time_point lookup = Clock::now();
        const size_t words = editor::CompletionWords(page.scintilla, page.Words(), prefixLength).size();
        lookups.push_back(Ms(Clock::now() - lookup));
        return words;
    };
    const Typing now = TypePrefixes(top, page.scintilla, kPrefixes, std::size(kPrefixes), 3, nullptr, pageWords);
    const Typing pageFloor = TypePrefixes(top, page.scintilla, kNoList, std::size(kNoList), 6, nullptr, nullptr);

    // The bare component: its own cost, then the old way on it.
    ShowWindow(page.handle, SW_HIDE);
    ShowWindow(bare.handle, SW_SHOW);
    SetFocus(bare.handle);
    GoToMiddle(bare);
    const Typing bareFloor = TypePrefixes(top, bare, kPrefixes, std::size(kPrefixes), 3, nullptr, nullptr);
    bare.Send(SCI_SETMODEVENTMASK, SC_MOD_INSERTTEXT | SC_MOD_BEFOREDELETE);
    // Every word of the prefix but the one typed, sorted, into the list.
    const auto allWords = [&](const char* prefix) { return page.Words().Best(prefix, 0); };
    const auto oldList = [&](const char* prefix) {
        std::vector<std::string> words = allWords(prefix);
        std::sort(words.begin(), words.end(),
                  [](const std::string& a, const std::string& b) { return lstrcmpA(a.c_str(), b.c_str()) < 0; });
        std::string list;
        for (const std::string& word : words)
            list += (list.empty() ? "" : " ") + word;
        bare.Send(SCI_AUTOCSETIGNORECASE, 1);
        bare.Send(SCI_AUTOCSETSEPARATOR, ' ');
        bare.Send(SCI_AUTOCSHOW, 2, (LPARAM)list.c_str());
        PumpMessages();
    };
    const Typing old = TypePrefixes(top, bare, kPrefixes, std::size(kPrefixes), 3, oldList,
                                    [&](const char* prefix) { return allWords(prefix).size(); });
    KillTimer(top, kBeat);
    Recorder::SetHandler(nullptr);

    const std::string after = page.scintilla.TextRange(0, page.scintilla.Send(SCI_GETLENGTH));
    tools::WordIndex recounted;
    recounted.CountAll(after);
    const bool same = page.Words().Counts() == recounted.Counts();

    std::printf("file: %zu MiB generated C (%ld lines), %zu distinct words\n", mib,
                (long)page.scintilla.Send(SCI_GETLINECOUNT), fresh.Size());
    std::printf("load: %.0f ms (the bare component: %.0f ms); the words counted on their thread %.0f ms after the "
                "load began (alone: %.0f ms; the old way, word by word, on the typing thread: %.0f ms)\n",
                loadMs, bareLoadMs, countedMs, indexMs, oldIndexMs);
    Report("load", during, "list opened while counting");
    Report("new", now, "list opened by a keystroke");
    std::printf("       of which finding the words: median %.1f ms, worst %.1f ms\n", Median(lookups), Worst(lookups));
    Report("old", old, "list opened by a keystroke");
    Report("floor", bareFloor, "bare component, a keystroke");
    Report("floor", pageFloor, "page, a keystroke that opens no list");
    std::printf("index after the edits matches a fresh count: %s\n", same ? "yes" : "NO");
    std::remove(path.c_str());
    return same ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    vantrel::test::StartWindows();
    return Measure(argc > 1 ? (size_t)std::atoi(argv[1]) : 50);
}
