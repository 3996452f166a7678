#pragma once
#include <QObject>
class QAction;
class QMenu;
class QWidget;
namespace core { class Session; }

// The frame's "Tele Trivia" menu: start and stop a game in the current channel. Both items
// start disabled; the window set enables Start while the channel window is loaded.
class TeletriviaMenu : public QObject
{
    Q_OBJECT
public:
    // Puts the menu into the OrvelIRC menu before "Plugins" (or else before `dashboardItem`).
    TeletriviaMenu(core::Session &session, QMenu *orvelMenu, QAction *dashboardItem, QWidget *frame);

    QMenu *mnuTeletrivia = nullptr;
    QAction *mnuStartTeleTrivia = nullptr, *mnuStopTeletrivia = nullptr;
    void mnuStartTeleTrivia_Click();
    void mnuStopTeletrivia_Click();

private:
    core::Session &m_session;
};
