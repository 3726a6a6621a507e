// A GUI-thread timer that calls back when it fires. Plain C++.
#pragma once

#include <functional>
#include <memory>

namespace platform::qt {

class Timer {
public:
    virtual ~Timer() = default;
    // The callback runs on the GUI thread, from Qt's event processing.
    static std::unique_ptr<Timer> Create(std::function<void()> onFire);
    // Restarts the timer; a single-shot timer fires once.
    virtual void Start(unsigned milliseconds, bool singleShot) = 0;
    virtual void Stop() = 0;
    virtual bool Active() const = 0;
};

} // namespace platform::qt
