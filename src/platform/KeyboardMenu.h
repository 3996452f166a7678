#pragma once
#include <QPoint>
#include <functional>
class QWidget;

// The keyboard's way to a control's pop-up menu: the Menu key and Shift+F10 run `open`, the
// same action the right button runs, and the control's own keyboard menu (a line box's
// edit menu) no longer shows.
void OpenMenuByKeyboard(QWidget *control, std::function<void()> open);
// Where a pop-up opens: at the keyboard's place in the control that asked for it from the
// keyboard, else at the pointer.
QPoint PopupPoint();
