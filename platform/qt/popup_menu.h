// A popup menu shown at a point; the caller's modal loop waits until it
// closes. Plain C++.
#pragma once

#include "platform/qt/native_window.h"

#include <functional>
#include <memory>

namespace platform::qt {

class PopupMenu {
public:
    virtual ~PopupMenu() = default;
    // provide() answers the items of a popup (the root one first) as it opens.
    static std::unique_ptr<PopupMenu> Create(std::function<MenuItems(void*)> provide, void* root);
    // Opens with a corner at the point: horizontal 0 left, 1 centre, 2 right
    // edge at the point; vertical 0 top, 1 centre, 2 bottom.
    virtual void Open(POINT screen, int horizontal, int vertical) = 0;
    virtual bool IsOpen() const = 0;
    // The command chosen, 0 when the menu closed without one.
    virtual unsigned Chosen() const = 0;
    virtual void Close() = 0;
};

} // namespace platform::qt
