/*
 * Start creates a thread whose entry function calls the virtual Run on this object. Stopping is
 * only a request: Run has to watch stopEvent itself.
 */
#include "tools/MyThread.h"

namespace tools {

MyThread::MyThread() : thread(nullptr), stopEvent(false), running(false) {}

MyThread::~MyThread()
{
    if (thread != nullptr) {
        SetEvent(stopEvent.handle);
        WaitForSingleObject(thread, 50);
        CloseHandle(thread);
        thread = nullptr;
    }
}

void MyThread::Stop()
{
    if (thread != nullptr) {
        SetEvent(stopEvent.handle);
        WaitForSingleObject(thread, 50);
        // Closing the handle does not end the thread; one that outlasts the 50 ms runs on, but can
        // no longer be waited for here.
        CloseHandle(thread);
        thread = nullptr;
    }
}

void MyThread::RequestStop()
{
    if (running) {
        SetEvent(stopEvent.handle);
        Sleep(50);
    }
}

void MyThread::Start()
{
    DWORD id = 0;
    thread = CreateThread(nullptr, 0, ThreadEntry, this, 0, &id);
    if (thread == nullptr)
        return;
    if (WaitForSingleObject(thread, 0) == WAIT_OBJECT_0) {
        CloseHandle(thread);
        thread = nullptr;
    } else {
        running = true;
    }
}

DWORD WINAPI MyThread::ThreadEntry(LPVOID self)
{
    return static_cast<MyThread*>(self)->Run();
}

} // namespace tools
