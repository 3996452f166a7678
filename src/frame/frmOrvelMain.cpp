#include "frame/frmOrvelMain.h"
#include "windows/frmOrvelIRC.h"
#include "core/Clock.h"
#include "core/Session.h"
#include "dialogs/frmSplash.h"
#include "frame/WindowScreen.h"
#include "frame/TeletriviaMenu.h"
#include "frame/WindowSet.h"
#include "platform/Forms.h"
#include "platform/Platform.h"
#include "settings/SettingsFile.h"
#include "windows/frmInData.h"
#include "windows/frmOrvelChat.h"
#include <QAction>
#include <QCloseEvent>
#include <QDateTime>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QTime>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <optional>

frmOrvelMain::frmOrvelMain()
{
    setAttribute(Qt::WA_DeleteOnClose, false);
    m_screen = std::make_unique<WindowScreen>(*this);
    m_session = new core::Session(*m_screen, this);
    // A settings file that cannot be written is told in a box.
    settings::SetWriteFailureNotice(
        [](const QString &text) { platform::dialogs().MsgBox(text, AppTitle, MsgIcon::Exclamation); });
    auto *central = new QWidget(this);
    m_layout = new QVBoxLayout(central);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    buildDashboard();
    m_mdi = new QMdiArea(central);
    m_mdi->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdi->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_layout->addWidget(PanelScroller);
    m_layout->addWidget(m_mdi, 1);
    buildWindowBar();
    m_layout->addWidget(Picture2);
    setCentralWidget(central);
    buildMenus();
    m_quiz = new TeletriviaMenu(*m_session, mnuOrvelIRC, mnuDashboard, this);
    connect(m_mdi, &QMdiArea::subWindowActivated, this, &frmOrvelMain::onSubWindowActivated);

    Timer1 = new VbTimer(1, true, this);
    connect(Timer1, &VbTimer::Timer, this, &frmOrvelMain::Timer1_Timer);
    CaretBlinker = new CaretBlink(this);
    // ---- connect controls and sound board set-up ----
    m_connect->Wire(mnuServer, m_mdi);
    m_sound = new SoundBoard(Picture1, mnuOrvelIRC, this);
    // ---- end connect controls and sound board set-up ----
    // After the connect controls: its server items go before "Disconnect".
    m_commands = new CommandMenus(*m_session, m_settings, mnuIncoming, mnuServer, *m_connect, Picture1, this);
    buildDashboardParts();  // last: it puts the OrvelIRC menu in order
    // The forms tell of their loads and openings; the window set follows them with the
    // frame's controls, and an opening window is fitted into the area.
    m_forms = new FormArea(this, m_mdi, this);
    SetFormArea(m_forms);
    connect(m_forms, &FormArea::Opened, this, &frmOrvelMain::FitIntoClientArea);
    m_windows->Attach(*m_forms);
    connect(m_windows->mnuWindowOne, &QAction::changed, m_windows, &WindowSet::SyncWindowMenu);
    m_windows->SyncWindowMenu();
    m_dashboard->ShowClock();
}

frmOrvelMain::~frmOrvelMain()
{
    // The MDI area reports activation changes while its children are destroyed.
    disconnect(m_mdi, nullptr, this, nullptr);
    delete m_panelGeometry;
    // The windows are gone by now; the window set, which makes them with the session, and
    // the session they showed go before the frame's children.
    delete m_windows;
    m_windows = nullptr;
    delete m_session;
    m_session = nullptr;
    if (formArea() == m_forms) SetFormArea(nullptr);
}

void frmOrvelMain::buildMenus()
{
    QStyle *st = style();
    Quit = st->standardIcon(QStyle::SP_DialogCloseButton);
    Setup = st->standardIcon(QStyle::SP_FileDialogDetailedView);
    Options = st->standardIcon(QStyle::SP_FileDialogListView);
    Tools = st->standardIcon(QStyle::SP_DriveNetIcon);
    Help = st->standardIcon(QStyle::SP_DialogHelpButton);
    Tech = st->standardIcon(QStyle::SP_MessageBoxInformation);

    mnuFile = menuBar()->addMenu(QStringLiteral("&File"));
    m_connect->mnuConnect = mnuFile->addAction(QStringLiteral("Connect"));
    mnuFile->addSeparator();
    m_connect->mnuSetup = mnuFile->addAction(QStringLiteral("&Setup"));
    mnuOptions = mnuFile->addAction(QStringLiteral("&Options"));
    mnuFile->addSeparator();
    mnuExit = mnuFile->addAction(QStringLiteral("E&xit"));
    connect(mnuExit, &QAction::triggered, this, &frmOrvelMain::mnuExit_Click);

    mnuOrvelIRC = menuBar()->addMenu(QStringLiteral("&OrvelIRC"));
    mnuSetupWizard = mnuOrvelIRC->addAction(QStringLiteral("Setup Wizard..."));
    connect(mnuSetupWizard, &QAction::triggered, this, &frmOrvelMain::mnuSetupWizard_Click);
    mnuDashboard = mnuOrvelIRC->addAction(QStringLiteral("Dash Board"));
    mnuDashboard->setCheckable(true);
    mnuDashboard->setChecked(true);

    mnuWindow = menuBar()->addMenu(QStringLiteral("&Window"));
    mnuTile = mnuWindow->addAction(QStringLiteral("Tile"));
    mnuArrangeIcons = mnuWindow->addAction(QStringLiteral("Arrange Icons"));
    mnuCascade = mnuWindow->addAction(QStringLiteral("Cascade"));
    mnuWindow->addSeparator();
    m_windows->BuildWindowMenu(mnuWindow);
    connect(mnuTile, &QAction::triggered, this, &frmOrvelMain::TileChildren);
    connect(mnuCascade, &QAction::triggered, this, &frmOrvelMain::CascadeChildren);
    connect(mnuArrangeIcons, &QAction::triggered, this, [this] {
        // Minimised children line up along the bottom edge.
        int x = 0;
        for (QMdiSubWindow *w : m_mdi->subWindowList())
            if (w->isMinimized()) {
                w->move(x, m_mdi->viewport()->height() - w->height());
                x += w->width();
            }
    });
    connect(m_windows->mnuCloseWindows, &QAction::triggered, m_windows, &WindowSet::mnuCloseWindows_Click);
    connect(m_windows->mnuCloseAll, &QAction::triggered, m_windows, &WindowSet::mnuCloseAll_Click);

    mnuHelp = menuBar()->addMenu(QStringLiteral("&Help"));
    mnuIRCOnTheWeb = mnuHelp->addMenu(QStringLiteral("IRC On the Web"));
    mnuHelp->addSeparator();
    mnuOrvelIRCHelpTopics = mnuHelp->addAction(QStringLiteral("OrvelIRC Help Topics"));
    mnuLumora = mnuHelp->addAction(QStringLiteral("Lumora"));
    mnuAboutOrvelIRC20 = mnuHelp->addAction(QStringLiteral("About OrvelIRC"));

    mnuIncoming = new QMenu(QStringLiteral("Incoming"), this);
    // The server window's pop-up menu.
    mnuServer = new QMenu(QStringLiteral("Server"), this);
    mnuIndataWindow = mnuServer->addAction(QStringLiteral("InData Window"));
    mnuIndataWindow->setCheckable(true);
    mnuOutDataWindow = mnuServer->addAction(QStringLiteral("OutData Window"));
    mnuOutDataWindow->setCheckable(true);
    // The marks are the session's raw-view switches, shown: each follows the other at once.
    connect(mnuIndataWindow, &QAction::toggled, m_session, &core::Session::ViewReceived);
    connect(m_session, &core::Session::ShowReceivedChanged, mnuIndataWindow, &QAction::setChecked);
    connect(mnuOutDataWindow, &QAction::toggled, m_session, &core::Session::ViewSent);
    connect(m_session, &core::Session::ShowSentChanged, mnuOutDataWindow, &QAction::setChecked);
}

void frmOrvelMain::buildDashboard()
{
    Picture1 = new QFrame;
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setFrameShape(QFrame::StyledPanel);
    Picture1->setMinimumHeight(90);
    auto *row = new QHBoxLayout(Picture1);
    m_connect = new ConnectControls(*m_session, m_settings, Picture1, row, this);
    row->addStretch(1);
    m_dashboard = new ::Dashboard(Picture1, row, this);

    PanelScroller = new QScrollArea;
    PanelScroller->setFrameShape(QFrame::NoFrame);
    PanelScroller->setWidgetResizable(true);
    PanelScroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    PanelScroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    PanelScroller->setWidget(Picture1);
    // Tab goes to the panel's controls, not to the scroller around them.
    PanelScroller->setFocusPolicy(Qt::NoFocus);
}

void frmOrvelMain::buildWindowBar()
{
    Picture2 = new QFrame;
    Picture2->setObjectName(QStringLiteral("Picture2"));
    auto *row = new QHBoxLayout(Picture2);
    row->setContentsMargins(2, 2, 2, 2);
    m_windows = new WindowSet(*this, m_mdi, Picture2);
}

void frmOrvelMain::PlaceWindowBar(bool onTop)
{
    m_layout->removeWidget(Picture2);
    m_layout->insertWidget(onTop ? 0 : m_layout->count(), Picture2);
    m_barOnTop = onTop;
}

void frmOrvelMain::applyMenuPictures()
{
    struct Pic { int menu; int item; const QIcon *icon; };
    const Pic pics[] = {{0, 0, &Quit}, {0, 2, &Setup}, {0, 3, &Options}, {1, 0, &Tools}, {3, 2, &Help}, {3, 4, &Tech}};
    const QList<QAction *> top = menuBar()->actions();
    for (const Pic &p : pics) {
        if (p.menu >= top.size() || !top[p.menu]->menu()) continue;
        const QList<QAction *> items = top[p.menu]->menu()->actions();
        if (p.item < items.size()) items[p.item]->setIcon(*p.icon);
    }
}

void frmOrvelMain::MDIForm_Load()
{
    applyMenuPictures();
    // Wave set-up.
    m_sound->MMControl1->SetSwitches(false, false, false);
    m_sound->MMControl1->SetDeviceType(QStringLiteral("WaveAudio"));
    setWindowTitle(AppTitle);

    restorePlacement();

    m_settings.Load();

    if (m_settings.txtDash.Text.isEmpty()) Picture1->setVisible(true);
    if (m_settings.txtDash.Text == QLatin1String("yes")) Picture1->setVisible(true);
    if (m_settings.txtDash.Text == QLatin1String("no")) {
        Picture1->setVisible(false);
        mnuDashboard->setChecked(false);
    }
    if (m_settings.txtWindowListOnTop.Text == QLatin1String("yes")) PlaceWindowBar(true);
    if (!m_settings.txtBackPic.Text.isEmpty()) LoadDashboardPicture(m_settings.txtBackPic.Text);
    // The frame comes up with its first child window, so that the server window and a
    // connection started at start-up can be seen while the splash screen waits.
    show();
    if (m_settings.txtInData.Text == QLatin1String("yes")) {
        mnuIndataWindow->setChecked(true);
        form<frmInData>().ShowForm();
    }
    if (m_settings.txtCos.Text == QLatin1String("yes")) m_connect->cmdConnect_Click();
    form<frmOrvelIRC>().ShowForm();
    if (m_settings.txtSplash.Text == QLatin1String("yes")) frmSplash::ShowModal(*m_sound->MMControl1);
    if (frmOrvelIRC *s = loaded<frmOrvelIRC>()) {
        m_mdi->setActiveSubWindow(s->SubWindow());
        s->Outgoing->setFocus();
    }
}

QSize frmOrvelMain::FirstStartSize() const
{
    const QSize server = FormBase::SubWindowSizeFor(frmOrvelIRC::DesignedSize);
    const int mdiFrame = 2 * m_mdi->frameWidth();
    const int width = std::max({platform::TwipsToPixelsX(6500), server.width() + mdiFrame,
                                Picture1->minimumSizeHint().width()});
    const int height = menuBar()->sizeHint().height() + PanelScroller->minimumHeight() +
                       Picture2->sizeHint().height() + server.height() + mdiFrame;
    return {width, std::max(height, platform::TwipsToPixelsY(6500))};
}

void frmOrvelMain::restorePlacement()
{
    SettingsStore &store = platform::settingsStore();
    // Each of the four values is its own step: one that is not a number leaves the others.
    // A size that was never stored is the first start's.
    auto stored = [&store](const char *key) {
        return store.GetSetting(AppTitle, QStringLiteral("Settings"), QLatin1String(key), QString()).trimmed();
    };
    auto number = [](const QString &text) -> std::optional<int> {
        bool ok = false;
        const double v = text.toDouble(&ok);
        if (!ok || !std::isfinite(v) || qAbs(v) > 1e7) return std::nullopt;
        return int(std::lround(v));
    };
    const QString left = stored("MainLeft"), top = stored("MainTop"), width = stored("MainWidth"),
                  height = stored("MainHeight");
    QRect r(pos(), size());
    if (const auto v = number(left.isEmpty() ? QStringLiteral("1000") : left)) r.moveLeft(platform::TwipsToPixelsX(*v));
    if (const auto v = number(top.isEmpty() ? QStringLiteral("1000") : top)) r.moveTop(platform::TwipsToPixelsY(*v));
    QSize first;
    if (width.isEmpty() || height.isEmpty()) {
        // The first start takes most of the screen, and never less than shows the server
        // window whole; what does not fit is fitted below.
        first = FirstStartSize();
        if (const QScreen *s = screen()) first = first.expandedTo(s->availableGeometry().size() * 0.9);
    }
    if (width.isEmpty()) r.setWidth(first.width());
    else if (const auto v = number(width); v && *v > 0) r.setWidth(platform::TwipsToPixelsX(*v));
    if (height.isEmpty()) r.setHeight(first.height());
    else if (const auto v = number(height); v && *v > 0) r.setHeight(platform::TwipsToPixelsY(*v));

    // Values from a screen that is gone, or from another scale, never leave the frame off
    // the screen: what does not fit the available area is fitted to it, with room for the
    // window manager's title bar and borders. What fits is used as it is.
    const QScreen *screen = QGuiApplication::screenAt(r.center());
    if (!screen) screen = QGuiApplication::screenAt(r.topLeft());
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (screen) {
        const QRect avail = screen->availableGeometry();
        if (!avail.contains(r)) {
            const int title = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
            const QMargins decoration(4, title + 4, 4, 4);
            const QSize room = avail.size().shrunkBy(decoration);
            r.setSize(r.size().boundedTo(room).expandedTo(QSize(1, 1)));
            const QSize outer = r.size().grownBy(decoration);
            r.moveLeft(qBound(avail.left(), r.left(), std::max(avail.left(), avail.right() + 1 - outer.width())));
            r.moveTop(qBound(avail.top(), r.top(), std::max(avail.top(), avail.bottom() + 1 - outer.height())));
        }
    }
    move(r.topLeft());
    resize(r.size());
}

void frmOrvelMain::closeEvent(QCloseEvent *e)
{
    if (!m_unloading) {
        m_unloading = true;
        // Children first: each runs its own unload. The server window goes last, so the
        // channel window's PART still has a socket and the raw views' closing notes do not
        // load the server window again.
        QPointer<QMdiSubWindow> server;
        if (frmOrvelIRC *s = loaded<frmOrvelIRC>()) server = s->SubWindow();
        const QList<QMdiSubWindow *> children = m_mdi->subWindowList();
        for (const QPointer<QMdiSubWindow> w : children)
            if (w && w != server) w->close();
        if (server) server->close();
        MDIForm_Unload();
    }
    e->accept();
}

void frmOrvelMain::MDIForm_Unload()
{
    m_sound->MMControl1->Command(QStringLiteral("Close"));
    if (!isMinimized()) {
        SettingsStore &store = platform::settingsStore();
        const QRect g = geometry();
        const QPoint p = pos();
        store.SaveSetting(AppTitle, QStringLiteral("Settings"), QStringLiteral("MainLeft"), QString::number(platform::PixelsToTwipsX(p.x())));
        store.SaveSetting(AppTitle, QStringLiteral("Settings"), QStringLiteral("MainTop"), QString::number(platform::PixelsToTwipsY(p.y())));
        store.SaveSetting(AppTitle, QStringLiteral("Settings"), QStringLiteral("MainWidth"), QString::number(platform::PixelsToTwipsX(g.width())));
        store.SaveSetting(AppTitle, QStringLiteral("Settings"), QStringLiteral("MainHeight"), QString::number(platform::PixelsToTwipsY(g.height())));
    }
    if (m_settings.txtCDExit.Text == QLatin1String("yes")) {
        m_sound->CDControl->Command(QStringLiteral("Stop"));
        m_sound->CDControl->Command(QStringLiteral("Close"));
    }
    platform::endProgram(0);
}

void frmOrvelMain::mnuExit_Click() { close(); }

namespace {
// The height a child window needs to show its command line and three lines of its pane.
int TiledHeightNeeded(const QMdiSubWindow *w)
{
    const QWidget *form = w->widget();
    const auto *pane = form ? form->findChild<QPlainTextEdit *>() : nullptr;
    if (!pane) return w->minimumSizeHint().height();
    const int chrome = w->height() - (pane->height() > 0 ? pane->height() : 0);
    const int lines = 3 * QFontMetrics(pane->font()).lineSpacing();
    return chrome + lines + 2 * pane->frameWidth() + 2 * int(std::ceil(pane->document()->documentMargin()));
}
} // namespace

// One above the other, all of a height. Where that leaves a window too low to show its
// command line and three lines, the windows share the height by what each needs, and where
// one column cannot hold them all they stand in as few columns as can.
void frmOrvelMain::TileChildren()
{
    QList<QMdiSubWindow *> shown;
    for (QMdiSubWindow *w : m_mdi->subWindowList())
        if (w->isVisible() && !w->isMinimized()) shown.append(w);
    if (shown.isEmpty()) return;
    const QSize area = m_mdi->viewport()->size();
    const int n = int(shown.size());
    QList<int> need;
    for (QMdiSubWindow *w : shown) need << TiledHeightNeeded(w);
    auto fits = [&](int from, int to) {  // windows [from, to) in one column
        int sum = 0;
        for (int i = from; i < to; ++i) sum += need[i];
        return sum <= area.height();
    };
    // The fewest columns whose windows, taken in order and spread evenly, all fit; in an
    // area too low for any of that, one column.
    int columns = 1;
    for (int c = 1; c <= n; ++c) {
        bool all = true;
        for (int k = 0; k < c && all; ++k) all = fits(k * n / c, (k + 1) * n / c);
        if (all) {
            columns = c;
            break;
        }
    }
    const bool equalRows = columns == 1 && [&] {
        for (int i = 0; i < n; ++i)
            if (area.height() / n < need[i]) return false;
        return true;
    }();
    const int width = area.width() / columns;
    for (int c = 0; c < columns; ++c) {
        const int from = c * n / columns, to = (c + 1) * n / columns;
        int spare = area.height();
        for (int i = from; i < to; ++i) spare -= need[i];
        const bool byNeed = !equalRows && spare >= 0;
        int y = 0;
        for (int i = from; i < to; ++i) {
            const int k = i - from, count = to - from;
            const int h = byNeed ? need[i] + spare * (k + 1) / count - spare * k / count : area.height() / count;
            if (shown[i]->isMaximized()) shown[i]->showNormal();
            shown[i]->setGeometry(c * width, y, c == columns - 1 ? area.width() - c * width : width, h);
            y += h;
        }
    }
}

void frmOrvelMain::CascadeChildren()
{
    QList<QMdiSubWindow *> shown;  // bottom first: the window on top stays on top
    for (QMdiSubWindow *w : m_mdi->subWindowList(QMdiArea::StackingOrder))
        if (w->isVisible() && !w->isMinimized()) shown.append(w);
    if (shown.isEmpty()) return;
    const QSize area = m_mdi->viewport()->size();
    const int n = int(shown.size());
    // One step shows the title bar of the window behind; with many windows in a small
    // area the steps shrink, so that none gets smaller than a usable pane and command line.
    const QWidget *inner = shown.first()->widget();
    int step = std::max(16, inner ? inner->y() : 24);
    const QSize usable = QSize(360, 200).boundedTo(area);
    if (n > 1) step = std::min({step, (area.width() - usable.width()) / (n - 1), (area.height() - usable.height()) / (n - 1)});
    step = std::max(0, step);
    const QSize size(area.width() - (n - 1) * step, area.height() - (n - 1) * step);
    for (int i = 0; i < n; ++i) {
        if (shown[i]->isMaximized()) shown[i]->showNormal();
        shown[i]->setGeometry(QRect(QPoint(i * step, i * step), size));
        shown[i]->raise();
    }
}

void frmOrvelMain::FitIntoClientArea(QMdiSubWindow *w) const
{
    // A frame not shown yet has no client area to speak of: the area places its windows
    // itself when it shows.
    if (!w || w->isMinimized() || w->isMaximized() || !m_mdi->isVisible()) return;
    const QSize area = m_mdi->viewport()->size();
    if (area.isEmpty()) return;
    QRect g = w->geometry();
    g.setSize(g.size().boundedTo(area));
    g.moveLeft(qBound(0, g.left(), area.width() - g.width()));
    g.moveTop(qBound(0, g.top(), area.height() - g.height()));
    if (g != w->geometry()) w->setGeometry(g);
}

void frmOrvelMain::onSubWindowActivated(QMdiSubWindow *w)
{
    if (m_active == w) return;
    QPointer<QMdiSubWindow> previous = m_active;
    m_active = w;
    // A window that loses the front clears its entry's mark.
    if (previous) {
        if (const QPointer<FormBase> f = qobject_cast<FormBase *>(previous->widget()); f && !f->IsUnloaded()) {
            f->Form_Deactivate();
            if (f) m_windows->MarkEntry(*f, false);
        }
    }
    if (w) {
        if (const QPointer<FormBase> f = qobject_cast<FormBase *>(w->widget()); f && !f->IsUnloaded()) {
            // The entry's mark, and the windows tiled when auto-arrange is on. A window's own
            // activation (its caret to the end) follows the tiling, but the private chat's
            // comes before it.
            const bool ownStepFirst = m_windows->OwnActivationFirst(*f);
            if (ownStepFirst) f->Form_Activate();
            if (f) m_windows->MarkEntry(*f, true);
            if (m_settings.txtAutoArrange.Text == QLatin1String("yes")) TileChildren();
            if (!ownStepFirst && f) f->Form_Activate();
        }
    }
}

// Runs once a second, just after the second turns. The states below are all set where
// they change; here they are only checked, which costs nothing when they are in step.
void frmOrvelMain::Timer1_Timer()
{
    m_sound->SyncSoundBoardButton();
    m_sound->CDPanel->setVisible(m_sound->AmpIsOn());
    m_connect->mnuDisconnectMe->setText(m_connect->mnuConnect->text());
    m_windows->SyncWindowMenu();
    m_dashboard->ShowClock();
}

// The raw views' items act through the window set, which finds the window by the item.
void frmOrvelMain::mnuIndataWindow_Click() { m_windows->ViewClicked(mnuIndataWindow); }
void frmOrvelMain::mnuOutDataWindow_Click() { m_windows->ViewClicked(mnuOutDataWindow); }

