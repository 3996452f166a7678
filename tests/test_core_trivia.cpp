// Teletrivia without any window: the question table, the game's ticks with a fixed draw,
// answers and channel commands from other users, as the lines sent and shown. test_trivia
// keeps the menu items, the indicator and the connection's close.
#include "CoreSession.h"
#include "core/MenuCommands.h"
#include "core/Teletrivia.h"
#include "net/Timer.h"
#include <QRegularExpression>
#include <QSet>
#include <QTest>

namespace {
double g_draw = 0.0;
double fixedDraw() { return g_draw; }
// The draw that picks the table's key (the keys in order, 100 of them).
void drawKey(int key) { g_draw = (trivia::Keys().indexOf(key) + 0.5) / 100.0; }

const QString C = QStringLiteral("\x03");
const QString Commands = "PRIVMSG #c :" + C + "12<<Teletrivia:" + C + "10 Commands: !scores, !stop, !directions. Next Question..." +
                         C + "12>>";

// Registered as "abc" with irc.test, joined to #c with bob, the game started from its menu.
struct Game : CoreSession
{
    Game() : CoreSession(QStringLiteral("abc on irc.test"), "irc.test") { join("abc bob"); }
    void start()
    {
        core::RunMenuItem(session, core::MenuItem::QuizStart);
        take();
    }
    void ask(int key)
    {
        start();
        drawKey(key);
        tick();
        take();
    }
    void tick() { session.Game().Timer().fire(); }
};
} // namespace

class CoreTriviaTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { VbTimer::setRealTicks(false); }
    void init() { trivia::Draw = &fixedDraw; }
    void cleanup() { trivia::Draw = &trivia::TimeSeededDraw; }
    void questionTable();
    void drawCoversOnlyTheTable();
    void gameRound();
    void revealAndAnswerAfterReveal();
    void onlyPlainChannelTextIsChecked();
    void directionsAndStopFromAnyone();
};

void CoreTriviaTest::questionTable()
{
    QList<int> expected;
    for (int k = 1; k <= 80; ++k) expected << k;
    for (int k = 90; k <= 109; ++k) expected << k;
    QCOMPARE(trivia::Keys(), expected);

    const QList<QList<QString>> given = {
        {"3", "How many strings are on most guitars?", "six"},
        {"16", "What country exports the most wool?", "australia"},
        {"22", "True or false? In a solar eclipse, the sun comes between the earth and the moon.", "false"},
        {"34", "Name the four planets closest to the sun. (starting with the closest)", "mercury, venus, earth, mars"},
        {"54", "What kind of animal is a flying fox?", "bat"},
        {"64", "What percentage of the earths surface is covered by water?", "70.9"},
        {"97", "Can fish close their eyes?", "no"},
    };
    for (const auto &row : given) {
        const auto e = trivia::Question(row[0].toInt());
        QVERIFY(e);
        QCOMPARE(e->question, row[1]);
        QCOMPARE(e->answer, row[2]);
    }
    for (int k = 81; k <= 89; ++k) QVERIFY(!trivia::Question(k));

    int quoted = 0, hinted = 0;
    QSet<QString> questions;
    for (int k : trivia::Keys()) {
        const auto e = trivia::Question(k);
        QVERIFY(e);
        QVERIFY2(!e->answer.isEmpty() && e->answer == e->answer.trimmed(), qPrintable(QString::number(k)));
        QVERIFY(!e->question.isEmpty());
        for (QChar ch : e->question + e->answer) QVERIFY2(ch.unicode() >= 32 && ch.unicode() < 127, qPrintable(e->question));
        if (e->question.contains(QLatin1Char('"'))) ++quoted;
        if (e->question.contains(QLatin1String("(Hint: "))) ++hinted;
        questions.insert(e->question);
    }
    QCOMPARE(quoted, 2);
    QVERIFY(hinted >= 3);
    QCOMPARE(questions.size(), 100);
    // The marker: 33 lower-case letters and digits, both kinds present.
    QCOMPARE(trivia::AnsweredMarker.size(), 33);
    QVERIFY(trivia::AnsweredMarker.contains(QRegularExpression(QStringLiteral("^(?=.*[a-z])(?=.*[0-9])[a-z0-9]+$"))));
}

void CoreTriviaTest::drawCoversOnlyTheTable()
{
    g_draw = 0.0;
    QCOMPARE(trivia::DrawOneTo(100), 1);
    g_draw = 0.9999999;
    QCOMPARE(trivia::DrawOneTo(100), 100);
    QCOMPARE(trivia::DrawOneTo(11), 11);
    g_draw = 0.5;
    QCOMPARE(trivia::DrawOneTo(11), 6);
    for (int i = 0; i < 200; ++i) {
        const double r = trivia::TimeSeededDraw();
        QVERIFY(r >= 0.0 && r < 1.0);
    }
    // A draw three quarters of the way up lands on a real question, not in the gap 81-89.
    Game g;
    g.start();
    g_draw = 0.75;
    g.tick();
    QCOMPARE(g.sent(), QStringList{"PRIVMSG #c :" + C + "12<<Teletrivia Question: " + C + "10" + trivia::Question(76)->question + C +
                                   "12>>"});
    QCOMPARE(g.session.Game().Answer(), QStringLiteral("paris"));
}

void CoreTriviaTest::gameRound()
{
    Game g;
    QVERIFY(!g.session.Game().Timer().Enabled());
    QCOMPARE(g.session.Game().Timer().Interval(), 30000);
    core::RunMenuItem(g.session, core::MenuItem::QuizStart);
    QCOMPARE(g.sent(), QStringList{"PRIVMSG #c :" + C + "12<<" + C + "10Tele trivia has begun!" + C + "12>>"});
    QCOMPARE(g.shown(), QStringList{"channel Text: > <<Tele trivia has begun!>>"});
    QVERIFY(g.session.Game().Timer().Enabled());
    // No question yet: an empty message wins nothing.
    QCOMPARE(g.feed(":bob!b@h PRIVMSG #c :\r\n"), QStringList());
    QCOMPARE(g.shown(), QStringList{"channel Text: <bob> "});

    // The first tick after program start asks.
    drawKey(3);
    g.tick();
    QCOMPARE(g.sent(), QStringList{"PRIVMSG #c :" + C + "12<<Teletrivia Question: " + C + "10How many strings are on most guitars?" +
                                   C + "12>>"});
    QCOMPARE(g.shown(), QStringList{"channel Text: > <<Teletrivia Question: How many strings are on most guitars?>>"});
    QCOMPARE(g.session.Game().Phase(), core::TriviaPhase::Reveal);

    // A trailing blank is a different answer; letter case is not.
    QCOMPARE(g.feed(":bob!b@h PRIVMSG #c :six \r\n"), QStringList());
    g.shown();
    // Requests from others that use up the reply budget hold back none of the game's lines.
    const QByteArray version = ":x!u@h PRIVMSG abc :\x01VERSION\x01\r\n";
    QCOMPARE(g.feed(version + version + version + version + ":bob!b@h PRIVMSG #c :SiX\r\n").mid(core::ReplyBudget::Size),
             QStringList{"PRIVMSG #c :" + C + "12<<Teletrivia: " + C + "10bob " + C + "12got it! Answer: " + C + "10SiX" + C + "12>>"});
    QCOMPARE(g.shown().last(), QStringLiteral("channel Text: <<Teletrivia: bob got it! Answer: SiX>>"));
    QCOMPARE(g.session.Game().Phase(), core::TriviaPhase::Answered);
    QCOMPARE(g.session.Game().Answer(), trivia::AnsweredMarker);
    QCOMPARE(g.feed(":carl!c@h PRIVMSG #c :six\r\n"), QStringList());

    // The answered tick only repeats the command list here; the next one asks again.
    g.shown();
    g.tick();
    QCOMPARE(g.sent(), QStringList());
    QCOMPARE(g.shown(), QStringList{"channel Text: > <<Teletrivia: Commands: !scores, !stop, !directions. Next Question...>>"});
    QCOMPARE(g.session.Game().Phase(), core::TriviaPhase::Ask);
    drawKey(16);
    g.tick();
    QCOMPARE(g.sent().size(), 1);
    QCOMPARE(g.session.Game().Answer(), QStringLiteral("australia"));
}

void CoreTriviaTest::revealAndAnswerAfterReveal()
{
    Game g;
    g.ask(34);
    g.tick();
    QCOMPARE(g.sent(), (QStringList{"PRIVMSG #c :" + C + "12<<Teletrivia:" + C + "10 No-one got it :( Answer: mercury, venus, earth, mars" +
                                        C + "12>>",
                                    Commands}));
    QCOMPARE(g.shown(), QStringList{"channel Text: > <<Teletrivia: Commands: !scores, !stop, !directions. Next Question...>>"});
    QCOMPARE(g.session.Game().Phase(), core::TriviaPhase::Ask);
    // The revealed answer still counts until the next question; a part of it never does.
    QCOMPARE(g.feed(":bob!b@h PRIVMSG #c :mercury, venus\r\n"), QStringList());
    QCOMPARE(g.feed(":bob!b@h PRIVMSG #c :Mercury, Venus, Earth, Mars\r\n").size(), 1);
    QCOMPARE(g.session.Game().Phase(), core::TriviaPhase::Answered);
    g.tick();
    QCOMPARE(g.sent(), QStringList());
}

void CoreTriviaTest::onlyPlainChannelTextIsChecked()
{
    Game g;
    g.ask(97);
    QCOMPARE(g.feed(":bob!b@h PRIVMSG abc :no\r\n" // to us
                    ":bob!b@h PRIVMSG abc :!stop\r\n"
                    ":bob\x03" "4!b@h PRIVMSG #c :no\r\n" // a colour code in the line
                    ":bob\x03" "4!b@h PRIVMSG #c :!directions\r\n"
                    ":bob!b@h PRIVMSG #c :\x01" "ACTION no\x01\r\n"),
             QStringList());
    QVERIFY(g.session.Game().Timer().Enabled());
    QCOMPARE(g.session.Game().Answer(), QStringLiteral("no"));
    // Not running: nothing is checked.
    core::RunMenuItem(g.session, core::MenuItem::QuizStop);
    g.sent();
    QCOMPARE(g.feed(":bob!b@h PRIVMSG #c :no\r\n:bob!b@h PRIVMSG #c :!directions\r\n"), QStringList());
}

void CoreTriviaTest::directionsAndStopFromAnyone()
{
    Game g;
    g.start();
    QCOMPARE(g.feed(":bob!b@h PRIVMSG #c :!Directions\r\n"),
             QStringList{"PRIVMSG #c :" + C + "12<<" + C +
                         "10You are playing teletrivia on IRC. This means that abc asks the questions, and you " + C + "4TRY " + C +
                         "10and answer them. Simple enough? (Thats what you think!)" + C + "12>>"});
    QVERIFY(g.shown().contains(QStringLiteral("server Status: <<You are playing teletrivia on IRC. This means that abc asks the "
                                              "questions, and you TRY and answer them. Simple enough? (Thats what you think!)>>")));
    // "!scores" is only channel text.
    QCOMPARE(g.feed(":bob!b@h PRIVMSG #c :!scores\r\n"), QStringList());
    g.shown();
    QCOMPARE(g.feed(":bob!b@h PRIVMSG #c :!STOP\r\n"),
             QStringList{"NOTICE #c :" + C + "12<<" + C + "10 bob, you stoped teletrivia. Why? Is it because it was too " + C + "4HARD " +
                         C + "10for you? Too much of a " + C + "4MOMA'S BOY" + C + "10?" + C + "12>>"});
    QVERIFY(!g.session.Game().Timer().Enabled());
    QVERIFY(g.shown().contains(QStringLiteral("server Progress: \x01 Teletrivia haulted")));
}

QTEST_GUILESS_MAIN(CoreTriviaTest)
#include "test_core_trivia.moc"
