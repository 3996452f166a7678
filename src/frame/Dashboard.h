#pragma once
#include "frame/ClockLabel.h"
#include <QObject>
class CommandLine;
class FrameServices;
class QAction;
class QFrame;
class QHBoxLayout;
class QLabel;
class QMdiArea;
class QMenu;
class QWidget;
class VbTimer;
namespace core { class Session; class Screen; }

// The dashboard panel's own controls: the clock in its top row, and below that row the raw
// command box with its label and the four pictures; the picture pop-up, and the OrvelIRC
// menu's Capture and Color items. Made in two steps at the frame's moments: the clock with
// the top row, the rest once the menus exist.
class Dashboard : public QObject
{
    Q_OBJECT
public:
    // Puts the clock at the end of the panel's top row.
    Dashboard(QFrame *panel, QHBoxLayout *row, QObject *parent);
    // Builds the part below the top row, the picture pop-up and the Capture menu (into the
    // OrvelIRC menu) and the Color item (after the items already there).
    void Build(core::Session &session, core::Screen &screen, FrameServices &frame, QMdiArea *mdi, QMenu *orvelMenu,
               QWidget *menuParent);

    ClockLabel *Label22 = nullptr;  // the clock
    void ShowClock();               // the clock label, set only when its text changes

    // The panel's raw command box and its label, and its four small pictures.
    QLabel *Label9 = nullptr;
    CommandLine *Text1 = nullptr;
    QLabel *Image1 = nullptr, *Image2 = nullptr, *Image3 = nullptr, *Image4 = nullptr;
    // What the panel shows below its top row once it is opened.
    QWidget *PanelLower = nullptr;
    // The picture pop-up of the panel.
    QMenu *mnuFrmOrvelMainOptions = nullptr;
    QAction *mnuChooseYourOwn = nullptr;
    QMenu *mnuCapture = nullptr;
    QAction *mnuCaptureNow = nullptr, *mnuShowCapture = nullptr;
    // Takes the capture that Capture Now asked for, once its menu is off the screen.
    VbTimer *CaptureTimer = nullptr;
    QAction *mnuColor = nullptr;

    void Text1_KeyPress(int &KeyAscii);
    void Label9_DblClick();
    void Picture1_MouseDown(int button);
    void mnuChooseYourOwn_Click();
    void mnuColor_Click();
    void mnuCaptureNow_Click();
    void CaptureTimer_Timer();
    void mnuShowCapture_Click();

private:
    QFrame *m_panel;
    core::Session *m_session = nullptr;
    core::Screen *m_screen = nullptr;
    FrameServices *m_frame = nullptr;
    QMdiArea *m_mdi = nullptr;
    qint64 m_clockMinute = -1;  // the minute since the epoch the offset below was read in
    int m_clockOffset = 0;      // local time's seconds ahead of UTC
};
