// Received data end to end on the loopback server: the raw view, a new connection, the
// panes and sounds as shown, the clock. The line table itself is test_core_dispatch's.
#include "SessionAccess.h"
#include "ClientSession.h"
#include "core/Clock.h"
#include "settings/SettingsFile.h"
#include "windows/frmInData.h"
#include <QAction>
#include <QLabel>
#include <QMdiSubWindow>
#include <QRegularExpression>
#include <QTime>

namespace {
// A sound as the wave control plays it: the previous file closed, this one opened and played.
QStringList soundOf(const QString &file)
{
    return {QStringLiteral("MMControl1:Close"), QStringLiteral("MMControl1:Open:WaveAudio:") + file,
            QStringLiteral("MMControl1:Play:WaveAudio:") + file};
}
} // namespace

class DispatchTest : public QObject
{
    Q_OBJECT
private slots:
    void heldBlockIsShownTwiceAndHandledOnce();
    void newConnectionStartsClean();
    void welcomeSetsServerNameAndIsShown();
    void pingReplies();
    void clockReply();
    void nickInUse();
    void closingLink();
    void timeReply();
};

void DispatchTest::heldBlockIsShownTwiceAndHandledOnce()
{
    ClientSession c;
    QVERIFY(c.connectByButton());
    c.m->mnuIndataWindow->setChecked(true);
    frmInData &view = form<frmInData>();
    const QString before = view.Text();

    c.srv.send("PING :abc");
    QVERIFY(WaitUntil([&] { return view.Text() == before + QStringLiteral("PING :abc\n"); }));
    Pump();
    QCOMPARE(c.srv.received(), QByteArray());  // held: nothing handled yet
    QCOMPARE(session().Framing().Held(), QStringLiteral("PING :abc"));

    c.srv.send("\r\n");
    QVERIFY(c.srv.waitForLine("PONG :abc"));
    QCOMPARE(view.Text(), before + QStringLiteral("PING :abc\nPING :abc\n\n"));
    QCOMPARE(session().Framing().Held(), QString());
    QCOMPARE(c.srv.lines(), Lines({"PONG :abc"}));

}

void DispatchTest::newConnectionStartsClean()
{
    ClientSession c;
    QVERIFY(c.connectByButton());
    // Half a line when the server closes, and a join typed offline in the channel window,
    // are not taken over by the next connection.
    c.srv.send("PING :hal");
    QVERIFY(WaitUntil([] { return !session().Framing().Held().isEmpty(); }));
    c.srv.closeClient();
    QVERIFY(WaitUntil([&] { return c.s->Caption().isEmpty(); }));
    c.typeChannel(QStringLiteral("/JOIN #c"));
    QVERIFY(c.connectByButton());
    QCOMPARE(session().ChannelState(), core::ChannelState::None);
    QCOMPARE(c.repliesTo("PING :new\r\n"), Lines({"PONG :new"}));

    // Nor a line being dropped as too long, nor the channel, when /SERVER leaves a channel.
    QVERIFY(c.join(QStringLiteral("#c")));
    c.srv.send(QByteArray(core::ReceivedLines::MaxHeld + 4096, 'x'));
    QVERIFY(WaitUntil([&] { return session().Framing().Dropping(); }));
    c.typeServer(QStringLiteral("/SERVER 127.0.0.1"));
    QCOMPARE(session().ChannelState(), core::ChannelState::None);
    QVERIFY(c.srv.waitForLineStarting("USER "));
    c.srv.clear();
    c.mark();
    QCOMPARE(c.repliesTo(":irc.new 001 abc :Welcome anew\r\n"), Lines());
    QCOMPARE(session().ServerName(), QStringLiteral("irc.new"));
    QCOMPARE(c.paneSinceMark(), QStringLiteral("\nWelcome anew"));
}

void DispatchTest::welcomeSetsServerNameAndIsShown()
{
    ClientSession c;
    QVERIFY(c.connectByButton());
    QCOMPARE(session().ServerName(), QStringLiteral("127.0.0.1"));
    // Before the welcome, whatever a server says is shown, by any name; a user's line is not.
    QCOMPARE(c.repliesTo(":irc.example NOTICE * :*** Looking up your hostname\r\n:bob!u@h NOTICE * :psst\r\n"), Lines());
    QCOMPARE(c.paneSinceMark(), QStringLiteral("\n*** Looking up your hostname"));
    c.mark();

    QCOMPARE(c.repliesTo(":irc.example 001 abc :Welcome to the Example net abc\r\n"
                    ":irc.example 375 abc :- irc.example message of the day\r\n"),
             Lines());
    QCOMPARE(session().ServerName(), QStringLiteral("irc.example"));
    QCOMPARE(c.paneSinceMark(), QStringLiteral("\nWelcome to the Example net abc\n- irc.example message of the day"));
    QCOMPARE(ColourOf(c.s->Incoming, QStringLiteral("Welcome to the Example net abc")), PaletteColour(3));
    // From then on, only the server by the name it gave.
    c.mark();
    QCOMPARE(c.repliesTo(":other.example NOTICE abc :hidden\r\n"), Lines());
    QCOMPARE(c.paneSinceMark(), QString());
}

void DispatchTest::pingReplies()
{
    ClientSession c;
    QVERIFY(c.connectByButton());
    // A server that checks its registration cookie welcomes us only when the cookie comes
    // back alone.
    c.srv.send("PING :2665149584\r\n");
    if (c.srv.waitForLine("PONG :2665149584")) c.srv.send(":irc.cookie 001 abc :Welcome\r\n");
    QVERIFY(WaitUntil([] { return session().ServerName() == QStringLiteral("irc.cookie"); }));
    c.srv.clear();

    const int mm = int(MultimediaLog().size());
    c.srv.send("PING :12345\r\n");
    QVERIFY(c.srv.waitForLine("PONG :12345"));
    QVERIFY(c.s->Incoming->Text().endsWith(QStringLiteral("\nPING? PONG!")));
    QCOMPARE(ColourOf(c.s->Incoming, QStringLiteral("PING? PONG!")), PaletteColour(1));
    QCOMPARE(MultimediaLog().mid(mm).size(), 3);
    QVERIFY(MultimediaLog()[mm].startsWith(QStringLiteral("MMControl1:Close:")));
    QCOMPARE(MultimediaLog().mid(mm + 1), QStringList({
                                                   QStringLiteral("MMControl1:Open:WaveAudio:ping.wav"),
                                                   QStringLiteral("MMControl1:Play:WaveAudio:ping.wav")}));
    Pump();
    QCOMPARE(c.srv.lines(), Lines({"PONG :12345"}));
}

void DispatchTest::clockReply()
{
    ClientSession c;
    QVERIFY(c.connectByButton());
    // The reply tells the time as the dashboard's clock shows it, at the second it answers.
    c.m->Timer1->fire(); // writes the clock
    QVERIFY(!c.m->Dashboard().Label22->text().isEmpty());
    const auto reply = [](const QString &clock) {
        return "PRIVMSG #c :\x03" "12<<Current time: \x03" "10" + clock.toUtf8() + "\x03" "12>> --== OrvelIRC 1.02 ==--";
    };
    const auto answered = [&](const QByteArray &lines) {
        const QString before = core::ClockText(QTime::currentTime());
        const Lines got = c.repliesTo(lines);
        const QString after = core::ClockText(QTime::currentTime());
        return got == Lines({reply(before)}) || got == Lines({reply(after)});
    };
    // No channel: nobody asked.
    QCOMPARE(c.repliesTo(":bob!u@h PRIVMSG #c :!time\r\n:bob!u@h PRIVMSG  :!time\r\n"), Lines());
    core::SessionAccess(session()).SetCurrentChannel(QStringLiteral("#c"));
    QVERIFY(answered(":bob!u@h PRIVMSG #c :!time\r\n"));
    // In any channel state, for the channel in either spelling, and only for a user's
    // "!time" itself: not for more words, another channel or a notice that quotes one.
    core::SessionAccess(session()).SetChannelState(core::ChannelState::Joined);
    QVERIFY(answered(":bob!u@h PRIVMSG #C :!time\r\n:bob!u@h PRIVMSG #c :!time please\r\n:bob!u@h PRIVMSG #other :!time\r\n"
                     ":bob!u@h NOTICE #c :PRIVMSG #c :!time\r\n:127.0.0.1 PRIVMSG #c :!time\r\n"));
}

void DispatchTest::nickInUse()
{
    ClientSession c;
    QVERIFY(c.connectByButton());
    const auto stored = [] { return settings::Read(QStringLiteral("nick.msg")).value_or(QString()); };
    // The numeric reply as ngircd words it; the next line of the same block already goes by
    // the new nick. It is stored only once the server has taken it.
    const QByteArray version = "NOTICE x :I am using [Client Version]: OrvelIRC 1.02 By |Pimlo| & Wrenna";
    QCOMPARE(c.repliesTo(":irc.example 433 * abc :Nickname already in use\r\n:x!u PRIVMSG abc_ :\x01VERSION\x01\r\n"),
             Lines({"NICK abc_", version}));
    QCOMPARE(session().Nick(), QStringLiteral("abc_"));
    QCOMPARE(stored(), QStringLiteral("abc"));
    QCOMPARE(c.s->Caption(), QStringLiteral("abc_ on 127.0.0.1"));
    // Still registering: the server's own words are shown as well.
    QCOMPARE(c.paneSinceMark(), QStringLiteral("\n\x01 Attempting to change your nick...\nNickname already in use\n\x01 -> [x] VERSION"));
    QCOMPARE(ColourOf(c.s->Incoming, QStringLiteral("\x01 Attempting to change your nick...")), PaletteColour(0));
    // Another nick's reply, or a 433 that is not for registration, changes nothing.
    QCOMPARE(c.repliesTo(":srv 433 * someone :Nickname already in use\r\n:srv 433 abc_ x :Nickname already in use\r\n"), Lines());
    QCOMPARE(session().Nick(), QStringLiteral("abc_"));

    // The alternative is taken too (the literal wording): it is not asked for again, and the
    // user is told what to do. So is a nick typed then, and the stored one without an
    // alternative.
    const QString taken = QStringLiteral("\n\x01 The nick %1 is taken: choose another with /NICK\n%2");
    c.mark();
    QCOMPARE(c.repliesTo(":irc.example 433 * abc_ :Nickname is already in use.\r\n"), Lines());
    QCOMPARE(c.paneSinceMark(), taken.arg(QStringLiteral("abc_"), QStringLiteral("Nickname is already in use.")));
    QCOMPARE(ColourOf(c.s->Incoming, QStringLiteral("\x01 The nick abc_ is taken: choose another with /NICK")), PaletteColour(0));
    c.typeServer(QStringLiteral("/NICK abd"));
    c.mark();
    QCOMPARE(c.repliesTo(":srv 433 * abd :Nickname already in use\r\n"), Lines({"NICK abd"}));
    QCOMPARE(c.paneSinceMark(), taken.arg(QStringLiteral("abd"), QStringLiteral("Nickname already in use")));
    session().Settings().Set(Setting::AlternativeNick, QString());
    c.typeServer(QStringLiteral("/NICK abc"));
    c.mark();
    QCOMPARE(c.repliesTo(":srv 433 * abc :Nickname already in use\r\n"), Lines({"NICK abc"}));
    QCOMPARE(c.paneSinceMark(), taken.arg(QStringLiteral("abc"), QStringLiteral("Nickname already in use")));
    QCOMPARE(stored(), QStringLiteral("abc"));
    // A nick the welcome names is stored.
    c.typeServer(QStringLiteral("/NICK abe"));
    QCOMPARE(c.repliesTo(":srv 001 abe :Welcome\r\n"), Lines({"NICK abe"}));
    QCOMPARE(stored(), QStringLiteral("abe"));
}

void DispatchTest::closingLink()
{
    ClientSession c;
    QVERIFY(c.connectByButton());
    // Before any join there is no channel window to hide, and none is made.
    QCOMPARE(c.repliesTo("ERROR :Closing Link: abc[host] (early)\r\n"), Lines());
    QVERIFY(!loaded<frmChan>());
    c.mark();
    core::SessionAccess(session()).SetChannelState(core::ChannelState::Joined);
    core::SessionAccess(session()).SetCurrentChannel(QStringLiteral("#c"));
    QPointer<frmChan> chan(&form<frmChan>());
    QVERIFY(!chan->SubWindow()->isHidden());
    // The channel window is hidden, not closed: no PART goes out.
    QCOMPARE(c.repliesTo("ERROR :Closing Link: abc[host] (Quit: \x02" "bye\x02)\r\n"), Lines());
    QVERIFY(chan && loaded<frmChan>() == chan.data());
    QVERIFY(chan->SubWindow()->isHidden());
    QCOMPARE(c.paneSinceMark(), QStringLiteral("\n\x01 Quit IRC (Quit: bye)"));
    QCOMPARE(ColourOf(c.s->Incoming, QStringLiteral("\x01 Quit IRC (Quit: bye)")), PaletteColour(1));
    QCOMPARE(session().ChannelState(), core::ChannelState::None);
    QCOMPARE(c.soundsSinceMark(), soundOf(QStringLiteral("quit.wav")));
}

void DispatchTest::timeReply()
{
    ClientSession c;
    QVERIFY(c.connectByButton());
    c.mark();
    const QTime asked = QTime::currentTime();
    const Lines time = c.repliesTo(":x!u PRIVMSG abc :\x01TIME\x01\r\n");
    const QTime answered = QTime::currentTime();
    QCOMPARE(time.size(), 1);
    const QByteArray prefix = "NOTICE x :OrvelIRC CTCP Time Reply: ";
    QVERIFY(time[0].startsWith(prefix));
    const QString clock = QString::fromLatin1(time[0].mid(prefix.size()));
    QVERIFY2(QRegularExpression(QStringLiteral("^([01][0-9]|2[0-3]):[0-5][0-9]:[0-5][0-9]$")).match(clock).hasMatch(),
             qPrintable(clock));
    // The 24-hour clock of a second between the request and its answer, however long that took.
    QStringList seconds;
    const QString last = answered.toString(QStringLiteral("HH:mm:ss"));
    for (QTime t = asked; seconds.size() < 86400 && (seconds.isEmpty() || seconds.last() != last); t = t.addSecs(1))
        seconds << t.toString(QStringLiteral("HH:mm:ss"));
    QVERIFY2(seconds.contains(clock), qPrintable(clock));
    QCOMPARE(c.paneSinceMark(), QString());
}

QTEST_MAIN(DispatchTest)
#include "test_dispatch.moc"
