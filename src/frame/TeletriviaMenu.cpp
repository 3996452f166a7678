// The frame's "Tele Trivia" menu: start and stop a game in the current channel.
#include "core/MenuCommands.h"
#include "windows/frmOrvelIRC.h"
#include "core/Session.h"
#include "frame/frmOrvelMain.h"
#include "windows/frmChan.h"
#include <QAction>
#include <QMenu>

void frmOrvelMain::buildTeletriviaMenu()
{
    // It stands before "Plugins" and "Dash Board" in the OrvelIRC menu.
    QAction *before = mnuDashboard;
    for (QAction *a : mnuOrvelIRC->actions()) {
        const QString t = QString(a->text()).remove(QLatin1Char('&'));
        if (t == QLatin1String("Plugins") || a == mnuDashboard) { before = a; break; }
    }
    mnuTeletrivia = new QMenu(QStringLiteral("Tele Trivia"), this);
    mnuOrvelIRC->insertMenu(before, mnuTeletrivia);
    mnuStartTeleTrivia = mnuTeletrivia->addAction(QStringLiteral("Start"));
    mnuStopTeletrivia = mnuTeletrivia->addAction(QStringLiteral("Stop"));
    mnuStartTeleTrivia->setEnabled(false);
    mnuStopTeletrivia->setEnabled(false);
    connect(mnuStartTeleTrivia, &QAction::triggered, this, &frmOrvelMain::mnuStartTeleTrivia_Click);
    connect(mnuStopTeletrivia, &QAction::triggered, this, &frmOrvelMain::mnuStopTeletrivia_Click);
    // A game ended by the channel or the connection shows as not running.
    connect(&m_session->Game(), &core::Teletrivia::Ended, this, [this] {
        mnuStopTeletrivia->setEnabled(false);
        mnuStartTeleTrivia->setEnabled(loaded<frmChan>() != nullptr);
    });
}

void frmOrvelMain::mnuStartTeleTrivia_Click()
{
    if (!run(core::MenuItem::QuizStart)) return;
    mnuStartTeleTrivia->setEnabled(false);
    mnuStopTeletrivia->setEnabled(true);
}

void frmOrvelMain::mnuStopTeletrivia_Click()
{
    run(core::MenuItem::QuizStop);
    mnuStopTeletrivia->setEnabled(false);
    mnuStartTeleTrivia->setEnabled(true);
}
