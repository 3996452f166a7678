// The connect controls of the frame: Connect, Quit and Setup, the File item that reads
// Connect / Cancel Connect / Disconnect, the Quit button's pop-up, the close-socket
// items and the nine-step count-down that gives up an attempt that never connects.
#include "windows/frmOrvelIRC.h"
#include "frame/ClickFilter.h"
#include "platform/Forms.h"
#include "frame/ConnectControls.h"
#include "net/Timer.h"
#include "settings/FrameSettings.h"
#include "platform/Platform.h"
#include "core/MenuCommands.h"
#include "core/Session.h"
#include <QAction>
#include <QCursor>
#include <QFont>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QPointer>
#include <QPushButton>

// Builds the three buttons and the ten hidden digit labels into the row; the Quit button's click,
// the File items and the session's signals are only connected later by Wire, so Wire must run once
// the frame's menu bar has set mnuConnect and mnuSetup.
ConnectControls::ConnectControls(core::Session &session, const settings::FrameSettings &settings,
                                 QFrame *Picture1, QHBoxLayout *row, QWidget *frame)
    : QObject(frame), m_session(session), m_settings(settings), m_frame(frame)
{
    cmdConnect = new QPushButton(QStringLiteral("&Connect"), Picture1);
    cmdConnect->setToolTip(QStringLiteral("Connect to IRC Server"));
    cmdDisconnect = new QPushButton(QStringLiteral("&Quit"), Picture1);
    cmdDisconnect->setToolTip(QStringLiteral("Disconnect"));
    // Quit stays off until the session reports an attempt or a connection; see Wire.
    cmdDisconnect->setEnabled(false);
    cmdSetup = new QPushButton(QStringLiteral("&Setup"), Picture1);
    cmdSetup->setToolTip(QStringLiteral("Setup IRC Options"));
    row->addWidget(cmdConnect);
    row->addWidget(cmdDisconnect);
    row->addWidget(cmdSetup);
    connect(cmdConnect, &QPushButton::clicked, this, &ConnectControls::cmdConnect_Click);

    // The count-down digits share one place, enclosed by Image5.
    Image5 = new QLabel(Picture1);
    Image5->setFrameShape(QFrame::Box);
    Image5->setFixedSize(40, 40);
    auto *digitLayout = new QHBoxLayout(Image5);
    digitLayout->setContentsMargins(2, 2, 2, 2);
    // Addresses of the member fields, indexed by the digit each label shows, so the loop fills
    // every field: d = 3 stores the label reading "3" into Three.
    QLabel **digits[10] = {&Zero, &One, &Two, &Three, &Four, &Five, &Six, &Seven, &eight, &nine};
    for (int d = 0; d < 10; ++d) {
        auto *l = new QLabel(QString::number(d), Image5);
        l->setAlignment(Qt::AlignCenter);
        QFont f = l->font();
        f.setPointSize(16);
        f.setBold(true);
        l->setFont(f);
        // All digits start hidden; ShowCountDown decides which of them show.
        l->setVisible(false);
        digitLayout->addWidget(l);
        *digits[d] = l;
    }
    row->addWidget(Image5);
}

// Reads mnuConnect's text and hooks mnuConnect and mnuSetup, so both must already be set; Timer2
// points into the session's count-down and is not owned here.
void ConnectControls::Wire(QMenu *mnuServer, QMdiArea *area)
{
    m_mdi = area;
    Timer2 = &m_session.Countdown().Timer();
    connect(cmdDisconnect, &QPushButton::clicked, this, &ConnectControls::cmdDisconnect_Click);
    // Button 2 is the right button; cmdDisconnect_MouseDown opens the pop-up only for it.
    ClickFilter::on(cmdDisconnect)->MouseDown = [this](int button) { cmdDisconnect_MouseDown(button); };
    connect(mnuConnect, &QAction::triggered, this, &ConnectControls::mnuConnect_Click);
    // Every digit stops the count-down where it stands.
    for (QLabel *d : {nine, eight, Seven, Six, Five, Four, Three, Two, One, Zero})
        ClickFilter::on(d)->Click = [this] { Digit_Click(); };

    // The controls follow the session's connection, the digits its count-down.
    core::Session &ss = m_session;
    // An attempt turns off only the Setup button, and leaves the File item's text to
    // mnuConnect_Click.
    connect(&ss, &core::Session::AttemptStarted, this, [this] {
        cmdConnect->setEnabled(false);
        cmdSetup->setEnabled(false);
        cmdDisconnect->setEnabled(true);
    });
    connect(&ss, &core::Session::Connected, this, [this] {
        cmdConnect->setEnabled(false);
        cmdDisconnect->setEnabled(true);
        cmdSetup->setEnabled(false);
        mnuSetup->setEnabled(false);
        mnuConnect->setText(QStringLiteral("Disconnect"));
    });
    // Whether an attempt was cancelled, failed or a connection closed, the File item reads
    // "Connect" again, which resets the "Cancel Connect" that mnuConnect_Click set.
    connect(&ss, &core::Session::ConnectionEnded, this, [this] {
        cmdConnect->setEnabled(true);
        mnuSetup->setEnabled(true);
        cmdDisconnect->setEnabled(false);
        cmdSetup->setEnabled(true);
        mnuConnect->setText(QStringLiteral("Connect"));
    });
    connect(&ss.Countdown(), &core::CountDown::Changed, this, &ConnectControls::ShowCountDown);
    // Brings the digits into line with the count-down's state at wiring time instead of waiting
    // for its first change.
    ShowCountDown();

    mnuQuitHidden = new QMenu(QStringLiteral("Quit"), m_frame);
    mnuSendtheserveraquitmessage = mnuQuitHidden->addAction(QStringLiteral("Normal"));
    mnuCloseTheTCPSocket = mnuQuitHidden->addAction(QStringLiteral("Close the tcp socket"));
    mnuQuitOrvelIRC = mnuQuitHidden->addAction(QStringLiteral("Quit IRC/OrvelIRC"));
    connect(mnuSendtheserveraquitmessage, &QAction::triggered, this, &ConnectControls::mnuSendtheserveraquitmessage_Click);
    connect(mnuCloseTheTCPSocket, &QAction::triggered, this, &ConnectControls::mnuCloseTheTCPSocket_Click);
    connect(mnuQuitOrvelIRC, &QAction::triggered, this, &ConnectControls::mnuQuitOrvelIRC_Click);

    // The server pop-up's end: "Disconnect", a separator and the "Quit IRC" submenu.
    mnuServer->addSeparator();
    // Copies the File item's text once; the changed connection below keeps the two in step after
    // that.
    mnuDisconnectMe = mnuServer->addAction(mnuConnect->text());
    connect(mnuDisconnectMe, &QAction::triggered, this, &ConnectControls::mnuDisconnectMe_Click);
    // The pop-up's twin reads what the File item reads, from the moment it changes.
    connect(mnuConnect, &QAction::changed, this, [this] { mnuDisconnectMe->setText(mnuConnect->text()); });
    mnuServer->addSeparator();
    mnuQuitIRC2 = mnuServer->addMenu(QStringLiteral("Quit IRC"));
    mnuNormal = mnuQuitIRC2->addAction(QStringLiteral("Normal"));
    mnuCloseTCPSocket = mnuQuitIRC2->addAction(QStringLiteral("Close Tcp Socket"));
    mnuQuitIRCOrvelIRC2882 = mnuQuitIRC2->addAction(QStringLiteral("Quit IRC/OrvelIRC"));
    // "Normal" sends the same quit as the Quit button.
    connect(mnuNormal, &QAction::triggered, this, &ConnectControls::cmdDisconnect_Click);
    connect(mnuCloseTCPSocket, &QAction::triggered, this, &ConnectControls::mnuCloseTCPSocket_Click);
    connect(mnuQuitIRCOrvelIRC2882, &QAction::triggered, this, &ConnectControls::mnuQuitOrvelIRC_Click);
}

// The server window is fetched before Connect; the QPointer turns null if that window is destroyed
// meanwhile, and then the focus steps below are skipped.
void ConnectControls::cmdConnect_Click()
{
    // The attempt uses the server window's settings as loaded.
    QPointer<frmOrvelIRC> s(&form<frmOrvelIRC>());
    m_session.Connect();
    if (s && s->SubWindow()) {
        m_mdi->setActiveSubWindow(s->SubWindow());
        s->Outgoing->setFocus();
    }
}

void ConnectControls::cmdDisconnect_Click()
{
    // The item's text pair has an empty first part and the settings' RichTextBox1 text as its
    // second.
    core::RunMenuItem(m_session, core::MenuItem::QuitButton, {QString(), m_settings.RichTextBox1.Text});
}

void ConnectControls::cmdDisconnect_MouseDown(int button)
{
    // Only a right press on an enabled Quit button opens the pop-up, so there is none before an
    // attempt starts.
    if (button != 2 || !cmdDisconnect->isEnabled()) return;
    mnuQuitHidden->exec(QCursor::pos());
}

// The File item's text selects the action. From "Connect" the text becomes "Cancel Connect" before
// connecting; the return stops the next check from matching that new text and cancelling the
// attempt at once. From "Cancel Connect" the text goes back to "Connect", which the last check
// does not match.
void ConnectControls::mnuConnect_Click()
{
    if (mnuConnect->text() == QLatin1String("Connect")) {
        mnuConnect->setText(QStringLiteral("Cancel Connect"));
        cmdConnect_Click();
        return;
    }
    if (mnuConnect->text() == QLatin1String("Cancel Connect")) {
        mnuConnect->setText(QStringLiteral("Connect"));
        mnuCloseTheTCPSocket_Click();
    }
    if (mnuConnect->text() == QLatin1String("Disconnect")) cmdDisconnect_Click();
}

// The server pop-up's twin takes the same decision, from the File item's text.
void ConnectControls::mnuDisconnectMe_Click() { mnuConnect_Click(); }

void ConnectControls::mnuCloseTheTCPSocket_Click() { m_session.CancelAttempt(); }

// Closing the socket from a pop-up is a close like any other: the controls must not go
// on claiming a connection.
void ConnectControls::mnuCloseTCPSocket_Click() { mnuCloseTheTCPSocket_Click(); }

// Same text as the Quit button, under the QuitNoted row.
void ConnectControls::mnuSendtheserveraquitmessage_Click()
{
    core::RunMenuItem(m_session, core::MenuItem::QuitNoted, {QString(), m_settings.RichTextBox1.Text});
}

// Ends the program with exit code 0 whether or not a connection is open.
void ConnectControls::mnuQuitOrvelIRC_Click() { platform::endProgram(0); }

// Runs on each change of the session's count-down: each digit d shows when Shows(d) is true, and
// the box shows when FrameShown() is true.
void ConnectControls::ShowCountDown()
{
    const core::CountDown &c = m_session.Countdown();
    QLabel *const digits[10] = {Zero, One, Two, Three, Four, Five, Six, Seven, eight, nine};
    for (int d = 0; d < 10; ++d) digits[d]->setVisible(c.Shows(d));
    Image5->setVisible(c.FrameShown());
}

// Every digit label leads here, whichever digit is showing.
void ConnectControls::Digit_Click() { m_session.HoldCountdown(); }
