// Channel events once joined, as the windows show them, driven through a real connection
// to the loopback server: the panes' colours, the nick list's view, the channel window
// hidden or closed, the chat. The events themselves are test_core_events'.
#include "ClientSession.h"
#include <QScrollBar>
#include "settings/SettingsFile.h"
#include "windows/frmOrvelChat.h"
#include <QMdiSubWindow>

namespace {
const QString kSep = QStringLiteral("-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-");
QStringList nicks() { return form<frmChan>().Namelist->Members().Items(); }
}

class EventsTest : public QObject
{
    Q_OBJECT
private slots:
    void whoisInOneArrivalAndEndInALaterOne();
    void membersComeGoAndChange();
    void nickChangeOnlyWhileTheWindowIsVisible();
    void kickOfTheUserLeavesTheChannel();
    void removalsKeepTheUsersPick();
    void ownNickChangedByTheServer();
    void dccOffersRefusedOnlyOnceJoined();
};

void EventsTest::whoisInOneArrivalAndEndInALaterOne()
{
    ClientSession t;
    QVERIFY(t.connectAndJoin());
    frmChan &c = form<frmChan>();
    // Shown without the formatting marks of the server's text.
    QVERIFY(t.feed(":irc.test 311 abc bob ~bob host.example * :\x02" "Bob\x02 Real\r\n"
                   ":irc.test 319 abc bob :\x1F@#c\x1F #other\r\n"
                   ":irc.test 312 abc bob irc.test :\x03" "04The test\x0F server\r\n"
                   ":irc.test 318 abc bob :End of WHOIS list\r\n"));
    QCOMPARE(LastLines(c.Incoming, 6),
             (QStringList{kSep, QStringLiteral("\x01 User: Bob Real"), QStringLiteral("\x01 Channels: @#c #other"),
                          QStringLiteral("\x01 Server: The test server"), QStringLiteral("\x01 End of Whois for Bob Real"),
                          kSep}));
    QCOMPARE(ColourOf(c.Incoming, kSep), PaletteColour(7));
    QCOMPARE(ColourOf(c.Incoming, QStringLiteral("\x01 User: Bob Real")), PaletteColour(8));
    QCOMPARE(ColourOf(c.Incoming, QStringLiteral("\x01 End of Whois for Bob Real")), PaletteColour(8));
    QCOMPARE(Plays(QStringLiteral("whois.wav")), 1);
    // Every reply also shows in the server pane.
    const QStringList server = LastLines(t.s->Incoming, 5);
    QCOMPARE(server.mid(0, 4), (QStringList{QStringLiteral("Bob Real"), QStringLiteral("@#c #other"),
                                            QStringLiteral("The test server"), QStringLiteral("End of WHOIS list")}));
}

void EventsTest::membersComeGoAndChange()
{
    ClientSession t;
    QVERIFY(t.connectAndJoin());
    frmChan &c = form<frmChan>();
    QCOMPARE(nicks(), (QStringList{"+vo", "@op", "abc", "carl"}));

    // The server may spell the channel otherwise, and put a ":" before a last parameter or not.
    QVERIFY(t.feed(":dave!d@h JOIN #C\r\n"));
    QCOMPARE(nicks(), (QStringList{"+vo", "@op", "abc", "carl", "dave"}));
    QCOMPARE(LastLine(c.Incoming), QStringLiteral("\x01 dave has joined #c"));
    QCOMPARE(ColourOf(c.Incoming, QStringLiteral("\x01 dave has joined #c")), PaletteColour(1));

    QVERIFY(t.feed(":carl!c@h QUIT :\x02Gone\x02 \x03" "4,1fishing\r\n"));
    QCOMPARE(nicks(), (QStringList{"+vo", "@op", "abc", "dave"}));
    QCOMPARE(LastLine(c.Incoming), QStringLiteral("\x01 carl Has Quit IRC (Gone fishing)"));
    QCOMPARE(ColourOf(c.Incoming, QStringLiteral("\x01 carl Has Quit IRC (Gone fishing)")), PaletteColour(1));
}

void EventsTest::nickChangeOnlyWhileTheWindowIsVisible()
{
    ClientSession t;
    QVERIFY(t.connectAndJoin("Carl abc"));
    // Find-and-remove selects letter case aside, then removes only an exact match.
    QVERIFY(t.feed(":carl!c@h NICK :karl\r\n"));
    QCOMPARE(nicks(), (QStringList{"abc", "Carl", "karl"}));

    form<frmChan>().HideForm();
    QVERIFY(t.feed(":Carl!c@h NICK :curt\r\n"));
    QCOMPARE(nicks(), (QStringList{"abc", "Carl", "karl"}));
    // Our own join echo shows the window again and writes nothing.
    const QString pane = form<frmChan>().Incoming->Text();
    QVERIFY(t.feed(":abc!u@h JOIN :#c\r\n"));
    QVERIFY(!form<frmChan>().SubWindow()->isHidden());
    QCOMPARE(form<frmChan>().Incoming->Text(), pane);
}

void EventsTest::kickOfTheUserLeavesTheChannel()
{
    ClientSession t;
    QVERIFY(t.connectAndJoin());
    // The window closes without leaving the channel we are out of; the 513 after the kick
    // is handled in state 0: its PONG is sent.
    QCOMPARE(t.repliesTo(":op!o@h KICK #C abc :\x02Out\x02 you go\r\n"
                         ":irc.test 513 abc :To connect type /QUOTE PONG 4242\r\n"),
             Lines({"PONG 4242"}));
    QVERIFY(!loaded<frmChan>());
    QCOMPARE(session().ChannelState(), core::ChannelState::None);
    const QString kicked = QStringLiteral("\x01 You were kicked out of #c by op. Reason: Out you go");
    QVERIFY(t.s->Incoming->Text().split(QLatin1Char('\n')).contains(kicked));
    QCOMPARE(ColourOf(t.s->Incoming, kicked), PaletteColour(0));
}

void EventsTest::removalsKeepTheUsersPick()
{
    ClientSession t;
    QVERIFY(t.connectAndJoin("@op dave erin frank abc"));
    NickList *view = form<frmChan>().Namelist;
    core::ChannelMembers *list = &view->Members();
    list->Pick(QStringLiteral("dave"));
    QVERIFY(t.feed(":erin!e@h PART #c\r\n:op!o@h MODE #c +v frank\r\n:frank!f@h NICK :fred\r\n:op!o@h KICK #c fred :x\r\n"
                   ":amy!a@h JOIN :#c\r\n"));
    QCOMPARE(nicks(), (QStringList{"@op", "abc", "amy", "dave"}));
    QCOMPARE(list->Picked(), QStringLiteral("dave"));
    QCOMPARE(view->selectionModel()->selectedIndexes().value(0).data().toString(), QStringLiteral("dave"));
    // The picked member leaves: nobody else is picked in their place, in the view either.
    QVERIFY(t.feed(":dave!d@h QUIT :bye\r\n"));
    QCOMPARE(list->PickedIndex(), -1);
    QCOMPARE(list->Picked(), QString());
    QVERIFY(view->selectionModel()->selectedIndexes().isEmpty());

    // Reading further down a long list, the user is not pulled back to the pick by a join.
    list->Pick(QStringLiteral("@op"));
    QByteArray joins;
    for (int i = 0; i < 60; ++i) joins += ":u" + QByteArray::number(i) + "!u@h JOIN :#c\r\n";
    QVERIFY(t.feed(joins));
    QScrollBar *bar = view->verticalScrollBar();
    bar->setValue(bar->maximum());
    QVERIFY(bar->value() > 0);
    const int place = bar->value();
    QVERIFY(t.feed(":zz!z@h JOIN :#c\r\n"));
    QCOMPARE(bar->value(), place);
    QCOMPARE(list->Picked(), QStringLiteral("@op"));
}

void EventsTest::ownNickChangedByTheServer()
{
    ClientSession t;
    QVERIFY(t.connectAndJoin("@op abc carl"));
    // Renamed without /NICK: by a raw command or by the server.
    QVERIFY(t.feed(":abc!u@h NICK :abcd\r\n"));
    QCOMPARE(session().Nick(), QStringLiteral("abcd"));
    QCOMPARE(t.s->Caption(), QStringLiteral("abcd on irc.test"));
    QCOMPARE(nicks(), (QStringList{"@op", "abcd", "carl"}));
    QCOMPARE(LastLine(form<frmChan>().Incoming), QStringLiteral("\x01 abc is now known as abcd"));
    // The preferred nick stays what the user chose.
    QCOMPARE(settings::Read(QStringLiteral("nick.msg")).value_or(QString()), QStringLiteral("abc"));
    // What is sent to the new nick is for us.
    QCOMPARE(t.repliesTo(":x!u@h PRIVMSG abcd :\x01VERSION\x01\r\n"),
             Lines({"NOTICE x :I am using [Client Version]: OrvelIRC 1.02 By |Pimlo| & Wrenna"}));
    QVERIFY(t.feed(":carl!c@h PRIVMSG abcd :just us\r\n"));
    QVERIFY(loaded<frmOrvelChat>());
    QVERIFY(LastLine(loaded<frmOrvelChat>()->txtIncoming).endsWith(QStringLiteral("<carl> just us")));
}

void EventsTest::dccOffersRefusedOnlyOnceJoined()
{
    ClientSession t;
    QVERIFY(t.connect());
    // Not in a channel: the offer is just a private message.
    QVERIFY(t.feed(":x!u@h PRIVMSG abc :\x01" "DCC SEND file.txt 1 2 3\x01\r\n"));
    QVERIFY(t.sent().isEmpty());
    QVERIFY(loaded<frmOrvelChat>());
    QVERIFY(LastLine(loaded<frmOrvelChat>()->txtIncoming).startsWith(QStringLiteral("<x> \x01" "DCC SEND")));
    loaded<frmOrvelChat>()->Unload();

    QVERIFY(t.join(QStringLiteral("#c"), "abc"));
    QVERIFY(t.feed(":x!u@h PRIVMSG abc :\x01" "DCC SEND file.txt 1 2 3\x01\r\n"));
    QCOMPARE(t.sent(), (QList<QByteArray>{"NOTICE x :OrvelIRC is not a DCC compatible IRC client."}));
    QVERIFY(!loaded<frmOrvelChat>());
    QVERIFY(t.s->Incoming->Text().contains(QStringLiteral("\x01 DCC Send from x")));
    QCOMPARE(ColourOf(t.s->Incoming, QStringLiteral("\x01 DCC Send from x")), PaletteColour(12));

    // A chat offer is refused and then shown as a private message.
    QVERIFY(t.feed(":y!u@h PRIVMSG abc :\x01" "DCC CHAT chat 1 2\x01\r\n"));
    QCOMPARE(t.sent(), (QList<QByteArray>{"NOTICE y :OrvelIRC is not a DCC compatible IRC client."}));
    QVERIFY(t.s->Incoming->Text().contains(QStringLiteral("\x01 DCC Chat from y")));
    QVERIFY(loaded<frmOrvelChat>());
    QCOMPARE(loaded<frmOrvelChat>()->txtUser->text(), QStringLiteral("y"));
}

QTEST_MAIN(EventsTest)
#include "test_events.moc"
