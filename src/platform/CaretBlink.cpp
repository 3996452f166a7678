#include "platform/CaretBlink.h"
#include "net/Timer.h"
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QStyleHints>

CaretBlink::CaretBlink(QObject *parent)
    : QObject(parent), m_idle(new VbTimer(BlinkForMs, true, this)),
      m_flashMs(QGuiApplication::styleHints()->cursorFlashTime())
{
    connect(m_idle, &VbTimer::Timer, this, &CaretBlink::stop);
    QCoreApplication::instance()->installEventFilter(this);
}

CaretBlink::~CaretBlink()
{
    QCoreApplication::instance()->removeEventFilter(this);
    QGuiApplication::styleHints()->setCursorFlashTime(m_flashMs);
}

bool CaretBlink::eventFilter(QObject *watched, QEvent *event)
{
    Q_UNUSED(watched);
    if (event->type() == QEvent::KeyPress) {
        QStyleHints *hints = QGuiApplication::styleHints();
        if (hints->cursorFlashTime() != m_flashMs) hints->setCursorFlashTime(m_flashMs);
        // Counted anew from this key (one press reaches the window, then the widget).
        m_idle->setEnabled(false);
        m_idle->setEnabled(true);
    }
    return false;
}

// Every text box's blink timer stops with its caret shown.
void CaretBlink::stop()
{
    m_idle->setEnabled(false);
    QGuiApplication::styleHints()->setCursorFlashTime(0);
}
