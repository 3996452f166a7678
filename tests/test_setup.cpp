/*
 * Exercises the setup dialog for connection settings, the per-network server lists, keyboard and
 * hover behaviour, and the picture and sound file choosers. Most tests open a dialog through
 * DriveModal, which schedules a zero-delay timer that finds the dialog via D::Current() and drives
 * it from inside the dialog's own event loop. The tests then check the settings files read back
 * through settings::Find, the session's state and the lines sent to the test server. Some tests
 * instead construct frmSetup directly and call Form_Load and cmdOK_Click without showing it. The
 * list helpers match entries by trimmed text and send real mouse input to the list viewport, so
 * the dialogs' own signal handlers run.
 */
#include "ClientSession.h"
#include "dialogs/frmDashboard.h"
#include "dialogs/frmHelp.h"
#include "dialogs/frmSoundOptions.h"
#include "platform/FileLists.h"
#include "settings/Defaults.h"
#include "settings/SettingsFile.h"
#include "dialogs/frmOptions.h"
#include "dialogs/frmSetup.h"
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTimer>

namespace {
// Opens a modal dialog through `open` and drives it while it runs. A dialog that a failed
// check left open is closed, so the test never hangs.
template <class D> bool DriveModal(const std::function<void()> &open, const std::function<void(D &)> &drive)
{
    // Stays false when open() returns without a visible dialog, so the caller's QVERIFY fails
    // instead of passing without any checks having run.
    bool ran = false;
    // A zero-delay timer fires only once an event loop runs, which for a modal dialog is the loop
    // entered inside open().
    QTimer::singleShot(0, [&] {
        // The QPointer goes null if the driver's actions delete the dialog, so the visibility
        // check after drive() never touches a destroyed object.
        QPointer<D> d = D::Current();
        if (!d || !d->isVisible()) return;
        ran = true;
        drive(*d);
        // A failed QVERIFY or QCOMPARE returns from drive() early with the dialog still open;
        // rejecting it ends the modal loop so open() can return.
        if (d && d->isVisible()) d->reject();
    });
    open();
    return ran;
}

// Reads the raw bytes of a settings file. The "<missing>" marker keeps an absent file distinct
// from an empty one in comparisons.
QByteArray FileBytes(const QString &name)
{
    QFile f(settings::Find(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Texts in display order, untrimmed, so comparisons see any padding the dialog adds.
QStringList Entries(const QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
    return out;
}

// Compares trimmed text and returns the first match, or nullptr when no entry matches.
QListWidgetItem *Find(QListWidget *list, const QString &text)
{
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->text().trimmed() == text) return list->item(i);
    return nullptr;
}

// Clicks the centre of the entry on the viewport, so the list gets the same press and release as
// from a user, including the current-item change. A failed QVERIFY2 here returns only from this
// helper.
void Select(QListWidget *list, const QString &text)
{
    QListWidgetItem *item = Find(list, text);
    QVERIFY2(item, qPrintable(text));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
}

// What the Tab key delivers to a list it moves to.
void TabInto(QListWidget *list)
{
    // Sends the focus-in event directly with the tab reason, without any click that would change
    // the current item.
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(list, &in);
}

void Open(QListWidget *list, const QString &text)
{
    QListWidgetItem *item = Find(list, text);
    QVERIFY2(item, qPrintable(text));
    const QPoint at = list->visualItemRect(item).center();
    // A double click starts with a press and release on the same entry.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    // Together with the click above, the list sees press, release, then the double click on one
    // point.
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

// The six connection settings files that the setup dialog writes, used to snapshot them and
// compare them after a dialog closes.
const QStringList ConnectionFiles = {QStringLiteral("nick.msg"),  QStringLiteral("altnick.msg"),
                                     QStringLiteral("realname.msg"), QStringLiteral("email.msg"),
                                     QStringLiteral("server.msg"), QStringLiteral("port.msg")};
} // namespace

class SetupTest : public QObject
{
    Q_OBJECT
private slots:
    void okSavesAndRefreshesWithoutSending();
    void defaultsCancelAndHelpWriteNothing();
    // Each _data function supplies rows that QTest runs through the slot of the same name.
    void emptyFieldsOpenWizardAtNextStart_data();
    void emptyFieldsOpenWizardAtNextStart();
    void networkTable_data();
    void networkTable();
    void serverListFiles_data();
    void serverListFiles();
    void enterIsOkEscIsCancel_data();
    void enterIsOkEscIsCancel();
    void doubleClickOnServerSavesAndCloses();
    void tabbingIntoTheListsChoosesNothing();
    void hoverColours_data();
    void hoverColours();
    void pictureChooser();
    void pictureChooserFeedsOpenOptionsDialog();
    void soundChooserFromSoundBoard();
};

// OK writes each field as one CRLF-terminated line and updates the live session, but sends nothing
// to the server.
void SetupTest::okSavesAndRefreshesWithoutSending()
{
    ClientSession t;
    QVERIFY(t.connect());
    // Discards the registration traffic, so the later t.sent() holds only what the dialog caused.
    t.drain();
    // Captured so the test can show the window caption is unchanged after saving.
    const QString caption = t.s->Caption();
    QVERIFY(DriveModal<frmSetup>([&] { frmSetup::ShowModal(t.m->Session()); }, [&](frmSetup &d) {
        QCOMPARE(d.windowTitle(), QStringLiteral("OrvelIRC"));
        QCOMPARE(d.txtNick->text(), QStringLiteral("abc"));
        QCOMPARE(d.txtAlternativeNickname->text(), QStringLiteral("abc_"));
        QCOMPARE(d.txtServer->text(), QStringLiteral("127.0.0.1"));
        QCOMPARE(d.txtPort->text(), QString::number(t.srv.port()));
        QCOMPARE(d.txtEmail->text(), QStringLiteral("me@example.org"));
        QCOMPARE(d.txtRN->text(), QStringLiteral("Real Name"));
        QCOMPARE(d.txtLocalHost->text(), t.s->Tcp1().LocalHostName());
        QCOMPARE(d.txtLocalIp->text(), t.s->Tcp1().LocalIP());
        // The server list stays empty until a network is chosen.
        QCOMPARE(d.Servers->count(), 0);
        d.txtNick->setText(QStringLiteral("newnick"));
        d.txtServer->setText(QStringLiteral("irc.new.example.net"));
        d.txtRN->clear();
        d.txtLocalIp->setText(QStringLiteral("10.1.2.3"));
        d.cmdOK->click();
    }));
    QVERIFY(!frmSetup::Current());
    QCOMPARE(FileBytes(QStringLiteral("nick.msg")), QByteArray("newnick\r\n"));
    QCOMPARE(FileBytes(QStringLiteral("server.msg")), QByteArray("irc.new.example.net\r\n"));
    // A cleared field is still written, as an empty CRLF line, and the untouched alternative nick
    // keeps its value.
    QCOMPARE(FileBytes(QStringLiteral("realname.msg")), QByteArray("\r\n"));
    QCOMPARE(FileBytes(QStringLiteral("altnick.msg")), QByteArray("abc_\r\n"));
    QCOMPARE(session().Settings().Nick(), QStringLiteral("newnick"));
    QCOMPARE(session().Settings().Server(), QStringLiteral("irc.new.example.net"));
    // The edited local IP ends up in the status window's txtIpAddress.
    QCOMPARE(t.s->txtIpAddress.Text, QStringLiteral("10.1.2.3"));
    QCOMPARE(session().Nick(), QStringLiteral("newnick"));
    QCOMPARE(session().ServerName(), QStringLiteral("irc.new.example.net"));
    QCOMPARE(session().RealName(), QString());
    QCOMPARE(session().Settings().AlternativeNick(), QStringLiteral("abc_"));
    QCOMPARE(session().ServerPort(), QString::number(t.srv.port()));
    // Nothing went to the server and the connection shows as before.
    QCOMPARE(t.sent(), Lines());
    QCOMPARE(t.s->Caption(), caption);
    // Received lines are now matched against the new nick.
    const Lines replies = t.repliesTo(":x!y@z PRIVMSG newnick :\x01VERSION\x01\r\n");
    QCOMPARE(replies.size(), 1);
    QVERIFY(replies.first().startsWith("NOTICE x :"));
}

void SetupTest::defaultsCancelAndHelpWriteNothing()
{
    ClientSession t;
    // Eighty lines, so the help viewer's vertical scroll bar gets a nonzero maximum.
    QByteArray readme = "Read me first\r\n";
    for (int i = 2; i <= 80; ++i) readme += "line " + QByteArray::number(i) + "\r\n";
    t.env.writeFile(QStringLiteral("readme.txt"), readme);
    QMap<QString, QByteArray> before;
    // Snapshot of the connection files, compared after both Cancel and Help.
    for (const QString &f : ConnectionFiles) before[f] = FileBytes(f);
    QVERIFY(DriveModal<frmSetup>([&] { frmSetup::ShowModal(t.m->Session()); }, [&](frmSetup &d) {
        // Command1 fills the fields with defaults, but the local host still shows the machine's
        // own name.
        d.Command1->click();
        QCOMPARE(d.txtPort->text(), QStringLiteral("6667"));
        QCOMPARE(d.txtRN->text(), QStringLiteral("Your Real Name"));
        QCOMPARE(d.txtNick->text(), QStringLiteral("YourNick"));
        QCOMPARE(d.txtAlternativeNickname->text(), QStringLiteral("YourAlt"));
        QCOMPARE(d.txtEmail->text(), settings::DefaultEmail);
        QCOMPARE(d.txtServer->text(), settings::DefaultHost);
        QCOMPARE(d.txtLocalHost->text(), t.s->Tcp1().LocalHostName());
        d.cmdCancel->click();
    }));
    // Cancel closes the dialog without opening the help viewer.
    QVERIFY(!loaded<frmHelp>());
    QVERIFY(DriveModal<frmSetup>([&] { frmSetup::ShowModal(t.m->Session()); }, [&](frmSetup &d) {
        d.Command1->click();
        // Command2 follows the defaults fill. The checks below show that it closes the dialog
        // without saving those defaults.
        d.Command2->click();
    }));
    for (const QString &f : ConnectionFiles) QCOMPARE(FileBytes(f), before[f]);
    QCOMPARE(session().Settings().Nick(), QStringLiteral("abc"));
    // Help closed the dialog and shows the read-me in the help viewer.
    QPointer<frmHelp> help = loaded<frmHelp>();
    QVERIFY(help && help->isVisible());
    // The pane shows LF line ends, so the expected text has CRLF replaced and both sides are
    // trimmed.
    QCOMPARE(PaneText(help->RichTextBox1).trimmed(), QString::fromUtf8(readme).replace("\r\n", "\n").trimmed());
    // Laid out and shown, it still shows the text from its first line.
    Pump();
    const QScrollBar *bar = help->RichTextBox1->verticalScrollBar();
    QVERIFY(bar->maximum() > 0);
    QCOMPARE(bar->value(), 0);
    // Esc closes it.
    QVERIFY(help->isActiveWindow());
    // Sent to the focus widget, where a real key press would go.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    Pump();
    // A null QPointer means the help window was destroyed, not just hidden.
    QVERIFY(!help);
}

// Enter is OK wherever the keyboard is, but on another button; Esc is Cancel.
void SetupTest::enterIsOkEscIsCancel_data()
{
    // focus names the control that gets keyboard focus, key is the Qt key code as an int, and
    // saved tells whether the typed nick reaches nick.msg. Key_Enter is the keypad key and
    // Key_Return the main one.
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("saved");
    QTest::newRow("Enter in a field") << "txtNick" << int(Qt::Key_Return) << true;
    QTest::newRow("Enter in the server list") << "Servers" << int(Qt::Key_Enter) << true;
    QTest::newRow("Enter on OK") << "cmdOK" << int(Qt::Key_Return) << true;
    // With focus on Cancel, Enter presses that button instead of OK, so nothing is saved.
    QTest::newRow("Enter on Cancel") << "cmdCancel" << int(Qt::Key_Return) << false;
    QTest::newRow("Esc in a field") << "txtNick" << int(Qt::Key_Escape) << false;
}

void SetupTest::enterIsOkEscIsCancel()
{
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(bool, saved);
    ClientSession t;
    QWidget *focused = nullptr;
    QVERIFY(DriveModal<frmSetup>([&] { frmSetup::ShowModal(t.m->Session()); }, [&](frmSetup &d) {
        d.txtNick->setText(QStringLiteral("typed"));
        // A network and a server are chosen first, so the server list holds entries and has a
        // current item when it takes focus.
        Select(d.Networks, QStringLiteral("Oznet"));
        Select(d.Servers, d.Servers->item(1)->text());
        const QMap<QString, QWidget *> controls{
            {"txtNick", d.txtNick}, {"Servers", d.Servers}, {"cmdOK", d.cmdOK}, {"cmdCancel", d.cmdCancel}};
        // Focus changes reliably only in an active window, so the test waits before setting it.
        QVERIFY(QTest::qWaitForWindowActive(&d));
        controls[focus]->setFocus(Qt::TabFocusReason);
        focused = QApplication::focusWidget();
        // Confirms the key press goes to the control the row names.
        QCOMPARE(focused, controls[focus]);
        QTest::keyClick(focused, Qt::Key(key));
        // Every row's key closes the dialog, whether through OK or Cancel.
        QVERIFY(!d.isVisible());
    }));
    // "abc" is the nick the ClientSession starts with.
    QCOMPARE(FileBytes(QStringLiteral("nick.msg")), saved ? QByteArray("typed\r\n") : QByteArray("abc\r\n"));
    QCOMPARE(session().Settings().Nick(), saved ? QStringLiteral("typed") : QStringLiteral("abc"));
}

void SetupTest::emptyFieldsOpenWizardAtNextStart_data()
{
    QTest::addColumn<QString>("field");
    // wizard is how many times setupWizardRequested fires at the next start. An empty nick or port
    // gives 1, an empty real name gives 0.
    QTest::addColumn<int>("wizard");
    QTest::newRow("nick") << "txtNick" << 1;
    QTest::newRow("port") << "txtPort" << 1;
    QTest::newRow("real name") << "txtRN" << 0;
}

void SetupTest::emptyFieldsOpenWizardAtNextStart()
{
    QFETCH(QString, field);
    QFETCH(int, wizard);
    TestEnv env;
    env.writeConnection(6667);
    env.start();
    {
        // The dialog lives in its own scope, so it is destroyed before env.stop().
        frmSetup d(env.start().Session());
        // Form_Load fills the fields and cmdOK_Click saves them, without the dialog ever being
        // shown.
        d.Form_Load();
        const QMap<QString, QLineEdit *> fields = {{"txtNick", d.txtNick}, {"txtPort", d.txtPort}, {"txtRN", d.txtRN}};
        fields[field]->clear();
        d.cmdOK_Click();
    }
    env.stop();
    // A fresh main frame stands for the next program start and reads the files just saved.
    frmOrvelMain *frame = new frmOrvelMain();
    // The spy is attached before MDIForm_Load, so an emission during loading is counted.
    QSignalSpy spy(frame, &frmOrvelMain::setupWizardRequested);
    frame->MDIForm_Load();
    QCOMPARE(spy.count(), wizard);
}

void SetupTest::networkTable_data()
{
    // For each network: how many servers it lists and which host comes first in case-insensitive
    // order.
    QTest::addColumn<QString>("network");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("first");
    QTest::newRow("AfterNet") << "AfterNet" << 6 << "asia.afternet.example.org";
    QTest::newRow("BrazIRCNet") << "BrazIRCNet" << 5 << "irc.brazircnet.example.net";
    QTest::newRow("CobraNet") << "CobraNet" << 4 << "fang.cobranet.example.com";
    QTest::newRow("DarkZone") << "DarkZone" << 4 << "eclipse.darkzone.example.net";
    QTest::newRow("Eunet") << "Eunet" << 5 << "alps.eunet.example.org";
    QTest::newRow("FEFnet") << "FEFnet" << 4 << "alpha.fefnet.example.com";
    QTest::newRow("Chatnet") << "Chatnet" << 9 << "aurora.chatnet.example.net";
    QTest::newRow("DALnet") << "DALnet" << 28 << "alder.dalnet.example.net";
    QTest::newRow("EFnet") << "EFnet" << 39 << "irc.alpha.efnet.example.org";
    QTest::newRow("GalaxyNet") << "GalaxyNet" << 16 << "andromeda.galaxynet.example.com";
    QTest::newRow("IRCNet") << "IRCNet" << 15 << "irc1.ircnet.example.net";
    QTest::newRow("Misc") << "Misc" << 7 << "cafe.misc.example.org";
    QTest::newRow("Newnet") << "Newnet" << 11 << "atlas.newnet.example.com";
    QTest::newRow("Oznet") << "Oznet" << 5 << "billabong.oznet.example.net";
    QTest::newRow("StarLink") << "StarLink" << 4 << "altair.starlink.example.org";
    QTest::newRow("Undernet") << "Undernet" << 20 << "ant.undernet.example.com";
}

void SetupTest::networkTable()
{
    QFETCH(QString, network);
    QFETCH(int, count);
    QFETCH(QString, first);
    TestEnv env;
    env.writeConnection(6667);
    const QDir data(qEnvironmentVariable("ORVEL_DATA_DIR"));
    // Copies every .msg file from the ORVEL_DATA_DIR directory into the current directory.
    // QFile::copy does not overwrite, so files already there are kept.
    for (const QString &f : data.entryList({QStringLiteral("*.msg")})) QFile::copy(data.filePath(f), f);
    env.start();
    frmSetup d(env.start().Session());
    d.Form_Load();
    // The networks appear in case-insensitive alphabetical order, for example Chatnet before
    // CobraNet and DALnet before DarkZone.
    QCOMPARE(Entries(d.Networks),
             QString("AfterNet BrazIRCNet Chatnet CobraNet DALnet DarkZone EFnet Eunet FEFnet GalaxyNet IRCNet Misc "
                     "Newnet Oznet StarLink Undernet").split(u' '));
    int builtIn = 0;
    // The built-in table's total is checked on its own, apart from what the network files add.
    for (const auto &[name, hosts] : frmSetup::BuiltInHosts()) builtIn += hosts.size();
    QCOMPARE(builtIn, 163);
    // Chosen twice: listed once, in alphabetical order, all under reserved example domains.
    for (int round = 0; round < 2; ++round) {
        // Clearing the current item first makes the second setCurrentItem a real change, so the
        // list is filled twice. The count check then shows entries are not duplicated.
        d.Networks->setCurrentItem(nullptr);
        d.Networks->setCurrentItem(d.Networks->findItems(network, Qt::MatchExactly).first());
    }
    const QStringList servers = Entries(d.Servers);
    QCOMPARE(d.txtServer->text(), QStringLiteral("127.0.0.1"));  // filling the list picks nothing
    QCOMPARE(servers.size(), count);
    QCOMPARE(servers.first(), first);
    QStringList sorted = servers;
    // Case-insensitive ordering, matching the order the dialog uses for the server list.
    std::sort(sorted.begin(), sorted.end(), [](const QString &a, const QString &b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    QCOMPARE(servers, sorted);
    for (const QString &h : servers)
        QVERIFY2(h.endsWith(QLatin1String(".example.net")) || h.endsWith(QLatin1String(".example.org")) ||
                     h.endsWith(QLatin1String(".example.com")),
                 qPrintable(h));
}

void SetupTest::serverListFiles_data()
{
    // A null QByteArray means no file is written. An empty but non-null one writes an empty file,
    // which lists nothing, while a missing file lists one empty entry.
    QTest::addColumn<QByteArray>("content");  // null: no file
    QTest::addColumn<QStringList>("servers");
    QTest::newRow("two hosts") << QByteArray("\"b.example.net\"\r\n\"a.example.net\"\r\n")
                               << QStringList{"a.example.net", "b.example.net"};
    // Reading stops at the blank line: the empty entry is kept and sorts first, and a.example.net
    // after it is never listed.
    QTest::newRow("empty field stops") << QByteArray("c.example.net\r\n\r\na.example.net\r\n")
                                       << QStringList{"", "c.example.net"};
    // Commas separate entries, quotes keep a comma inside a host, and surrounding blanks are
    // trimmed. Sorting ignores case, so "One" comes before "three".
    QTest::newRow("commas quotes blanks") << QByteArray("  One.example.org, \"two,x.example.org\" ,three.example.org")
                                          << QStringList{"One.example.org", "three.example.org", "two,x.example.org"};
    QTest::newRow("lone line feeds") << QByteArray("b.example.net\na.example.net") << QStringList{"a.example.net", "b.example.net"};
    QTest::newRow("empty file") << QByteArray("") << QStringList{};
    QTest::newRow("missing file") << QByteArray() << QStringList{""};
}

void SetupTest::serverListFiles()
{
    QFETCH(QByteArray, content);
    QFETCH(QStringList, servers);
    TestEnv env;
    env.writeConnection(6667);
    if (!content.isNull()) env.writeFile(QStringLiteral("afternet.msg"), content);
    env.start();
    frmSetup d(env.start().Session());
    d.Form_Load();
    // Row 0 is AfterNet, the first network alphabetically, whose servers come from afternet.msg.
    // Changing the row fills the server list.
    d.Networks->setCurrentRow(0);
    QCOMPARE(Entries(d.Servers), servers);
}

void SetupTest::doubleClickOnServerSavesAndCloses()
{
    ClientSession t;
    QString chosen;
    QVERIFY(DriveModal<frmSetup>([&] { frmSetup::ShowModal(t.m->Session()); }, [&](frmSetup &d) {
        Select(d.Networks, QStringLiteral("Oznet"));
        QCOMPARE(d.Servers->count(), 5);
        // Item 2 of Oznet's sorted list, which a single click copies into txtServer.
        chosen = d.Servers->item(2)->text();
        Select(d.Servers, chosen);
        QCOMPARE(d.txtServer->text(), chosen);
        // Moves the current item away, so the click that Open starts with picks the chosen entry
        // again before the double click.
        Select(d.Servers, d.Servers->item(0)->text());
        Open(d.Servers, chosen);
    }));
    QCOMPARE(chosen, QStringLiteral("outback.oznet.example.net"));
    QVERIFY(!frmSetup::Current());
    // The double click saves and closes: server.msg gets the host while nick.msg keeps its earlier
    // value.
    QCOMPARE(FileBytes(QStringLiteral("server.msg")), chosen.toUtf8() + "\r\n");
    QCOMPARE(session().ServerName(), chosen);
    QCOMPARE(FileBytes(QStringLiteral("nick.msg")), QByteArray("abc\r\n"));
}

// Taking focus by Tab marks the first row as current but loads no servers and leaves txtServer
// unchanged. Arrow keys do choose.
void SetupTest::tabbingIntoTheListsChoosesNothing()
{
    ClientSession t;
    QVERIFY(DriveModal<frmSetup>([&] { frmSetup::ShowModal(t.m->Session()); }, [&](frmSetup &d) {
        TabInto(d.Networks);
        QCOMPARE(d.Networks->currentRow(), 0);  // marked, not chosen
        QCOMPARE(d.Servers->count(), 0);
        Select(d.Networks, QStringLiteral("Oznet"));
        TabInto(d.Servers);
        QCOMPARE(d.Servers->currentRow(), 0);
        QCOMPARE(d.txtServer->text(), QStringLiteral("127.0.0.1"));
        d.cmdOK->click();
    }));
    // OK saves the server that was already in the field, because tabbing chose no host.
    QCOMPARE(FileBytes(QStringLiteral("server.msg")), QByteArray("127.0.0.1\r\n"));
    // The arrow keys do choose.
    QVERIFY(DriveModal<frmSetup>([&] { frmSetup::ShowModal(t.m->Session()); }, [&](frmSetup &d) {
        Select(d.Networks, QStringLiteral("Oznet"));
        TabInto(d.Servers);
        // Down moves from row 0 to row 1, which copies that host into txtServer. DriveModal then
        // rejects the dialog, so nothing is saved.
        QTest::keyClick(d.Servers, Qt::Key_Down);
        QCOMPARE(d.txtServer->text(), d.Servers->item(1)->text());
    }));
}

void SetupTest::hoverColours_data()
{
    // procedure is where the mouse moves: a control, the form or Frame1. under is the control
    // expected to take colour 1. black lists the controls expected at colour 0, and every other
    // control keeps colour 4.
    QTest::addColumn<QString>("procedure");
    QTest::addColumn<QString>("under");
    QTest::addColumn<QStringList>("black");
    // The ten controls whose text colour the mouse-move handlers change.
    const QStringList ten = {"txtPort", "txtRN", "txtNick", "txtAlternativeNickname", "txtEmail",
                             "txtLocalHost", "txtLocalIp", "Servers", "Networks", "txtServer"};
    // Every control except the one under the mouse. With local false, the local host and local IP
    // fields are also dropped, so those two keep colour 4.
    auto without = [&](const QString &w, bool local) {
        QStringList l = ten;
        l.removeAll(w);
        if (!local) {
            l.removeAll("txtLocalHost");
            l.removeAll("txtLocalIp");
        }
        return l;
    };
    // Moving over the form puts all ten at colour 0 and highlights none.
    QTest::newRow("Form") << "Form" << "" << ten;
    QTest::newRow("Frame1") << "Frame1" << ""
                            << QStringList{"txtPort", "txtRN", "txtNick", "txtAlternativeNickname", "txtEmail"};
    for (const char *n : {"Networks", "Servers", "txtEmail", "txtLocalHost", "txtLocalIp", "txtServer"})
        QTest::newRow(n) << n << n << without(n, true);
    for (const char *n : {"txtAlternativeNickname", "txtNick", "txtPort", "txtRN"})
        QTest::newRow(n) << n << n << without(n, false);
}

void SetupTest::hoverColours()
{
    QFETCH(QString, procedure);
    QFETCH(QString, under);
    QFETCH(QStringList, black);
    TestEnv env;
    env.writeConnection(6667);
    env.start();
    frmSetup d(env.start().Session());
    d.Form_Load();
    d.show();
    const QMap<QString, QWidget *> controls = {
        {"txtPort", d.txtPort},   {"txtRN", d.txtRN},       {"txtNick", d.txtNick},
        {"txtAlternativeNickname", d.txtAlternativeNickname}, {"txtEmail", d.txtEmail},
        {"txtLocalHost", d.txtLocalHost}, {"txtLocalIp", d.txtLocalIp}, {"Servers", d.Servers},
        {"Networks", d.Networks}, {"txtServer", d.txtServer}};
    // Every control starts at colour 4, so any change a handler makes shows up.
    for (QWidget *w : controls) {
        QPalette p = w->palette();
        p.setColor(QPalette::Text, PaletteColour(4));
        w->setPalette(p);
    }
    // The mouse really moves over the control (or the form, or the frame).
    QWidget *target = procedure == QLatin1String("Form") ? static_cast<QWidget *>(&d)
                      : procedure == QLatin1String("Frame1") ? static_cast<QWidget *>(d.Frame1)
                      : controls[procedure];
    // A list's mouse events arrive on its viewport, not on the list widget itself.
    if (auto *list = qobject_cast<QListWidget *>(target)) target = list->viewport();
    QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), target->mapToGlobal(QPointF(2, 2)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    for (auto it = controls.begin(); it != controls.end(); ++it) {
        // The control under the mouse expects 1, the listed ones 0, and the rest keep 4.
        const int expected = it.key() == under ? 1 : black.contains(it.key()) ? 0 : 4;
        QVERIFY2(it.value()->palette().color(QPalette::Text) == PaletteColour(expected), qPrintable(it.key()));
    }
}

// b.bmp and sub/d.bmp are real images, a.gif holds text, and Z.GIF and c.txt are empty. The
// default *.gif pattern matches a.gif and Z.GIF regardless of case and hides the others.
void SetupTest::pictureChooser()
{
    ClientSession t;
    QVERIFY(QDir().mkdir(QStringLiteral("sub")));
    QImage img(8, 6, QImage::Format_RGB32);
    img.fill(Qt::red);
    QVERIFY(img.save(QStringLiteral("b.bmp")) && img.save(QStringLiteral("sub/d.bmp")));
    t.env.writeFile(QStringLiteral("a.gif"), "not a picture");
    t.env.writeFile(QStringLiteral("Z.GIF"), "");
    t.env.writeFile(QStringLiteral("c.txt"), "");
    const QString here = QDir::currentPath();

    // A file that is no picture is refused: the setting and the panel keep what they had.
    t.env.writeSetting(QStringLiteral("backpic.msg"), QStringLiteral("kept.jpg"));
    // backpic.msg is preset to kept.jpg to show that a refused file leaves it untouched.
    QVERIFY(DriveModal<frmDashboard>([&] { frmDashboard::ShowModal(*t.m); }, [&](frmDashboard &d) {
        QCOMPARE(d.windowTitle(), QStringLiteral("OrvelIRC"));
        QCOMPARE(d.Frame1->title(), QStringLiteral("Choose a background"));
        QCOMPARE(d.Combo1->currentText(), QStringLiteral("*.gif"));
        QCOMPARE(d.Drive1->itemText(0), QStringLiteral("/"));
        QCOMPARE(d.Drive1->Drive(), d.Drive1->DriveFor(here));
        QCOMPARE(d.Dir1->Path(), here);
        QCOMPARE(Entries(d.File1), (QStringList{"a.gif", "Z.GIF"}));
        // The choose button stays disabled until a file is selected.
        QVERIFY(!d.Command2->isEnabled());
        Select(d.File1, QStringLiteral("a.gif"));
        QVERIFY(d.Command2->isEnabled());
        d.Command2->click();
        // A refused file keeps the dialog open. DriveModal's reject then closes it.
        QVERIFY(d.isVisible());
    }));
    QCOMPARE(*settings::Read(QStringLiteral("backpic.msg")), QStringLiteral("kept.jpg"));
    QVERIFY(!t.m->DashboardPictureLoaded());
    // The message names the full path: the folder shown in Dir1 joined with the file name.
    QCOMPARE(t.env.dialogs.messages, QStringList(QStringLiteral("The file ") + here + QStringLiteral("/a.gif is not a picture "
                                                 "that can be shown. The dashboard picture was not changed.")));
    QCOMPARE(t.env.dialogs.icons, QList<MsgIcon>{MsgIcon::Exclamation});

    QVERIFY(DriveModal<frmDashboard>([&] { frmDashboard::ShowModal(*t.m); }, [&](frmDashboard &d) {
        Select(d.File1, QStringLiteral("Z.GIF"));
        // A new pattern refills the file list. The earlier selection of Z.GIF is dropped, so the
        // button is disabled again.
        d.Combo1->setEditText(QStringLiteral("*.bmp"));
        QCOMPARE(Entries(d.File1), QStringList{"b.bmp"});
        QVERIFY(!d.Command2->isEnabled());  // a new pattern selects nothing
        Select(d.File1, QStringLiteral("b.bmp"));
        // Double-clicking a folder entry in Dir1 enters that folder and refills the file list.
        Open(d.Dir1, QStringLiteral("sub"));
        QCOMPARE(d.Dir1->Path(), here + QStringLiteral("/sub"));
        QCOMPARE(Entries(d.File1), QStringList{"d.bmp"});
        QVERIFY(!d.Command2->isEnabled());  // nor does a new folder
        Select(d.File1, QStringLiteral("d.bmp"));
        d.Command2->click();
    }));
    // The setting stores the full path, including the subfolder.
    QCOMPARE(*settings::Read(QStringLiteral("backpic.msg")), here + QStringLiteral("/sub/d.bmp"));
    QVERIFY(t.m->DashboardPictureLoaded());
    QVERIFY(!frmDashboard::Current());

    // Cancel stores nothing.
    QVERIFY(DriveModal<frmDashboard>([&] { frmDashboard::ShowModal(*t.m); }, [&](frmDashboard &d) {
        Select(d.File1, QStringLiteral("a.gif"));
        d.Command1->click();
    }));
    QCOMPARE(*settings::Read(QStringLiteral("backpic.msg")), here + QStringLiteral("/sub/d.bmp"));
}

// The picture chooser opens inside the options dialog's Command4 handler, so its DriveModal is
// nested in the outer driver, and its timer fires in the chooser's own modal loop. The chosen
// image reaches the options dialog, and the options dialog's Command2 loads it into the dashboard.
void SetupTest::pictureChooserFeedsOpenOptionsDialog()
{
    ClientSession t;
    QImage img(8, 6, QImage::Format_RGB32);
    img.fill(Qt::blue);
    QVERIFY(img.save(QStringLiteral("b.bmp")));
    bool picked = false;
    QVERIFY(DriveModal<frmOptions>([&] { frmOptions::ShowModal(*t.m); }, [&](frmOptions &o) {
        QVERIFY(o.Picture().isNull());
        // The inner result is checked after the outer dialog has closed.
        picked = DriveModal<frmDashboard>([&] { o.Command4->click(); }, [&](frmDashboard &d) {
            // *.* shows files of every extension, including b.bmp.
            d.Combo1->setEditText(QStringLiteral("*.*"));
            Select(d.File1, QStringLiteral("b.bmp"));
            d.Command2->click();
        });
        QCOMPARE(o.Picture().size(), QSize(8, 6));
        o.Command2->click();
    }));
    QVERIFY(picked);
    QVERIFY(t.m->DashboardPictureLoaded());
}

void SetupTest::soundChooserFromSoundBoard()
{
    ClientSession t;
    QVERIFY(QDir().mkdir(QStringLiteral("sub")));
    // Every file holds the same four bytes, whatever its extension.
    for (const char *f : {"x.wav", "y.bmp", "sub/z.wav"}) t.env.writeFile(QLatin1String(f), "RIFF");
    // Checking Option2 before Command1 makes the sound board open the sound file chooser.
    auto viaWav = [&] {
        t.m->Sound().Option2->setChecked(true);
        t.m->Sound().Command1->click();
    };
    QVERIFY(DriveModal<frmSoundOptions>(viaWav, [&](frmSoundOptions &d) {
        QCOMPARE(d.windowTitle(), QStringLiteral("OrvelIRC"));
        QCOMPARE(d.Frame1->title(), QStringLiteral("Path"));
        QCOMPARE(d.Combo1->currentText(), QStringLiteral("*.wav"));
        QCOMPARE(Entries(d.File1), QStringList{"x.wav"});
        QVERIFY(!d.Command2->isEnabled());
        // Changing the pattern to *.bmp lets a .bmp file be chosen, and it is still played.
        d.Combo1->setEditText(QStringLiteral("*.bmp"));
        QCOMPARE(Entries(d.File1), QStringList{"y.bmp"});
        Select(d.File1, QStringLiteral("y.bmp"));
        d.Command2->click();
    }));
    QCOMPARE(Plays(QDir::currentPath() + QStringLiteral("/y.bmp")), 1);

    // A file in another folder is handed over with its folder.
    QVERIFY(DriveModal<frmSoundOptions>(viaWav, [&](frmSoundOptions &d) {
        Open(d.Dir1, QStringLiteral("sub"));
        QCOMPARE(Entries(d.File1), QStringList{"z.wav"});
        QVERIFY(!d.Command2->isEnabled());
        Select(d.File1, QStringLiteral("z.wav"));
        d.Command2->click();
    }));
    QCOMPARE(Plays(QDir::currentPath() + QStringLiteral("/sub/z.wav")), 1);

    // Snapshot of the multimedia log, to show that Cancel plays nothing.
    const int entries = MultimediaLog().size();
    QVERIFY(DriveModal<frmSoundOptions>(viaWav, [&](frmSoundOptions &d) {
        Select(d.File1, QStringLiteral("x.wav"));
        d.Command1->click();
    }));
    QCOMPARE(MultimediaLog().size(), entries);
    QVERIFY(!frmSoundOptions::Current());
}

QTEST_MAIN(SetupTest)
#include "test_setup.moc"
