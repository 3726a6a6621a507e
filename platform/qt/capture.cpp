// System controls are Qt widgets that would act on their input at once. Their
// key, mouse and wheel events are held back and reported instead, so they
// pass through the message queue (and the accelerators) first; default
// processing then hands the original event back.
#include "platform/qt/qt_private.h"

#include <QChildEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>

namespace platform::qt {

namespace {

// Takes input away from a control's widgets and gives it back on request. InputCapture, an event
// filter on the root and its child widgets, clones each input event into an InputOrigin, reports
// the translated record to WindowEvents and stops the original. HandBack later sends a copy of the
// clone to its target, and Redirect makes a record aimed at another widget. This count is above
// zero while HandBack is sending, which lets input through the filter instead of capturing it
// again.
int handingBack = 0;

bool IsInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
        return true;
    default:
        return false;
    }
}

class InputCapture : public QObject {
public:
    // As a child of root the filter is deleted with it. events is not owned and must stay valid as
    // long as root can receive input.
    InputCapture(QWidget* root, WindowEvents* events) : QObject(root), root(root), events(events)
    {
        Watch(root);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Widgets added after the capture began are watched too. The event itself still goes on to
        // its receiver.
        if (event->type() == QEvent::ChildAdded) {
            auto* added = static_cast<QChildEvent*>(event)->child();
            if (added->isWidgetType())
                Watch(static_cast<QWidget*>(added));
            return false;
        }
        if (!IsInput(event->type()) || HandingBack())
            return false;
        auto origin = std::make_shared<InputOrigin>();
        origin->target = watched;
        // Qt's event doesn't outlast its delivery, so a clone is kept for handing back.
        origin->event.reset(event->clone());
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            KeyInput input;
            TranslateKey(*static_cast<QKeyEvent*>(event), input);
            input.origin = std::move(origin);
            events->OnKey(input);
            break;
        }
        case QEvent::Wheel: {
            MouseInput input;
            TranslateWheel(*static_cast<QWheelEvent*>(event), root, input);
            input.origin = std::move(origin);
            events->OnMouse(input);
            break;
        }
        // Only the mouse types of IsInput get here, which makes the cast valid. A type added to
        // IsInput needs its own case unless it is a QMouseEvent.
        default: {
            MouseInput input;
            TranslateMouse(*static_cast<QMouseEvent*>(event), root, input);
            input.origin = std::move(origin);
            events->OnMouse(input);
            break;
        }
        }
        // Accepted as well as stopped, or Qt would offer the event to the parent widget, where
        // this filter would report it a second time.
        event->accept();
        return true;
    }

private:
    void Watch(QWidget* widget)
    {
        // Popups of a control (a combo box's list) are windows of their own.
        if (widget != root && widget->isWindow())
            return;
        widget->installEventFilter(this);
        for (QObject* child : widget->children()) {
            if (child->isWidgetType())
                Watch(static_cast<QWidget*>(child));
        }
    }

    QWidget* root;
    WindowEvents* events;
};

} // namespace

bool HandingBack()
{
    return handingBack > 0;
}

void HandBack(const std::shared_ptr<InputOrigin>& origin)
{
    // The target may have been destroyed while the input waited; the event is then dropped.
    if (!origin || origin->target.isNull() || !origin->event)
        return;
    // A copy is sent, so the receiver's changes, such as the accepted flag, leave the stored event
    // as it was.
    std::unique_ptr<QEvent> event(origin->event->clone());
    // A count rather than a flag, since a handler may hand back another event before this send
    // returns.
    ++handingBack;
    QCoreApplication::sendEvent(origin->target.data(), event.get());
    --handingBack;
}

std::shared_ptr<InputOrigin> Redirect(const std::shared_ptr<InputOrigin>& origin, QWidget* widget)
{
    if (!origin || !origin->event || widget == nullptr)
        return nullptr;
    // Follows focus proxies to the end of the chain: if A defers to B and B to C, the event goes
    // to C.
    while (widget->focusProxy() != nullptr)
        widget = widget->focusProxy();
    auto redirected = std::make_shared<InputOrigin>();
    redirected->target = widget;
    redirected->event.reset(origin->event->clone());
    return redirected;
}

void CaptureInput(QWidget* root, WindowEvents* events)
{
    new InputCapture(root, events);
}

} // namespace platform::qt
