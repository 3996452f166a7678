#pragma once
#include <QWidget>

// The dashboard's clock. A new time repaints only the characters that changed and lays
// nothing out: the clock is as wide as its widest text from the start. Screen readers know
// it by a name that stays ("Clock") and read the time as its description when asked,
// rather than being told of a new name every second.
class ClockLabel : public QWidget
{
    Q_OBJECT
public:
    explicit ClockLabel(QWidget *parent = nullptr);
    QString text() const { return m_text; }
    void setText(const QString &text);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *e) override;
    void changeEvent(QEvent *e) override;

private:
    QRect textRect() const;
    QString m_text;
    int m_width = 0;  // of the widest text the clock shows
};
