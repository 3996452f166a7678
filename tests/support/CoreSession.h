#pragma once
// A session with no window and no socket for the core's tests: received bytes are decoded
// as the socket decodes them, and what it sends and shows is collected.
#include "RecordingScreen.h"
#include "SessionAccess.h"
#include "core/Commands.h"
#include "core/Session.h"
#include "net/TcpSocket.h"
#include <QSignalSpy>

struct CoreSession
{
    RecordingScreen screen;
    core::Session session{screen};
    QSignalSpy spy{&session, &core::Session::Sent};
    QByteArray carry;

    // Counted as connected as "abc"; with a server name, its welcome seen.
    explicit CoreSession(const QString &caption, const QByteArray &welcomedBy = {})
    {
        core::SessionAccess state(session);
        state.SetNick(QStringLiteral("abc"));
        session.Settings().Set(settings::ConnectionSettings::Item::Nick, QStringLiteral("abc"));
        state.SetConnectedCaption(caption);
        if (!welcomedBy.isEmpty()) feed(":" + welcomedBy + " 001 abc :Welcome\r\n");
        take();
    }
    // Joined to #c with the given names, the join typed on the server line.
    void join(const QByteArray &names)
    {
        core::RunEntered(session, core::InputLine::Server, QStringLiteral("/JOIN #c"));
        feed(":abc!u@h JOIN :#c\r\n:irc.test 332 abc #c :The topic\r\n:irc.test 353 abc = #c :" + names +
             "\r\n:irc.test 366 abc #c :End of /NAMES list.\r\n");
        take();
    }
    // Feeds one arrival and returns the lines sent in answer.
    QStringList feed(const QByteArray &bytes)
    {
        session.Feed(DecodeIncoming(carry, bytes));
        return sent();
    }
    QStringList sent()
    {
        QStringList out;
        for (const QList<QVariant> &s : spy) out << s.at(0).toString();
        spy.clear();
        return out;
    }
    // What was shown since the last look, without the windows it used (the window tests' part).
    QStringList shown()
    {
        QStringList out = screen.take();
        out.removeIf([](const QString &call) { return call.startsWith(QLatin1String("use ")); });
        return out;
    }
    void take()
    {
        sent();
        screen.take();
    }
};
