// The nick list's pop-up menu: its tree, and the exact lines every command sends for an
// operator, a voiced member, a plain member and no selection.
#include "ClientSession.h"
#include "core/Teletrivia.h"
#include "windows/frmMenu.h"
#include "windows/frmOrvelChat.h"
#include <QAction>
#include <QCheckBox>
#include <QRadioButton>
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTimer>

namespace {
// Tests the nick list's pop-up menu by connecting a session to #lobby with an operator, a voiced
// member, a plain member and our own nick, selecting an entry, triggering a menu action and
// comparing the lines the session recorded as sent. Lobby ties these steps together: its
// constructor connects and joins, and run() sets or clears the selection before triggering, so
// each command reads the pick at the moment it fires. init and cleanup swap trivia::Draw for
// fixedDraw around every test, so joke choices follow g_draw. Other tests drive the menus through
// real right-clicks and keys, answering each pop-up from a zero-delay timer that runs once the
// menu is showing.
double g_draw = 0.0;
// Returns whatever g_draw holds; jokeLines sets 0.0 and expects the first joke line, then 0.99 and
// expects the last.
double fixedDraw() { return g_draw; }
// The IRC colour control byte, used to build the expected colour-coded gift lines.
const QByteArray C = "\x03";

// A connected session in #lobby plus the pop-up menu form; t is declared first, so it exists
// before the constructor body connects and looks up the menu.
struct Lobby
{
    ClientSession t;
    frmMenu *menu = nullptr;
    // True only when both connect and join succeeded; every test checks it before running
    // commands.
    bool ok = false;
    Lobby()
    {
        // The names reply makes bob an operator, amy voiced, carl plain and abc our own nick.
        ok = t.connect() && t.join(QStringLiteral("#lobby"), "@bob +amy carl abc");
        menu = &form<frmMenu>();
    }
    // Selects the entry ("" clears the selection) and runs the item.
    QList<QByteArray> run(const QString &entry, QAction *item)
    {
        // The command reads the selection from the channel's nick list, so the pick is made there
        // and not on the menu.
        NickList *view = form<frmChan>().Namelist;
        // An empty entry clears the selection, which lets the tests check that commands send
        // nothing when no member is picked.
        if (entry.isEmpty()) {
            view->selectionModel()->clear();
        } else {
            view->Members().Pick(entry);
        }
        item->trigger();
        // The tests compare each run's result with that command's lines alone, so sent() yields
        // only what went out since it was last read.
        return t.sent();
    }
};

// Separators become "-" so a comparison shows where the dividers fall as well as the captions.
QStringList captions(const QMenu *m)
{
    QStringList out;
    for (const QAction *a : m->actions()) out << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return out;
}
} // namespace

class PopupTest : public QObject
{
    Q_OBJECT
private slots:
    // Runs before every test function, so each joke draw in a test is fixed by g_draw.
    void init() { trivia::Draw = &fixedDraw; }
    // Restores the time-seeded draw after every test so later tests see the normal behaviour.
    void cleanup() { trivia::Draw = &trivia::TimeSeededDraw; }
    void menuTree();
    void commandLines_data();
    void commandLines();
    void giftsAndTheirEchoes();
    void jokeLines();
    void queryOpensThePrivateChat();
    void botInputBoxes();
    void rightClickActsOnTheClickedEntry();
    void pickFollowsTheMember();
    void keyboardReachesPopUpsAndDashboard();
};

// The menu form exists but stays hidden; the test pins the captions of each submenu and which
// items are enabled or disabled.
void PopupTest::menuTree()
{
    ClientSession t;
    frmMenu &f = form<frmMenu>();
    QVERIFY(!f.isVisible());
    QCOMPARE(f.mnuNamelistHidden->title(), QStringLiteral("Namelist*Hidden*"));
    QCOMPARE(captions(f.mnuNamelistHidden),
             (QStringList{"Ctcp", "-", "Fun", "-", "Query", "Whois", "-", "Op", "Deop", "-", "Voice", "De-Voice", "-",
                          "Kick", "Ban", "Kick/Ban", "-", "Bots"}));
    QCOMPARE(captions(f.mnuCtcp), (QStringList{"Time", "Version", "Page", "Help", "Finger", "Clientinfo"}));
    QCOMPARE(captions(f.mnuFun), (QStringList{"Insults and Jokes", "Welcome", "-", "Hugs", "Kiss", "Rose", "-", "Poke", "Food"}));
    QCOMPARE(captions(f.mnuWelcome), (QStringList{"Kewlhi", "!!!!!!", "Wave", "Shake", f.mnuBatman->text()}));
    QCOMPARE(captions(f.mnuBots), QStringList{"Eggdrop Interface"});
    QCOMPARE(captions(f.mnuEggdropInterface), (QStringList{"Get Ops", "Set Password", "Set Info", "Ident", "Help"}));
    QCOMPARE(f.mnuInsultsAndJokes->actions().size(), 3);
    QCOMPARE(f.mnuInsultsAndJokes->actions().at(2)->text(), QStringLiteral("If GOD were a programmer"));
    // These items are present but greyed out, so triggering them from the menu is not possible.
    for (QAction *a : {f.mnuIfMsBuiltCars, f.mnuIfGODwereAProgrammer, f.mnuHugs, f.mnuKiss, f.mnuRose, f.mnuPoke})
        QVERIFY2(!a->isEnabled(), qPrintable(a->text()));
    for (QAction *a : {f.mnuMSTvDinners, f.mnuWelcomeKewlHi, f.mnuBatman, f.mnuFoodLifeSavers, f.mnuHersheys, f.mnuCoke,
                       f.mnuOp, f.mnuGetops})
        QVERIFY2(a->isEnabled(), qPrintable(a->text()));
    // The food captions are the gift words, of ten, eight and four letters.
    QCOMPARE(captions(f.mnuFood), (QStringList{frmMenu::SweetWord, frmMenu::ChocolateWord, frmMenu::DrinkWord}));
    // Checks the lengths directly so a caption change that keeps the list order still fails.
    QCOMPARE(frmMenu::SweetWord.size(), 10);
    QCOMPARE(frmMenu::ChocolateWord.size(), 8);
    QCOMPARE(frmMenu::DrinkWord.size(), 4);
}

// One row per entry and item: four entries times fifteen items gives sixty rows.
void PopupTest::commandLines_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QList<QByteArray>>("lines");

    // Every command names the member by the bare nick; with no member picked none sends
    // anything.
    for (const char *entry : {"@bob", "+amy", "carl", ""}) {
        // Strips one leading status sign: "@bob" and "+amy" become "bob" and "amy", "carl" stays,
        // and "" stays empty, which makes every row for it expect no lines.
        const QByteArray en = entry, n = en.startsWith('@') || en.startsWith('+') ? en.mid(1) : en;
        auto row = [&](const char *item, QList<QByteArray> lines) {
            // Rows are named like "@bob mnuTime" or, for the empty entry, "none mnuTime".
            QTest::addRow("%s %s", *entry ? entry : "none", item) << QString::fromUtf8(en) << QString::fromUtf8(item)
                                                                   << (n.isEmpty() ? QList<QByteArray>() : lines);
        };
        row("mnuTime", {"PRIVMSG " + n + " :\x01TIME\x01"});
        row("mnuCtcpVersion", {"PRIVMSG " + n + " :\x01VERSION\x01"});
        row("mnuCtcpPage", {"PRIVMSG " + n + " :\x01PAGE\x01"});
        row("mnuCtcpHelp", {"PRIVMSG " + n + " :\x01HELP\x01"});
        // The literal is split because "\x01F" would be read as one hex escape taking the F; the
        // same holds for CLIENTINFO and for ACTION below.
        row("mnuCtcpFinger", {"PRIVMSG " + n + " :\x01" "FINGER\x01"});
        row("mnuCtcpClientInfo", {"PRIVMSG " + n + " :\x01" "CLIENTINFO\x01"});
        row("mnuWhois", {"WHOIS " + n});
        // Op and Deop put a colon before the nick while Voice, De-Voice and Ban do not; the rows
        // pin these exact forms.
        row("mnuOp", {"MODE #lobby +o :" + n});
        row("mnuDeop", {"MODE #lobby -o :" + n});
        row("mnuVoice", {"MODE #lobby +v " + n});
        row("mnuDeVoice", {"MODE #lobby -v " + n});
        row("mnuKick", {"KICK #lobby " + n + " :Get Out"});
        row("mnuBan", {"MODE #lobby +b " + n});
        // Kick/Ban sends two lines, the kick first and without the reason the plain Kick gives.
        row("mnuKickBan", {"KICK #lobby " + n, "MODE #lobby +b " + n});
        row("mnuHelp", {"PRIVMSG " + n + " :help"});
    }
}

void PopupTest::commandLines()
{
    QFETCH(QString, entry);
    QFETCH(QString, item);
    QFETCH(QList<QByteArray>, lines);
    Lobby l;
    QVERIFY(l.ok);
    // The item column holds the action's object name, so the action is found by that name.
    auto *action = l.menu->findChild<QAction *>(item);
    QVERIFY2(action, qPrintable(item));
    // A snapshot taken before the command, so the comparison below shows the command added nothing
    // to the pane.
    const QString pane = form<frmChan>().Incoming->Text();
    QCOMPARE(l.run(entry, action), lines);
    // None of them writes into the channel pane.
    QCOMPARE(form<frmChan>().Incoming->Text(), pane);
}

void PopupTest::giftsAndTheirEchoes()
{
    Lobby l;
    QVERIFY(l.ok);
    frmChan &c = form<frmChan>();
    // Each gift letter carries its own colour pair; the channel pane shows the same action with
    // the codes removed, drawn in palette colour 1.
    QCOMPARE(l.run(QStringLiteral("@bob"), l.menu->mnuFoodLifeSavers),
             QList<QByteArray>{"PRIVMSG #lobby :\x01" "ACTION hands bob some " + C + "0,15 " + C + "16,1F" + C + "1,8I" +
                               C + "16,4Z" + C + "16,6Z" + C + "1,8L" + C + "15,4T" + C + "16,4O" + C + "1,8P" + C +
                               "1,8S" + C + "15,15.\x01"});
    QCOMPARE(LastLine(c.Incoming), QStringLiteral("* abc hands bob some FIZZLETOPS"));
    QCOMPARE(ColourOf(c.Incoming, QStringLiteral("* abc hands bob some FIZZLETOPS")), PaletteColour(1));

    QCOMPARE(l.run(QStringLiteral("+amy"), l.menu->mnuHersheys),
             QList<QByteArray>{"PRIVMSG #lobby :\x01" "ACTION gives amy a " + C + "0,15 " + C + "15,1BRUMBLE'S" + C +
                               "15,15.\x01"});
    // The pane text is compared exactly as the echo renders it, spacing included.
    QCOMPARE(LastLine(c.Incoming), QStringLiteral("* abc gives amy a  BRUMBLE'S"));

    QCOMPARE(l.run(QStringLiteral("carl"), l.menu->mnuCoke),
             QList<QByteArray>{"PRIVMSG #lobby :\x01" "ACTION tosses carl a " + C + "3|" + C + "16,4Zolt" + C + "3,0|\x01"});
    QCOMPARE(LastLine(c.Incoming), QStringLiteral("* abc  tosses carl a |Zolt|"));
    QCOMPARE(ColourOf(c.Incoming, QStringLiteral("* abc  tosses carl a |Zolt|")), PaletteColour(1));
}

void PopupTest::jokeLines()
{
    // Eleven distinct lines, each starting with ", " so that it reads on straight after the nick
    // it is sent to.
    QCOMPARE(frmMenu::JokeLines.size(), 11);
    for (const QString &j : frmMenu::JokeLines) {
        QVERIFY2(j.startsWith(QLatin1String(", ")), qPrintable(j));
        QVERIFY2(j.size() >= 106 && j.size() <= 341, qPrintable(j));
        QCOMPARE(frmMenu::JokeLines.count(j), 1);
    }
    Lobby l;
    QVERIFY(l.ok);
    frmChan &c = form<frmChan>();
    g_draw = 0.0;
    const QByteArray first = frmMenu::JokeLines.first().toUtf8();
    // The sent text is the member's bare nick followed directly by the joke; the pane echoes it
    // after "> " in palette colour 0.
    QCOMPARE(l.run(QStringLiteral("@bob"), l.menu->mnuMSTvDinners), QList<QByteArray>{"PRIVMSG #lobby :bob" + first});
    QCOMPARE(LastLine(c.Incoming), QStringLiteral("> bob") + frmMenu::JokeLines.first());
    QCOMPARE(ColourOf(c.Incoming, QStringLiteral("> bob") + frmMenu::JokeLines.first()), PaletteColour(0));
    g_draw = 0.99;
    QCOMPARE(l.run(QStringLiteral("carl"), l.menu->mnuMSTvDinners),
             QList<QByteArray>{"PRIVMSG #lobby :carl" + frmMenu::JokeLines.last().toUtf8()});
    QCOMPARE(LastLine(c.Incoming), QStringLiteral("> carl") + frmMenu::JokeLines.last());
}

void PopupTest::queryOpensThePrivateChat()
{
    Lobby l;
    QVERIFY(l.ok);
    QVERIFY(!loaded<frmOrvelChat>());
    // Query sends no line; it opens the private chat aimed at the bare nick and plays the chat
    // sound once.
    QVERIFY(l.run(QStringLiteral("@bob"), l.menu->mnuQuery).isEmpty());
    frmOrvelChat *chat = loaded<frmOrvelChat>();
    QVERIFY(chat);
    QCOMPARE(chat->txtUser->text(), QStringLiteral("bob"));
    QCOMPARE(Plays(QStringLiteral("chat.wav")), 1);
    // Open already, minimised behind a maximised channel window: it comes to the front.
    chat->Minimize();
    form<frmChan>().SubWindow()->showMaximized();
    l.t.m->MdiArea()->setActiveSubWindow(form<frmChan>().SubWindow());
    QVERIFY(l.run(QStringLiteral("carl"), l.menu->mnuQuery).isEmpty());
    QCOMPARE(chat->txtUser->text(), QStringLiteral("carl"));
    QVERIFY(!chat->IsMinimized());
    QCOMPARE(l.t.m->MdiArea()->activeSubWindow(), chat->SubWindow());
    // Items without a command do nothing.
    QVERIFY(l.run(QStringLiteral("carl"), l.menu->mnuWelcomeKewlHi).isEmpty());
    QVERIFY(l.run(QStringLiteral("carl"), l.menu->mnuBatman).isEmpty());
}

void PopupTest::botInputBoxes()
{
    Lobby l;
    QVERIFY(l.ok);
    RecordingDialogs &d = l.t.env.dialogs;
    // Each prompt takes the next queued answer, which is sent as typed: " my  pass " gives "op  my
    // pass " with its spaces kept.
    d.answers << QStringLiteral(" my  pass ");
    QCOMPARE(l.run(QStringLiteral("@bob"), l.menu->mnuGetops), QList<QByteArray>{"PRIVMSG bob :op  my  pass "});
    d.answers << QStringLiteral("secret");
    QCOMPARE(l.run(QStringLiteral("+amy"), l.menu->mnuSetPass), QList<QByteArray>{"PRIVMSG amy :pass secret"});
    d.answers << QStringLiteral("I like trains");
    QCOMPARE(l.run(QStringLiteral("carl"), l.menu->mnuSetInfo), QList<QByteArray>{"PRIVMSG carl :info I like trains"});
    d.answers << QStringLiteral("pw");
    QCOMPARE(l.run(QStringLiteral("carl"), l.menu->mnuIdent), QList<QByteArray>{"PRIVMSG carl :ident pw"});
    QCOMPARE(d.prompts, (QStringList{"Password", "Password", "Information", "Identify"}));
    QCOMPARE(d.titles, (QStringList{"OrvelIRC", "OrvelIRC", "OrvelIRC", "OrvelIRC"}));
    // With no member picked no box even opens.
    QVERIFY(l.run(QString(), l.menu->mnuIdent).isEmpty());
    QCOMPARE(d.prompts.size(), 4);

    // An empty answer and Cancel (also "") send nothing.
    d.answers << QString();
    QVERIFY(l.run(QStringLiteral("@bob"), l.menu->mnuGetops).isEmpty());
    QVERIFY(l.run(QStringLiteral("+amy"), l.menu->mnuSetPass).isEmpty());
    QVERIFY(l.run(QStringLiteral("carl"), l.menu->mnuSetInfo).isEmpty());
    QVERIFY(l.run(QStringLiteral("carl"), l.menu->mnuIdent).isEmpty());
    QCOMPARE(d.prompts.size(), 8);
}

void PopupTest::rightClickActsOnTheClickedEntry()
{
    Lobby l;
    QVERIFY(l.ok);
    frmChan &c = form<frmChan>();
    // bob is picked first so the test shows the right-click moves the pick to the clicked row.
    c.Namelist->Members().Pick(QStringLiteral("@bob"));
    const int carl = int(c.Namelist->Members().Items().indexOf(QStringLiteral("carl")));
    QVERIFY(carl >= 0);
    bool listWasDisabled = false;
    // The timer runs once the pop-up is open; it records that the nick list is disabled while the
    // menu shows, then chooses Kick and closes the menu.
    QTimer::singleShot(0, [&] {
        auto *popup = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        listWasDisabled = !c.Namelist->isEnabled();
        if (!popup) return;
        l.menu->mnuKick->trigger();
        popup->close();
    });
    // Clicks the centre of carl's row so the pop-up acts on carl, not on the earlier pick.
    QTest::mouseClick(c.Namelist->viewport(), Qt::RightButton, {}, c.Namelist->visualRect(c.Namelist->model()->index(carl, 0)).center());
    QVERIFY(listWasDisabled);
    QVERIFY(c.Namelist->isEnabled());
    QCOMPARE(c.Namelist->Members().Picked(), QStringLiteral("carl"));
    QCOMPARE(l.t.sent(), QList<QByteArray>{"KICK #lobby carl :Get Out"});

    // Query on a voiced member: once the menu has closed the chat's message line has the keys.
    QVERIFY(l.t.activate());
    QTimer::singleShot(0, [&] {
        auto *popup = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!popup) return;
        l.menu->mnuQuery->trigger();
        popup->close();
    });
    const int amy = int(c.Namelist->Members().Items().indexOf(QStringLiteral("+amy")));
    QTest::mouseClick(c.Namelist->viewport(), Qt::RightButton, {}, c.Namelist->visualRect(c.Namelist->model()->index(amy, 0)).center());
    QVERIFY(loaded<frmOrvelChat>());
    QCOMPARE(loaded<frmOrvelChat>()->txtUser->text(), QStringLiteral("amy"));
    // The frame is active again once the menu has gone (here the test platform is told so).
    QVERIFY(l.t.activate());
    QCOMPARE(QApplication::focusWidget(), loaded<frmOrvelChat>()->txtOutgoing);
}

// The user's pick stays on the member whose status or nick changes, so the next command
// goes to that member; each member is listed once whatever modes arrive.
void PopupTest::pickFollowsTheMember()
{
    Lobby l;
    QVERIFY(l.ok);
    core::ChannelMembers *list = &form<frmChan>().Namelist->Members();
    const struct { const char *pick, *line, *after; } steps[] = {
        {"carl", ":bob!u@h MODE #lobby +o carl", "@carl"},  {"@carl", ":bob!u@h MODE #lobby -o carl", "carl"},
        {"carl", ":bob!u@h MODE #lobby +v carl", "+carl"},  {"+carl", ":bob!u@h MODE #lobby -v carl", "carl"},
        {"carl", ":carl!c@h NICK :karl", "karl"},           {"@bob", ":bob!u@h MODE #lobby +ov-o bob bob bob", "bob"}};
    // Each step picks a member, feeds a server line and checks the pick now carries the member's
    // new prefix or nick.
    for (const auto &s : steps) {
        QVERIFY(list->Pick(QLatin1String(s.pick)));
        // The server line is fed with its CRLF terminator, as a complete line arriving from the
        // connection.
        QVERIFY(l.t.feed(QByteArray(s.line) + "\r\n"));
        QCOMPARE(list->Picked(), QLatin1String(s.after));
    }
    // carl is gone after the rename, and bob is listed only once after the combined modes.
    QCOMPARE(list->Items(), (QStringList{"+amy", "abc", "bob", "karl"}));
}

// The Menu key and Shift+F10 open the pop-up the right button opens; Tab and Shift+Tab go
// round the active window's controls and the dashboard's, and no other window's.
void PopupTest::keyboardReachesPopUpsAndDashboard()
{
    Lobby l;
    QVERIFY(l.ok);
    frmOrvelMain *m = l.t.m;
    frmChan &c = form<frmChan>();
    c.BringToFront();
    QVERIFY(QTest::qWaitForWindowActive(m));
    c.Outgoing->setFocus(Qt::MouseFocusReason);
    QCOMPARE(QApplication::focusWidget(), c.Outgoing);
    c.Namelist->Members().Pick(QStringLiteral("@bob"));
    // Presses the key where the keyboard is and answers the pop-up that opens with the item.
    auto press = [m](QKeySequence key, QAction *choose) {
        QMenu *shown = nullptr;
        QTimer::singleShot(0, [&] {
            shown = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!shown) return;
            if (choose) choose->trigger();
            shown->close();
        });
        QTest::keySequence(QApplication::focusWidget(), key);
        // The keyboard comes back to the frame once the menu has gone.
        m->activateWindow();
        // Waits until some widget has the keyboard again before the caller checks where focus
        // landed.
        QTest::qWaitFor([] { return QApplication::focusWidget() != nullptr; });
        return shown;
    };
    // From the message line the Menu key opens the frame's incoming menu, whose item sends NAMES
    // for the active channel.
    QCOMPARE(press(QKeySequence(Qt::Key_Menu), m->Commands().mnuNamesinThisChannel), m->mnuIncoming);
    QCOMPARE(l.t.sent(), QList<QByteArray>{"NAMES #lobby"});
    QCOMPARE(QApplication::focusWidget(), c.Outgoing);
    QCOMPARE(press(QKeySequence(Qt::SHIFT | Qt::Key_F10), nullptr), m->mnuIncoming);

    // One Tab moves from the message line to the nick list, where the same keys open the nick
    // list's pop-up instead.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), c.Namelist);
    QCOMPARE(press(QKeySequence(Qt::Key_Menu), l.menu->mnuWhois), l.menu->mnuNamelistHidden);
    QCOMPARE(press(QKeySequence(Qt::SHIFT | Qt::Key_F10), l.menu->mnuVoice), l.menu->mnuNamelistHidden);
    QCOMPARE(l.t.sent(), (QList<QByteArray>{"WHOIS bob", "MODE #lobby +v bob"}));

    // Once round with Tab, then back with Shift+Tab.
    QList<QWidget *> round{c.Namelist};
    // At most one hundred Tabs, so a focus chain that never returns to the message line ends the
    // loop instead of hanging.
    for (int i = 0; i < 100 && round.last() != c.Outgoing; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        round << QApplication::focusWidget();
    }
    QCOMPARE(round.last(), c.Outgoing);
    // The sound board's options are one stop, the arrow keys choose among them.
    for (QWidget *w : {static_cast<QWidget *>(m->Dashboard().Text1), static_cast<QWidget *>(m->Commands().Check1),
                       static_cast<QWidget *>(m->Commands().Check3), static_cast<QWidget *>(m->Sound().Option1)})
        QVERIFY2(round.contains(w), qPrintable(w->accessibleName()));
    // Another window's message line must not be in the round, which keeps Tab inside the active
    // window and the dashboard.
    QVERIFY(!round.contains(form<frmOrvelIRC>().Outgoing));
    // Walks back from the next-to-last stop, since the last entry is where focus already is.
    for (qsizetype i = round.size() - 2; i >= 0; --i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), round[i]);
    }
    // The private chat's pane hands the keyboard to its command line and its partner box
    // takes none: Shift+Tab passes both by, on to the dashboard.
    frmOrvelChat &chat = form<frmOrvelChat>();
    chat.BringToFront();
    chat.txtOutgoing->setFocus(Qt::MouseFocusReason);
    // One Shift+Tab from the chat's message line must skip the chat pane and partner box and land
    // on the dashboard.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), m->Dashboard().Text1);
}

QTEST_MAIN(PopupTest)
#include "test_popup.moc"
