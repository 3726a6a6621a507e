// The base of the builders: an object whose Run does its work on a thread
// of its own.
#pragma once

#include "qthread/QManualEvent.h"

namespace tools {

class MyThread {
public:
    MyThread();
    MyThread(const MyThread&) = delete;
    MyThread& operator=(const MyThread&) = delete;
    // Signals stopEvent and waits up to 50 ms, then lets go of the thread.
    virtual ~MyThread();

    // The thread's body; its result is the thread's exit code.
    virtual unsigned Run() = 0;
    // Signals stopEvent, waits up to 50 ms for the thread and lets go of it.
    virtual void Stop();
    // Signals stopEvent and sleeps 50 ms when the thread was running.
    virtual void RequestStop();

    // Starts the thread. If it cannot be created the work simply does not
    // happen; a thread that has already ended leaves thread null.
    void Start();

    // Null until started, and again after Stop or when the thread had
    // ended before Start looked at it.
    HANDLE thread;
    // Not set at construction.
    quarn::qthread::QManualEvent stopEvent;
    // The thread had not ended yet when Start looked; never cleared.
    bool running;

private:
    static DWORD WINAPI ThreadEntry(LPVOID self);
};

} // namespace tools
