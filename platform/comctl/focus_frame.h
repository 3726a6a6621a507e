// The focus marks Qt's style draws too faintly: a dotted frame in the
// control's own text colour, so it shows on any background a theme gives.
#pragma once

#include <QAbstractScrollArea>
#include <QPalette>

namespace platform::comctl {

// Draws the mark on the rectangle of the widget when the widget has the
// focus and its window shows focus marks; call it at the end of its paint
// event.
void PaintFocusRect(QWidget& widget, const QRect& rect, QPalette::ColorRole textRole);

// Draws the mark on the view's viewport when the view has the focus; call it
// at the end of the view's paint event.
void PaintFocusFrame(QAbstractScrollArea& view);

// Template for an item view that shows the mark and repaints it as the
// focus comes and goes.
template <typename View>
class FramedOnFocus : public View {
protected:
    void paintEvent(QPaintEvent* event) override
    {
        View::paintEvent(event);
        PaintFocusFrame(*this);
    }
    void focusInEvent(QFocusEvent* event) override
    {
        View::focusInEvent(event);
        this->viewport()->update();
    }
    void focusOutEvent(QFocusEvent* event) override
    {
        View::focusOutEvent(event);
        this->viewport()->update();
    }
};

} // namespace platform::comctl
