/*
 * Paints what lies behind its rounded corners before the line edit draws, and turns each key into
 * a character code that the KeyPress handler may clear, keep or replace.
 */
#include "platform/CommandLine.h"
#include "platform/Backdrop.h"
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
    // What the box's rounded corners let through.
    {
        QPainter p(this);
        PaintBackdrop(this, p, e->rect());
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
    // Unchanged, the key goes to the line edit as typed; changed, the new code is inserted as one
    // character instead.
    if (k == before) QLineEdit::keyPressEvent(e);
    else insert(QString(QChar(k)));
}
