// Driving the real program on the X server: starting it in a folder with
// arguments, its standard error kept in a file, finding its main window,
// and xdotool for keys and the mouse, as a user's would arrive.
#pragma once

#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace e2e {

using namespace std::chrono_literals;

// Generous limits, only so that a broken program fails instead of hanging.
constexpr auto kStartLimit = std::chrono::seconds(60);
constexpr auto kExitLimit = std::chrono::seconds(60);

inline std::string Shell(const std::string& command)
{
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        std::array<char, 256> buffer;
        while (fgets(buffer.data(), buffer.size(), pipe) != nullptr)
            output += buffer.data();
        pclose(pipe);
    }
    while (!output.empty() && (output.back() == '\n' || output.back() == ' '))
        output.pop_back();
    return output;
}

// How often a wait looks again: files and processes cost next to nothing;
// each look through xdotool or xclip is a new X client, and an X server
// under a stream of them now and then refuses one (the program's own).
constexpr auto kPollEvery = std::chrono::milliseconds(20);
constexpr auto kPollXEvery = std::chrono::milliseconds(100);

// Polls until done() answers true or the limit passes; answers done().
inline bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit,
                      std::chrono::milliseconds every = kPollEvery)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return done();
        std::this_thread::sleep_for(every);
    }
    return true;
}

// Every process below pid, found through the kernel's child lists (one per
// thread: the builders start the compiler from threads of their own).
inline std::vector<int> Descendants(int pid)
{
    std::vector<int> found;
    std::vector<int> todo = {pid};
    while (!todo.empty()) {
        const std::string parent = "/proc/" + std::to_string(todo.back()) + "/task";
        todo.pop_back();
        std::error_code gone;
        for (auto thread = std::filesystem::directory_iterator(parent, gone);
             !gone && thread != std::filesystem::directory_iterator(); thread.increment(gone)) {
            std::ifstream children(thread->path() / "children");
            for (int child = 0; children >> child;) {
                found.push_back(child);
                todo.push_back(child);
            }
        }
    }
    return found;
}

// The command name of a process ("" once it is gone).
inline std::string CommandName(int pid)
{
    std::ifstream file("/proc/" + std::to_string(pid) + "/comm");
    std::string name;
    std::getline(file, name);
    return name;
}

class Program {
public:
    // Starts the program in the folder (empty: this one) with the arguments.
    // Its standard error goes to a file of its own, read by ErrorOutput.
    explicit Program(const char* path, const std::vector<std::string>& arguments = {},
                     const std::string& folder = "")
    {
        static int started = 0;
        const char* base = std::getenv("VANTREL_TEST_TMP");
        errorFile = std::filesystem::path(base != nullptr ? base : "/tmp") /
                    ("program-" + std::to_string(getpid()) + "-" + std::to_string(++started) + ".stderr");

        std::vector<char*> argv{const_cast<char*>(path)};
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);

        // Qt's fatal messages carry no mark of their own; give them one.
        std::vector<std::string> variables;
        for (char** variable = environ; *variable != nullptr; ++variable)
            if (std::strncmp(*variable, "QT_MESSAGE_PATTERN=", 19) != 0)
                variables.emplace_back(*variable);
        variables.emplace_back("QT_MESSAGE_PATTERN=%{if-fatal}Qt fatal: %{endif}"
                               "%{if-category}%{category}: %{endif}%{message}");
        std::vector<char*> envp;
        for (std::string& variable : variables)
            envp.push_back(variable.data());
        envp.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        if (!folder.empty())
            posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorFile.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC | O_APPEND, 0644);
        if (posix_spawn(&pid, path, &actions, nullptr, argv.data(), envp.data()) != 0)
            pid = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~Program()
    {
        if (pid > 0 && !exitStatus) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    bool Running()
    {
        Poll();
        return pid > 0 && !exitStatus;
    }

    // The exit status once the program ended within the limit: its exit
    // code, or 128 + the signal that ended it.
    std::optional<int> WaitForExit(std::chrono::milliseconds limit)
    {
        WaitUntil([&] { return !Running(); }, limit);
        return exitStatus;
    }

    // All the program (and the processes it started) wrote on standard error.
    std::string ErrorOutput() const
    {
        std::ifstream in(errorFile, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Waits until the program has written the text on standard error
    // `times` times in all; the file dialogs and message boxes that the
    // test variables answer say so there.
    bool WaitForErrorOutput(const std::string& text, size_t times, std::chrono::milliseconds limit)
    {
        return WaitUntil(
            [&] {
                const std::string all = ErrorOutput();
                size_t count = 0;
                for (size_t at = all.find(text); at != std::string::npos; at = all.find(text, at + 1))
                    ++count;
                return count >= times || !Running();
            },
            limit);
    }

    // This program's visible window titled exactly "Vantrel", once it shows.
    std::string WaitForMainWindow()
    {
        std::string window;
        WaitUntil(
            [&] {
                const std::string ids = Shell("xdotool search --onlyvisible --pid " + std::to_string(pid) +
                                              " --name '^Vantrel$' 2>/dev/null");
                window = ids.substr(0, ids.find('\n'));
                return !window.empty() || !Running();
            },
            kStartLimit, kPollXEvery);
        return window;
    }

    // The processes the program started that run with that command name.
    std::vector<int> Started(const std::string& name) const
    {
        std::vector<int> found;
        for (int child : Descendants(pid))
            if (CommandName(child) == name)
                found.push_back(child);
        return found;
    }

    pid_t pid = -1;
    std::optional<int> exitStatus;
    int signal = 0; // the signal that ended it, 0 when it exited

private:
    void Poll()
    {
        if (pid <= 0 || exitStatus)
            return;
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
            exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
    }

    std::filesystem::path errorFile;
};

// Keys sent to the window itself: no window manager gives it the focus here.
inline void Keys(const std::string& window, const std::string& keys)
{
    Shell("xdotool key --window " + window + " --delay 30 " + keys + " 2>/dev/null");
}

inline void Type(const std::string& window, const std::string& text)
{
    Shell("xdotool type --window " + window + " --delay 20 '" + text + "' 2>/dev/null");
}

struct Geometry {
    int x = 0, y = 0, width = 0, height = 0;
};

inline Geometry GeometryOf(const std::string& window)
{
    Geometry g;
    const std::string text = Shell("xdotool getwindowgeometry --shell " + window + " 2>/dev/null");
    std::sscanf(text.c_str(), "WINDOW=%*d X=%d Y=%d WIDTH=%d HEIGHT=%d", &g.x, &g.y, &g.width, &g.height);
    return g;
}

// The text on the X clipboard, as another program would paste it.
inline std::string Clipboard()
{
    return Shell("xclip -o -selection clipboard 2>/dev/null");
}

} // namespace e2e
