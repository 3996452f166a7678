#include "platform/KeyboardMenu.h"
#include <QContextMenuEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QVariant>
#include <QWidget>
#include <optional>

namespace {
std::optional<QPoint> g_keyboardPoint;

class MenuKeys : public QObject
{
public:
    MenuKeys(QWidget *control, std::function<void()> open) : QObject(control), m_open(std::move(open)) {}

protected:
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        // Some platforms turn the Menu key into a context-menu event as well as a key press:
        // the key press alone opens the pop-up.
        if (e->type() == QEvent::ContextMenu)
            return static_cast<QContextMenuEvent *>(e)->reason() == QContextMenuEvent::Keyboard;
        if (e->type() != QEvent::KeyPress) return false;
        const auto *k = static_cast<QKeyEvent *>(e);
        const bool menuKey = k->key() == Qt::Key_Menu && k->modifiers() == Qt::NoModifier;
        const bool shiftF10 = k->key() == Qt::Key_F10 && k->modifiers() == Qt::ShiftModifier;
        if (!menuKey && !shiftF10) return false;
        auto *w = static_cast<QWidget *>(watched);
        // Below the caret of a line box, the current entry of a list; else the control's middle.
        const QRect at = w->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        g_keyboardPoint = w->mapToGlobal(at.isValid() && w->rect().intersects(at) ? at.bottomLeft() : w->rect().center());
        m_open();  // may close the window, and with it this filter
        g_keyboardPoint.reset();
        return true;
    }

private:
    std::function<void()> m_open;
};
} // namespace

void OpenMenuByKeyboard(QWidget *control, std::function<void()> open)
{
    control->installEventFilter(new MenuKeys(control, std::move(open)));
}

QPoint PopupPoint() { return g_keyboardPoint.value_or(QCursor::pos()); }
