// Word completion on a huge C file, with the real editor page on a real
// window (run under Xvfb with QT_QPA_PLATFORM=xcb, or offscreen):
//
//   completion_bench [MiB]   a generated C file of that size (default 50):
//                            the load with its word index, then typing
//                            prefixes that open the list at the file's middle
//                            (PERKEY=1: each prefix's list and time)
//
// Timings on a shared machine are noisy: run several times, take medians.
#include "editor/MyCodeEditor.h"
#include "editor/WordCompletion.h"

#include "tests/support/window_test.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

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

Clock::time_point lastBeat;
double worstGapMs = 0;

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

int Measure(size_t mib)
{
    const std::string path = "/tmp/vantrel-completion-bench-" + std::to_string(getpid()) + ".c";
    Generate(path, mib);
    const std::wstring wide(path.begin(), path.end());
    const HWND top = Recorder::Create(nullptr, WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 1200, 900});
    quarn::qwin::QWindow host;
    host.handle = top;
    editor::MyCodeEditor page(wide.c_str());
    page.Create(&host, 5, 0);
    MoveWindow(page.handle, 0, 0, 1200, 900, TRUE);
    SetFocus(page.scintilla.handle);
    PumpMessages();

    const Clock::time_point start = Clock::now();
    if (!page.LoadFile(wide.c_str())) {
        std::fprintf(stderr, "cannot load %s\n", path.c_str());
        return 1;
    }
    const double loadMs = Ms(Clock::now() - start);
    // The index alone, counted again the same way.
    const Clock::time_point indexStart = Clock::now();
    editor::WordIndex fresh;
    editor::IndexDocument(page.scintilla, fresh);
    const double indexMs = Ms(Clock::now() - indexStart);
    const size_t distinct = fresh.Counts().size();

    const LRESULT middleLine = page.scintilla.Send(SCI_LINEFROMPOSITION, (WPARAM)page.scintilla.Send(SCI_GETLENGTH) / 2);
    page.scintilla.Send(SCI_GOTOPOS, (WPARAM)page.scintilla.Send(SCI_POSITIONFROMLINE, (WPARAM)middleLine));
    PumpMessages();

    // A heartbeat every 5 ms shows the longest the thread was busy.
    SetTimer(top, 77, 5, nullptr);
    Recorder::SetHandler([](HWND, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_TIMER && wParam == 77) {
            const Clock::time_point now = Clock::now();
            worstGapMs = std::max(worstGapMs, Ms(now - lastBeat));
            lastBeat = now;
            return 0;
        }
        return std::nullopt;
    });
    // The second letter of each opens the list: few, hundreds and
    // thousands of offers.
    static const char* const prefixes[] = {"pr", "to", "bu", "co", "re", "wi", "so", "va", "in", "st"};
    std::vector<double> opens;
    std::vector<double> lookups;
    size_t longestList = 0;
    PumpMessages();
    lastBeat = Clock::now();
    worstGapMs = 0;
    for (int round = 0; round < 3; ++round) {
        for (const char* prefix : prefixes) {
            vantrel::test::TypeText(top, std::string(1, prefix[0]).c_str());
            const Clock::time_point before = Clock::now();
            vantrel::test::TypeText(top, std::string(1, prefix[1]).c_str());
            opens.push_back(Ms(Clock::now() - before));
            if (page.scintilla.Send(SCI_AUTOCACTIVE) == 0)
                std::fprintf(stderr, "no list for %s\n", prefix);
            size_t prefixLength = 0;
            const Clock::time_point lookup = Clock::now();
            const size_t offered = editor::CompletionWords(page.scintilla, page.Words(), prefixLength).size();
            lookups.push_back(Ms(Clock::now() - lookup));
            longestList = std::max(longestList, offered);
            if (round == 0 && std::getenv("PERKEY"))
                std::printf("%s: %zu words, list open after %.1f ms\n", prefix, offered, opens.back());
            // The letters more, then gone again: each a change to count.
            vantrel::test::TypeText(top, "x ");
            page.scintilla.Send(SCI_AUTOCCANCEL);
            const LRESULT caret = page.scintilla.Send(SCI_GETCURRENTPOS);
            page.scintilla.Send(SCI_DELETERANGE, (WPARAM)caret - 4, 4);
            const Clock::time_point after = Clock::now();
            PumpUntil([&] { return Clock::now() - after > std::chrono::milliseconds(30); }, 1000);
        }
    }
    KillTimer(top, 77);
    Recorder::SetHandler(nullptr);
    const bool same = page.Words().Counts() == fresh.Counts();

    std::printf("file: %zu MiB generated C (%ld lines), %zu distinct words\n", mib,
                (long)page.scintilla.Send(SCI_GETLINECOUNT), distinct);
    std::printf("load with the word index: %.0f ms; the index alone: %.0f ms\n", loadMs, indexMs);
    std::printf("list opened by a keystroke: median %.1f ms, worst %.1f ms (%zu keystrokes, up to %zu words)\n",
                Median(opens), *std::max_element(opens.begin(), opens.end()), opens.size(), longestList);
    std::printf("of which finding the words: median %.1f ms, worst %.1f ms\n", Median(lookups),
                *std::max_element(lookups.begin(), lookups.end()));
    std::printf("typing: worst heartbeat gap %.1f ms\n", worstGapMs);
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
