#pragma once
#include <QObject>

class VbTimer;

// As desktop toolkits do, the text caret blinks only for a while after the last key press;
// then it stays shown and nothing wakes up for it until the next key press. One for the
// whole program: it watches every key press.
class CaretBlink : public QObject
{
    Q_OBJECT
public:
    explicit CaretBlink(QObject *parent = nullptr);
    ~CaretBlink() override;
    static constexpr int BlinkForMs = 10000;
    // Runs out BlinkForMs after the last key press; tests fire it.
    VbTimer &Idle() { return *m_idle; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void stop();
    VbTimer *m_idle;
    int m_flashMs;  // the desktop's blink period; 0 when it does not blink at all
};
