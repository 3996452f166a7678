// The command menus: the channel and server pop-ups and the dashboard's mode switches,
// with the exact lines they send and the exact echoes they write.
#include "SessionAccess.h"
#include "ClientSession.h"
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>

namespace {
// Flattens one level of a menu into its action texts, with "-" for each separator, so a whole menu
// level, separators and order included, compares as one QStringList.
QStringList captions(const QMenu *m)
{
    QStringList out;
    for (const QAction *a : m->actions()) out << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return out;
}

// The caption of the last channel quit item is held once so the menu tree check spells it exactly
// as the menu does.
const QString kNoCarrier = QStringLiteral("Hey, don't touch that TELEPHOqMF\u00e4\u00e5\u00f2\u00f4\u00d6\u00d5\u00d3NO CARRIER");

// Maps the names used by the connectedItems rows to the frame's actions; an unknown name gives
// nullptr from QMap::value, so every data row's name must be a key here, and the key "mnuOrvelIRC"
// reaches the mnuOrvelIRCBanner member.
QAction *itemNamed(frmOrvelMain *m, const QString &name)
{
    const QMap<QString, QAction *> items{
        {"mnuOrvelIRC", m->Commands().mnuOrvelIRCBanner}, {"mnuNamesinThisChannel", m->Commands().mnuNamesinThisChannel},
        {"mnuAwayNormal", m->Commands().mnuAwayNormal}, {"mnuGottaPee", m->Commands().mnuGottaPee}, {"mnuAwayNoReason", m->Commands().mnuAwayNoReason},
        {"mnuDinnerTime", m->Commands().mnuDinnerTime}, {"mnuBackNormal", m->Commands().mnuBackNormal}, {"mnuBackPee", m->Commands().mnuBackPee},
        {"mnuBackFromNoReason", m->Commands().mnuBackFromNoReason}, {"mnuBackDinner", m->Commands().mnuBackDinner},
        {"mnuServerMessageOn", m->Commands().mnuServerMessageOn}, {"mnuServerMessagesOff", m->Commands().mnuServerMessagesOff},
        {"mnuWallopsOn", m->Commands().mnuWallopsOn}, {"mnuWallopsOff", m->Commands().mnuWallopsOff}, {"mnuListChannels", m->Commands().mnuListChannels},
        {"mnuQuitMsgInc", m->Commands().mnuQuitMsgInc}, {"mnuOhMyGodYouKilledKenny", m->Commands().mnuOhMyGodYouKilledKenny},
        {"mnuNoCarrier", m->Commands().mnuNoCarrier}, {"mnuLusers", m->Commands().mnuLusers}, {"mnuMOTD", m->Commands().mnuMOTD}, {"mnuTime", m->Commands().mnuTime}};
    return items.value(name);
}
} // namespace

// QtTest runs these slots in the order declared; each slot builds its own ClientSession, so no
// state carries from one test to the next.
class MenusTest : public QObject
{
    Q_OBJECT
private slots:
    void menuTrees();
    void connectedItems_data();
    void connectedItems();
    void typedReasons();
    void clearPartAndQuitNormal();
    void notConnected();
    void channelQuitSubmenuNamesakes();
    void modeSwitches();
    void childWindowsInTheClientArea();
};

// Checks the static shape of both pop-ups, which pane's right click opens which one, and the
// dashboard's mode labels and three boxes; only captions, titles and parents are compared, so
// nothing here needs a connection.
void MenusTest::menuTrees()
{
    ClientSession t;
    frmOrvelMain *m = t.m;
    QCOMPARE(m->mnuIncoming->title(), QStringLiteral("Incoming"));
    QCOMPARE(captions(m->mnuIncoming), (QStringList{"OrvelIRC", "-", "List Channels", "Names", "-", "Away", "Modes", "-",
                                                    "Clear Buffer", "Part", "-", "Quit IRC"}));
    // The submenus are reached through Commands() rather than through the pop-up actions, so each
    // level is checked on its own.
    QCOMPARE(captions(m->Commands().mnuAwaySystem), (QStringList{"Away", "Back", "-", "Away?", "Back?"}));
    QCOMPARE(captions(m->Commands().mnuAway), (QStringList{"Away Normal", "-", "Gotta Take a Pee", "No Reason", "Dinner Time"}));
    QCOMPARE(captions(m->Commands().mnuBack), (QStringList{"Back Normal", "-", "Gotta Take a Pee", "No Reason", "Dinner Time"}));
    QCOMPARE(captions(m->Commands().mnuPersonalIRCSettings), (QStringList{"Wallops", "Server Messages"}));
    QCOMPARE(captions(m->Commands().mnuWallops), (QStringList{"On", "Off"}));
    QCOMPARE(captions(m->Commands().mnuServerMessages), (QStringList{"On", "Off"}));
    QCOMPARE(captions(m->Commands().mnuquitirc), (QStringList{"Normal", "Close Tcp Socket", "Quit IRC/OrvelIRC", "-", "Quit Msg Inc.",
                                                   "Oh my GOD, you've killed Kenny!", kNoCarrier}));
    QCOMPARE(m->mnuServer->title(), QStringLiteral("Server"));
    QCOMPARE(captions(m->mnuServer), (QStringList{"InData Window", "OutData Window", "-", "Lusers", "MOTD", "Time", "-",
                                                  "Clear Buffer", "Connect", "-", "Quit IRC"}));
    // This quit submenu holds only the first three entries of mnuquitirc, without the canned quit
    // messages or their separator.
    QCOMPARE(captions(m->Connection().mnuQuitIRC2), (QStringList{"Normal", "Close Tcp Socket", "Quit IRC/OrvelIRC"}));
    // Neither pop-up is in the menu bar.
    for (QAction *a : m->menuBar()->actions()) QVERIFY(a->menu() != m->mnuIncoming && a->menu() != m->mnuServer);
    // A right click in the server pane or the channel pane shows the frame's pop-up for it.
    QMenu *shown = nullptr;
    // The zero-delay timer is queued before the click, so it runs either inside the nested loop of
    // a blocking popup or in the processEvents call after a non-blocking one; it records the
    // active popup and closes it, letting the click return.
    auto popupOf = [&shown](RichPane *pane) {
        // Reset on each call so a pane that shows no menu yields null rather than the previous
        // result.
        shown = nullptr;
        QTimer::singleShot(0, [&shown] {
            shown = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (shown) shown->close();
        });
        QTest::mouseClick(pane->viewport(), Qt::RightButton);
        QCoreApplication::processEvents();
        return shown;
    };
    QCOMPARE(popupOf(t.s->Incoming), m->mnuServer);
    QCOMPARE(popupOf(form<frmChan>().Incoming), m->mnuIncoming);

    QCOMPARE(m->Commands().ModesCaption->text(), QStringLiteral("Modes:"));
    QCOMPARE(m->Commands().Label2->text(), QStringLiteral("Server Notices"));
    QCOMPARE(m->Commands().Label3->text(), QStringLiteral("Wallops"));
    QCOMPARE(m->Commands().Label21->text(), QStringLiteral("Invisibility"));
    // All three mode boxes start at 0 and must sit inside Picture1, the frame's dashboard area.
    for (QCheckBox *b : {m->Commands().Check1, m->Commands().Check2, m->Commands().Check3}) {
        QCOMPARE(CommandMenus::CheckValue(b), 0);
        QVERIFY(m->Picture1->isAncestorOf(b));
    }
}

void MenusTest::connectedItems_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QList<QByteArray>>("lines");
    QTest::addColumn<QString>("echo");  // its last line, black
    QTest::addColumn<bool>("inServerPane");

    const QByteArray pm = "PRIVMSG #c :";
    // Rows default to no echo and to the channel pane; an empty echo means the item must write
    // nothing to either pane.
    auto row = [](const char *item, QList<QByteArray> lines, const char *echo = "", bool server = false) {
        QTest::newRow(item) << QString::fromLatin1(item) << lines << QString::fromUtf8(echo) << server;
    };
    // The away reason comes from the "away.msg" setting that connectedItems passes to
    // ClientSession, so this row proves the setting is read, not a fixed text.
    row("mnuAwayNormal", {"AWAY :Out to lunch", pm + "[Set Away] [Reason: Out to lunch]"}, "> [Set Away] [Reason: Out to lunch]");
    // The only row whose echo lands in the server pane rather than the channel pane; its AWAY
    // reason and its channel notice differ in wording.
    row("mnuGottaPee", {"AWAY :I Gotta take a pee REAL BAD!!", pm + "[Set Away] [Reason: I gotta take a pee REAL BAD!!, brb!!]"},
        "> [Set Away] [Reason: I gotta take a pee REAL BAD!!, brb!!]", true);
    row("mnuAwayNoReason", {"AWAY : I have no reason. Bite Me!", pm + "[Set Away] [Reason: I have no reason. Bite Me!]"},
        "> [Set Away] [Reason: I have no reason. Bite Me!]");
    row("mnuDinnerTime", {"AWAY : Time to eat dinner!", pm + "[Set Away] [Reason: Time to eat dinner!]"},
        "> [Set Away] [Reason: Time to eat dinner!]");
    // Back items send no AWAY line at all, only the notice to the channel; the normal one takes
    // its reason from "back.msg".
    row("mnuBackNormal", {pm + "[Set Back] [Reason: Here again]"}, "> [Set Back] [Reason: Here again]");
    row("mnuBackPee", {pm + "[Set Back] [Reason: Back from takeing a pee.]"}, "> [Set Back] [Reason: Back from takeing a pee.]");
    row("mnuBackFromNoReason", {pm + "[Set Back] [Reason: I have no reason to be back, but I am.]"},
        "> [Set Back] [Reason: I have no reason to be back, but I am.]");
    row("mnuBackDinner", {pm + "[Set Back] [Reason: Back from eating dinner.]"}, "> [Set Back] [Reason: Back from eating dinner.]");
    // The banner goes to the channel as one PRIVMSG with mIRC colour codes and writes no echo.
    row("mnuOrvelIRC", {pm + "\x03" "15,1<<-\x03" "16,1ORVELIRC 1.02\x03" "15,1*\x03" "10,1LUMORA EDiTION\x03" "15,1->>\x03"
                             "12,0 by Tessek"});
    row("mnuNamesinThisChannel", {"NAMES #c"});
    row("mnuListChannels", {"List"});
    // The Modes menu takes our nick, which the test sets apart from the nick setting.
    row("mnuServerMessageOn", {"MODE menunick +s"});
    row("mnuServerMessagesOff", {"MODE menunick -s"});
    row("mnuWallopsOn", {"MODE menunick +w"});
    row("mnuWallopsOff", {"MODE menunick -w"});
    // The three canned QUIT rows send QUIT without ending the session; the caption check at the
    // end of connectedItems covers them.
    row("mnuQuitMsgInc", {"QUIT :Quit Message Inc. Bringing you quality quit messages since 1932!"});
    row("mnuOhMyGodYouKilledKenny", {"QUIT :Oh my GOD! They killed Kenny! Those BASTARDS!"});
    row("mnuNoCarrier", {"QUIT :Hey, don't touch that TELEPHOqMF\xc3\xa4\xc3\xa5\xc3\xb2\xc3\xb4\xc3\x96\xc3\x95\xc3\x93NO CARRIER"});
    row("mnuLusers", {"LUSERS"});
    row("mnuMOTD", {"MOTD"});
    row("mnuTime", {"TIME"});
}

// Each row connects and joins #c, triggers one item, then checks the exact wire lines, which pane
// got the echo, that the echo is drawn in palette colour 0, and that the other pane is untouched.
void MenusTest::connectedItems()
{
    QFETCH(QString, item);
    QFETCH(QList<QByteArray>, lines);
    QFETCH(QString, echo);
    QFETCH(bool, inServerPane);
    ClientSession t(0, {{"away.msg", "Out to lunch"}, {"back.msg", "Here again"}});
    QVERIFY(t.connectAndJoin());
    // Set after joining, so the Modes rows can show the session nick rather than the nick setting.
    core::SessionAccess(session()).SetNick(QStringLiteral("menunick"));
    // The mark makes paneSinceMark report only what the triggered item writes to the server pane.
    t.mark();
    RichPane *chanPane = form<frmChan>().Incoming;
    // The channel text and the connected caption are taken before the trigger so both can be
    // compared after it.
    const QString chanBefore = chanPane->Text(), flag = t.s->Caption();
    itemNamed(t.m, item)->trigger();
    QCOMPARE(t.sent(), lines);
    if (echo.isEmpty()) {
        QCOMPARE(t.paneSinceMark(), QString());
        QCOMPARE(chanPane->Text(), chanBefore);
    } else if (inServerPane) {
        // Each appended pane line begins with a newline, so one echo line reads as "\n> [Set Away]
        // [Reason: ...]".
        QCOMPARE(t.paneSinceMark(), QLatin1Char('\n') + echo);
        QCOMPARE(ColourOf(t.s->Incoming, echo), PaletteColour(0));
        QCOMPARE(chanPane->Text(), chanBefore);
    } else {
        QCOMPARE(chanPane->Text(), chanBefore + QLatin1Char('\n') + echo);
        QCOMPARE(ColourOf(chanPane, echo), PaletteColour(0));
        QCOMPARE(t.paneSinceMark(), QString());
    }
    // No item here touches the connected flag, not even the canned QUITs.
    QCOMPARE(t.s->Caption(), flag);
}

// The custom away and back items ask for a reason; the answers are queued in order, so the away
// prompt gets "brb" and the back prompt gets "here now".
void MenusTest::typedReasons()
{
    ClientSession t(0, {{"away.msg", "Out to lunch"}, {"back.msg", "Here again"}});
    QVERIFY(t.connectAndJoin());
    RichPane *chanPane = form<frmChan>().Incoming;
    t.env.dialogs.answers = QStringList{"brb", "here now"};
    t.m->Commands().mnuAway9082983->trigger();
    t.m->Commands().mnuBack937892->trigger();
    // The wire lines leave the bracket open; the echoes close it.
    QCOMPARE(t.sent(), (Lines{"AWAY : brb", "PRIVMSG #c :[Set Away: brb", "PRIVMSG #c :[Set Back] [Reason: here now"}));
    // The two echoes are the last two lines of the channel pane, in trigger order.
    QCOMPARE(LastLines(chanPane, 2), (QStringList{"> [Set Away] [Reason: brb]", "> [Set Back] [Reason: here now]"}));
    QCOMPARE(t.env.dialogs.prompts,
             (QStringList{"Enter your away message. (Note this message will be seen by everyone in the channel you are in.)",
                          "Enter your reason for being back. (Note this message will be seen by everyone in the channel you are in.)"}));
    QCOMPARE(t.env.dialogs.titles, (QStringList{"OrvelIRC", "OrvelIRC"}));
    // Cancel (an empty answer) sends and writes nothing.
    const QString before = chanPane->Text();
    // With the two queued answers used up, these prompts get empty answers.
    t.m->Commands().mnuAway9082983->trigger();
    t.m->Commands().mnuBack937892->trigger();
    QCOMPARE(t.sent(), Lines());
    QCOMPARE(chanPane->Text(), before);
}

// Clear Buffer empties only its own pane, Part closes the channel window, and Quit IRC > Normal
// behaves differently with and without the connected flag.
void MenusTest::clearPartAndQuitNormal()
{
    ClientSession t(0, {{"discon.msg", "Bye all"}});
    QVERIFY(t.connectAndJoin());
    // A QPointer turns null when the window is deleted, which lets the check after Pump see that
    // Part closed it.
    QPointer<frmChan> c = &form<frmChan>();
    c->Addtext(QStringLiteral("some text"));
    // The channel's Clear Buffer leaves the server pane alone, which the next check proves before
    // the server item clears that pane.
    t.m->Commands().mnuClearBuffer->trigger();
    QCOMPARE(c->Incoming->Text(), QString());
    QVERIFY(!t.s->Incoming->Text().isEmpty());
    t.m->Commands().mnuClearBuffer98390283902->trigger();
    QCOMPARE(t.s->Incoming->Text(), QString());

    // Once Pump lets the window close, the Show Channel Window item becomes enabled and
    // mnuWindowTwo is hidden.
    t.m->Commands().mnuPartChannel->trigger();
    QCOMPARE(t.sent(), Lines{"PART #c"});
    Pump();
    QVERIFY(!c);
    QVERIFY(t.m->Windows().mnuShowChannelWindow->isEnabled());
    QVERIFY(!t.m->Windows().mnuWindowTwo->isVisible());

    // Quit IRC > Normal: the flag emptied, QUIT with the stored message, then the channel
    // window's unload leaves the channel.
    form<frmChan>();
    // QUIT goes first with the "discon.msg" text; the PART comes after it, from the channel window
    // closing.
    t.m->Commands().mnuQuitIRCNormal->trigger();
    QCOMPARE(t.sent(), (Lines{"QUIT :Bye all", "PART #c"}));
    QCOMPARE(t.s->Caption(), QString());
    Pump();
    QVERIFY(!loaded<frmChan>());
    // Not connected: a status line, nothing sent, the window stays.
    form<frmChan>();
    t.mark();
    t.m->Commands().mnuQuitIRCNormal->trigger();
    QCOMPARE(t.sent(), Lines());
    // The status line starts with \x01 and the quit item leaves the channel window open.
    QCOMPARE(t.paneSinceMark(), QStringLiteral("\n\x01 Your not connected"));
    QCOMPARE(ColourOf(t.s->Incoming, QStringLiteral("\x01 Your not connected")), PaletteColour(0));
    QVERIFY(loaded<frmChan>());
}

// Lusers, MOTD and Time each refuse while the caption is empty: a \x01 error line in colour 0, one
// error sound, the half-typed input cleared and nothing sent.
void MenusTest::notConnected()
{
    // The socket stays open but the flag is empty, so what reaches the wire shows.
    ClientSession t;
    QVERIFY(t.connect());
    // Emptying the caption while the socket stays open means any line these items did send would
    // still reach the test server.
    core::SessionAccess(session()).SetConnectedCaption(QString());
    for (QAction *a : {t.m->Commands().mnuLusers, t.m->Commands().mnuMOTD, t.m->Commands().mnuTime}) {
        t.mark();
        t.s->Outgoing->setText(QStringLiteral("half typed"));
        a->trigger();
        QCOMPARE(t.paneSinceMark(), QStringLiteral("\n\x01 Error 5 (Not connected)"));
        QCOMPARE(ColourOf(t.s->Incoming, QStringLiteral("\x01 Error 5 (Not connected)")), PaletteColour(0));
        QCOMPARE(t.soundsSinceMark().filter(QStringLiteral("Play")), QStringList{"MMControl1:Play:WaveAudio:error.wav"});
        QCOMPARE(t.s->Outgoing->text(), QString());
    }
    QCOMPARE(t.sent(), Lines());
    // List Channels says so and sends anyway.
    t.mark();
    // List Channels differs from the three above: its warning has no \x01 prefix and its line is
    // still sent.
    t.m->Commands().mnuListChannels->trigger();
    QCOMPARE(t.paneSinceMark(), QStringLiteral("\nYour not connected"));
    QCOMPARE(ColourOf(t.s->Incoming, QStringLiteral("Your not connected")), PaletteColour(0));
    QCOMPARE(t.sent(), Lines{"List"});
}

// The channel pop-up's socket and full-quit items act as the server-side items do.
void MenusTest::channelQuitSubmenuNamesakes()
{
    ClientSession t;
    QVERIFY(t.connectByButton());
    // Closing the socket from the channel pop-up ends the connection in every control.
    t.m->Commands().mnuCloseTCPSocket3892789->trigger();
    // Waiting for the server end to see the disconnect makes the caption and button checks run
    // after the close has been handled.
    QVERIFY(t.srv.waitForDisconnect());
    QCOMPARE(t.s->Caption(), QString());
    QCOMPARE(t.paneSinceMark(), QStringLiteral("\n\x01 Disconnected"));
    QVERIFY(t.m->Connection().cmdConnect->isEnabled() && !t.m->Connection().cmdDisconnect->isEnabled());
    QCOMPARE(t.m->Connection().mnuConnect->text(), QStringLiteral("Connect"));
    // The static endCalls counter stays 0 after only closing the socket and reaches 1 after Quit
    // IRC/OrvelIRC, so only that item asks the program to end.
    QCOMPARE(TestEnv::endCalls, 0);
    t.m->Commands().mnuquitircOrvelIRC0389->trigger();
    QCOMPARE(TestEnv::endCalls, 1);
}

// The mode boxes build MODE lines with the nick setting ("boxnick"), not the session nick
// ("menunick"), unlike the Modes menu items; each sent() check lists only lines since the previous
// check.
void MenusTest::modeSwitches()
{
    ClientSession t;
    QVERIFY(t.connect());
    session().Settings().Set(Setting::Nick, QStringLiteral("boxnick"));
    core::SessionAccess(session()).SetNick(QStringLiteral("menunick"));
    frmOrvelMain *m = t.m;
    // The user's clicks: each change runs the action for the new state.
    QTest::mouseClick(m->Commands().Check1, Qt::LeftButton);
    QCOMPARE(CommandMenus::CheckValue(m->Commands().Check1), 1);
    QTest::mouseClick(m->Commands().Check1, Qt::LeftButton);
    QTest::mouseClick(m->Commands().Check2, Qt::LeftButton);
    QCOMPARE(t.sent(), (Lines{"MODE boxnick +s", "MODE boxnick -s", "MODE boxnick +w"}));
    // A label runs the action for the old state, then flips the box, which runs it again.
    QTest::mouseClick(m->Commands().Label2, Qt::LeftButton);
    QTest::mouseClick(m->Commands().Label3, Qt::LeftButton);
    QCOMPARE(t.sent(), (Lines{"MODE boxnick -s", "MODE boxnick +s", "MODE boxnick +w", "MODE boxnick -w"}));
    QCOMPARE(CommandMenus::CheckValue(m->Commands().Check1), 1);
    QCOMPARE(CommandMenus::CheckValue(m->Commands().Check2), 0);
    // A change by the program runs the action too; grey sends nothing and a label leaves it grey.
    CommandMenus::SetCheckValue(m->Commands().Check2, 1);
    CommandMenus::SetCheckValue(m->Commands().Check1, 2);
    QCOMPARE(CommandMenus::CheckValue(m->Commands().Check1), 2);
    QTest::mouseClick(m->Commands().Label2, Qt::LeftButton);
    QCOMPARE(CommandMenus::CheckValue(m->Commands().Check1), 2);
    CommandMenus::SetCheckValue(m->Commands().Check1, 7);
    QCOMPARE(CommandMenus::CheckValue(m->Commands().Check1), 2);
    // A user's click on a grey box sets it.
    QTest::mouseClick(m->Commands().Check1, Qt::LeftButton);
    QCOMPARE(t.sent(), (Lines{"MODE boxnick +w", "MODE boxnick +s"}));

    // Invisibility: never a line; the error and the sound once for the box, twice for its label.
    const QString err = QStringLiteral("Error 69 (Nothing to do!)");
    t.mark();
    // The invisibility box writes the error and sends no MODE line.
    QTest::mouseClick(m->Commands().Check3, Qt::LeftButton);
    QCOMPARE(t.paneSinceMark(), QLatin1Char('\n') + err);
    QCOMPARE(ColourOf(t.s->Incoming, err), PaletteColour(0));
    t.mark();
    // The label runs the action for the box's current state and again after flipping it, so the
    // error appears twice and the box ends at 0.
    QTest::mouseClick(m->Commands().Label21, Qt::LeftButton);
    QCOMPARE(t.paneSinceMark(), QLatin1Char('\n') + err + QLatin1Char('\n') + err);
    QCOMPARE(t.soundsSinceMark().filter(QStringLiteral("Play")),
             (QStringList{"MMControl1:Play:WaveAudio:error.wav", "MMControl1:Play:WaveAudio:error.wav"}));
    QCOMPARE(CommandMenus::CheckValue(m->Commands().Check3), 0);
    QCOMPARE(t.sent(), Lines());
}

QTEST_MAIN(MenusTest)
#include "test_menus.moc"

// Child windows open wholly inside the frame's client area, the quiz indicator beside the
// server pane's text, and Cascade leaves every window a usable size.
void MenusTest::childWindowsInTheClientArea()
{
    ClientSession t;
    // A fixed frame size makes the client-area containment checks independent of the default
    // window size.
    t.m->resize(790, 700);
    QVERIFY(t.connectAndJoin());
    // The incoming private message opens a chat window, and InData adds another child window,
    // before the windows are counted.
    QVERIFY(t.feed(":x!u@h PRIVMSG abc :hi\r\n"));  // the private chat opens
    t.m->mnuIndataWindow->trigger();
    const QRect area = t.m->MdiArea()->viewport()->rect();
    const QList<QMdiSubWindow *> children = t.m->MdiArea()->subWindowList();
    QCOMPARE(children.size(), 4);
    for (const QMdiSubWindow *w : children) QVERIFY2(area.contains(w->geometry()), qPrintable(w->windowTitle()));
    // The pane's text viewport is mapped into the server form's coordinates, those of Picture1's
    // geometry, so the two rectangles can be compared.
    const QRect text(t.s->Incoming->viewport()->mapTo(t.s, QPoint()), t.s->Incoming->viewport()->size());
    QVERIFY(t.s->Incoming->geometry().contains(t.s->Picture1->geometry()));
    // Picture1 lies within the pane widget's bounds yet outside its text viewport, so the
    // indicator never covers text.
    QVERIFY(!text.intersects(t.s->Picture1->geometry()));

    t.m->mnuCascade->trigger();
    // Distinct top edges show that Cascade offset each window from the one behind it.
    QSet<int> tops;
    for (const QMdiSubWindow *w : children) {
        QVERIFY(area.contains(w->geometry()));
        // Size is taken from each subwindow's inner widget, so the frame's title bar and borders
        // do not count toward 300 by 150.
        QVERIFY2(w->widget()->width() >= 300 && w->widget()->height() >= 150, qPrintable(w->windowTitle()));
        tops.insert(w->y());
    }
    QCOMPARE(tops.size(), children.size());  // each offset from the one behind
}
