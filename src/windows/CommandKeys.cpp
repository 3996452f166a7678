/*
 * Splits what was typed into a command line into single lines and runs each through the session,
 * stopping as soon as a command has unloaded or destroyed the window.
 */
#include "windows/CommandKeys.h"
#include "platform/Forms.h"
#include <QLineEdit>

namespace commands {

QStringList TypedLines(const QString &typed)
{
    QString t = typed;
    t.replace(QChar(0), QLatin1Char(' '));
    // CR LF is replaced first, so "a\r\nb\rc" gives the lines a, b and c.
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

void EnterLines(core::Session &session, FormBase &window, QLineEdit &box, int &KeyAscii, core::InputLine where)
{
    if (KeyAscii == 27) {
        KeyAscii = 0;
        window.Minimize();
        return;
    }
    const QString text = box.text();
    if (KeyAscii != 13 || text.isEmpty()) return;
    KeyAscii = 0;
    // A command may unload the window (a message box runs its own event loop).
    const QPointer<FormBase> alive(&window);
    for (const QString &line : TypedLines(text)) {
        if (line.startsWith(QLatin1Char('/'))) box.setText(line.mid(1));
        core::RunEntered(session, where, line);
        // The pointer is checked before IsUnloaded, so a deleted window is never touched.
        if (!alive || window.IsUnloaded()) return;
    }
    box.clear();
}

} // namespace commands
