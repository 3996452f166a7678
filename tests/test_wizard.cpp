// The setup wizard and the options dialog, driven through the frame.
#include "ClientSession.h"
#include "dialogs/frmDashboard.h"
#include "platform/FileLists.h"
#include "settings/Defaults.h"
#include "settings/SettingsFile.h"
#include "dialogs/frmOptions.h"
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {
// The wizard's nine questions in the order it asks them; WizardFiles below lists the file each
// answer goes to, at the same index, so prompts[i] and WizardFiles[i] describe one step.
const QStringList Prompts = {
    QStringLiteral("Please enter your prefered Nickname"),
    QStringLiteral("Please enter an alternative Nickname"),
    QStringLiteral("Please enter your real name"),
    QStringLiteral("Please enter your prefered e-mail address"),
    QStringLiteral("Please enter your prefered server (Note: If you do not know any servers by heart, enter ") +
        settings::DefaultHost + QStringLiteral(")"),
    QStringLiteral("Please enter the port number of this IRC server (Note: Usually 6667)"),
    QStringLiteral("Enter your prefered away message (Note: When you set yourself away, this message will be seen by everyone)"),
    QStringLiteral("Enter your prefered back message (Note: When you set yourself back from being away, this message will be displayed to everyone in your current channel)"),
    QStringLiteral("Enter your prefered quit message (Note: When you quit from IRC, people will see this message)"),
};
const QStringList WizardFiles = {"nick.msg", "altnick.msg", "realname.msg", "email.msg", "server.msg",
                                 "port.msg", "away.msg", "back.msg", "discon.msg"};
// Check1 to Check7's files.
const QStringList FlagFiles = {"pcdos.msg", "cos.msg", "cdexit.msg", "splash.msg", "auto.msg", "indata.msg", "ontop.msg"};
// Maps a flag index to the frame's holder, in the same order as FlagFiles and Check1 to Check7, so
// i must be 0 to 6; index 1, for example, is txtCos, which is loaded from cos.msg.
Holder &FlagHolder(frmOrvelMain &m, int i)
{
    settings::FrameSettings &fs = m.Settings();
    Holder *h[] = {&fs.txtPcdos, &fs.txtCos, &fs.txtCDExit, &fs.txtSplash, &fs.txtAutoArrange, &fs.txtInData,
                   &fs.txtWindowListOnTop};
    return *h[i];
}
// Collects the eight boxes' values in order, Check1 first, so a test can compare the whole dialog
// state with one list of eight ints.
QList<int> Values(frmOptions &d)
{
    QList<int> v;
    for (auto *b : {d.Check1, d.Check2, d.Check3, d.Check4, d.Check5, d.Check6, d.Check7, d.Check8}) v << b->Value();
    return v;
}
// The "<missing>" fallback keeps an absent file apart from an empty one: a back.msg written as ""
// reads back as "", not as "<missing>".
QString Value(const QString &file) { return settings::Read(file).value_or(QStringLiteral("<missing>")); }
// The bar counts as on top only when Picture2 is the first item of the central layout.
bool BarOnTop(frmOrvelMain &m) { return m.centralWidget()->layout()->indexOf(m.Picture2) == 0; }

// Records whether the frame shows at each question.
class WatchingDialogs : public RecordingDialogs
{
public:
    QList<bool> frameShown;
    QString InputBox(const QString &prompt, const QString &title, const QString &def) override
    {
        // The frame's visibility is taken before the base class answers, so each entry matches the
        // question being asked and the base still takes the next queued answer.
        frameShown << RunningFrame()->isVisible();
        return RecordingDialogs::InputBox(prompt, title, def);
    }
};

// Runs the action from inside the modal dialog's own loop, once it shows.
template <class Dialog> void WhenShown(std::function<void(Dialog &)> act)
{
    // The timer is polled every 5 ms because the action has to run inside the dialog's modal loop,
    // which starts only after the triggering call has blocked.
    auto *poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [poll, act] {
        Dialog *d = Dialog::Current();
        // Until the dialog exists and is visible, the tick does nothing and polling goes on.
        if (!d || !d->isVisible()) return;
        // Stopping before the action runs matters when the action opens its own modal loop, as the
        // nested chooser in dashboardPicture does: without it the timer would keep firing in that
        // inner loop and repeat the action. deleteLater frees the timer only after this lambda has
        // returned.
        poll->deleteLater();
        poll->stop();
        act(*d);
    });
    poll->start();
}
} // namespace

class WizardTest : public QObject
{
    Q_OBJECT
private slots:
    void wizardAbandoned_data();
    void wizardAbandoned();
    void firstRunWizardCancelledLoadGoesOn();
    void wizardCompletesAndRestarts();
    void checkBoxValues();
    void optionsFlags_data();
    void optionsFlags();
    void optionsMessagesDefaultsAndNone();
    void fontChoice();
    void dashboardPicture();
};

// "answered" is how many questions get a reply before the next one is cancelled; 8 cancels the
// last question, which is the quit message.
void WizardTest::wizardAbandoned_data()
{
    QTest::addColumn<int>("answered");
    QTest::newRow("first question") << 0;
    QTest::newRow("server question") << 4;
    QTest::newRow("last question") << 8;
}

void WizardTest::wizardAbandoned()
{
    QFETCH(int, answered);
    WatchingDialogs ask;  // outlives the environment, which restores the default dialogs
    TestEnv env;
    for (const QString &f : WizardFiles) env.writeSetting(f, QStringLiteral("old"));
    env.writeSetting(QStringLiteral("backpic.msg"), QStringLiteral("mine.jpg"));
    frmOrvelMain &m = env.start();
    m.show();
    platform::setDialogs(&ask);
    // With 4 queued answers, the fifth question, the server prompt, gets an empty answer, so five
    // prompts are expected; nick to email become "answer 1" to "answer 4", and server.msg onward
    // stays "old".
    for (int i = 0; i < answered; ++i) ask.answers << QStringLiteral("answer %1").arg(i + 1);

    m.mnuSetupWizard->trigger();  // the next answer is empty: Cancel
    QCOMPARE(ask.prompts, Prompts.mid(0, answered + 1));
    QCOMPARE(ask.titles, QStringList(answered + 1, AppTitle));
    QCOMPARE(ask.frameShown, QList<bool>(answered + 1, false));
    for (int i = 0; i < 9; ++i)
        QCOMPARE(Value(WizardFiles[i]), i < answered ? QStringLiteral("answer %1").arg(i + 1) : QStringLiteral("old"));
    QCOMPARE(Value(QStringLiteral("backpic.msg")), QStringLiteral("mine.jpg"));
    QVERIFY(m.isVisible());
    // An abandoned wizard neither relaunches the program, shows a message nor ends it, and
    // backpic.msg keeps the user's picture.
    QVERIFY(env.launcher.started.isEmpty() && ask.messages.isEmpty());
    QCOMPARE(TestEnv::endCalls, 0);
    QCOMPARE(session().Settings().Nick(), QStringLiteral("old"));  // nothing reloaded
}

void WizardTest::firstRunWizardCancelledLoadGoesOn()
{
    TestEnv env;  // no settings at all
    frmOrvelMain &m = env.start();
    // With no settings, start runs the wizard by itself; env.dialogs has no answers queued, so the
    // first prompt is cancelled and it is the only one asked.
    QCOMPARE(env.dialogs.prompts, QStringList(Prompts[0]));
    QVERIFY(m.isVisible());
    QVERIFY(settings::Find(QStringLiteral("nick.msg")).isEmpty());
    // The server window's load carried on with the empty holders.
    QCOMPARE(session().ServerName(), QString());
    QCOMPARE(m.Windows().mnuWindowOne->text(), QStringLiteral("&1 Server Connection"));
}

void WizardTest::wizardCompletesAndRestarts()
{
    TestEnv env;
    env.writeConnection(6667);
    env.writeSetting(QStringLiteral("backpic.msg"), QStringLiteral("/home/x/chosen.gif"));
    frmOrvelMain &m = env.start();
    m.show();
    // The blank real name and the port "66x" check that answers are stored as typed, with no
    // trimming or number check.
    const QStringList answers = {"newnick", "newalt", "   ", "n@example.org", "irc.example.net", "66x", "gone", "here", "bye"};
    env.dialogs.answers = answers;
    bool frameHidden = false;
    QString awayShown;
    qsizetype messagesBefore = -1, startsBefore = -1;
    // This runs inside the options dialog's modal loop, so it records the state at that moment,
    // then presses OK (Command1) to let the wizard go on.
    WhenShown<frmOptions>([&](frmOptions &d) {
        frameHidden = !m.isVisible();
        awayShown = d.txtAwayMsg->text();
        messagesBefore = env.dialogs.messages.size();
        startsBefore = env.launcher.started.size();
        d.Command1->click();
    });

    m.mnuSetupWizard->trigger();
    QCOMPARE(env.dialogs.prompts, Prompts);
    // Written as typed: blanks only and a port that is no number too.
    for (int i = 0; i < 9; ++i) QCOMPARE(Value(WizardFiles[i]), answers[i]);
    // Completing the wizard overwrites the chosen backpic.msg with "bubbles.jpg", while an
    // abandoned one leaves it alone.
    QCOMPARE(Value(QStringLiteral("backpic.msg")), QStringLiteral("bubbles.jpg"));
    // The options dialog came up over the hidden frame, with the new messages, before the rest.
    QVERIFY(frameHidden);
    QCOMPARE(awayShown, QStringLiteral("gone"));
    // Zero messages and zero launches while the dialog was open show that the options dialog comes
    // before the completion message and the relaunch.
    QCOMPARE(messagesBefore, 0);
    QCOMPARE(startsBefore, 0);
    QCOMPARE(env.dialogs.messages, QStringList(QStringLiteral("OrvelIRC setup is now complete. OrvelIRC will now be restarted")));
    QCOMPARE(env.dialogs.icons, QList<MsgIcon>{MsgIcon::Information});
    QCOMPARE(env.dialogs.titles.last(), AppTitle);
    // The relaunch starts this same executable with no arguments, and the frame is ended once and
    // left hidden.
    QCOMPARE(env.launcher.started, (QList<QPair<QString, QStringList>>{{QCoreApplication::applicationFilePath(), {}}}));
    QCOMPARE(TestEnv::endCalls, 1);
    QVERIFY(!m.isVisible());
    // The restarted program loads the answers; this one's holders stay as they were.
    QCOMPARE(session().Settings().Nick(), QStringLiteral("abc"));
}

void WizardTest::checkBoxValues()
{
    TestEnv env;
    env.writeConnection(6667);
    frmOptions d(env.start(), &env.start());
    int clicks = 0;
    d.Check8->Click = [&] { ++clicks; };
    // Each real change of value fires Click: 2, then 1, counts two; repeating 2 and the
    // out-of-range 7 count none.
    d.Check8->SetValue(2);
    QCOMPARE(d.Check8->checkState(), Qt::PartiallyChecked);
    d.Check8->SetValue(2);  // no change, no click
    d.Check8->SetValue(1);
    QCOMPARE(d.Check8->checkState(), Qt::Checked);
    d.Check8->SetValue(7);  // no value of a box: it stays set
    QCOMPARE(d.Check8->Value(), 1);
    QCOMPARE(clicks, 2);
    // A user's click toggles a set or grey box to clear and a clear one to set.
    d.show();
    // A point 6 pixels from the left edge at half height lands on the box's indicator, so the
    // click toggles it as a user's click would.
    const QPoint box(6, d.Check8->height() / 2);
    QTest::mouseClick(d.Check8, Qt::LeftButton, {}, box);
    QCOMPARE(d.Check8->Value(), 0);
    QTest::mouseClick(d.Check8, Qt::LeftButton, {}, box);
    QCOMPARE(d.Check8->Value(), 1);
    d.Check8->SetValue(2);
    QTest::mouseClick(d.Check8, Qt::LeftButton, {}, box);
    QCOMPARE(d.Check8->Value(), 0);
    // Six is the two earlier calls plus three mouse clicks and the SetValue(2) between them, since
    // each changes the value.
    QCOMPARE(clicks, 6);

    // A grey box is neither ticked nor cleared: OK leaves its flag alone.
    env.writeSetting(QStringLiteral("cos.msg"), QStringLiteral("maybe"));
    d.Check2->SetValue(2);
    d.Command1_Click();
    QCOMPARE(Value(QStringLiteral("cos.msg")), QStringLiteral("maybe"));
    // Check1 was never set and the form not loaded, so it was clear and OK writes "no".
    QCOMPARE(Value(QStringLiteral("pcdos.msg")), QStringLiteral("no"));
}

void WizardTest::optionsFlags_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("value");
    // Only the exact text "yes" ticks a box; case, a trailing blank or an empty holder all give 0.
    QTest::newRow("yes") << QStringLiteral("yes") << 1;
    QTest::newRow("no") << QStringLiteral("no") << 0;
    QTest::newRow("capitals") << QStringLiteral("Yes") << 0;
    QTest::newRow("trailing blank") << QStringLiteral("yes ") << 0;
    QTest::newRow("empty") << QString() << 0;
}

void WizardTest::optionsFlags()
{
    QFETCH(QString, stored);
    QFETCH(int, value);
    TestEnv env;
    env.writeConnection(6667);
    frmOrvelMain &m = env.start();
    // Into the holders only (a start-up with these flags would connect and show the splash).
    for (int i = 0; i < 7; ++i) FlagHolder(m, i).Text = stored;
    const QStringList filesBefore = QDir::current().entryList(QDir::Files);
    frmOptions d(m, &m);
    d.Form_Load();
    QCOMPARE(d.windowTitle(), AppTitle);
    QCOMPARE(Values(d), QList<int>({value, value, value, value, value, value, value, 0}));

    // OK writes every box back as "yes" or "no", into file and holder; Check8 is stored nowhere.
    d.Check8->SetValue(1);
    d.Command1_Click();
    const QString expected = value ? QStringLiteral("yes") : QStringLiteral("no");
    for (int i = 0; i < 7; ++i) {
        QCOMPARE(Value(FlagFiles[i]), expected);
        QCOMPARE(FlagHolder(m, i).Text, expected);
    }
    QStringList added = QDir::current().entryList(QDir::Files);
    // Every file that appeared after OK has to be one of the flag or message files, so any other
    // file written by OK fails the test.
    for (const QString &f : filesBefore + FlagFiles + QStringList{"discon.msg", "away.msg", "back.msg"}) added.removeAll(f);
    QCOMPARE(added, QStringList());
    QVERIFY(!d.isVisible());
    // Check7's value moves the frame's bar, so a ticked box puts Picture2 at the top of the
    // layout.
    QCOMPARE(BarOnTop(m), bool(value));
    QCOMPARE(m.WindowBarOnTop(), bool(value));

    // Window List On Top moves the bar at once, the other way too.
    frmOptions again(m, &m);
    again.Form_Load();
    // 1 - value flips the box: 1 becomes 0 and 0 becomes 1, so the bar has to move back the other
    // way.
    again.Check7->SetValue(1 - value);
    again.Command1_Click();
    QCOMPARE(BarOnTop(m), !value);
}

void WizardTest::optionsMessagesDefaultsAndNone()
{
    TestEnv env;
    env.writeConnection(6667);
    env.writeSetting(QStringLiteral("away.msg"), QStringLiteral("out"));
    env.writeSetting(QStringLiteral("back.msg"), QStringLiteral("in"));
    env.writeSetting(QStringLiteral("discon.msg"), QStringLiteral("later"));
    frmOrvelMain &m = env.start();
    // Written behind the frame's back: the dialog reads the files, not the holders.
    env.writeSetting(QStringLiteral("away.msg"), QStringLiteral("out <b>now</b>"));
    env.writeSetting(QStringLiteral("cos.msg"), QStringLiteral("yes"));

    // Defaults and then Cancel change nothing.
    const QStringList filesBefore = QDir::current().entryList(QDir::Files);
    frmOptions cancelled(m, &m);
    cancelled.Form_Load();
    // Command3 fills the boxes and the three messages with defaults; the quit message is checked
    // only for its prefix.
    cancelled.Command3_Click();
    QCOMPARE(Values(cancelled), QList<int>({0, 1, 0, 0, 1, 0, 0, 0}));
    QVERIFY(cancelled.txtQuitM->text().startsWith(QStringLiteral("OrvelIRC 1.02 * ")));
    QCOMPARE(cancelled.txtBackMsg->text(), QStringLiteral("Back at my keyboard"));
    QCOMPARE(cancelled.txtAwayMsg->text(), QStringLiteral("Away from my keyboard"));
    // Cancel (Command2) after the defaults writes no file and leaves the holders as loaded at
    // start.
    cancelled.Command2_Click();
    QCOMPARE(QDir::current().entryList(QDir::Files), filesBefore);
    QCOMPARE(Value(QStringLiteral("away.msg")), QStringLiteral("out <b>now</b>"));
    QCOMPARE(m.Settings().txtAwayMsg.Text, QStringLiteral("out"));
    // txtCos is still empty because the frame loaded its holders before cos.msg was written.
    QCOMPARE(m.Settings().txtCos.Text, QString());

    frmOptions d(m, &m);
    d.Form_Load();
    QCOMPARE(d.txtAwayMsg->text(), QStringLiteral("out <b>now</b>"));
    QCOMPARE(d.txtBackMsg->text(), QStringLiteral("in"));
    QCOMPARE(d.txtQuitM->text(), QStringLiteral("later"));
    // The dialog's AwayMessage field is set from the file on load, along with the text box.
    QCOMPARE(d.AwayMessage, QStringLiteral("out <b>now</b>"));
    d.txtAwayMsg->setText(QStringLiteral("brb"));
    d.txtBackMsg->setText(QString());
    d.txtQuitM->setText(QStringLiteral("ciao"));
    d.Command1_Click();
    const QStringList files = {Value("away.msg"), Value("back.msg"), Value("discon.msg")};
    // An emptied back message is still written, as an empty file, rather than removed.
    QCOMPARE(files, QStringList({"brb", "", "ciao"}));
    QCOMPARE(QStringList({d.AwayMessage, d.BackMessage, d.QuitMessage}), files);
    // On OK, the quit message lands in the frame's RichTextBox1 holder next to the away and back
    // holders.
    QCOMPARE(QStringList({m.Settings().txtAwayMsg.Text, m.Settings().txtBackMsg.Text, m.Settings().RichTextBox1.Text}), files);
    // The box was clear (the holder was loaded before cos.msg said "yes"), so "no" it is.
    QCOMPARE(m.Settings().txtCos.Text, QStringLiteral("no"));

    // None removes the picture setting (a missing one is no matter) and asks for a restart.
    env.writeSetting(QStringLiteral("backpic.msg"), QStringLiteral("x.jpg"));
    d.Command7_Click();
    // The second None runs with backpic.msg already gone and still asks for a restart, so two
    // messages are expected.
    d.Command7_Click();
    QVERIFY(settings::Find(QStringLiteral("backpic.msg")).isEmpty());
    QCOMPARE(env.dialogs.messages, QStringList(2, QStringLiteral("You must restart OrvelIRC before the changes take efect.")));
    QCOMPARE(env.dialogs.icons, QList<MsgIcon>(2, MsgIcon::Information));
    QCOMPARE(env.dialogs.titles.last(), AppTitle);
}

void WizardTest::fontChoice()
{
    TestEnv env;
    env.writeConnection(6667);
    frmOrvelMain &m = env.start();
    // Allocated on the heap with m as its parent, so the frame's teardown frees it.
    auto *d = new frmOptions(m, &m);  // goes with the frame
    d->Form_Load();
    // With no fontAnswer set, the recording chooser counts as cancelled and neither font file is
    // written.
    d->Command6_Click();  // the chooser is cancelled
    QVERIFY(settings::Find(QStringLiteral("fontname.msg")).isEmpty());
    QVERIFY(settings::Find(QStringLiteral("fontsize.msg")).isEmpty());

    QFont f(QStringLiteral("DejaVu Serif"));
    f.setPointSizeF(13.5);
    env.dialogs.fontAnswer = f;
    d->Command6_Click();
    QCOMPARE(Value(QStringLiteral("Fontname.msg")), QStringLiteral("DejaVu Serif"));
    // The point size is written as its decimal text, so 13.5 is stored as "13.5", not rounded.
    QCOMPARE(Value(QStringLiteral("FontSize.msg")), QStringLiteral("13.5"));
    QCOMPARE(m.Settings().txtFontName.Text, QStringLiteral("DejaVu Serif"));
    QCOMPARE(m.Settings().txtFontSize.Text, QStringLiteral("13.5"));
    frmOrvelIRC &s = form<frmOrvelIRC>();
    // Text added after the choice is expected to use the new family and size in its last run.
    s.Addtext(QStringLiteral("\x01 after"));
    QCOMPARE(TextRuns(s.Incoming).last().family, QStringLiteral("DejaVu Serif"));
    QCOMPARE(TextRuns(s.Incoming).last().size, 13.5);

    // The next start reads the same name and size back.
    env.stop();
    frmOrvelMain &again = env.start();
    QCOMPARE(again.Settings().txtFontName.Text, QStringLiteral("DejaVu Serif"));
    QCOMPARE(again.Settings().txtFontSize.Text.toDouble(), 13.5);
}

void WizardTest::dashboardPicture()
{
    TestEnv env;
    env.writeConnection(6667);
    QImage img(30, 20, QImage::Format_RGB32);
    img.fill(Qt::red);
    QVERIFY(img.save(QStringLiteral("red.png")));
    // The second image is the same picture scaled to 12 by 10; only the sizes tell the two apart.
    QVERIFY(img.scaled(12, 10).save(QStringLiteral("green.png")));
    env.writeSetting(QStringLiteral("backpic.msg"), QDir::current().filePath(QStringLiteral("red.png")));
    frmOrvelMain &m = env.start();

    // The dialog shows the panel's picture; the chooser's OK puts the new one on the panel
    // and into the open dialog.
    QSize atLoad, afterChoice;
    WhenShown<frmOptions>([&](frmOptions &o) {
        atLoad = o.Picture().size();
        QVERIFY(!o.LoadPicture(QStringLiteral("backpic.msg")));  // no picture: Image1 keeps its own
        // Queued before Command4 opens the chooser, so this polls inside the chooser's own modal
        // loop and picks green.png there.
        WhenShown<frmDashboard>([&](frmDashboard &c) {
            QVERIFY(c.Dir1->SetPath(QDir::currentPath()));
            c.Combo1->setEditText(QStringLiteral("*.png"));
            const QList<QListWidgetItem *> found = c.File1->findItems(QStringLiteral("green.png"), Qt::MatchExactly);
            QCOMPARE(found.size(), 1);
            c.File1->setCurrentItem(found[0]);
            // The chooser's OK (Command2) updates the panel and the open options dialog before
            // Command4's click returns, which is when afterChoice is read.
            c.Command2->click();
        });
        o.Command4->click();
        afterChoice = o.Picture().size();
        // Cancel in the options dialog does not undo the chooser: backpic.msg and the panel keep
        // green.png.
        o.Command2->click();
    });
    m.mnuOptions->trigger();
    QCOMPARE(atLoad, QSize(30, 20));
    QCOMPARE(afterChoice, QSize(12, 10));
    QVERIFY(!frmOptions::Current());
    // The panel shows the new picture as its window brush texture, 12 by 10.
    QCOMPARE(m.Picture1->palette().brush(QPalette::Window).texture().size(), QSize(12, 10));
    // cleanPath normalises the stored path before it is compared with the absolute path of
    // green.png.
    QCOMPARE(QDir::cleanPath(Value(QStringLiteral("backpic.msg"))), QDir::current().filePath(QStringLiteral("green.png")));
}

QTEST_MAIN(WizardTest)
#include "test_wizard.moc"
