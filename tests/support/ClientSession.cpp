/*
 * Drives the real client through a test server so that tests can type commands, feed server lines
 * and read back what the client sent and showed. The constructor writes the port and settings into
 * the test environment, picks the timer tick mode, starts and shows the main form and keeps the
 * server window as s. With port 0 the local srv answers as the IRC server, and the helpers script
 * its replies. feed and sent wait for a marker line to know the client has caught up. mark records
 * where the pane and the multimedia log stood, so that later reads report only what came after.
 */
#include "ClientSession.h"
#include "net/Timer.h"

ClientSession::ClientSession(int port, const Settings &settings, Ticks ticks) : m_loopback(port == 0)
{
    env.writeConnection(m_loopback ? srv.port() : port);
    for (const auto &[name, value] : settings) env.writeSetting(name, value);
    // The tick mode is set for VbTimer as a whole, before the forms and their timers start.
    VbTimer::setRealTicks(ticks == Ticks::Real);
    m = &env.start();
    m->show();
    s = &form<frmOrvelIRC>();
    mark();
}

bool ClientSession::connectByButton()
{
    m->Connection().cmdConnect_Click();
    bool ok = srv.waitForClient() && srv.waitForLineStarting("USER ");
    // A server answers registration at once; its first words end the count-down.
    srv.send(":127.0.0.1 NOTICE * :*** Checking your registration\r\n");
    ok = ok && WaitUntil([this] { return !m->Connection().Timer2->Enabled(); });
    srv.clear();
    mark();
    return ok;
}

bool ClientSession::connect(const QString &serverName)
{
    typeServer(QStringLiteral("/SERVER 127.0.0.1"));
    if (m_loopback) {
        if (!srv.waitForClient() || !srv.waitForLineStarting("USER ")) return false;
        srv.clear();
        // For connect("irc.test") this sends ":irc.test 001 <nick> :Welcome", and the wait below
        // ends once the session takes irc.test as its server name.
        srv.send(":" + serverName.toUtf8() + " 001 " + session().Nick().toUtf8() + " :Welcome\r\n");
    }
    const bool ok = WaitUntil([&] { return session().ServerName() == serverName; });
    mark();
    return ok;
}

bool ClientSession::join(const QString &channel, const QByteArray &names)
{
    typeServer(QStringLiteral("/JOIN ") + channel);
    if (m_loopback) {
        const QByteArray c = channel.toUtf8(), n = session().Nick().toUtf8(), from = ":" + session().ServerName().toUtf8();
        srv.send(":" + n + "!u@h JOIN :" + c + "\r\n" + from + " 332 " + n + " " + c + " :The topic\r\n" + from + " 353 " +
                 n + " = " + c + " :" + names + "\r\n" + from + " 366 " + n + " " + c + " :End of /NAMES list.\r\n");
    }
    if (!WaitUntil([this] { return s && session().ChannelState() == core::ChannelState::Joined; })) return false;
    if (m_loopback) drain();
    return true;
}

bool ClientSession::feed(const QByteArray &bytes)
{
    // A fresh token per call (sync1, sync2 and so on) keeps an earlier PONG from ending this wait.
    const QByteArray token = "sync" + QByteArray::number(++m_sync);
    srv.send(bytes + "PING :" + token + "\r\n");
    Lines before;
    const bool seen = WaitUntil([&] {
        const Lines all = srv.lines();
        for (qsizetype i = 0; i < all.size(); ++i) {
            if (all[i].startsWith("PONG ") && all[i].endsWith(" :" + token)) {
                // In a channel the PING also asks for the names: wait for that line too.
                if (s && session().ChannelState() == core::ChannelState::Joined && i + 1 >= all.size()) return false;
                // Only the lines before the PONG are kept. The PONG and anything after it go with
                // the clear below, and on a time-out nothing is kept.
                before = all.mid(0, i);
                return true;
            }
        }
        return false;
    });
    srv.clear();
    m_kept += before;
    return seen;
}

Lines ClientSession::repliesTo(const QByteArray &bytes)
{
    const bool seen = feed(bytes);
    Lines out;
    out.swap(m_kept);
    if (!seen) out.append("<no PONG for sync" + QByteArray::number(m_sync) + ">");
    return out;
}

Lines ClientSession::sent()
{
    Lines out;
    out.swap(m_kept);
    if (!s) return out << QByteArrayLiteral("<no server window>");
    // The marker goes out through the client's own send path after everything sent so far. The
    // lines received before it are therefore the client's output since the last clear, and
    // removeLast drops the marker.
    s->SendData(QStringLiteral("MARK"));
    if (!srv.waitForLine("MARK")) return out << QByteArrayLiteral("<marker never arrived>");
    Lines rest = srv.lines();
    rest.removeLast();
    srv.clear();
    return out + rest;
}

void ClientSession::mark()
{
    m_paneMark = s ? int(s->Incoming->Text().size()) : 0;
    m_mmMark = int(MultimediaLog().size());
}

QString ClientSession::paneSinceMark() const
{
    if (!s) return QString();
    QString t = s->Incoming->Text().mid(m_paneMark);
    t.remove(QStringLiteral("\nPING? PONG!"));
    return t;
}

QStringList ClientSession::soundsSinceMark() const
{
    QStringList out;
    const QStringList &log = MultimediaLog();
    for (int i = m_mmMark; i < log.size(); ++i) {
        // A Close names whatever file was open before: it belongs to the sound after it.
        const bool isClose = log[i].contains(QLatin1String(":Close:"));
        const bool pingSound = isClose ? (i + 1 < log.size() && log[i + 1].endsWith(QLatin1String(":Open:WaveAudio:ping.wav")))
                                       : log[i].endsWith(QLatin1String(":ping.wav"));
        if (pingSound) continue;
        // A kept Close entry is cut to its first two colon fields, so "a:b:Close:old.wav" becomes
        // "a:b".
        out.append(isClose ? log[i].section(QLatin1Char(':'), 0, 1) : log[i]);
    }
    return out;
}
