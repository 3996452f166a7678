// The session against a hostile or broken server, without any window: degenerate and
// malformed lines in every channel state. Whatever arrives, the session must keep
// answering, send nothing but whole lines it has a reason to send, and hold back no more
// than its bound. test_hostile keeps what needs the windows and the wire.
#include "HostileLines.h"
#include "CoreSession.h"
#include "core/MenuCommands.h"
#include "core/Teletrivia.h"
#include "net/Timer.h"
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

namespace {

double g_draw = 0.37;
double fixedDraw() { return g_draw; }

struct Situation
{
    int state = 0;       // channel state to be in before every piece of input
    bool view = false;   // the received-data view on
    bool trivia = false; // a teletrivia game running
};

struct Reply
{
    bool answered = false; // the sync PING got its PONG (and in the channel its NAMES)
    QStringList lines;     // what the session sent, the sync's PONG and NAMES taken off
    QStringList faults;    // lines that are not whole, or not documented replies
};

// A session registered as "abc" with irc.test.
struct Hostile : CoreSession
{
    Hostile() : CoreSession(QStringLiteral("abc on irc.test"), "irc.test")
    {
        session.Settings().Set(settings::ConnectionSettings::Item::AlternativeNick, QStringLiteral("abc_"));
    }
    void type(const QString &line) { core::RunEntered(session, core::InputLine::Server, line); }

    // Feeds the bytes, then a line end and a PING of our own: its answer shows that every
    // byte before it was handled.
    Reply exchange(const QByteArray &bytes)
    {
        static int count = 0;
        const QString token = QStringLiteral("hostile-sync-%1").arg(++count);
        Reply r;
        r.lines = feed(bytes + "\r\nPING :" + token.toUtf8() + "\r\n");
        const QString chan = session.CurrentChannel();
        const bool joined = session.ChannelState() == core::ChannelState::Joined;
        for (const QString &l : r.lines) {
            if (l.contains(QLatin1Char('\r')) || l.contains(QLatin1Char('\n')) || l.contains(QChar(0)))
                r.faults << QStringLiteral("CR, LF or NUL inside: ") + l;
        }
        const qsizetype at = r.lines.indexOf(QStringLiteral("PONG :") + token);
        if (at >= 0) {
            r.lines.removeAt(at);
            r.answered = !joined || r.lines.value(at) == QStringLiteral("NAMES ") + chan;
            if (joined && r.answered) r.lines.removeAt(at);
        }
        for (const QString &l : r.lines)
            if (!AutomaticReply(l.toUtf8(), chan.toUtf8())) r.faults << QStringLiteral("sent unprompted: ") + l;
        if (session.Framing().Held().size() > core::ReceivedLines::MaxHeld) r.faults << QStringLiteral("held past the bound");
        return r;
    }

    // Puts the session back into the situation after input that moved it: a rename of the
    // server (state 0 only), another nick, a lost channel, a stopped game.
    bool restore(const Situation &want)
    {
        if (session.ServerName() != QLatin1String("irc.test")) {
            if (session.ChannelState() != core::ChannelState::None) return false;
            feed(":irc.test 001 " + session.Nick().toUtf8() + " :Welcome\r\n");
        }
        if (session.Nick() != QLatin1String("abc")) {
            type(QStringLiteral("/NICK abc"));
            feed(":" + session.Nick().toUtf8() + "!u@h NICK :abc\r\n");
        }
        // An unasked join echo of our own starts a join: the state is taken back.
        core::SessionAccess access(session);
        if (want.state == 0) access.SetChannelState(core::ChannelState::None);
        if (want.state == 1 && session.ChannelState() != core::ChannelState::JoinSent) {
            if (session.ChannelState() == core::ChannelState::Joined) access.SetChannelState(core::ChannelState::None);
            type(QStringLiteral("/JOIN #c"));
        }
        if (want.state == 2 && session.ChannelState() != core::ChannelState::Joined) {
            if (session.ChannelState() != core::ChannelState::JoinSent) type(QStringLiteral("/JOIN #c"));
            feed(":abc!u@h JOIN :#c\r\n:irc.test 353 abc = #c :@op +vo carl abc bob\r\n:irc.test 366 abc #c :End\r\n");
        }
        session.ViewReceived(want.view);
        if (want.trivia && !session.Game().Timer().Enabled()) core::RunMenuItem(session, core::MenuItem::QuizStart);
        take();
        return session.ChannelState() == core::ChannelState(want.state) && session.ShowReceived() == want.view &&
               session.Game().Timer().Enabled() == want.trivia && session.Nick() == QLatin1String("abc");
    }
};

QByteArray shown(const QByteArray &b)
{
    QByteArray out;
    for (const char ch : b.left(120)) {
        const unsigned char c = uchar(ch);
        out += (c >= 0x20 && c < 0x7f && c != '\\') ? QByteArray(1, ch) : "\\x" + QByteArray::number(c, 16).rightJustified(2, '0');
    }
    return out;
}

} // namespace

// After every piece of input: still answering, with only documented lines sent.
#define CHECK_AFTER(r, input)                                                                          \
    do {                                                                                               \
        QVERIFY2((r).answered, QByteArray("no answer to the PING after: " + shown(input)).constData()); \
        QVERIFY2((r).faults.isEmpty(),                                                                 \
                 qPrintable((r).faults.join(QLatin1String("; ")) + " after: " + QString::fromLatin1(shown(input)))); \
    } while (false)

class CoreHostileTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // A nick the server takes is written to the settings: into a folder of the test's own.
        QVERIFY(m_folder.isValid() && QDir::setCurrent(m_folder.path()));
        VbTimer::setRealTicks(false);
        trivia::Draw = &fixedDraw;
    }
    void cleanupTestCase() { trivia::Draw = &trivia::TimeSeededDraw; }
    void degenerateLines_data();
    void degenerateLines();
    void pingAndPingCodesWithPartsMissing();
    void lineEndsInsideRepliesAreNeverSent();
    void forgedNickInUseAndTheNickLoop();
    void closingLinkVariants_data();
    void closingLinkVariants();

private:
    QTemporaryDir m_folder;
};

void CoreHostileTest::degenerateLines_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("view");
    QTest::addColumn<bool>("trivia");
    QTest::newRow("no channel") << 0 << false << false;
    QTest::newRow("no channel, view on") << 0 << true << false;
    QTest::newRow("join pending") << 1 << false << false;
    QTest::newRow("join pending, view on") << 1 << true << false;
    QTest::newRow("joined") << 2 << false << false;
    QTest::newRow("joined, view on") << 2 << true << false;
    QTest::newRow("joined, teletrivia, view on") << 2 << true << true;
}

// Every degenerate line, alone, in every situation.
void CoreHostileTest::degenerateLines()
{
    QFETCH(int, state);
    QFETCH(bool, view);
    QFETCH(bool, trivia);
    const Situation want{state, view, trivia};
    Hostile h;
    QVERIFY(h.restore(want));
    for (const QByteArray &line : DegenerateLines) {
        for (const QByteArray &end : {QByteArray("\r\n"), QByteArray("\n")}) {
            const QByteArray input = line + end;
            const Reply r = h.exchange(input);
            CHECK_AFTER(r, input);
            QVERIFY2(h.restore(want), QByteArray("could not return to the situation after: " + shown(input)).constData());
        }
    }
}

// PING and the 513 ping code with parts missing: the replies, word for word.
void CoreHostileTest::pingAndPingCodesWithPartsMissing()
{
    Hostile h;
    // The token goes back alone, with or without its ":"; without one, the server's name.
    QCOMPARE(h.exchange("PING :").lines, QStringList{"PONG irc.test"});
    QCOMPARE(h.exchange("PING ::").lines, QStringList{"PONG ::"});
    QCOMPARE(h.exchange("PING").lines, QStringList{"PONG irc.test"});
    QCOMPARE(h.exchange("PING x").lines, QStringList{"PONG :x"});
    QCOMPARE(h.exchange(":irc.test PING :x").lines, QStringList{"PONG :x"});
    QCOMPARE(h.exchange(":bob!u@h PING :x").lines, QStringList());
    QCOMPARE(h.exchange(":irc.test 513").lines, QStringList());
    QCOMPARE(h.exchange(":irc.test 513 abc :PONG").lines, QStringList{"PONG"});
    QCOMPARE(h.exchange(":irc.test 513 abc :To connect type /QUOTE PONG 123").lines, QStringList{"PONG 123"});
    QCOMPARE(h.exchange(":elsewhere 513 abc :/QUOTE PONG 9").lines, QStringList());
    // Quoted by someone, the ping code is just text.
    QCOMPARE(h.exchange(":evil!e@h NOTICE abc ::irc.test 513 abc :PONG :x QUIT :x").lines, QStringList());
    QVERIFY(h.restore({2}));
    QCOMPARE(h.exchange("PING :").lines, (QStringList{"PONG irc.test", "NAMES #c"}));
    QCOMPARE(h.exchange(":irc.test 513 abc :PONG 1").lines, QStringList());
}

// CR, LF and NUL that a hostile server puts inside a line (the splitter keeps a lone CR
// or LF that stands before the block's first CR LF): an automatic reply that they would
// cut short is not sent at all.
void CoreHostileTest::lineEndsInsideRepliesAreNeverSent()
{
    Hostile h;
    const QString dcc = QStringLiteral(" :OrvelIRC is not a DCC compatible IRC client.");
    // The reference: ordinary senders get their reply.
    Reply r = h.exchange(":x!u PRIVMSG abc :\x01VERSION\x01\r\n:y!u PRIVMSG abc :\x01TIME\x01");
    CHECK_AFTER(r, "(reference)");
    QCOMPARE(r.lines.size(), 2);
    QCOMPARE(r.lines[0], QStringLiteral("NOTICE x :I am using [Client Version]: OrvelIRC 1.02 By |Pimlo| & Wrenna"));
    QVERIFY(r.lines[1].startsWith(QStringLiteral("NOTICE y :OrvelIRC CTCP Time Reply: ")));

    // Senders holding a CR, an LF or a NUL.
    const QList<QByteArray> senders = {"x\rQUIT :pwned", "x\nJOIN #evil", nul("x", "PRIVMSG #c :spam")};
    for (const QByteArray &who : senders) {
        for (const QByteArray &request : {QByteArray("\x01VERSION\x01"), QByteArray("\x01TIME\x01")}) {
            const QByteArray input = ":" + who + "!u@h PRIVMSG abc :" + request;
            r = h.exchange(input);
            CHECK_AFTER(r, input);
            QVERIFY2(r.lines.isEmpty(), qPrintable(r.lines.value(0) + " for " + QString::fromLatin1(shown(input))));
        }
    }
    // Joined: DCC refusals, and the teletrivia lines that name the player.
    QVERIFY(h.restore({2}));
    for (const QByteArray &who : senders) {
        for (const QByteArray &offer : {QByteArray("\x01" "DCC SEND f 1 2 3\x01"), QByteArray("\x01" "DCC CHAT c 1 2\x01")}) {
            const QByteArray input = ":" + who + "!u@h PRIVMSG abc :" + offer;
            r = h.exchange(input);
            CHECK_AFTER(r, input);
            QVERIFY2(r.lines.isEmpty(), qPrintable(r.lines.value(0) + " for " + QString::fromLatin1(shown(input))));
        }
    }
    QCOMPARE(h.exchange(":bob!u@h PRIVMSG abc :\x01" "DCC SEND f 1 2 3\x01").lines, QStringList{"NOTICE bob" + dcc});

    QVERIFY(h.restore({2, false, true}));
    g_draw = 0.0;
    h.session.Game().Timer().fire(); // asks: the answer is now set
    h.feed({});
    const QByteArray answer = h.session.Game().Answer().toUtf8();
    QVERIFY(!answer.isEmpty());
    // A winner whose nick holds a line end: the round is won, nothing cut is sent.
    r = h.exchange(":bo\rPRIVMSG\x01#c\x01:b!u@h PRIVMSG #c :" + answer);
    CHECK_AFTER(r, "(crooked winner)");
    QCOMPARE(r.lines, QStringList());
    QCOMPARE(h.session.Game().Answer(), trivia::AnsweredMarker);
    // "!stop" from such a nick stops the game; the cut notice is not sent.
    r = h.exchange(":bo\nNOTICE\x01#c\x01:b!u@h PRIVMSG #c :!stop");
    CHECK_AFTER(r, "(crooked !stop)");
    QCOMPARE(r.lines, QStringList());
    QVERIFY(!h.session.Game().Timer().Enabled());
    // An ordinary player still gets the whole notice.
    QVERIFY(h.restore({2, false, true}));
    r = h.exchange(":bob!u@h PRIVMSG #c :!stop");
    QCOMPARE(r.lines.size(), 1);
    QVERIFY(r.lines[0].startsWith(QStringLiteral("NOTICE #c :\x03" "12<<\x03" "10 bob, you stoped teletrivia.")));
}

// A nick-in-use reply is the server's 433: text quoting it in a message changes nothing.
// A server that refuses every nick gets one alternative, not a loop.
void CoreHostileTest::forgedNickInUseAndTheNickLoop()
{
    Hostile h;
    QVERIFY(h.restore({2}));
    const QList<QByteArray> forged = {
        ":evil!e@h PRIVMSG #c :* abc :Nickname is already in use.", ":evil!e@h NOTICE abc :* abc :Nickname is already in use.",
        ":evil!e@h PRIVMSG abc :* abc :Nickname is already in use.", ":evil!e@h QUIT :* abc :Nickname is already in use.",
        ":evil!e@h PART #c :* abc :Nickname is already in use.",
    };
    for (const QByteArray &line : forged) {
        const Reply r = h.exchange(line);
        CHECK_AFTER(r, line);
        QCOMPARE(r.lines, QStringList());
        QCOMPARE(h.session.Nick(), QStringLiteral("abc"));
    }
    QCOMPARE(h.session.ConnectedCaption(), QStringLiteral("abc on irc.test"));

    // The server's own reply, in its literal wording, switches once; the same reply for
    // every later nick, a thousand times in one block, sends nothing more.
    QCOMPARE(h.exchange(":irc.test 433 * abc :Nickname is already in use.").lines, QStringList{"NICK abc_"});
    QCOMPARE(h.session.Nick(), QStringLiteral("abc_"));
    QByteArray loop;
    for (int i = 0; i < 1000; ++i)
        loop += ":irc.test 433 * abc_ :Nickname is already in use.\r\n:irc.test 433 * abc :Nickname is already in use.\r\n";
    const Reply r = h.exchange(loop);
    CHECK_AFTER(r, "(433 loop)");
    QCOMPARE(r.lines, QStringList());
    QCOMPARE(h.session.Nick(), QStringLiteral("abc_"));
}

void CoreHostileTest::closingLinkVariants_data() { degenerateLines_data(); }

// "ERROR :Closing Link:" however it is worded leaves no channel, shows its reason and
// sends nothing; the session goes on answering.
void CoreHostileTest::closingLinkVariants()
{
    QFETCH(int, state);
    QFETCH(bool, view);
    QFETCH(bool, trivia);
    const Situation want{state, view, trivia};
    Hostile h;
    const QList<QPair<QByteArray, QString>> variants = {
        {"ERROR :Closing Link:", QString()},
        {"ERROR :Closing Link: abc[host] (Quit: bye)", QStringLiteral("Quit: bye")},
        {"ERROR :Closing Link: abc (", QString()},
        {"ERROR :Closing Link: abc )(", QString()},
        {"ERROR :Closing Link: abc (a (b) c)", QStringLiteral("a (b) c")},
        {"ERROR :Closing Link: abc[host] Killed", QStringLiteral("abc[host] Killed")},
        {"ERROR :Closing Link: (<b>x</b>)", QStringLiteral("<b>x</b>")},
        {"ERROR :Closing Link:\x01\x03:!", QStringLiteral("\x01:!")},
    };
    for (const auto &[line, reason] : variants) {
        QVERIFY(h.restore(want));
        h.session.Feed(DecodeIncoming(h.carry, line + "\r\n"));
        const QStringList calls = h.screen.take();
        QVERIFY2(calls.contains(QStringLiteral("server Progress: \x01 Quit IRC (") + reason + QLatin1Char(')')), line.constData());
        QCOMPARE(calls.contains(QStringLiteral("hide channel")), true);
        QCOMPARE(h.session.ChannelState(), core::ChannelState::None);
        const Reply r = h.exchange({});
        CHECK_AFTER(r, line);
        QCOMPARE(r.lines, QStringList());
    }
}

QTEST_GUILESS_MAIN(CoreHostileTest)
#include "test_core_hostile.moc"
