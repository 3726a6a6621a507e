// What the backend's files share: event translation, menu building and the
// hand-back state. Platform-private: includes Qt.
#pragma once

#include "platform/qt/native_window.h"

#include <QEvent>
#include <QPointer>

#include <functional>
#include <memory>

class QKeyEvent;
class QMenu;
class QMouseEvent;
class QWheelEvent;
class QWidget;

namespace platform::qt {

struct InputOrigin {
    QPointer<QObject> target;
    std::unique_ptr<QEvent> event;
};

// True while an original event is being handed back: every input event then
// goes where Qt sends it, and no widget reports it again.
bool HandingBack();

// Qt events as the window manager's input records.
void TranslateKey(const QKeyEvent& event, KeyInput& input);
void TranslateMouse(const QMouseEvent& event, QWidget* client, MouseInput& input);
void TranslateWheel(const QWheelEvent& event, QWidget* client, MouseInput& input);

// Catches the input of a system control's widgets (and their children) so
// that it goes through the message queue first.
void CaptureInput(QWidget* root, WindowEvents* events);

// Fills a menu from items; popups fill themselves from provide() each time
// they open. Commands go to choose().
void FillMenu(QMenu* menu, const MenuItems& items, const std::function<MenuItems(void*)>& provide,
              const std::function<void(unsigned)>& choose);

} // namespace platform::qt
