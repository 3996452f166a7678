// The window list, the window bar and the Show items: the frame keeps them in step with
// its windows as they load, unload and take turns in front.
#include "frame/WindowSet.h"
#include "frame/frmOrvelMain.h"
#include "platform/Forms.h"
#include "settings/FrameSettings.h"
#include "platform/KeyboardMenu.h"
#include "windows/frmChan.h"
#include "windows/frmInData.h"
#include "windows/frmMenu.h"
#include "windows/frmOrvelChat.h"
#include "windows/frmOrvelIRC.h"
#include "windows/frmOutData.h"
#include <QAction>
#include <QMenu>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QFrame>
#include <QHBoxLayout>

namespace {
// A window raised by the user is raised to be typed in: its typing line gets the keyboard,
// never the button or menu that raised it.
void keyboardTo(FormBase &f)
{
    if (QWidget *line = f.TypingLine(); line && line->isVisible()) line->setFocus(Qt::OtherFocusReason);
}

template <class Window> WindowSet::Row row()
{
    WindowSet::Row r;
    r.kind = &Window::staticMetaObject;
    r.peek = [] { return static_cast<FormBase *>(loaded<Window>()); };
    r.use = []() -> FormBase & { return form<Window>(); };
    if constexpr (requires { &Window::PaneMenuRequested; }) {
        r.wirePaneMenu = [](FormBase &f, QMenu *menu) {
            QObject::connect(static_cast<Window *>(&f), &Window::PaneMenuRequested, menu,
                             [menu] { menu->exec(PopupPoint()); });
        };
    }
    return r;
}
} // namespace

WindowSet::WindowSet(frmOrvelMain &frame, QMdiArea *area, QFrame *Picture2)
    : QObject(&frame), m_frame(frame), m_area(area)
{
    auto *row = qobject_cast<QHBoxLayout *>(Picture2->layout());
    Command2 = new QPushButton(QStringLiteral("Server"), Picture2);
    Command3 = new QPushButton(QStringLiteral("Channel"), Picture2);
    Command4 = new QPushButton(QStringLiteral("Query"), Picture2);
    for (QPushButton *b : {Command2, Command3, Command4}) {
        b->setEnabled(false);
        row->addWidget(b);
    }
    row->addStretch(1);
}

void WindowSet::BuildWindowMenu(QMenu *mnuWindow)
{
    mnuCloseWindows = mnuWindow->addAction(QStringLiteral("Close"));
    mnuCloseAll = mnuWindow->addAction(QStringLiteral("Close All"));
    mnuWindowSeparator = mnuWindow->addSeparator();
    for (int i = 0; i < 6; ++i) {
        mnuWindowEntry[i] = mnuWindow->addAction(QString());
        mnuWindowEntry[i]->setCheckable(true);
        mnuWindowEntry[i]->setVisible(false);
    }
    mnuWindow->addSeparator();
    mnuShowServerWindow = mnuWindow->addAction(QStringLiteral("Show Server Window"));
    mnuShowChannelWindow = mnuWindow->addAction(QStringLiteral("Show Channel Window"));
    mnuShowQueryWindow = mnuWindow->addAction(QStringLiteral("Show Query Window"));
}

void WindowSet::Attach(FormArea &area)
{
    frmOrvelMain &frame = m_frame;
    Row server = row<frmOrvelIRC>();
    server.bar = Command2;
    server.show = mnuShowServerWindow;
    server.paneMenu = frame.mnuServer;
    Row channel = row<frmChan>();
    channel.bar = Command3;
    channel.show = mnuShowChannelWindow;
    channel.alsoEnabled = frame.Quiz().mnuStartTeleTrivia;
    channel.paneMenu = frame.mnuIncoming;
    Row chat = row<frmOrvelChat>();
    chat.bar = Command4;
    chat.show = mnuShowQueryWindow;
    chat.loadSound = QStringLiteral("chat.wav");
    chat.barShowsHidden = true;
    chat.ownActivationFirst = true;
    Row received = row<frmInData>();
    received.view = frame.mnuIndataWindow;
    Row sent = row<frmOutData>();
    sent.view = frame.mnuOutDataWindow;
    m_rows = {server, channel, chat, received, sent};

    // Each window is made with what it needs: nothing of the frame is looked up from inside.
    core::Session &session = frame.Session();
    const settings::FrameSettings &frameSettings = frame.Settings();
    Form<frmOrvelIRC>::SetMaker([&session, &frameSettings, &frame] {
        auto *w = new frmOrvelIRC(session, frameSettings);
        connect(w, &frmOrvelIRC::SetupWizardNeeded, &frame, &frmOrvelMain::mnuSetupWizard_Click);
        return w;
    });
    Form<frmChan>::SetMaker([&session, &frameSettings] { return new frmChan(session, frameSettings); });
    Form<frmInData>::SetMaker([&session] { return new frmInData(session); });
    Form<frmOutData>::SetMaker([&session] { return new frmOutData(session); });
    Form<frmOrvelChat>::SetMaker([&session, &frameSettings] { return new frmOrvelChat(session, frameSettings); });
    Form<frmMenu>::SetMaker([&session] { return new frmMenu(session); });

    connect(&area, &FormArea::Loading, this, &WindowSet::loading);
    connect(&area, &FormArea::Loaded, this, &WindowSet::loaded);
    connect(&area, &FormArea::Unloaded, this, &WindowSet::unloaded);
    // The frame's controls, wired from the rows.
    for (const Row &r : m_rows) {
        if (r.bar) connect(r.bar, &QPushButton::clicked, this, [this, bar = r.bar] { BarClicked(bar); });
        if (r.show) connect(r.show, &QAction::triggered, this, [this, show = r.show] { ShowClicked(show); });
        if (r.view) {
            // The handler decides the mark from what it was before the click.
            connect(r.view, &QAction::triggered, this, [this, view = r.view] {
                view->setChecked(!view->isChecked());
                ViewClicked(view);
            });
        }
    }
    for (int i = 0; i < 6; ++i) {
        connect(mnuWindowEntry[i], &QAction::triggered, this, [this, i] {
            // Keep the check mark under the windows' own control.
            mnuWindowEntry[i]->setChecked(!mnuWindowEntry[i]->isChecked());
            EntryClicked(i + 1);
        });
    }
}

WindowSet::~WindowSet()
{
    Form<frmOrvelIRC>::SetMaker(nullptr);
    Form<frmChan>::SetMaker(nullptr);
    Form<frmInData>::SetMaker(nullptr);
    Form<frmOutData>::SetMaker(nullptr);
    Form<frmOrvelChat>::SetMaker(nullptr);
    Form<frmMenu>::SetMaker(nullptr);
    // The nick list's pop-up is hidden, so closing the frame does not unload it like the
    // MDI children; it goes here, with the session it was made with.
    delete Form<frmMenu>::peek();
}

const WindowSet::Row *WindowSet::rowOf(const FormBase &form) const
{
    for (const Row &r : m_rows)
        if (r.kind == form.metaObject()) return &r;
    return nullptr;
}

void WindowSet::BarClicked(const QPushButton *bar)
{
    for (const Row &r : m_rows) {
        if (r.bar != bar) continue;
        // A bar button acts only while its window is loaded (its Show item is then disabled).
        FormBase *f = r.peek();
        if (r.show->isEnabled() || !f) return;
        if (r.barShowsHidden) {
            f->TakeKeyboard();
            return;
        }
        if (!f->SubWindow()) return;
        if (f->IsMinimized()) f->Restore();
        m_area->setActiveSubWindow(f->SubWindow());
        keyboardTo(*f);
        return;
    }
}

void WindowSet::ShowClicked(const QAction *show)
{
    // A Show item opens its window (loading it when it is not) and puts it in front.
    for (const Row &r : m_rows) {
        if (r.show != show) continue;
        FormBase &w = r.use();
        w.ShowForm();
        m_area->setActiveSubWindow(w.SubWindow());
        keyboardTo(w);
        return;
    }
}

void WindowSet::ViewClicked(const QAction *view)
{
    // A raw view's item shows it and sets its mark, or hides it and clears the mark.
    for (const Row &r : m_rows) {
        if (r.view != view) continue;
        if (r.view->isChecked()) {
            if (FormBase *v = r.peek()) v->HideForm();
            r.view->setChecked(false);
            return;
        }
        FormBase &v = r.use();
        v.ShowForm();
        r.view->setChecked(true);
        return;
    }
}

void WindowSet::EntryClicked(int n)
{
    if (n < 1 || n > 3) return;
    const QString caption = mnuWindowEntry[n - 1]->text();
    for (const Row &r : m_rows) {
        FormBase *f = r.peek();
        if (!f || caption != entryCaption(n, f->WindowListEntry().kind)) continue;
        if (!f->SubWindow() || !f->SubWindow()->isVisible()) return;
        m_area->setActiveSubWindow(f->SubWindow());
        f->Restore();
        keyboardTo(*f);
        return;
    }
}

// A window that opens: its bar button and Show item, and the pop-up menu of its pane,
// which is the frame's.
void WindowSet::loading(FormBase &form)
{
    const Row *r = rowOf(form);
    if (!r) return;
    if (r->wirePaneMenu) r->wirePaneMenu(form, r->paneMenu);
    if (r->bar) r->bar->setEnabled(true);
    if (r->alsoEnabled) r->alsoEnabled->setEnabled(true);
    if (r->show) r->show->setEnabled(false);
    if (!r->loadSound.isEmpty()) m_frame.Sound().PlaySnd(r->loadSound);
}

// The entry is claimed once the window's own load has run: the server window's load may
// run the setup wizard first.
void WindowSet::loaded(FormBase &form)
{
    const FormBase::ListEntry e = form.WindowListEntry();
    for (int n = 1; n <= e.entries; ++n) {
        QAction *a = mnuWindowEntry[n - 1];
        if (!a->isVisible()) {
            a->setText(entryCaption(n, e.kind));
            a->setVisible(true);
            return;
        }
    }
}

void WindowSet::unloaded(FormBase &form)
{
    if (const Row *r = rowOf(form)) {
        if (r->show) r->show->setEnabled(true);
        if (r->bar) r->bar->setEnabled(false);
        if (r->alsoEnabled) r->alsoEnabled->setEnabled(false);
        if (r->view) r->view->setChecked(false);
    }
    if (QAction *a = heldEntry(form)) {
        a->setText(QString());
        a->setVisible(false);
    }
}

QString WindowSet::entryCaption(int n, const QString &kind) const
{
    return QLatin1Char('&') + QString::number(n) + QLatin1Char(' ') + kind;
}

QAction *WindowSet::heldEntry(const FormBase &form) const
{
    const FormBase::ListEntry e = form.WindowListEntry();
    for (int n = 1; n <= e.entries; ++n)
        if (mnuWindowEntry[n - 1]->text() == entryCaption(n, e.kind)) return mnuWindowEntry[n - 1];
    return nullptr;
}

void WindowSet::MarkEntry(const FormBase &form, bool checked)
{
    if (QAction *a = heldEntry(form)) a->setChecked(checked);
}

bool WindowSet::OwnActivationFirst(const FormBase &form) const
{
    const Row *r = rowOf(form);
    return r && r->ownActivationFirst;
}

// The window bar, the Show items and the window list act through the rows, which find the
// window by the control.
void WindowSet::mnuWindowEntry_Click(int n) { EntryClicked(n); }
void WindowSet::Command2_Click() { BarClicked(Command2); }
void WindowSet::Command3_Click() { BarClicked(Command3); }
void WindowSet::Command4_Click() { BarClicked(Command4); }
void WindowSet::mnuShowServerWindow_Click() { ShowClicked(mnuShowServerWindow); }
void WindowSet::mnuShowChannelWindow_Click() { ShowClicked(mnuShowChannelWindow); }
void WindowSet::mnuShowQueryWindow_Click() { ShowClicked(mnuShowQueryWindow); }

void WindowSet::mnuCloseWindows_Click()
{
    if (QMdiSubWindow *w = m_area->activeSubWindow()) w->close();
}

void WindowSet::mnuCloseAll_Click()
{
    // Each unload lets the frame activate the next child, which is closed in turn.
    for (int guard = 0; guard < 64; ++guard) {
        QMdiSubWindow *w = m_area->activeSubWindow();
        if (!w) {
            const QList<QMdiSubWindow *> rest = m_area->subWindowList();
            for (QMdiSubWindow *c : rest)
                if (auto *f = qobject_cast<FormBase *>(c->widget()); f && !f->IsUnloaded()) { w = c; break; }
            if (!w) return;
        }
        w->close();
    }
}

void WindowSet::SyncWindowMenu()
{
    const bool any = mnuWindowOne->isVisible();
    mnuWindowSeparator->setVisible(any);
    mnuCloseWindows->setEnabled(any);
    mnuCloseAll->setEnabled(any);
}
