// One file of a project, as listed in its project file.
#pragma once

#include "core/QString.h"
#include "tools/ITreeItem.h"

namespace tools {

struct MyFileItem : public ITreeItem {
    MyFileItem(const quarn::core::QString& name, const quarn::core::QString& path);
    // Open, and Remove from project.
    void ShowContextMenu(int x, int y) override;
    virtual ~MyFileItem();

    // The name as stored in the project file, in practice a bare file name.
    quarn::core::QString name;
    // The project's folder joined with the name; also the item's tree path.
    quarn::core::QString path;
};

} // namespace tools
