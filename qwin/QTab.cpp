/*
 * Deletes the page, so whoever keeps it must null the field first.
 */
#include "qwin/QTab.h"

#include "qwin/QPanel.h"

namespace quarn::qwin {

QTab::~QTab()
{
    delete page;
}

}  // namespace quarn::qwin
