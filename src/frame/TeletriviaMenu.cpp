// The frame's "Tele Trivia" menu: start and stop a game in the current channel.
#include "frame/TeletriviaMenu.h"
#include "core/MenuCommands.h"
#include "core/Session.h"
#include "windows/frmChan.h"
#include <QAction>
#include <QMenu>
#include <QWidget>

TeletriviaMenu::TeletriviaMenu(core::Session &session, QMenu *orvelMenu, QAction *dashboardItem, QWidget *frame)
    : QObject(frame), m_session(session)
{
    // It stands before "Plugins" and "Dash Board" in the OrvelIRC menu.
    QAction *before = dashboardItem;
    for (QAction *a : orvelMenu->actions()) {
        const QString t = QString(a->text()).remove(QLatin1Char('&'));
        if (t == QLatin1String("Plugins") || a == dashboardItem) { before = a; break; }
    }
    mnuTeletrivia = new QMenu(QStringLiteral("Tele Trivia"), frame);
    orvelMenu->insertMenu(before, mnuTeletrivia);
    mnuStartTeleTrivia = mnuTeletrivia->addAction(QStringLiteral("Start"));
    mnuStopTeletrivia = mnuTeletrivia->addAction(QStringLiteral("Stop"));
    mnuStartTeleTrivia->setEnabled(false);
    mnuStopTeletrivia->setEnabled(false);
    connect(mnuStartTeleTrivia, &QAction::triggered, this, &TeletriviaMenu::mnuStartTeleTrivia_Click);
    connect(mnuStopTeletrivia, &QAction::triggered, this, &TeletriviaMenu::mnuStopTeletrivia_Click);
    // A game ended by the channel or the connection shows as not running.
    connect(&m_session.Game(), &core::Teletrivia::Ended, this, [this] {
        mnuStopTeletrivia->setEnabled(false);
        mnuStartTeleTrivia->setEnabled(loaded<frmChan>() != nullptr);
    });
}

void TeletriviaMenu::mnuStartTeleTrivia_Click()
{
    if (!core::RunMenuItem(m_session, core::MenuItem::QuizStart, {})) return;
    mnuStartTeleTrivia->setEnabled(false);
    mnuStopTeletrivia->setEnabled(true);
}

void TeletriviaMenu::mnuStopTeletrivia_Click()
{
    core::RunMenuItem(m_session, core::MenuItem::QuizStop, {});
    mnuStopTeletrivia->setEnabled(false);
    mnuStartTeleTrivia->setEnabled(true);
}
