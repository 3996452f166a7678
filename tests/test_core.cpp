// The session without any window: received lines run through the line table, and what they
// change (state, members, lines sent) and show (through a recording screen) is checked
// directly, no frame, no socket.
#include "RecordingScreen.h"
#include "SessionAccess.h"
#include "core/Commands.h"
#include "core/MenuCommands.h"
#include "core/Session.h"
#include <QSignalSpy>
#include <QTest>

namespace {
// A session registered as "abc" with the server irc.test, its /JOIN of #c sent.
struct Joining
{
    RecordingScreen screen;
    core::Session session{screen};
    QSignalSpy sent{&session, &core::Session::Sent};
    Joining()
    {
        core::SessionAccess state(session);
        state.SetNick(QStringLiteral("abc"));
        state.SetServerName(QStringLiteral("irc.test"));
        state.SetCurrentChannel(QStringLiteral("#c"));
        state.SetChannelState(core::ChannelState::JoinSent);
        // A kick closes the channel window, which does not leave the channel itself.
        screen.onChannelClosed = [this] { session.ChannelWindowClosed(false); };
    }
    QStringList sentLines()
    {
        QStringList out;
        for (const QList<QVariant> &s : sent) out << s.at(0).toString();
        sent.clear();
        return out;
    }
};
} // namespace

class CoreTest : public QObject
{
    Q_OBJECT
private slots:
    void joinRepliesFillTheChannel();
    void channelEventsKeepTheMembers();
    void commandLinesDifferInTheirColumns();
    void menuTableRows_data();
    void menuTableRows();
};

void CoreTest::joinRepliesFillTheChannel()
{
    Joining j;
    j.session.Feed(QStringLiteral(":abc!u@h JOIN :#c\r\n:irc.test 332 abc #c :The topic\r\n"
                                  ":irc.test 353 abc = #c :@op +vo carl abc\r\n:irc.test 366 abc #c :End of /NAMES list.\r\n"));
    QCOMPARE(j.screen.take(), (QStringList{"show channel", "insert 1: \x01 Now speaking in #c", "caption: #c: The topic",
                                           "use channel"}));
    QCOMPARE(j.screen.blocksOpen, 0);
    QCOMPARE(j.session.Members().Items(), (QStringList{"+vo", "@op", "abc", "carl"}));
    QCOMPARE(j.session.ChannelState(), core::ChannelState::Joined);
    QCOMPARE(j.sentLines(), QStringList());
    // Joined, a PING also asks for the names again.
    j.session.Feed(QStringLiteral("PING :t1\r\n"));
    QCOMPARE(j.sentLines(), (QStringList{"PONG :t1", "NAMES #c"}));
    QCOMPARE(j.screen.take(), (QStringList{"server Progress: PING? PONG!", "sound: ping.wav"}));
    // A remainder of exactly the bound is still held whole, complete lines and all, until
    // a block ends in a line end.
    j.session.Feed(QStringLiteral("PING :t2\r\n").leftJustified(core::ReceivedLines::MaxHeld, QLatin1Char('x')));
    QCOMPARE(j.sentLines(), QStringList());
    j.session.Feed(QStringLiteral("\r\n"));
    QCOMPARE(j.sentLines(), (QStringList{"PONG :t2", "NAMES #c"}));
}

void CoreTest::channelEventsKeepTheMembers()
{
    Joining j;
    j.session.Feed(QStringLiteral(":abc!u@h JOIN :#c\r\n:irc.test 353 abc = #c :@op +vo carl abc\r\n:irc.test 366 abc #c :End\r\n"));
    QVERIFY(j.session.Members().Pick(QStringLiteral("carl")));
    j.screen.take();
    // A voice given, a quit, a join and a kick of someone else, in one block; the pick
    // follows its member through the change of status.
    j.session.Feed(QStringLiteral(":op!u@h MODE #c +v carl\r\n:vo!u@h QUIT :bye\r\n:x!u@h JOIN :#c\r\n"
                                  ":op!u@h KICK #c x :out\r\n"));
    QCOMPARE(j.screen.take(), (QStringList{"use channel", "channel Event: \x01 op sets mode: +v carl", "use channel",
                                           "channel Event: \x01 vo Has Quit IRC (bye)", "channel Event: \x01 x has joined #c",
                                           "use channel", "channel Event: \x01 x was kicked by op (out)"}));
    QCOMPARE(j.session.Members().Items(), (QStringList{"+carl", "@op", "abc"}));
    QCOMPARE(j.session.Members().Picked(), QStringLiteral("+carl"));
    // Our own kick closes the channel window, its list with it, and ends the channel.
    j.session.Feed(QStringLiteral(":op!u@h KICK #c abc :bye\r\n"));
    QCOMPARE(j.screen.take(), (QStringList{"close channel", "server Status: \x01 You were kicked out of #c by op. Reason: bye"}));
    QCOMPARE(j.session.Members().Count(), 0);
    QCOMPARE(j.session.ChannelState(), core::ChannelState::None);
}

void CoreTest::commandLinesDifferInTheirColumns()
{
    Joining j;
    using core::InputLine;
    const auto enter = [&](InputLine where, const QString &line) { core::RunEntered(j.session, where, line); };
    // Not connected: the server line refuses plain text and the rows that test the flag;
    // the channel line tests nothing. Sends go out through the server window.
    enter(InputLine::Server, QStringLiteral("hi"));
    enter(InputLine::Server, QStringLiteral("/part #c"));
    enter(InputLine::Channel, QStringLiteral("hi"));
    enter(InputLine::Channel, QStringLiteral("/part #c"));
    enter(InputLine::Channel, QStringLiteral("/P #c"));
    // Words the channel line lacks do nothing there.
    enter(InputLine::Channel, QStringLiteral("/KICK bob"));
    enter(InputLine::Channel, QStringLiteral("/echo x"));
    enter(InputLine::Server, QStringLiteral("/echo x"));
    QCOMPARE(j.screen.take(), (QStringList{"server Status: \x01 Error 5 (Not connected)", "sound: error.wav",
                                           "server Status: \x01 Error 5 (Not connected)", "sound: error.wav",
                                           "use server", "channel Text: <abc> hi",
                                           "use server", "server Status: \x01 Parted Channel",
                                           "use server", "channel Text: \x01 Parted Channel", "server Echo: x"}));
    QCOMPARE(j.sentLines(), (QStringList{"PRIVMSG #c :hi", "PART #c", "PART #c"}));
    // Connected, the same rows run from the server line with their echo in its pane.
    core::SessionAccess(j.session).SetConnectedCaption(QStringLiteral("abc on irc.test"));
    enter(InputLine::Server, QStringLiteral("/P #c"));
    enter(InputLine::Server, QStringLiteral("/notice hey"));
    enter(InputLine::Channel, QStringLiteral("/notice hey"));
    QCOMPARE(j.screen.take(), (QStringList{"use server", "server Status: \x01 Parted Channel", "use server",
                                           "channel Event: NOTICE: hey", "use server", "channel Event: NOTICE > hey"}));
    QCOMPARE(j.sentLines(), (QStringList{"PART #c", "NOTICE #c :hey", "NOTICE #c :hey"}));
}

void CoreTest::menuTableRows_data()
{
    using core::MenuItem;
    QTest::addColumn<int>("item");
    QTest::addColumn<bool>("connected");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("answer");  // typed into a box the row opens
    QTest::addColumn<bool>("done");
    QTest::addColumn<QStringList>("sent");
    QTest::addColumn<QStringList>("shown");  // without the server window's "use server"
    QTest::addColumn<bool>("connectedAfter");
    QTest::addColumn<bool>("quizAfter");
    const QString none;
    const auto row = [](const char *name, MenuItem item, bool connected, const QString &entry, const QString &text,
                        const QString &answer, bool done, const QStringList &sent, const QStringList &shown,
                        bool connectedAfter, bool quizAfter = false) {
        QTest::newRow(name) << int(item) << connected << entry << text << answer << done << sent << shown
                            << connectedAfter << quizAfter;
    };
    row("refused with the error", MenuItem::Lusers, false, none, none, none, false, {},
        {"server Status: \x01 Error 5 (Not connected)", "sound: error.wav"}, false);
    row("connected, the word alone", MenuItem::Lusers, true, none, none, none, true, {"LUSERS"}, {}, true);
    row("the quiz's own refusal", MenuItem::QuizStart, false, none, none, none, false, {},
        {"server Status: \x01 Error 5 (Not Connected)", "sound: error.wav"}, false);
    row("the quiz starts", MenuItem::QuizStart, true, none, none, none, true,
        {"PRIVMSG #c :\x03" "12<<\x03" "10Tele trivia has begun!\x03" "12>>"},
        {"channel Text: > <<Tele trivia has begun!>>"}, true, true);
    row("a quit refused quietly", MenuItem::QuitNoted, false, none, "bye", none, false, {},
        {"server Status: \x01 Your not connected"}, false);
    row("a quit lowers the flag", MenuItem::QuitNoted, true, none, "bye", none, true, {"QUIT :bye"},
        {"server Progress: \x01 Disconnected"}, false);
    row("the Quit button tests nothing", MenuItem::QuitButton, false, none, "bye", none, true, {"QUIT :bye"},
        {"not busy"}, false);
    row("a warning, then sent", MenuItem::ListChannels, false, none, none, none, true, {"List"},
        {"server Status: Your not connected"}, false);
    row("no member picked", MenuItem::Kick, true, none, none, none, false, {}, {}, true);
    row("the member's nick", MenuItem::Kick, true, "@bob", none, none, true, {"KICK #c bob :Get Out"}, {}, true);
    row("a box cancelled", MenuItem::BotOp, true, "+amy", none, none, false, {}, {"ask Password: "}, true);
    row("a box answered, the stored text proposed", MenuItem::AwayTyped, true, none, "stored", " brb ", true,
        {"AWAY :  brb ", "PRIVMSG #c :[Set Away:  brb "},
        {"ask Enter your away message. (Note this message will be seen by everyone in the channel you are in.): stored",
         "channel Text: > [Set Away] [Reason:  brb ]"},
        true);
    row("what is typed is never a template", MenuItem::PrivateLine, false, "x", "{chan} {me}", none, true,
        {"PRIVMSG x :{chan} {me}"}, {"chat: > {chan} {me}"}, false);
    row("nothing typed in the raw box", MenuItem::RawLine, true, none, none, none, false, {},
        {"server Status: \x01 Error 69 (Nothing to do!)", "sound: error.wav"}, true);
    row("a note and a sound, nothing sent", MenuItem::BoxInvisibility, true, none, none, none, true, {},
        {"server Status: Error 69 (Nothing to do!)", "sound: error.wav"}, true);
}

// The menu table's columns, one row each: what an item needs, sends and shows, and what it
// does to the connected flag and the quiz.
void CoreTest::menuTableRows()
{
    QFETCH(int, item);
    QFETCH(bool, connected);
    QFETCH(QString, entry);
    QFETCH(QString, text);
    QFETCH(QString, answer);
    Joining j;
    core::SessionAccess(j.session).SetConnectedCaption(connected ? QStringLiteral("abc on irc.test") : QString());
    j.screen.answer = answer;
    QTEST(core::RunMenuItem(j.session, core::MenuItem(item), {entry, text}), "done");
    QTEST(j.sentLines(), "sent");
    QStringList shown = j.screen.take();
    shown.removeAll(QStringLiteral("use server"));
    QTEST(shown, "shown");
    QTEST(j.session.IsConnectedFlag(), "connectedAfter");
    QTEST(j.session.Game().Running(), "quizAfter");
}

QTEST_GUILESS_MAIN(CoreTest)
#include "test_core.moc"
