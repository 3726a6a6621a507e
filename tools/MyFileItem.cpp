/*
 * Stores a file's name and path, and ignores requests for a context menu.
 */
#include "tools/MyFileItem.h"

namespace tools {

MyFileItem::MyFileItem(const quarn::core::QString& name, const quarn::core::QString& path)
    : name(name), path(path)
{
}

void MyFileItem::ShowContextMenu(int x, int y)
{
}

MyFileItem::~MyFileItem() = default;

} // namespace tools
