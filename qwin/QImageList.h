// Owns an image list: the users create and fill it, hand it to controls,
// and this destroys it at the end.
#pragma once

#include <win32.h>

namespace quarn::qwin {

class QImageList {
public:
    QImageList() = default;
    QImageList(const QImageList&) = delete;
    QImageList& operator=(const QImageList&) = delete;
    virtual ~QImageList();

    HIMAGELIST list = nullptr;
};

}  // namespace quarn::qwin
