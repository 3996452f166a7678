#include "platform/Backdrop.h"
#include <QPainter>
#include <QWidget>

void PaintBackdrop(QWidget *widget, QPainter &painter, const QRect &rect)
{
    QWidget *back = widget->parentWidget();
    // A window inside the MDI area is painted on its subwindow, which paints the background.
    while (back && !back->autoFillBackground() && !back->isWindow() && !back->inherits("QMdiSubWindow"))
        back = back->parentWidget();
    if (!back) return;
    painter.save();
    painter.setBrushOrigin(-widget->mapTo(back, QPoint()));
    painter.fillRect(rect, back->palette().brush(back->backgroundRole()));
    painter.restore();
}
