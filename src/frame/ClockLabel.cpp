/*
 * A clock widget that keeps a fixed width and repaints only the characters that change. The
 * constructor installs, once, an accessibility factory that reports the shown text as the
 * description, and sizes the clock for its widest time. setText finds the prefix shared with the
 * old text and repaints from there to the end of the longer text.
 */
#include "frame/ClockLabel.h"
#include "platform/Backdrop.h"
#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QLocale>
#include <QPaintEvent>
#include <QPainter>

namespace {

class ClockAccessible : public QAccessibleWidget
{
public:
    explicit ClockAccessible(QWidget *w) : QAccessibleWidget(w, QAccessible::StaticText) {}
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Description) return static_cast<ClockLabel *>(widget())->text();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface *clockAccessible(const QString &className, QObject *object)
{
    // Other classes get null, so Qt asks the other factories.
    if (className == QLatin1String("ClockLabel") && object && object->isWidgetType())
        return new ClockAccessible(static_cast<QWidget *>(object));
    return nullptr;
}

} // namespace

ClockLabel::ClockLabel(QWidget *parent) : QWidget(parent)
{
    // A static initialiser installs the factory once, when the first clock is built.
    static const bool installed = (QAccessible::installFactory(clockAccessible), true);
    Q_UNUSED(installed);
    setAccessibleName(QStringLiteral("Clock"));
    // It paints its own background: a new second repaints the clock's digits alone, not
    // the dashboard behind them.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // A null event sizes the clock without passing the event on or laying anything out again.
    changeEvent(nullptr);
}

void ClockLabel::changeEvent(QEvent *e)
{
    if (!e || e->type() == QEvent::FontChange) {
        const QLocale loc;
        const QFontMetrics fm = fontMetrics();
        m_width = std::max(fm.horizontalAdvance(QStringLiteral("00:00:00 ") + loc.amText()),
                           fm.horizontalAdvance(QStringLiteral("00:00:00 ") + loc.pmText()));
        if (e) updateGeometry();
    }
    if (e) QWidget::changeEvent(e);
}

QSize ClockLabel::sizeHint() const
{
    return QSize(m_width + 2, fontMetrics().height());
}

QRect ClockLabel::textRect() const
{
    const int h = fontMetrics().height();
    // The text row is centred vertically in the widget.
    return QRect(0, (height() - h) / 2, width(), h);
}

void ClockLabel::setText(const QString &text)
{
    if (text == m_text) return;
    const QFontMetrics fm = fontMetrics();
    qsizetype same = 0;
    while (same < text.size() && same < m_text.size() && text[same] == m_text[same]) ++same;
    const int oldWidth = fm.horizontalAdvance(m_text);
    m_text = text;
    // From the first changed character on; the end as far as the longer of the two texts.
    const int from = fm.horizontalAdvance(text.left(same));
    const int to = std::max(oldWidth, fm.horizontalAdvance(text)) + 2;
    const QRect r = textRect();
    // Going from 12:00:05 to 12:00:06, same is 7, so the area starts one pixel before the last
    // digit and reaches past the wider of the two texts.
    update(QRect(std::max(0, from - 1), r.top(), to - from + 2, r.height()));
}

void ClockLabel::paintEvent(QPaintEvent *e)
{
    QPainter p(this);
    PaintBackdrop(this, p, e->rect());
    p.setPen(palette().color(foregroundRole()));
    p.drawText(textRect(), Qt::AlignLeft | Qt::AlignVCenter, m_text);
}
