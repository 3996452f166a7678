#include "platform/Forms.h"
#include <QApplication>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>

namespace {
FormArea *g_area = nullptr;

// Closing a child window's frame runs the form's unload first.
class UnloadFilter : public QObject
{
public:
    explicit UnloadFilter(FormBase *f) : QObject(f), m_form(f) {}
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Close && m_form) m_form->RunUnload();
        return false;
    }
private:
    QPointer<FormBase> m_form;
};
} // namespace

void SetFormArea(FormArea *area) { g_area = area; }

FormArea *formArea() { return g_area; }

QWidget *mainWindow() { return g_area ? g_area->Window() : nullptr; }

QWidget *keyboardOwner()
{
    if (QWidget *focus = QApplication::focusWidget()) return focus;
    const QWidget *frame = mainWindow();
    return frame ? frame->focusWidget() : nullptr;
}

bool MoveFocusInMainWindow(bool next)
{
    QWidget *top = mainWindow();
    if (!top) return false;
    const QMdiSubWindow *active = g_area->MdiArea()->activeSubWindow();
    auto reachable = [&](QWidget *w) {
        if (w->window() != top || !w->isVisible() || !w->isEnabled()) return false;
        if ((w->focusPolicy() & Qt::TabFocus) != Qt::TabFocus || w->focusProxy()) return false;
        // The child windows' frames and the area that holds them are no stops of their own.
        if (qobject_cast<QMdiSubWindow *>(w) || qobject_cast<QMdiArea *>(w)) return false;
        for (QWidget *p = w->parentWidget(); p && p != top; p = p->parentWidget())
            if (auto *sub = qobject_cast<QMdiSubWindow *>(p)) return sub == active;
        return true;
    };
    QWidget *from = QApplication::focusWidget();
    if (!from || from->window() != top) from = top;
    for (QWidget *w = from;;) {
        w = next ? w->nextInFocusChain() : w->previousInFocusChain();
        if (w == from) return false;
        if (!reachable(w)) continue;
        w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        // A control that hands the keyboard straight on (a pane to its command line) is passed by.
        if (top->focusWidget() == w) return true;
    }
}

FormBase::FormBase(QWidget *parent) : QWidget(parent) {}

void FormBase::setCaption(const QString &caption)
{
    m_caption = caption;
    // Qt reads "[*]" in a title as its modified marker; doubled, it shows literally.
    QString title = caption;
    title.replace(QLatin1String("[*]"), QLatin1String("[*][*]"));
    setWindowTitle(title);
    if (m_sub) m_sub->setWindowTitle(title);
}

void FormBase::Attach()
{
    // Without an area (there is no main window yet) a window stays one of its own.
    if (!IsMdiChild() || m_sub || !g_area) return;
    QMdiArea *area = g_area->MdiArea();
    m_sub = new QMdiSubWindow;
    m_sub->setWidget(this);
    m_sub->setAttribute(Qt::WA_DeleteOnClose);
    // Start at the form's own size (a fresh sub-window would shrink to its minimum), sized
    // before the area places it, so that the place found is one for this size.
    const QSize inner = size().isValid() && width() > 100 ? size() : QSize(480, 280);
    m_sub->resize(SubWindowSizeFor(inner));
    area->addSubWindow(m_sub);
    setCaption(m_caption);
    m_sub->installEventFilter(new UnloadFilter(this));
    m_sub->hide();
}

void FormBase::RunLoad()
{
    // The load may run event loops of its own (a message box) in which the window goes.
    const QPointer<FormBase> self(this);
    if (g_area) emit g_area->Loading(*this);
    Form_Load();
    if (self && !m_unloaded && g_area) emit g_area->Loaded(*this);
}

void FormBase::ShowForm()
{
    if (!m_sub) {
        show();
        return;
    }
    const bool opening = m_sub->isHidden();
    m_sub->show();
    // A window that opens lies wholly in the frame, title bar and command line included.
    if (opening && g_area) emit g_area->Opened(m_sub);
}

void FormBase::CentreOverFrame()
{
    const QWidget *frame = mainWindow();
    if (!frame || m_sub) return;
    // Not shown yet, the window's own border is unknown: the frame's is a good guess.
    const QSize outer = isVisible() ? frameGeometry().size() : size() + (frame->frameGeometry().size() - frame->size());
    QRect r(QPoint(), outer);
    r.moveCenter(frame->frameGeometry().center());
    if (const QScreen *screen = frame->screen()) {
        const QRect avail = screen->availableGeometry();
        r.moveLeft(qBound(avail.left(), r.left(), qMax(avail.left(), avail.right() + 1 - r.width())));
        r.moveTop(qBound(avail.top(), r.top(), qMax(avail.top(), avail.bottom() + 1 - r.height())));
    }
    move(r.topLeft());
}

void FormBase::HideForm()
{
    const bool keyboard = hasKeyboard();
    if (m_sub) m_sub->hide();
    else hide();
    if (keyboard) passKeyboard();
}

bool FormBase::hasKeyboard() const
{
    const QWidget *focus = keyboardOwner();
    return focus && Frame()->isAncestorOf(focus);
}

void FormBase::passKeyboard()
{
    if (!m_sub || !g_area) {
        if (QWidget *focus = keyboardOwner(); focus && isAncestorOf(focus)) focus->clearFocus();
        return;
    }
    QMdiArea *area = g_area->MdiArea();
    const QList<QMdiSubWindow *> order = area->subWindowList(QMdiArea::ActivationHistoryOrder);
    for (auto it = order.crbegin(); it != order.crend(); ++it) {
        QMdiSubWindow *w = *it;
        if (w == m_sub || !w->isVisible() || w->isMinimized()) continue;
        if (auto *f = qobject_cast<FormBase *>(w->widget()); f && !f->IsUnloaded()) {
            f->TakeKeyboard();
            return;
        }
    }
    // No window is left to type in: the keyboard goes to the area, into no box.
    area->setFocus(Qt::OtherFocusReason);
}

void FormBase::TakeKeyboard()
{
    BringToFront();
    if (QWidget *line = TypingLine(); line && line->isVisible()) line->setFocus(Qt::OtherFocusReason);
}

void FormBase::Unload()
{
    if (m_unloaded) return;
    if (m_sub) m_sub->close();
    else close();
}

void FormBase::RunUnload()
{
    if (m_unloaded) return;
    m_unloaded = true;
    const QPointer<FormBase> self(this);
    Form_Unload();
    if (self && g_area) emit g_area->Unloaded(*this);
}

void FormBase::BringToFront()
{
    ShowForm();
    if (IsMinimized()) Restore();
    if (m_sub && g_area) {
        g_area->MdiArea()->setActiveSubWindow(m_sub);
    } else {
        raise();
        activateWindow();
    }
}

void FormBase::Minimize()
{
    const bool keyboard = hasKeyboard();
    if (m_sub) m_sub->showMinimized();
    else showMinimized();
    if (keyboard) passKeyboard();
}

void FormBase::Restore()
{
    if (m_sub) m_sub->showNormal();
    else showNormal();
}

bool FormBase::IsMinimized() const { return m_sub ? m_sub->isMinimized() : isMinimized(); }

QWidget *FormBase::Frame() const { return m_sub ? static_cast<QWidget *>(m_sub) : const_cast<FormBase *>(this); }

bool FormBase::focusNextPrevChild(bool next)
{
    // A child window's Tab runs on into the main window's own controls and back.
    if (m_sub && g_area) return MoveFocusInMainWindow(next);
    return QWidget::focusNextPrevChild(next);
}

void FormBase::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    Form_Resize();
}

void FormBase::closeEvent(QCloseEvent *e)
{
    if (!m_sub) {
        RunUnload();
        setAttribute(Qt::WA_DeleteOnClose);
    }
    QWidget::closeEvent(e);
}
