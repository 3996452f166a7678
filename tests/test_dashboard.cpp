/*
 * Drives the main window's dashboard and panel through a whole client session: menu order and web
 * links, the raw command box and raw-send dialog, the help viewer, the modal launchers, the
 * picture menu, capture, colour codes, the splash and the accessible names. A modal dialog or
 * popup menu runs its own event loop inside the call that opens it. To inspect such a window, the
 * helpers queue a zero-delay timer before the opening action, so the check runs inside that loop
 * while the action is still blocked. Each slot builds its own ClientSession or TestEnv.
 */
#include "ClientSession.h"
#include "dialogs/frmAbout.h"
#include "dialogs/frmCapture.h"
#include "dialogs/frmDashboard.h"
#include "dialogs/frmHelp.h"
#include "dialogs/frmLumora.h"
#include "dialogs/frmRawSend.h"
#include "dialogs/frmSplash.h"
#include "platform/CommandLine.h"
#include "settings/SettingsFile.h"
#include "dialogs/frmOptions.h"
#include "dialogs/frmSetup.h"
#include "windows/frmInData.h"
#include "windows/frmOrvelChat.h"
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QMdiArea>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

namespace {
// Returns each action's text in the menu's own order, so one comparison checks both the captions
// and their order.
QStringList captions(QMenu *menu)
{
    QStringList out;
    for (QAction *a : menu->actions()) out << a->text();
    return out;
}

// Runs the action, which is to open a modal window; while that window waits, `current`
// finds it and `onOpen` looks at it and closes it. False when the window never opened.
bool WhileOpen(const std::function<QDialog *()> &current, const std::function<void()> &action,
               const std::function<void(QDialog *)> &onOpen)
{
    bool opened = false;
    // The zero-delay timer only fires once an event loop runs, and here that is the modal window's
    // loop started inside action(); the window is looked up again there because it does not exist
    // yet when the timer is queued.
    QTimer::singleShot(0, [&] {
        QDialog *d = current();
        // Only a visible, modal window counts; a window that is found but not modal leaves opened
        // false.
        if (!d || !d->isVisible() || !d->isModal()) return;
        opened = true;
        onOpen(d);
        // onOpen may already have closed the dialog itself, as the About and edition-picture cases
        // do, so reject() is called only if current() still finds it.
        if (current()) d->reject();
    });
    action();
    // Success needs both that the window was seen and that current() no longer finds it once
    // action() returns, so a dialog that stays registered after closing fails.
    return opened && !current();
}

// Presses the mouse button on the widget and reports whether the picture menu popped up.
bool PopsPictureMenu(frmOrvelMain *m, QWidget *w, Qt::MouseButton button)
{
    bool popped = false;
    // If the press opens a menu, this check runs inside the menu's loop; it compares the popup
    // with the picture-options menu and closes it so the press can return.
    QTimer::singleShot(0, [&] {
        if (QWidget *p = QApplication::activePopupWidget()) {
            popped = p == m->Dashboard().mnuFrmOrvelMainOptions;
            p->close();
        }
    });
    QTest::mousePress(w, button, {}, QPoint(3, 3));
    QTest::mouseRelease(w, button, {}, QPoint(3, 3));
    // When no menu opened, the queued check still has to run before popped is read, so Pump
    // follows the release.
    Pump();
    return popped;
}

void CopyShipped(const QString &name)
{
    // Copies the named file from the directory given by ORVEL_DATA_DIR into the working directory
    // under the same name; QFile::copy never overwrites an existing file, and its result is
    // ignored.
    QFile::copy(qEnvironmentVariable("ORVEL_DATA_DIR") + QLatin1Char('/') + name, name);
}
} // namespace

class DashboardTest : public QObject
{
    Q_OBJECT
private slots:
    void menusInTheirOrderAndWebLinks();
    void dashBoardAndPanelItems();
    void rawCommandBox_data();
    void rawCommandBox();
    void helpViewerLoadsTheShippedTexts();
    void rawSendDialog();
    void modalLaunchers();
    void pictureMenuOnRightButtonOnly();
    void captureNowAndShowCapture();
    void colourCodeGoesToTheActiveInputLine();
    void splashClosedByItsCloseBoxSavesItsBox();
    void screenReaderNamesEachControl();
};

void DashboardTest::menusInTheirOrderAndWebLinks()
{
    ClientSession t;
    frmOrvelMain *m = t.m;
    // The main menu's items in their fixed order; the three plugin slots below are placeholders,
    // and every one of them is disabled.
    QCOMPARE(captions(m->mnuOrvelIRC),
             QStringList({"Setup Wizard...", "Capture", "Amp", "Pseudo Eggy", "Tele Trivia", "Plugins", "Dash Board", "Panel", "Color"}));
    QCOMPARE(captions(m->Dashboard().mnuCapture), QStringList({"Capture Now", "Show Capture"}));
    QCOMPARE(captions(m->mnuPseudoEggy), QStringList({"Start", "Stop"}));
    QCOMPARE(captions(m->mnuPlugins), QStringList({"<Empty>", "<Empty>", "<Empty>"}));
    for (QAction *a : m->mnuPlugins->actions()) QVERIFY(!a->isEnabled());
    QCOMPARE(captions(m->Dashboard().mnuFrmOrvelMainOptions), QStringList({"<CHOOSE PIC>"}));
    // mid(2) skips the first two Help entries and checks only the three named items after them.
    QCOMPARE(captions(m->mnuHelp).mid(2), QStringList({"OrvelIRC Help Topics", "Lumora", "About OrvelIRC"}));

    // Each link opens its own page in the desktop's browser; the last item does nothing.
    const QList<QAction *> links = m->mnuIRCOnTheWeb->actions();
    QCOMPARE(links.size(), 9);
    QCOMPARE(links[3]->text(), QStringLiteral("IRC Faq"));
    QVERIFY(links[2]->text().endsWith(QStringLiteral(" Homepage")));
    for (QAction *a : links) a->trigger();
    // Eight of the nine actions record a URL with the launcher; the set check proves all eight
    // differ, and started staying empty shows that none of them ran a program.
    QCOMPARE(t.env.launcher.urls.size(), 8);
    QCOMPARE(QSet<QString>(t.env.launcher.urls.begin(), t.env.launcher.urls.end()).size(), 8);
    QVERIFY(t.env.launcher.urls[7].endsWith(QStringLiteral("rfc1459.txt")));
    QVERIFY(t.env.launcher.started.isEmpty());
}

void DashboardTest::dashBoardAndPanelItems()
{
    ClientSession t;
    frmOrvelMain *m = t.m;
    QVERIFY(m->Picture1->isVisible());
    // The Dash Board item toggles the picture's visibility and its own tick together, and stores
    // "no" or "yes" under dash.msg each time.
    QVERIFY(m->mnuDashboard->isChecked());
    m->mnuDashboard->trigger();
    QVERIFY(!m->Picture1->isVisible());
    QVERIFY(!m->mnuDashboard->isChecked());
    QCOMPARE(settings::Read(QStringLiteral("dash.msg")).value_or(QStringLiteral("?")), QStringLiteral("no"));
    m->mnuDashboard->trigger();
    QVERIFY(m->Picture1->isVisible());
    QVERIFY(m->mnuDashboard->isChecked());
    QCOMPARE(settings::Read(QStringLiteral("dash.msg")).value_or(QStringLiteral("?")), QStringLiteral("yes"));

    // Open at start with the raw command box on show; Panel closes it to the top row.
    QVERIFY(m->mnuPanel->isChecked());
    // Panel heights are kept in twips, 3015 open and 1050 closed, and the widget's pixel height is
    // the same value passed through TwipsToPixelsY.
    QCOMPARE(m->PanelHeight(), 3015);
    QCOMPARE(m->Picture1->height(), platform::TwipsToPixelsY(3015));
    QVERIFY(m->Dashboard().Text1->isVisible());
    m->mnuPanel->trigger();
    QVERIFY(!m->mnuPanel->isChecked());
    QCOMPARE(m->PanelHeight(), 1050);
    QCOMPARE(m->Picture1->height(), platform::TwipsToPixelsY(1050));
    QVERIFY(!m->Dashboard().Text1->isVisible());
    QVERIFY(m->Connection().cmdConnect->isVisible());
    // Whatever the height before, the item ends at its own height.
    m->SetPanelHeight(2000);
    m->mnuPanel->trigger();
    QCOMPARE(m->PanelHeight(), 3015);
    QVERIFY(m->Dashboard().Text1->isVisible());
    m->SetPanelHeight(2000);
    m->mnuPanel->trigger();
    QCOMPARE(m->PanelHeight(), 1050);

    // The CD player's buttons leave the top row as wide as it was: the clock stays in view.
    const int row = m->Picture1->minimumSizeHint().width();
    m->Sound().SetAmpOn(true);
    QCOMPARE(m->Picture1->minimumSizeHint().width(), row);
}

void DashboardTest::rawCommandBox_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("connected");
    QTest::addColumn<QByteArray>("sent");      // the line on the wire, "" for none
    QTest::addColumn<QString>("paneLine");     // the error line, "" for none
    QTest::addColumn<QString>("boxAfter");
    QTest::addColumn<bool>("message");
    const QString e69 = QStringLiteral("\x01 Error 69 (Nothing to do!)");
    const QString e5 = QStringLiteral("\x01 Error 5 (Not connected)");
    // Lower-case "help" shows an information message and stays in the box, while "Help" is sent as
    // a raw line, so the match is case-sensitive.
    QTest::newRow("help, offline") << "help" << false << QByteArray() << QString() << "help" << true;
    QTest::newRow("help, online") << "help" << true << QByteArray() << QString() << "help" << true;
    QTest::newRow("Help is a line") << "Help" << true << QByteArray("Help") << QString() << "" << false;
    // An empty box gives error 69 whether connected or not; a non-empty line while offline gives
    // error 5 and nothing is sent.
    QTest::newRow("empty, offline") << "" << false << QByteArray() << e69 << "" << false;
    QTest::newRow("empty, online") << "" << true << QByteArray() << e69 << "" << false;
    QTest::newRow("line, offline") << "JOIN #x" << false << QByteArray() << e5 << "" << false;
    QTest::newRow("line, online") << "PRIVMSG #x :hi there" << true << QByteArray("PRIVMSG #x :hi there") << QString() << "" << false;
}

void DashboardTest::rawCommandBox()
{
    QFETCH(QString, typed);
    QFETCH(bool, connected);
    QFETCH(QByteArray, sent);
    QFETCH(QString, paneLine);
    QFETCH(QString, boxAfter);
    QFETCH(bool, message);
    ClientSession t;
    if (connected) {
        // Online rows connect first, and drain() runs before the check so that sent() later holds
        // only the typed line.
        QVERIFY(t.connectByButton());
        t.drain();
    }
    // mark() sets the point that paneSinceMark and soundsSinceMark read from.
    t.mark();
    bool enterReachedBox = false;
    QObject::connect(t.m->Dashboard().Text1, &QLineEdit::returnPressed, [&] { enterReachedBox = true; });
    TypeLine(t.m->Dashboard().Text1, typed);
    // The box handles Enter itself, so returnPressed must never reach the connected slot.
    QVERIFY(!enterReachedBox);
    QCOMPARE(t.m->Dashboard().Text1->text(), boxAfter);
    // Sent lines are compared only for online rows, because offline rows have no connection to
    // send on.
    if (connected) QCOMPARE(t.sent(), sent.isEmpty() ? Lines{} : Lines{sent});
    const QString pane = t.paneSinceMark();
    QCOMPARE(pane.trimmed(), paneLine);
    // An error line is drawn in palette colour 0, and the error sound plays exactly when such a
    // line appears.
    if (!paneLine.isEmpty()) QCOMPARE(ColourOf(t.s->Incoming, paneLine), PaletteColour(0));
    QCOMPARE(t.soundsSinceMark().contains(QStringLiteral("MMControl1:Play:WaveAudio:error.wav")), !paneLine.isEmpty());
    // Only the lower-case "help" rows raise the information message, with the Information icon and
    // the application title.
    QCOMPARE(t.env.dialogs.messages.size(), message ? 1 : 0);
    if (message) {
        QVERIFY(t.env.dialogs.messages[0].startsWith(QStringLiteral("By typeing a command in this box and pressing enter")));
        QVERIFY(t.env.dialogs.messages[0].endsWith(QStringLiteral("certian servers may not like your commands.")));
        QCOMPARE(t.env.dialogs.icons, QList<MsgIcon>{MsgIcon::Information});
        QCOMPARE(t.env.dialogs.titles.last(), AppTitle);
    }
}

void DashboardTest::helpViewerLoadsTheShippedTexts()
{
    ClientSession t;
    // The help texts are copied into the working directory so the viewer's buttons have files to
    // load.
    CopyShipped(QStringLiteral("readme.txt"));
    CopyShipped(QStringLiteral("help.txt"));
    t.m->mnuOrvelIRCHelpTopics->trigger();
    QPointer<frmHelp> h = loaded<frmHelp>();
    QVERIFY(h);
    QVERIFY(h->isVisible());
    QVERIFY(!h->isModal());
    // Within 4 pixels by Manhattan distance, the viewer's centre sits on the main window's centre.
    QVERIFY((h->frameGeometry().center() - t.m->frameGeometry().center()).manhattanLength() < 4);  // over the frame
    QCOMPARE(h->windowTitle(), AppTitle);
    QCOMPARE(h->Frame1->title(), QStringLiteral("(Waiting)"));
    QCOMPARE(PaneText(h->RichTextBox1), QString());

    QTest::mouseClick(h->cmdShowHelpOnOrvelIRC, Qt::LeftButton);
    QCOMPARE(h->Frame1->title(), QStringLiteral("OrvelIRC Help"));
    QVERIFY(PaneText(h->RichTextBox1).startsWith(QStringLiteral("OrvelIRC 1.02\n")));
    QTest::mouseClick(h->cmdShowHelpOnIRC, Qt::LeftButton);
    QCOMPARE(h->Frame1->title(), QStringLiteral("IRC Commands"));
    const QString commands = PaneText(h->RichTextBox1);
    QVERIFY(commands.startsWith(QStringLiteral("IRC Commands\n")));
    // No credits.txt here: the caption changes, the text stays.
    QTest::mouseClick(h->cmdHelpOnCreditsAndAbout, Qt::LeftButton);
    QCOMPARE(h->Frame1->title(), QStringLiteral("Credits"));
    QCOMPARE(PaneText(h->RichTextBox1), commands);

    // The one viewer comes to the front again; closed, it opens afresh.
    t.m->mnuOrvelIRCHelpTopics->trigger();
    QCOMPARE(loaded<frmHelp>(), h.data());
    h->close();
    Pump();
    QVERIFY(!h);
    t.m->mnuOrvelIRCHelpTopics->trigger();
    QVERIFY(loaded<frmHelp>());
    QCOMPARE(PaneText(loaded<frmHelp>()->RichTextBox1), QString());
    QCOMPARE(loaded<frmHelp>()->Frame1->title(), QStringLiteral("(Waiting)"));
}

void DashboardTest::rawSendDialog()
{
    ClientSession t;
    QVERIFY(t.connectByButton());
    t.drain();
    // A double-click on Label9 opens the raw-send dialog; the session is connected first so that
    // lines can go out.
    QTest::mouseDClick(t.m->Dashboard().Label9, Qt::LeftButton);
    QPointer<frmRawSend> r = loaded<frmRawSend>();
    QVERIFY(r);
    QVERIFY(r->isVisible());
    QVERIFY((r->frameGeometry().center() - t.m->frameGeometry().center()).manhattanLength() < 4);  // over the frame
    QCOMPARE(r->windowTitle(), AppTitle);
    QCOMPARE(r->Frame1->title(), QStringLiteral("Channel Control - Server"));

    // Stay keeps the dialog and its text, so Send repeats the line; Enter in the box sends too.
    r->Text1->setText(QStringLiteral("PRIVMSG #c :again"));
    // Check1 is Stay: with it ticked, both the Command1 click and Enter in Text1 send the same
    // line and leave the text in place.
    r->Check1->setChecked(true);
    QTest::mouseClick(r->Command1, Qt::LeftButton);
    QTest::keyClick(r->Text1, Qt::Key_Return);
    QVERIFY(loaded<frmRawSend>());
    QCOMPARE(r->Text1->text(), QStringLiteral("PRIVMSG #c :again"));
    QCOMPARE(t.sent(), Lines({"PRIVMSG #c :again", "PRIVMSG #c :again"}));

    // Without Stay the dialog closes after sending, an empty line too.
    r->Check1->setChecked(false);
    r->Text1->clear();
    QTest::mouseClick(r->Command1, Qt::LeftButton);
    Pump();
    QVERIFY(!r);
    // An empty box is still sent, as an empty line.
    QCOMPARE(t.sent(), Lines({""}));

    // Calling the double-click handler directly gives a new dialog, and Check1 starts unticked
    // there, so Stay is not remembered between openings.
    t.m->Dashboard().Label9_DblClick();
    r = loaded<frmRawSend>();
    QVERIFY(r);
    QVERIFY(!r->Check1->isChecked());
    r->Text1->setText(QStringLiteral("QUIT"));
    // Command2 closes the dialog without sending, even with text in the box.
    QTest::mouseClick(r->Command2, Qt::LeftButton);
    Pump();
    QVERIFY(!r);
    QCOMPARE(t.sent(), Lines{});

    // A menu key types nothing into the box, AltGr still does; Esc is Cancel.
    t.m->Dashboard().Label9_DblClick();
    r = loaded<frmRawSend>();
    QVERIFY(r && QTest::qWaitForWindowActive(r));
    QCOMPARE(QApplication::focusWidget(), r->Text1);
    // Alt+O is taken as a menu key and types nothing; Ctrl+Alt, as AltGr arrives, still types "@".
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::AltModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_At, Qt::AltModifier | Qt::ControlModifier);
    QCOMPARE(r->Text1->text(), QStringLiteral("@"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    Pump();
    QVERIFY(!r);
    QCOMPARE(t.sent(), Lines{});
}

void DashboardTest::modalLaunchers()
{
    ClientSession t;
    frmOrvelMain *m = t.m;
    // Setup opens from both the connection panel's button and its menu item; options and the
    // dashboard chooser follow, and an empty onOpen leaves closing to WhileOpen's reject.
    QVERIFY(WhileOpen([] { return frmSetup::Current(); }, [m] { QTest::mouseClick(m->Connection().cmdSetup, Qt::LeftButton); }, [](QDialog *) {}));
    QVERIFY(WhileOpen([] { return frmSetup::Current(); }, [m] { m->Connection().mnuSetup->trigger(); }, [](QDialog *) {}));
    QVERIFY(WhileOpen([] { return frmOptions::Current(); }, [m] { m->mnuOptions->trigger(); }, [](QDialog *) {}));
    QVERIFY(WhileOpen([] { return frmDashboard::Current(); }, [m] { m->Dashboard().mnuChooseYourOwn->trigger(); }, [](QDialog *) {}));

    QString version, title;
    // Reads the version label and title, then closes the dialog with its own Command1, so
    // WhileOpen finds nothing left to reject.
    QVERIFY(WhileOpen([] { return frmAbout::Current(); }, [m] { m->mnuAboutOrvelIRC20->trigger(); }, [&](QDialog *d) {
        auto *a = static_cast<frmAbout *>(d);
        version = a->Label1->text();
        title = a->windowTitle();
        QTest::mouseClick(a->Command1, Qt::LeftButton);
    }));
    QCOMPARE(version, QStringLiteral("OrvelIRC 1.02"));
    QCOMPARE(title, AppTitle);

    // A click with any button anywhere on the edition picture closes it.
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
        bool hasPicture = false;
        QVERIFY(WhileOpen([] { return frmLumora::Current(); }, [m] { m->mnuLumora->trigger(); }, [&](QDialog *d) {
            hasPicture = !static_cast<frmLumora *>(d)->Picture().isNull();
            // The click lands 5 pixels inside the bottom-right corner, well away from any button,
            // to show that the whole picture is live.
            QTest::mouseClick(d, button, {}, QPoint(d->width() - 5, d->height() - 5));
            QVERIFY(!frmLumora::Current() || !d->isVisible());
        }));
        QVERIFY(hasPicture);
    }
}

void DashboardTest::pictureMenuOnRightButtonOnly()
{
    ClientSession t;
    // The right button on Picture1 or Image3 pops the options menu; the left button on Picture1
    // and the middle button on Image1 do not.
    QVERIFY(PopsPictureMenu(t.m, t.m->Picture1, Qt::RightButton));
    QVERIFY(PopsPictureMenu(t.m, t.m->Dashboard().Image3, Qt::RightButton));
    QVERIFY(!PopsPictureMenu(t.m, t.m->Picture1, Qt::LeftButton));
    QVERIFY(!PopsPictureMenu(t.m, t.m->Dashboard().Image1, Qt::MiddleButton));
}

void DashboardTest::captureNowAndShowCapture()
{
    ClientSession t;
    // The capture waits until the menu is gone, and says whether it worked.
    t.m->Dashboard().mnuCaptureNow->trigger();
    // The trigger only arms CaptureTimer, and the clipboard capture happens when it fires, which
    // also disables the timer again.
    QCOMPARE(t.env.clipboard.captures, 0);
    QVERIFY(t.m->Dashboard().CaptureTimer->Enabled());
    t.m->Dashboard().CaptureTimer->fire();
    QCOMPARE(t.env.clipboard.captures, 1);
    QVERIFY(!t.m->Dashboard().CaptureTimer->Enabled());
    // With captureWorks off, the next fire writes "Capture Failed" below the earlier "Capture
    // Taken".
    t.env.clipboard.captureWorks = false;
    t.m->Dashboard().mnuCaptureNow->trigger();
    t.m->Dashboard().CaptureTimer->fire();
    QCOMPARE(t.paneSinceMark(), QStringLiteral("\n\x01 Capture Taken\n\x01 Capture Failed"));

    // A 300x120 red image is put on the clipboard so the dialog has a known picture size.
    QImage shot(300, 120, QImage::Format_RGB32);
    shot.fill(Qt::red);
    QGuiApplication::clipboard()->setImage(shot);
    // The stretched picture area is 8775 by 4455 twips, converted to pixels.
    const QSize area(platform::TwipsToPixelsX(8775), platform::TwipsToPixelsY(4455));
    QSize picture, stretched, ownSize, again;
    QString title, frame;
    QVERIFY(WhileOpen([] { return frmCapture::Current(); }, [&] { t.m->Dashboard().mnuShowCapture->trigger(); }, [&](QDialog *d) {
        auto *c = static_cast<frmCapture *>(d);
        picture = c->Image1->pixmap().size();
        title = c->windowTitle();
        frame = c->Frame1->title();
        stretched = c->Image1->hasScaledContents() ? c->Image1->size() : QSize();
        // Clicking Check1 turns stretching off, so Image1 takes the picture's own 300x120; ticking
        // it again stretches it back to the area.
        QTest::mouseClick(c->Check1, Qt::LeftButton);
        ownSize = c->Image1->hasScaledContents() ? QSize() : c->Image1->size();
        c->Check1->setChecked(true);
        again = c->Image1->hasScaledContents() ? c->Image1->size() : QSize();
        QTest::mouseClick(c->Command1, Qt::LeftButton);
    }));
    QCOMPARE(picture, QSize(300, 120));
    QCOMPARE(title, AppTitle);
    QCOMPARE(frame, QStringLiteral("Clipboard Data"));
    QCOMPARE(stretched, area);
    QCOMPARE(ownSize, QSize(300, 120));
    QCOMPARE(again, area);
}

void DashboardTest::colourCodeGoesToTheActiveInputLine()
{
    ClientSession t;
    QMdiArea *mdi = t.m->MdiArea();
    // The colour item appends one colour code to the end of the active window's input line and
    // keeps any text already there.
    t.s->Outgoing->setText(QStringLiteral("red "));
    mdi->setActiveSubWindow(t.s->SubWindow());
    t.m->Dashboard().mnuColor->trigger();
    QCOMPARE(t.s->Outgoing->text(), QStringLiteral("red \x03"));

    frmChan &c = form<frmChan>();
    mdi->setActiveSubWindow(c.SubWindow());
    t.m->Dashboard().mnuColor->trigger();
    // Two triggers give two codes, because each trigger appends one.
    t.m->Dashboard().mnuColor->trigger();
    QCOMPARE(c.Outgoing->text(), QStringLiteral("\x03\x03"));

    frmOrvelChat &q = form<frmOrvelChat>();
    mdi->setActiveSubWindow(q.SubWindow());
    t.m->Dashboard().mnuColor->trigger();
    QCOMPARE(q.txtOutgoing->text(), QStringLiteral("\x03"));

    // A raw view has no input line: nothing changes anywhere.
    frmInData &in = form<frmInData>();
    mdi->setActiveSubWindow(in.SubWindow());
    t.m->Dashboard().mnuColor->trigger();
    // With the raw view active, all three input lines keep their earlier text.
    QCOMPARE(t.s->Outgoing->text(), QStringLiteral("red \x03"));
    QCOMPARE(c.Outgoing->text(), QStringLiteral("\x03\x03"));
    QCOMPARE(q.txtOutgoing->text(), QStringLiteral("\x03"));
}

void DashboardTest::splashClosedByItsCloseBoxSavesItsBox()
{
    TestEnv env;
    env.writeConnection(6667);
    // splash.msg set to "yes" makes the splash appear during start(); the queued timer runs inside
    // its loop, reads its state, unticks the box and closes it by its close box.
    env.writeSetting(QStringLiteral("splash.msg"), QStringLiteral("yes"));
    bool ticked = false, picture = false;
    QTimer::singleShot(0, [&] {
        frmSplash *sp = frmSplash::Current();
        if (!sp) return;
        ticked = sp->Check1->isChecked();
        picture = !sp->Image1->pixmap().isNull();
        sp->Check1->setChecked(false);
        sp->close();
    });
    env.start();
    QVERIFY(ticked);
    QVERIFY(picture);
    QVERIFY(!frmSplash::Current());
    // Closing by the close box still saves the unticked box, as "no" under splash.msg.
    QCOMPARE(settings::Read(QStringLiteral("splash.msg")).value_or(QString()), QStringLiteral("no"));
    // The last multimedia entry closes the start sound as the splash goes away.
    QCOMPARE(MultimediaLog().last(), QStringLiteral("MMControl1:Close:WaveAudio:start.wav"));
}

QTEST_MAIN(DashboardTest)

// A screen reader names each box and switch after the caption the user sees beside it.
void DashboardTest::screenReaderNamesEachControl()
{
    ClientSession t;
    // Returns the accessible Name, or a visible marker when a widget has no interface, so a
    // failure shows which case it was.
    auto name = [](QWidget *w) {
        QAccessibleInterface *i = QAccessible::queryAccessibleInterface(w);
        return i ? i->text(QAccessible::Name) : QStringLiteral("<no interface>");
    };
    frmOrvelMain *m = t.m;
    frmRawSend &r = frmRawSend::Open();
    // The setup and options dialogs are built but never shown; their controls exist once
    // constructed, which is enough for their names.
    frmSetup s(m->Session());
    frmOptions o(*m);
    const std::vector<std::pair<QWidget *, const char *>> named = {
        {m->Commands().Check1, "Server Notices"}, {m->Commands().Check2, "Wallops"}, {m->Commands().Check3, "Invisibility"},
        {m->Sound().Option1, "MP3"}, {m->Sound().Option2, "Wav"}, {m->Sound().Option3, "Amp"}, {m->Sound().Option4, "Volume"},
        {r.Text1, "Command:"},
        {s.txtNick, "Nickname:"}, {s.txtAlternativeNickname, "Alternative Nick:"}, {s.txtRN, "Real Name:"},
        {s.txtEmail, "Email Address:"}, {s.txtPort, "Port:"}, {s.txtLocalHost, "Local Host Name:"},
        {s.txtLocalIp, "Local IP Address:"}, {s.txtServer, "Server"},
        {o.txtQuitM, "Quit Message:"}, {o.txtAwayMsg, "Away Message:"}, {o.txtBackMsg, "Back Message:"},
    };
    // Each control's name must match the caption beside it exactly, trailing colon included.
    for (const auto &[w, expected] : named) QCOMPARE(name(w), QString::fromUtf8(expected));
}

#include "test_dashboard.moc"
