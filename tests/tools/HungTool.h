// The hang fixture as a tool that never ends: the processes it starts note
// their ids in a file of the test's own, so a test can see whether they
// still run.
#pragma once

#include "ToolTestFiles.h"

#include <signal.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace tooltest {

class HungTool {
public:
    explicit HungTool(const fs::path& folder) : pids_(folder / "hang-pids")
    {
        fs::remove(pids_);
        setenv("VANTREL_HANG_PIDS", pids_.c_str(), 1);
    }
    HungTool(const HungTool&) = delete;
    HungTool& operator=(const HungTool&) = delete;
    ~HungTool()
    {
        for (int pid : Pids())
            kill(pid, SIGKILL); // never leave one behind, whatever the test saw
        unsetenv("VANTREL_HANG_PIDS");
    }

    static const wchar_t* Path() { return L"" VANTREL_FIXTURE_HANG; }

    std::vector<int> Pids() const
    {
        std::vector<int> pids;
        std::ifstream in(pids_);
        int pid;
        while (in >> pid)
            pids.push_back(pid);
        return pids;
    }

    // Waits until the tool and its child both run.
    bool WaitUntilRunning() const
    {
        for (int i = 0; i < 2000 && Pids().size() < 2; ++i)
            Sleep(5);
        return Pids().size() >= 2;
    }

    // Waits until none of its processes runs any more (a zombie no longer
    // runs).
    bool WaitUntilGone() const
    {
        for (int i = 0; i < 2000; ++i) {
            bool any = false;
            for (int pid : Pids())
                any = any || IsRunning(pid);
            if (!any)
                return true;
            Sleep(5);
        }
        return false;
    }

    static bool IsRunning(int pid)
    {
        std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
        std::string line;
        if (!std::getline(in, line))
            return false;
        const size_t close = line.rfind(')');
        return close != std::string::npos && close + 2 < line.size() && line[close + 2] != 'Z';
    }

private:
    fs::path pids_;
};

} // namespace tooltest
