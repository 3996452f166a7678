#include "platform/CommandLine.h"
#include "platform/RichPane.h"
#include <QKeyEvent>
#include <QPainter>
#include <QPaintEvent>

CommandLine::CommandLine(QWidget *parent) : QLineEdit(parent)
{
    setFont(MapFont(QStringLiteral("Fixedsys"), 9));
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CommandLine::paintEvent(QPaintEvent *e)
{
    // What the box's rounded corners let through: the background of the nearest widget
    // behind it that paints one, its picture lined up as that widget lines it up.
    QWidget *back = parentWidget();
    while (back && !back->autoFillBackground() && !back->isWindow() && back->parentWidget() &&
           !back->parentWidget()->inherits("QMdiSubWindow"))
        back = back->parentWidget();
    if (back && !back->autoFillBackground() && !back->isWindow()) back = back->parentWidget();
    if (back) {
        QPainter p(this);
        p.setBrushOrigin(-mapTo(back, QPoint()));
        p.fillRect(e->rect(), back->palette().brush(back->backgroundRole()));
    }
    QLineEdit::paintEvent(e);
}

void CommandLine::keyPressEvent(QKeyEvent *e)
{
    int k = 0;
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) k = 13;
    else if (e->key() == Qt::Key_Escape) k = 27;
    else if (!e->text().isEmpty()) k = e->text().at(0).unicode();
    if (k == 0) { QLineEdit::keyPressEvent(e); return; }
    int before = k;
    if (KeyPress) KeyPress(k);
    if (k == 0) { e->accept(); return; }
    if (k == 13 || k == 27) { e->accept(); return; }
    if (k == before) QLineEdit::keyPressEvent(e);
    else insert(QString(QChar(k)));
}
