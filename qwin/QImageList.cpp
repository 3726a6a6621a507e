/*
 * Destroys the owned image list, clearing the field before the handle goes.
 */
#include "qwin/QImageList.h"

namespace quarn::qwin {

QImageList::~QImageList()
{
    if (list == nullptr)
        return;
    const HIMAGELIST owned = list;
    list = nullptr;
    ImageList_Destroy(owned);
}

}  // namespace quarn::qwin
