// Teletrivia as the windows show it: the frame's Start and Stop items, the indicator, the
// panes' lines and colours, the connection's close. The game itself is test_core_trivia's.
#include "ClientSession.h"
#include "core/Teletrivia.h"
#include <QAction>
#include <QLabel>
#include "windows/frmOutData.h"

namespace {
// The value fixedDraw returns. init installs fixedDraw as trivia::Draw so each test picks the
// question, and cleanup puts the time-seeded draw back. drawKey sets it to (index + 0.5) / 100, so
// a key at index 3 gives 0.035.
double g_draw = 0.0;
double fixedDraw() { return g_draw; }
// The draw that picks the table's key (the keys in order, 100 of them).
void drawKey(int key) { g_draw = (trivia::Keys().indexOf(key) + 0.5) / 100.0; }

// A single control byte that starts the two-digit codes in the game's channel lines, used to build
// expected output.
const QByteArray C = "\x03";
// The commands line the game sends right after a question with no winner has been revealed.
const QByteArray kCommands = "PRIVMSG #c :" + C + "12<<Teletrivia:" + C +
                             "10 Commands: !scores, !stop, !directions. Next Question..." + C + "12>>";

// Joined to #c with bob and the game started from the frame's menu; what it sent is drained.
bool startGame(ClientSession &t)
{
    // Connects and joins #c with the names list "abc bob", so bob is in the channel.
    if (!t.connectAndJoin("abc bob")) return false;
    t.m->Quiz().mnuStartTeleTrivia->trigger();
    // Discards the start announcement, so callers see only what comes after it.
    t.drain();
    return true;
}

// startGame(), then the first tick asks the question of the table's key.
bool askQuestion(ClientSession &t, int key)
{
    if (!startGame(t)) return false;
    drawKey(key);
    // The game timer is fired by hand instead of waiting for its interval.
    session().Game().Timer().fire();
    t.drain();
    return true;
}
}

class TriviaTest : public QObject
{
    Q_OBJECT
private slots:
    void init() { trivia::Draw = &fixedDraw; }
    void cleanup() { trivia::Draw = &trivia::TimeSeededDraw; }
    void gameRound();
    void indicatorClicksSetThePhase();
    void directionsAndStopFromAnyone();
    void startNeedsConnectionStopDoesNot();
    void closeStopsTheGameAndANewGameAsksFirst();
};

void TriviaTest::gameRound()
{
    ClientSession t;
    QVERIFY(t.connectAndJoin("abc bob"));
    frmChan &c = form<frmChan>();
    QVERIFY(t.m->Quiz().mnuStartTeleTrivia->isEnabled());
    QVERIFY(!t.m->Quiz().mnuStopTeletrivia->isEnabled());
    QVERIFY(!session().Game().Timer().Enabled());
    // Before any start the timer is off, with a 30000 ms interval.
    QCOMPARE(session().Game().Timer().Interval(), 30000);

    t.m->Quiz().mnuStartTeleTrivia->trigger();
    QCOMPARE(t.sent(), QList<QByteArray>{"PRIVMSG #c :" + C + "12<<" + C + "10Tele trivia has begun!" + C + "12>>"});
    QCOMPARE(LastLine(c.Incoming), QStringLiteral("> <<Tele trivia has begun!>>"));
    QVERIFY(session().Game().Timer().Enabled());
    QVERIFY(!t.m->Quiz().mnuStartTeleTrivia->isEnabled());
    QVERIFY(t.m->Quiz().mnuStopTeletrivia->isEnabled());

    // The first tick after program start asks.
    drawKey(3);
    session().Game().Timer().fire();
    QCOMPARE(t.sent(), QList<QByteArray>{"PRIVMSG #c :" + C + "12<<Teletrivia Question: " + C +
                                         "10How many strings are on most guitars?" + C + "12>>"});
    QCOMPARE(LastLine(c.Incoming), QStringLiteral("> <<Teletrivia Question: How many strings are on most guitars?>>"));
    // After asking, the phase is Reveal and the indicator's background takes colour 1.
    QCOMPARE(session().Game().Phase(), core::TriviaPhase::Reveal);
    QCOMPARE(t.s->Picture1->palette().color(QPalette::Window), PaletteColour(1));
    // The answer matches regardless of case, and the echoed line keeps bob's spelling.
    QVERIFY(t.feed(":bob!b@h PRIVMSG #c :SiX\r\n"));
    // Discards the lines the correct answer caused, so only the pane is checked.
    t.sent();
    QCOMPARE(LastLine(c.Incoming), QStringLiteral("<<Teletrivia: bob got it! Answer: SiX>>"));
    QCOMPARE(ColourOf(c.Incoming, QStringLiteral("<<Teletrivia: bob got it! Answer: SiX>>")), PaletteColour(0));
}

void TriviaTest::indicatorClicksSetThePhase()
{
    ClientSession t;
    QVERIFY(askQuestion(t, 34));
    // The indicator's clicks set the phase by hand.
    QTest::mouseDClick(t.s->Picture1, Qt::LeftButton);
    QCOMPARE(session().Game().Phase(), core::TriviaPhase::Reveal);
    QTest::mouseClick(t.s->Picture1, Qt::LeftButton);
    QCOMPARE(session().Game().Phase(), core::TriviaPhase::Ask);
}

void TriviaTest::directionsAndStopFromAnyone()
{
    ClientSession t;
    QVERIFY(startGame(t));
    QVERIFY(t.feed(":bob!b@h PRIVMSG #c :!Directions\r\n"));
    QCOMPARE(t.sent(), QList<QByteArray>{"PRIVMSG #c :" + C + "12<<" + C +
                                         "10You are playing teletrivia on IRC. This means that abc asks the questions, "
                                         "and you " + C + "4TRY " + C + "10and answer them. Simple enough? (Thats what "
                                         "you think!)" + C + "12>>"});
    const QString echo = QStringLiteral("<<You are playing teletrivia on IRC. This means that abc asks the questions, and "
                                        "you TRY and answer them. Simple enough? (Thats what you think!)>>");
    // Searched among all of the status pane's lines, not only the last one.
    QVERIFY(t.s->Incoming->Text().split(QLatin1Char('\n')).contains(echo));
    QCOMPARE(ColourOf(t.s->Incoming, echo), PaletteColour(0));

    QVERIFY(t.feed(":bob!b@h PRIVMSG #c :!STOP\r\n"));
    QVERIFY(!session().Game().Timer().Enabled());
    QCOMPARE(t.sent(), QList<QByteArray>{"NOTICE #c :" + C + "12<<" + C + "10 bob, you stoped teletrivia. Why? Is it "
                                         "because it was too " + C + "4HARD " + C + "10for you? Too much of a " + C +
                                         "4MOMA'S BOY" + C + "10?" + C + "12>>"});
    // !STOP from any user turns the timer off, sends a NOTICE to the channel and writes a line to
    // the status pane.
    QVERIFY(t.s->Incoming->Text().split(QLatin1Char('\n')).contains(QStringLiteral("\x01 Teletrivia haulted")));
    QCOMPARE(ColourOf(t.s->Incoming, QStringLiteral("\x01 Teletrivia haulted")), PaletteColour(1));
    // The menu shows the game as not running.
    QVERIFY(t.m->Quiz().mnuStartTeleTrivia->isEnabled());
    QVERIFY(!t.m->Quiz().mnuStopTeletrivia->isEnabled());
}

void TriviaTest::startNeedsConnectionStopDoesNot()
{
    ClientSession t;
    // Start is disabled until a channel window exists, even without a connection.
    QVERIFY(!t.m->Quiz().mnuStartTeleTrivia->isEnabled());
    form<frmChan>();
    QVERIFY(t.m->Quiz().mnuStartTeleTrivia->isEnabled());
    const QString pane = form<frmChan>().Incoming->Text();
    t.m->Quiz().mnuStartTeleTrivia->trigger();
    // Starting without a connection writes error 5 to the status pane, plays error.wav, leaves the
    // timer off and leaves the channel pane unchanged.
    QCOMPARE(LastLine(t.s->Incoming), QStringLiteral("\x01 Error 5 (Not Connected)"));
    QCOMPARE(ColourOf(t.s->Incoming, QStringLiteral("\x01 Error 5 (Not Connected)")), PaletteColour(0));
    QCOMPARE(Plays(QStringLiteral("error.wav")), 1);
    QVERIFY(!session().Game().Timer().Enabled());
    QVERIFY(t.m->Quiz().mnuStartTeleTrivia->isEnabled());
    QCOMPARE(form<frmChan>().Incoming->Text(), pane);

    // With the out-data window checked, outgoing text shows in frmOutData even while disconnected.
    t.m->mnuOutDataWindow->setChecked(true);
    t.m->Quiz().mnuStopTeletrivia_Click();
    // Stop still builds its ended line while disconnected, with an empty target between PRIVMSG
    // and the colon.
    QVERIFY(form<frmOutData>().Text().endsWith(QStringLiteral("PRIVMSG  :\x03" "12<<\x03" "10Teletrivia has ended!\x03" "12>>")));
    QVERIFY(t.m->Quiz().mnuStartTeleTrivia->isEnabled());
    QVERIFY(!t.m->Quiz().mnuStopTeletrivia->isEnabled());
    // Closing the channel window takes Start away again.
    form<frmChan>().Unload();
    // Processes the events that the unload leaves pending before the menu is checked.
    Pump();
    QVERIFY(!t.m->Quiz().mnuStartTeleTrivia->isEnabled());
}

void TriviaTest::closeStopsTheGameAndANewGameAsksFirst()
{
    ClientSession t;
    QVERIFY(askQuestion(t, 54));
    // The server side drops the connection. WaitUntil polls until the game's timer turns off.
    t.srv.closeClient();
    QVERIFY(WaitUntil([&] { return !session().Game().Timer().Enabled(); }));
    QCOMPARE(session().Game().Phase(), core::TriviaPhase::Reveal);
    QVERIFY(t.m->Quiz().mnuStartTeleTrivia->isEnabled());
    QVERIFY(!t.m->Quiz().mnuStopTeletrivia->isEnabled());

    // The next game holds no answer of the old one, and its first tick asks.
    QVERIFY(t.connect());
    QVERIFY(t.join(QStringLiteral("#c"), "abc bob"));
    t.m->Quiz().mnuStartTeleTrivia->trigger();
    // Discards the new game's start announcement.
    t.sent();
    QVERIFY(t.feed(":bob!b@h PRIVMSG #c :bat\r\n"));
    // No question of the new game has been asked yet, so bob's line gets no reply.
    QVERIFY(t.sent().isEmpty());
    drawKey(97);
    session().Game().Timer().fire();
    QCOMPARE(t.sent(), QList<QByteArray>{"PRIVMSG #c :" + C + "12<<Teletrivia Question: " + C + "10Can fish close their eyes?" + C + "12>>"});

    // A won question revealed (the indicator double-clicked) shows no answer.
    QVERIFY(t.feed(":bob!b@h PRIVMSG #c :no\r\n"));
    t.sent();
    t.s->Picture1_DblClick();
    session().Game().Timer().fire();
    // The tick after the double click sends two lines: the no-winner line with an empty answer,
    // then the commands line.
    QCOMPARE(t.sent(), (QList<QByteArray>{"PRIVMSG #c :" + C + "12<<Teletrivia:" + C + "10 No-one got it :( Answer: " +
                                              C + "12>>",
                                          kCommands}));
}

QTEST_MAIN(TriviaTest)
#include "test_trivia.moc"
