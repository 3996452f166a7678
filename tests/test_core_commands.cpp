// The server window's command line without any window: the rows of the command table, the
// lines they send and what they show (text and style). test_commands keeps the keys, the
// panes, the dialogs, the program launcher and the socket (a /NICK waits for the server's
// echo only on a connected socket).
#include "CoreSession.h"
#include <QTest>

namespace {
// A session as the user has it before connecting ("abc", nothing joined), or registered
// with irc.test after /SERVER 127.0.0.1.
struct Typing : CoreSession
{
    explicit Typing(bool connected = true)
        : CoreSession(connected ? QStringLiteral("abc on 127.0.0.1") : QString(), connected ? "irc.test" : "")
    {
    }
    QStringList type(const QString &line)
    {
        core::RunEntered(session, core::InputLine::Server, line);
        return shown();
    }
};
} // namespace

class CoreCommandsTest : public QObject
{
    Q_OBJECT
private slots:
    void commandCutting();
    void connectionTestRefusesOffline();
    void rowsSendTheirLines();
    void joinSetsChannelAndState();
    void msgAndActionRows();
};

void CoreCommandsTest::commandCutting()
{
    Typing t;
    // No blank after the word: nothing runs. A leading blank gives an empty word, an
    // unknown word matches nothing.
    QCOMPARE(t.type(QStringLiteral("/quit")), QStringList());
    QCOMPARE(t.type(QStringLiteral("/ QUIT x")), QStringList());
    QCOMPARE(t.type(QStringLiteral("/FROB x")), QStringList());
    QCOMPARE(t.sent(), QStringList());
    // Words match in any letter case, arguments keep theirs.
    QCOMPARE(t.type(QStringLiteral("/Quit ")), QStringList());
    QCOMPARE(t.type(QStringLiteral("/mOdE abc +I")), QStringList());
    QCOMPARE(t.type(QStringLiteral("/raw PRIVMSG Bob :Hi There")), QStringList());
    QCOMPARE(t.sent(), (QStringList{"QUIT :", "MODE abc +I", "PRIVMSG Bob :Hi There"}));

    const core::Cut c = core::CutCommand(QStringLiteral("join #a key"));
    QCOMPARE(c.word, QStringLiteral("JOIN"));
    QCOMPARE(c.argument, QStringLiteral("#a key"));
    const core::Cut none = core::CutCommand(QStringLiteral("join"));
    QCOMPARE(none.word, QString());
    QCOMPARE(none.argument, QStringLiteral("join"));
}

void CoreCommandsTest::connectionTestRefusesOffline()
{
    Typing t(false);
    const QStringList words = {"KICK", "INVITE", "BAN", "AWAY", "RAW", "WHOIS", "QUIT", "MODE",
                               "NICK", "P", "PART", "JOIN", "ACTION", "ME", "MSG"};
    // Refused before anything else: no window is used (a /ME never reaches the nick list).
    for (const QString &w : words) {
        core::RunEntered(t.session, core::InputLine::Server, QLatin1Char('/') + w + QStringLiteral(" x y"));
        QVERIFY2(t.screen.take() == (QStringList{"server Status: \x01 Error 5 (Not connected)", "sound: error.wav"}), qPrintable(w));
    }
    QCOMPARE(t.sent(), QStringList());
    QCOMPARE(t.session.ChannelState(), core::ChannelState::None);
    QCOMPARE(t.session.CurrentChannel(), QString());
    QCOMPARE(t.session.Nick(), QStringLiteral("abc"));
    QCOMPARE(t.session.Members().Count(), 0);
}

void CoreCommandsTest::rowsSendTheirLines()
{
    Typing t;
    core::RunEntered(t.session, core::InputLine::Server, QStringLiteral("/JOIN #lobby"));
    t.feed(":abc!u@h JOIN :#lobby\r\n:irc.test 353 abc = #lobby :@abc\r\n:irc.test 366 abc #lobby :End\r\n");
    t.take();
    t.type(QStringLiteral("/KICK bob go away"));
    t.type(QStringLiteral("/INVITE bob #lobby"));
    t.type(QStringLiteral("/BAN *!*@host"));
    t.type(QStringLiteral("/MODE #lobby +m"));
    QCOMPARE(t.sent(), (QStringList{"KICK #lobby bob go away", "INVITE bob #lobby", "MODE #lobby +b *!*@host", "MODE #lobby +m"}));
    QCOMPARE(t.type(QStringLiteral("/AWAY out to lunch")), QStringList{"server Status: \x01 Set away"});
    QCOMPARE(t.type(QStringLiteral("/WHOIS bob")), QStringList{"server Status: \x01 Attempting to get information on bob..."});
    QCOMPARE(t.type(QStringLiteral("/P #other")), QStringList{"server Status: \x01 Parted Channel"});
    QCOMPARE(t.type(QStringLiteral("/PART #lobby bye")), QStringList{"server Status: \x01 Parted Channel"});
    QCOMPARE(t.sent(), (QStringList{"AWAY :out to lunch", "WHOIS :bob", "PART #other", "PART #lobby bye"}));
    // Parting leaves the channel and the state alone.
    QCOMPARE(t.session.CurrentChannel(), QStringLiteral("#lobby"));
    QCOMPARE(t.session.ChannelState(), core::ChannelState::Joined);
}

void CoreCommandsTest::joinSetsChannelAndState()
{
    Typing t;
    QCOMPARE(t.type(QStringLiteral("/JOIN #a key")), QStringList{"server Status: \x01 Attempting to join #a key..."});
    QCOMPARE(t.sent(), QStringList{"JOIN #a key"});
    QCOMPARE(t.session.ChannelState(), core::ChannelState::JoinSent);
    // The key goes out on the JOIN line only: the channel is "#a".
    QCOMPARE(t.session.CurrentChannel(), QStringLiteral("#a"));
    // No channel word: nothing is sent and nothing changes.
    core::SessionAccess(t.session).SetChannelState(core::ChannelState::Joined);
    QCOMPARE(t.type(QStringLiteral("/JOIN ")), QStringList());
    QCOMPARE(t.type(QStringLiteral("/JOIN    ")), QStringList());
    QCOMPARE(t.sent(), QStringList());
    QCOMPARE(t.session.ChannelState(), core::ChannelState::Joined);
    QCOMPARE(t.session.CurrentChannel(), QStringLiteral("#a"));
}

void CoreCommandsTest::msgAndActionRows()
{
    Typing t;
    core::SessionAccess(t.session).SetCurrentChannel(QStringLiteral("#lobby"));
    QCOMPARE(t.type(QStringLiteral("/MSG bob hello there you")), QStringList{"server Status: =->bob<-= hello there you"});
    QCOMPARE(t.type(QStringLiteral("/MSG bob")), QStringList());
    QCOMPARE(t.sent(), QStringList{"PRIVMSG bob :hello there you"});
    // Empty nick list: only the echo.
    QCOMPARE(t.type(QStringLiteral("/ME waves")), QStringList{"server Progress: * abc waves"});
    QCOMPARE(t.sent(), QStringList());
    // With names in the list the action goes to the current channel.
    t.session.Members().Add(QStringLiteral("bob"));
    QCOMPARE(t.type(QStringLiteral("/ME waves")), QStringList{"server Progress: * abc waves"});
    QCOMPARE(t.type(QStringLiteral("/action bows")), QStringList{"server Progress: * abc bows"});
    QCOMPARE(t.sent(), (QStringList{"PRIVMSG #lobby :\x01" "ACTION waves\x01", "PRIVMSG #lobby :\x01" "ACTION bows\x01"}));
}

QTEST_GUILESS_MAIN(CoreCommandsTest)
#include "test_core_commands.moc"
