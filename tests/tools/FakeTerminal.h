// A stand-in for the terminal window, placed first on PATH while it lives:
// a script named x-terminal-emulator that records its arguments (each ended
// by a zero byte) and its current folder, then runs the command it was
// given with a key waiting on its input, keeping what the command printed.
// The tests run without a display, so a real terminal cannot open here.
#pragma once

#include "ToolTestFiles.h"

#include <sys/stat.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace tooltest {

class FakeTerminal {
public:
    explicit FakeTerminal(const fs::path& folder) : folder_(folder)
    {
        const fs::path bin = folder / "bin";
        fs::create_directories(bin);
        WriteFile(bin / "x-terminal-emulator",
                  "#!/bin/sh\n"
                  "printf '%s\\0' \"$@\" > \"$VANTREL_FAKE_TERMINAL/args\"\n"
                  "pwd > \"$VANTREL_FAKE_TERMINAL/folder\"\n"
                  "shift\n"
                  "printf 'k' | \"$@\" > \"$VANTREL_FAKE_TERMINAL/output\" 2>&1\n");
        chmod((bin / "x-terminal-emulator").c_str(), 0755);

        const char* path = std::getenv("PATH");
        savedPath_ = path != nullptr ? path : "";
        setenv("PATH", (bin.string() + ":" + savedPath_).c_str(), 1);
        setenv("VANTREL_FAKE_TERMINAL", folder.c_str(), 1);
    }
    FakeTerminal(const FakeTerminal&) = delete;
    FakeTerminal& operator=(const FakeTerminal&) = delete;
    ~FakeTerminal()
    {
        setenv("PATH", savedPath_.c_str(), 1);
        unsetenv("VANTREL_FAKE_TERMINAL");
    }

    bool Ran() const { return fs::exists(folder_ / "args"); }

    std::vector<std::string> Arguments() const
    {
        std::vector<std::string> arguments;
        const std::string text = ReadFile(folder_ / "args");
        size_t start = 0;
        while (start < text.size()) {
            const size_t end = text.find('\0', start);
            arguments.push_back(text.substr(start, end - start));
            start = end + 1;
        }
        return arguments;
    }

    // The terminal's current folder, without its line feed.
    std::string Folder() const
    {
        std::string text = ReadFile(folder_ / "folder");
        if (!text.empty() && text.back() == '\n')
            text.pop_back();
        return text;
    }

    std::string Output() const { return ReadFile(folder_ / "output"); }

    // Forgets the last run.
    void Reset() const
    {
        fs::remove(folder_ / "args");
        fs::remove(folder_ / "folder");
        fs::remove(folder_ / "output");
    }

private:
    fs::path folder_;
    std::string savedPath_;
};

// A program for the terminal to run: a script that notes in its folder that
// it ran, its current folder ("folder") and, when VANTREL_IDE_PID names a
// process, that process's current folder at the time ("ide-folder"), then
// ends with the exit code.
inline fs::path MakeProgram(const fs::path& path, int exitCode)
{
    WriteFile(path, "#!/bin/sh\n"
                    "here=$(dirname \"$0\")\n"
                    "echo ran > \"$here/ran\"\n"
                    "pwd > \"$here/folder\"\n"
                    "if [ -n \"$VANTREL_IDE_PID\" ]; then\n"
                    "    readlink \"/proc/$VANTREL_IDE_PID/cwd\" > \"$here/ide-folder\"\n"
                    "fi\n"
                    "exit " +
                        std::to_string(exitCode) + "\n");
    chmod(path.c_str(), 0755);
    return path;
}

} // namespace tooltest
