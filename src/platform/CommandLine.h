#pragma once
#include <QLineEdit>
#include <functional>

// A one-line command box whose key handler sees each typed character code first and
// may swallow it by setting the code to 0 (13 = Enter, 27 = Esc).
// It paints its whole rectangle itself, so a caret blink repaints the caret's few pixels
// and not the window and frame behind them.
class CommandLine : public QLineEdit
{
    Q_OBJECT
public:
    explicit CommandLine(QWidget *parent = nullptr);
    std::function<void(int &)> KeyPress;
protected:
    void keyPressEvent(QKeyEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
};
