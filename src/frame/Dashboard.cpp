#include "frame/Dashboard.h"
#include "core/MenuCommands.h"
#include "core/Clock.h"
#include "core/Screen.h"
#include "core/Session.h"
#include "dialogs/Pictures.h"
#include "dialogs/frmCapture.h"
#include "dialogs/frmDashboard.h"
#include "dialogs/frmRawSend.h"
#include "frame/ClickFilter.h"
#include "net/Timer.h"
#include "platform/CommandLine.h"
#include "platform/Forms.h"
#include "platform/Platform.h"
#include "windows/frmOrvelIRC.h"
#include <QAction>
#include <QClipboard>
#include <QCursor>
#include <QDateTime>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QVBoxLayout>

Dashboard::Dashboard(QFrame *panel, QHBoxLayout *row, QObject *parent) : QObject(parent), m_panel(panel)
{
    Label22 = new ClockLabel(panel);
    row->addWidget(Label22);
}

void Dashboard::Build(core::Session &session, core::Screen &screen, FrameServices &frame, QMdiArea *mdi,
                      QMenu *orvelMenu, QWidget *menuParent)
{
    m_session = &session;
    m_screen = &screen;
    m_frame = &frame;
    m_mdi = mdi;

    // Below the panel's top row: the raw command box between the panel's pictures.
    PanelLower = new QWidget(m_panel);
    auto *lower = new QHBoxLayout(PanelLower);
    lower->setContentsMargins(9, 0, 9, 6);
    QLabel **images[4] = {&Image1, &Image2, &Image3, &Image4};
    for (int n = 1; n <= 4; ++n) {
        auto *img = new QLabel(PanelLower);
        img->setPixmap(pictures::Panel(n, n == 1 ? 56 : 22));
        img->setObjectName(QStringLiteral("Image%1").arg(n));
        *images[n - 1] = img;
        ClickFilter::on(img)->MouseDown = [this](int button) { Picture1_MouseDown(button); };
    }
    auto *raw = new QVBoxLayout;
    Label9 = new QLabel(QStringLiteral("Send the server raw command:"), PanelLower);
    Label9->setTextFormat(Qt::PlainText);
    ClickFilter::on(Label9)->DblClick = [this] { Label9_DblClick(); };
    Text1 = new CommandLine(PanelLower);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->KeyPress = [this](int &k) { Text1_KeyPress(k); };
    raw->addStretch(1);
    raw->addWidget(Label9);
    raw->addWidget(Text1);
    raw->addStretch(1);
    lower->addWidget(Image1);
    lower->addLayout(raw, 1);
    lower->addWidget(Image2, 0, Qt::AlignBottom);
    lower->addWidget(Image3, 0, Qt::AlignVCenter);
    lower->addWidget(Image4, 0, Qt::AlignTop);
    ClickFilter::on(m_panel)->MouseDown = [this](int button) { Picture1_MouseDown(button); };

    mnuFrmOrvelMainOptions = new QMenu(QStringLiteral("Options"), menuParent);
    mnuChooseYourOwn = mnuFrmOrvelMainOptions->addAction(QStringLiteral("<CHOOSE PIC>"));
    connect(mnuChooseYourOwn, &QAction::triggered, this, &Dashboard::mnuChooseYourOwn_Click);

    mnuCapture = orvelMenu->addMenu(QStringLiteral("Capture"));
    mnuCaptureNow = mnuCapture->addAction(QStringLiteral("Capture Now"));
    mnuShowCapture = mnuCapture->addAction(QStringLiteral("Show Capture"));
    connect(mnuCaptureNow, &QAction::triggered, this, &Dashboard::mnuCaptureNow_Click);
    // Long enough for the closed menu's place on the screen to be drawn again.
    CaptureTimer = new VbTimer(250, false, this);
    connect(CaptureTimer, &VbTimer::Timer, this, &Dashboard::CaptureTimer_Timer);
    connect(mnuShowCapture, &QAction::triggered, this, &Dashboard::mnuShowCapture_Click);
    // The frame puts the OrvelIRC menu in its order once all its items are there.
    mnuColor = orvelMenu->addAction(QStringLiteral("Color"));
    connect(mnuColor, &QAction::triggered, this, &Dashboard::mnuColor_Click);
}

void Dashboard::ShowClock()
{
    // The local time's offset from UTC is looked up (which reads the time zone file) once a
    // minute, at its first tick: a change of zone or summer time shows from the next minute.
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    if (now / 60 != m_clockMinute) {
        m_clockMinute = now / 60;
        m_clockOffset = QDateTime::currentDateTime().offsetFromUtc();
    }
    const QString text = core::ClockText(QTime(0, 0).addSecs(int((now + m_clockOffset) % 86400)));
    if (Label22->text() != text) Label22->setText(text);
}

void Dashboard::Text1_KeyPress(int &KeyAscii)
{
    if (KeyAscii != 13) return;
    KeyAscii = 0;
    const QString text = Text1->text();
    if (text == QLatin1String("help")) {
        platform::dialogs().MsgBox(
            QStringLiteral("By typeing a command in this box and pressing enter, you are sending the server raw data. "
                           "This will result in the server either doing nothing cause of an invalid command, or "
                           "responding to your command. Be carefully when useing this, certian servers may not like "
                           "your commands."),
            AppTitle, MsgIcon::Information);
        return;
    }
    // Sent as typed, or refused (nothing typed, not connected); the box is emptied either way.
    form<frmOrvelIRC>();
    core::RunMenuItem(*m_session, core::MenuItem::RawLine, {QString(), text});
    Text1->clear();
}

void Dashboard::Label9_DblClick() { frmRawSend::Open(); }

void Dashboard::Picture1_MouseDown(int button)
{
    if (button == 2) mnuFrmOrvelMainOptions->exec(QCursor::pos());
}

void Dashboard::mnuChooseYourOwn_Click() { frmDashboard::ShowModal(*m_frame); }

void Dashboard::mnuColor_Click()
{
    // The input line of the window in front; the raw views have none, and with no
    // window open there is nothing to add to.
    QMdiSubWindow *w = m_mdi->currentSubWindow();
    const auto *form = w ? qobject_cast<FormBase *>(w->widget()) : nullptr;
    if (auto *box = form ? qobject_cast<QLineEdit *>(form->TypingLine()) : nullptr) box->setText(box->text() + QChar(3));
}

void Dashboard::mnuCaptureNow_Click() { CaptureTimer->setEnabled(true); }

void Dashboard::CaptureTimer_Timer()
{
    CaptureTimer->setEnabled(false);
    const bool taken = platform::clipboard().CaptureScreen();
    m_screen->ServerLine(core::ServerStyle::Status, taken ? QStringLiteral("\x01 Capture Taken") : QStringLiteral("\x01 Capture Failed"));
}

void Dashboard::mnuShowCapture_Click()
{
    // The picture that the capture (or any other program) left on the clipboard.
    frmCapture::ShowModal(QGuiApplication::clipboard()->pixmap());
}
