// Built only by the test beside it, which expects the build to fail: the
// program's folders get no Qt include paths, so Qt stays inside platform/.
#include "shell/MyWin.h"

#include <QWidget>
