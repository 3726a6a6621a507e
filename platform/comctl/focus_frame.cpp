/*
 * Outlines are dotted, one pixel wide and unfilled, in a palette text colour; both functions
 * return before creating a painter when their focus test fails.
 */
#include "platform/comctl/focus_frame.h"

#include <QPainter>
#include <QPalette>

namespace platform::comctl {

void PaintFocusRect(QWidget& widget, const QRect& rect, QPalette::ColorRole textRole)
{
    if (!widget.hasFocus() || !widget.window()->testAttribute(Qt::WA_KeyboardFocusChange))
        return;
    QPainter painter(&widget);
    painter.setPen(QPen(widget.palette().color(textRole), 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect);
}

void PaintFocusFrame(QAbstractScrollArea& view)
{
    if (!view.hasFocus())
        return;
    QWidget* viewport = view.viewport();
    QPainter painter(viewport);
    QPen pen(viewport->palette().color(QPalette::Text), 1, Qt::DotLine);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // QPainter's outline reaches one pixel past the given size, so a 100 by 50 viewport gets a 99
    // by 49 rectangle and keeps its right and bottom edges visible.
    painter.drawRect(viewport->rect().adjusted(0, 0, -1, -1));
}

} // namespace platform::comctl
