// Timers over QTimer.
#include "platform/qt/timer.h"

#include <QTimer>

namespace platform::qt {

namespace {

class QtTimer : public Timer {
public:
    explicit QtTimer(std::function<void()> onFire) : callback(std::move(onFire))
    {
        timer.setTimerType(Qt::PreciseTimer);
        // The lambda holds a plain this, so the object must stay at one address while the
        // connection exists; the connection ends when the timer member is destroyed.
        QObject::connect(&timer, &QTimer::timeout, [this] { callback(); });
    }

    void Start(unsigned milliseconds, bool singleShot) override
    {
        timer.setSingleShot(singleShot);
        timer.start(static_cast<int>(milliseconds));
    }
    void Stop() override { timer.stop(); }
    bool Active() const override { return timer.isActive(); }

private:
    std::function<void()> callback;
    // Declared after callback, so it is destroyed first and cannot fire into a destroyed callback.
    QTimer timer;
};

} // namespace

std::unique_ptr<Timer> Timer::Create(std::function<void()> onFire)
{
    return std::make_unique<QtTimer>(std::move(onFire));
}

} // namespace platform::qt
