/*
 * Stores a project file's name and path, and offers its commands in a menu at the given point.
 */
#include "tools/MyFileItem.h"

#include "resources/resource.h"
#include "tools/ContextMenu.h"

#include <iterator>

namespace tools {

MyFileItem::MyFileItem(const quarn::core::QString& name, const quarn::core::QString& path)
    : name(name), path(path)
{
}

void MyFileItem::ShowContextMenu(int x, int y)
{
    static const ContextMenuEntry entries[] = {
        {L"Open", IDM_OPEN_PROJECT_FILE},
        {nullptr, 0},
        {L"Remove from project", IDM_REMOVE_FROM_PROJECT},
    };
    // The qualifier is needed: inside the class, the member of the same name hides the free
    // function.
    tools::ShowContextMenu(entries, std::size(entries), x, y);
}

MyFileItem::~MyFileItem() = default;

} // namespace tools
