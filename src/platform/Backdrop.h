#pragma once
class QPainter;
class QRect;
class QWidget;

// Fills the rectangle of the widget with what shows behind it: the background of the
// nearest widget behind it that paints one, its picture lined up as that widget lines it
// up. A widget that paints this first can be opaque, so that repainting a few of its pixels
// does not repaint the widgets and window frame behind them.
void PaintBackdrop(QWidget *widget, QPainter &painter, const QRect &rect);
