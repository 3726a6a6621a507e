// The handshake of the tests where one thread must act while another
// already waits: AwaitSleeping blocks until the thread with this id sleeps
// (in its wait, as the kernel reports the thread's state) or has ended.
// Past about ten seconds it gives up; the other thread's wait then simply
// returns at once, and the test still checks what the wait answered.
#pragma once

#include <fstream>
#include <iterator>
#include <string>
#include <sys/types.h>
#include <thread>
#include <unistd.h>

namespace vantrel::test {

inline void AwaitSleeping(pid_t thread)
{
    const std::string path = "/proc/self/task/" + std::to_string(thread) + "/stat";
    for (int round = 0; round < 100000; ++round) {
        std::ifstream file(path);
        const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        // The state follows the name, which ends with the last ')'.
        const size_t close = text.rfind(')');
        if (close == std::string::npos || close + 2 >= text.size() || text[close + 2] == 'S')
            return;
        if (round >= 1000)
            usleep(100);
        else
            std::this_thread::yield();
    }
}

} // namespace vantrel::test
