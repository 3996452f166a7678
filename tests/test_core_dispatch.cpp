// Received data without any window: framing into lines, the order of the line table and the
// automatic replies, checked as the lines the session sends and the screen calls it makes
// (text and style). Bytes go through the socket's own decoding, as an arrival does.
#include "CoreSession.h"
#include <QTest>

namespace {
// A session registered as "abc" with the server 127.0.0.1, as the Connect button leaves it.
struct Registered : CoreSession
{
    Registered() : CoreSession(QStringLiteral("abc on 127.0.0.1"))
    {
        core::SessionAccess(session).SetServerName(QStringLiteral("127.0.0.1"));
    }
    void inChannel(core::ChannelState s)
    {
        core::SessionAccess(session).SetChannelState(s);
        core::SessionAccess(session).SetCurrentChannel(QStringLiteral("#c"));
    }
    QStringList repliesTo(const QByteArray &bytes) { return feed(bytes); }
};

const QString Version = QStringLiteral("NOTICE %1 :I am using [Client Version]: OrvelIRC 1.02 By |Pimlo| & Wrenna");
} // namespace

class CoreDispatchTest : public QObject
{
    Q_OBJECT
private slots:
    void lineEndsAndSplitting();
    void heldRemainderIsBounded();
    void serverLines_data();
    void serverLines();
    void closingLinkOnlyAtLineStart();
    void cutTextNeverCarriesLineEndsOntoTheWire();
    void pingReplies();
    void closingLink();
    void versionAndPage();
};

void CoreDispatchTest::lineEndsAndSplitting()
{
    Registered r;
    // CR LF is searched first: a lone LF before it stays inside the one line.
    QCOMPARE(r.repliesTo("PING :a\nPING :b\r\n"), QStringList{"PONG :a"});
    // Without CR LF, lone CRs split; without CR, lone LFs do.
    QCOMPARE(r.repliesTo("PING :c\rPING :d\r"), (QStringList{"PONG :c", "PONG :d"}));
    QCOMPARE(r.repliesTo("PING :e\nPING :f\n"), (QStringList{"PONG :e", "PONG :f"}));
    // The first lone CR ends a line even with a lone LF later in the block.
    QCOMPARE(r.repliesTo("PING :g\rPING :h\n"), (QStringList{"PONG :g", "PONG :h"}));
    // A CR LF split across two arrivals is one line end: the LF does not head the next line.
    QCOMPARE(r.repliesTo("PING :x\r"), QStringList{"PONG :x"});
    QCOMPARE(r.repliesTo("\nPING :y\r\n"), QStringList{"PONG :y"});
    // Empty lines match nothing; every line of a block is handled, in order.
    QCOMPARE(r.repliesTo("\r\n\r\nPING :1\r\nERROR :Closing Link: abc (gone)\r\nPING :2\r\n\r\nPING :3\r\n"),
             (QStringList{"PONG :1", "PONG :2", "PONG :3"}));
    // A block held for its line end is handled once, complete lines in it as well.
    QCOMPARE(r.repliesTo("PING :h1\r\nPING :h2"), QStringList());
    QCOMPARE(r.session.Framing().Held(), QStringLiteral("PING :h1\r\nPING :h2"));
    QCOMPARE(r.repliesTo("\r\n"), (QStringList{"PONG :h1", "PONG :h2"}));
    QCOMPARE(r.session.Framing().Held(), QString());
}

void CoreDispatchTest::heldRemainderIsBounded()
{
    Registered r;
    r.screen.take();
    QCOMPARE(r.repliesTo(QByteArray(core::ReceivedLines::MaxHeld + 4096, 'x')), QStringList());
    const QString dropped = QStringLiteral("server Status: \x01 Received text without a line end grew over 64 KiB and was dropped");
    QVERIFY(r.screen.take().contains(dropped));
    QVERIFY(r.session.Framing().Held().size() <= core::ReceivedLines::MaxHeld);
    // Whatever was still held ends with the next line end; later lines are whole again.
    r.repliesTo("\r\n");
    QCOMPARE(r.repliesTo("PING :after\r\n"), QStringList{"PONG :after"});
    QCOMPARE(r.session.Framing().Held(), QString());

    // A flood that outgrows the bound mid-line loses none of its complete lines, whether
    // they end in CR LF or in lone CRs: they are handled, and only the unfinished last one
    // waits for its end.
    for (const QByteArray end : {QByteArray("\r\n"), QByteArray("\r")}) {
        r.screen.take();
        QByteArray flood = "PING :held1" + end;
        while (flood.size() <= core::ReceivedLines::MaxHeld + 4096) flood += QByteArray(100, 'y') + end;
        QCOMPARE(r.repliesTo(flood + "PING :tai"), QStringList{"PONG :held1"});
        QVERIFY(r.session.Framing().Held().endsWith(QStringLiteral("PING :tai")));
        QVERIFY(!r.session.Framing().Held().contains(QStringLiteral("held1")));
        QVERIFY(!r.screen.take().contains(dropped));
        QCOMPARE(r.repliesTo("l\r\n"), QStringList{"PONG :tail"});
    }
}

void CoreDispatchTest::serverLines_data()
{
    QTest::addColumn<int>("state"); // the channel state the lines arrive in
    QTest::addColumn<QByteArray>("lines");
    QTest::addColumn<QStringList>("replies");
    QTest::addColumn<QStringList>("shown"); // the screen calls, in order

    // Server text: what follows the first " :", or else the words after the target nick,
    // or else the whole line; without formatting marks. After the welcome, a differently
    // named server is not shown.
    QTest::newRow("server text") << 0
                                 << QByteArray(":127.0.0.1 NOTICE abc :*** Hello :there\r\n:127.0.0.1 NOCOLON\r\n"
                                               ":127.0.0.1 004 abc 127.0.0.1 ircd-hybrid-1:8.2.43 DGH bkloveIh\r\n"
                                               ":127.0.0.1 005 abc CHANLIMIT=#:20 :are supported by this server\r\n"
                                               ":127.0.0.1 NOTICE abc :\x02" "bold\x02 \x03" "04,1red\x03 \x1F\x0F" "plain\r\n"
                                               ":other NOTICE abc :hidden\r\n")
                                 << QStringList()
                                 << QStringList{"server Server: *** Hello :there", "server Server: :127.0.0.1 NOCOLON",
                                                "server Server: 127.0.0.1 ircd-hybrid-1:8.2.43 DGH bkloveIh",
                                                "server Server: are supported by this server", "server Server: bold red plain"};
    QTest::newRow("513 with a PONG") << 0 << QByteArray(":127.0.0.1 513 abc :To connect, type /QUOTE PONG 1687626375\r\n")
                                     << QStringList{"PONG 1687626375"} << QStringList();
    // Without a PONG in it nothing goes back, and the line still ends there.
    QTest::newRow("513 without a PONG") << 0 << QByteArray(":127.0.0.1 513 abc :Please wait\r\n") << QStringList()
                                        << QStringList();
    // While joining the server still speaks; other people's lines wait for the channel.
    QTest::newRow("state 1") << 1
                             << QByteArray(":127.0.0.1 376 abc :End of MOTD command\r\n:127.0.0.1 NOTICE abc :note\r\n"
                                           ":bob!u@h NOTICE abc :hi\r\n:abc!u@h MODE abc :+i\r\n")
                             << QStringList()
                             << QStringList{"server Server: End of MOTD command", "server Server: note",
                                            "server Status: \x01 Your mode is now +i"};
    QTest::newRow("state 2 server text") << 2 << QByteArray(":127.0.0.1 372 abc :- the message of the day\r\n") << QStringList()
                                         << QStringList{"server Server: - the message of the day"};
    // "abcd" merely begins with our "abc": not our prefix, nothing is cut or reported.
    QTest::newRow("longer nick's prefix") << 0 << QByteArray(":abcd MODE abcd :+i\r\n:abcd!u@h MODE abcd :+w\r\n")
                                          << QStringList() << QStringList();
    // Our user mode with or without the ":"; a channel mode we set is not our mode.
    QTest::newRow("own prefix") << 0 << QByteArray(":abc MODE abc :+i\r\n:abc!u@h MODE abc +w\r\n:abc!u@h MODE #c +o bob\r\n")
                                << QStringList()
                                << QStringList{"server Status: \x01 Your mode is now +i", "server Status: \x01 Your mode is now +w"};
    QTest::newRow("own mode notice") << 0 << QByteArray(":abc MODE abc :+i\r\n:abc!~u@h PART #c\r\n") << QStringList()
                                     << QStringList{"server Status: \x01 Your mode is now +i"};
    // Replies go to a plain nick only: not to a server, a blank, a list or a channel.
    QTest::newRow("plain senders only")
        << 0
        << QByteArray(":bob!u@h PRIVMSG abc :\x01VERSION\x01\r\n:srv PRIVMSG abc :\x01VERSION\x01\r\n"
                      ":a b!u@h PRIVMSG abc :\x01VERSION\x01\r\n:a,#c!u@h PRIVMSG abc :\x01VERSION\x01\r\n"
                      ":#c!u@h PRIVMSG abc :\x01TIME\x01\r\n")
        << QStringList{Version.arg("bob")}
        << QStringList{"server Progress: \x01 -> [bob] VERSION", "server Progress: \x01 -> [] VERSION",
                       "server Progress: \x01 -> [a,#c] VERSION"};
    QTest::newRow("wakeup, UTF-8") << 0 << QByteArray(":x!u PRIVMSG abc :\xE2\x80\xA1WAKEUP\xE2\x80\xA1\r\n") << QStringList()
                                   << QStringList{"sound: wakeup.wav"};
    QTest::newRow("wakeup, cp1252") << 0 << QByteArray(":x!u PRIVMSG abc :\x87WAKEUP\x87\r\n") << QStringList()
                                    << QStringList{"sound: wakeup.wav"};
    QTest::newRow("ERROR notice") << 0 << QByteArray("ERROR :Your host is trying to (re)connect \x1Ftoo\x1F fast\r\n")
                                  << QStringList()
                                  << QStringList{"server Progress: \x01 ERROR (re)connect too fast", "sound: error.wav"};
    // The whole reason, as real servers word it when an operator kills us.
    const QStringList killed{"server Progress: \x01 Quit IRC (Killed (alice (you are killed for the test)))", "hide channel",
                            "sound: quit.wav"};
    QTest::newRow("closing link, ircd-hybrid")
        << 0 << QByteArray("ERROR :Closing Link: 127.0.0.1 (Killed (alice (you are killed for the test)))\r\n") << QStringList()
        << killed;
    QTest::newRow("closing link, irc2")
        << 0 << QByteArray("ERROR :Closing Link: newbie2[~new.user@127.0.0.1] alice (Local Kill by alice (you are killed for the test))\r\n")
        << QStringList()
        << QStringList{"server Progress: \x01 Quit IRC (Local Kill by alice (you are killed for the test))", "hide channel",
                       "sound: quit.wav"};
    QTest::newRow("closing link, InspIRCd")
        << 0 << QByteArray("ERROR :Closing link: (new.user@127.0.0.1) [Killed (alice (you are killed for the test))]\r\n")
        << QStringList() << killed;
    // Without a "(" the whole text, as ngircd words a kill or a quit.
    QTest::newRow("other ERROR") << 0
                                 << QByteArray("ERROR :Closing connection\r\nERROR :KILLed by alice: you are killed\r\n"
                                               "ERROR :\"going home now\"\r\n")
                                 << QStringList()
                                 << QStringList{"server Progress: \x01 ERROR Closing connection", "sound: error.wav",
                                                "server Progress: \x01 ERROR KILLed by alice: you are killed", "sound: error.wav",
                                                "server Progress: \x01 ERROR \"going home now\"", "sound: error.wav"};
}

// Lines fed in a channel state after the welcome: what goes back, what is shown; the state
// stays as it was.
void CoreDispatchTest::serverLines()
{
    QFETCH(int, state);
    QFETCH(QByteArray, lines);
    QFETCH(QStringList, replies);
    QFETCH(QStringList, shown);
    Registered r;
    QCOMPARE(r.repliesTo(":127.0.0.1 001 abc :Welcome\r\n"), QStringList());
    r.screen.take();
    core::SessionAccess(r.session).SetChannelState(core::ChannelState(state));
    if (state != 0) core::SessionAccess(r.session).SetCurrentChannel(QStringLiteral("#c"));
    QCOMPARE(r.repliesTo(lines), replies);
    QCOMPARE(r.screen.take(), shown);
    QCOMPARE(int(r.session.ChannelState()), state);
}

void CoreDispatchTest::closingLinkOnlyAtLineStart()
{
    Registered r;
    r.inChannel(core::ChannelState::Joined);
    r.screen.take();
    // Somebody saying the words does not close our link.
    QCOMPARE(r.repliesTo(":bob!u@h PRIVMSG #c :ERROR :Closing Link: abc (bye)\r\n"
                         ":bob!u@h NOTICE abc :ERROR :Closing Link: abc (bye)\r\n"),
             QStringList());
    QCOMPARE(r.session.ChannelState(), core::ChannelState::Joined);
    const QString shown = r.screen.take().join(QLatin1Char('\n'));
    QVERIFY(!shown.contains(QStringLiteral("Quit IRC")));
    QVERIFY(!shown.contains(QStringLiteral("quit.wav")));
}

void CoreDispatchTest::cutTextNeverCarriesLineEndsOntoTheWire()
{
    Registered r;
    // A lone CR or LF stays inside a line when the block holds a CR LF. A reply that such
    // text would cut short is not sent; what is sent never carries the line end.
    QCOMPARE(r.repliesTo(":x\rQUIT!u PRIVMSG abc :\x01TIME\x01\r\n"), QStringList());
    QCOMPARE(r.repliesTo(":x\nJOIN #evil!u PRIVMSG abc :\x01version\x01\r\n"), QStringList());
    QCOMPARE(r.repliesTo(":127.0.0.1 513 abc :/QUOTE PONG 1\nQUIT\r\n"), QStringList{"PONG 1"});
    // A server name holding a line end is not taken: the PONG keeps its token.
    QCOMPARE(r.repliesTo(":srv\nQUIT 001 abc :hi\r\nPING :t\r\n"), QStringList{"PONG :t"});
    QCOMPARE(r.session.ServerName(), QStringLiteral("127.0.0.1"));
}

void CoreDispatchTest::pingReplies()
{
    Registered r;
    r.screen.take();
    QCOMPARE(r.repliesTo("PING :12345\r\n"), QStringList{"PONG :12345"});
    QCOMPARE(r.screen.take(), (QStringList{"server Progress: PING? PONG!", "sound: ping.wav"}));
    // Joined, a PING also asks for the names again.
    r.inChannel(core::ChannelState::Joined);
    QCOMPARE(r.repliesTo("PING :777\r\n"), (QStringList{"PONG :777", "NAMES #c"}));
}

void CoreDispatchTest::closingLink()
{
    Registered r;
    r.screen.take();
    QCOMPARE(r.repliesTo("ERROR :Closing Link: abc[host] (early)\r\n"), QStringList());
    QCOMPARE(r.screen.take(), (QStringList{"server Progress: \x01 Quit IRC (early)", "hide channel", "sound: quit.wav"}));
    // Joined, the channel window is hidden, not closed: no PART goes out.
    r.inChannel(core::ChannelState::Joined);
    r.screen.channelOpen = r.screen.channelVisible = true;
    QCOMPARE(r.repliesTo("ERROR :Closing Link: abc[host] (Quit: \x02" "bye\x02)\r\n"), QStringList());
    QCOMPARE(r.screen.take(), (QStringList{"server Progress: \x01 Quit IRC (Quit: bye)", "hide channel", "sound: quit.wav"}));
    QCOMPARE(r.session.ChannelState(), core::ChannelState::None);
    // Without parentheses the reason is the text after "Closing Link:".
    QCOMPARE(r.repliesTo("ERROR :Closing Link: abc[host] Killed\r\n"), QStringList());
    QCOMPARE(r.screen.take().value(0), QStringLiteral("server Progress: \x01 Quit IRC (abc[host] Killed)"));
    // An opening parenthesis never closed gives no reason.
    QCOMPARE(r.repliesTo("ERROR :Closing Link: abc[host] (Killed\r\n"), QStringList());
    QCOMPARE(r.screen.take().value(0), QStringLiteral("server Progress: \x01 Quit IRC ()"));
    // Servers write "Closing link:" in their own letter case.
    r.inChannel(core::ChannelState::Joined);
    QCOMPARE(r.repliesTo("ERROR :Closing link: (abc@host) [Quit: bye]\r\n"), QStringList());
    QCOMPARE(r.session.ChannelState(), core::ChannelState::None);
    QVERIFY(r.screen.take().contains(QStringLiteral("sound: quit.wav")));
}

void CoreDispatchTest::versionAndPage()
{
    Registered r;
    r.screen.take();
    QCOMPARE(r.repliesTo(":x!u PRIVMSG abc :\x01VERSION\x01\r\n"), QStringList{Version.arg("x")});
    QCOMPARE(r.repliesTo(":x!u PRIVMSG abc :\x01version\x01\r\n"), QStringList{Version.arg("x")});
    QCOMPARE(r.repliesTo(":x!u PRIVMSG abc :\x01Version\x01\r\n"), QStringList());
    // A CTCP in another letter case is a private message like any other.
    QCOMPARE(r.screen.take(), (QStringList{"server Progress: \x01 -> [x] VERSION", "server Progress: \x01 -> [x] VERSION",
                                           "private x: <x> \x01Version\x01"}));
    QCOMPARE(r.repliesTo(":pager!u@h PRIVMSG abc :\x01PAGE\x01\r\n"), QStringList());
    const QStringList paged = r.screen.take();
    QVERIFY(paged.value(0).startsWith(QStringLiteral("server Status: \x01 You are being paged by: pager")));
    QVERIFY(paged.contains(QStringLiteral("sound: page.wav")));
}

QTEST_GUILESS_MAIN(CoreDispatchTest)
#include "test_core_dispatch.moc"
