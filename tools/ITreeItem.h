// What the Solution Explorer shows as an item that reacts to the mouse.
#pragma once

namespace tools {

class ITreeItem {
public:
    // Shows the item's context menu at x, y (screen coordinates).
    virtual void ShowContextMenu(int x, int y) = 0;

protected:
    // Items are destroyed as what they are, never through this interface.
    ~ITreeItem() = default;
};

} // namespace tools
