/*
 * Implements the shared harness. While a TestEnv lives, it points the platform's dialogs,
 * launcher, clipboard, settings store and end-of-program hook at recording doubles, makes
 * multimedia controls log to MultimediaLog(), keeps timers manual and socket hosts to loopback,
 * and works in its own temporary directory. start() and stop() build and tear down the single
 * frame, which RunningFrame() finds again among the top-level widgets. LoopbackServer accepts the
 * client on a free local port and accumulates its bytes, which lines() splits on demand; the
 * WaitUntil-based waits poll those bytes while spinning the event loop.
 */
#include "Harness.h"
#include "windows/frmOrvelIRC.h"
#include "frame/frmOrvelMain.h"
#include "net/TcpSocket.h"
#include "net/Timer.h"
#include "settings/SettingsFile.h"
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMdiArea>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QThread>

QString RecordingDialogs::InputBox(const QString &prompt, const QString &title, const QString &)
{
    prompts.append(prompt);
    // titles is shared with MsgBox and AskYesNo, so it holds every box's title in the order the
    // boxes were shown.
    titles.append(title);
    // Answers are consumed front first; once the list runs dry, every further prompt gets a null
    // QString.
    return answers.isEmpty() ? QString() : answers.takeFirst();
}

void RecordingDialogs::MsgBox(const QString &text, const QString &title, MsgIcon icon)
{
    messages.append(text);
    icons.append(icon);
    titles.append(title);
}

bool RecordingDialogs::AskYesNo(const QString &text, const QString &title)
{
    questions.append(text);
    titles.append(title);
    return yesNoAnswer;
}

bool RecordingLauncher::StartProgram(const QString &program, const QStringList &args)
{
    started.append({program, args});
    // Every start is reported as a success; nothing is launched, only recorded.
    return true;
}

QString MemorySettingsStore::GetSetting(const QString &app, const QString &section, const QString &key, const QString &def)
{
    // Keys are flattened, so app "A", section "S" and key "K" become "A/S/K"; a missing key yields
    // the caller's default.
    return values.value(app + QLatin1Char('/') + section + QLatin1Char('/') + key, def);
}

void MemorySettingsStore::SaveSetting(const QString &app, const QString &section, const QString &key, const QString &value)
{
    values.insert(app + QLatin1Char('/') + section + QLatin1Char('/') + key, value);
}

QStringList &MultimediaLog()
{
    // A function-local static, so the log exists before the first TestEnv and outlives each one;
    // TestEnv's constructor clears it.
    static QStringList log;
    return log;
}

namespace {
class RecordingMMControl : public MMControl
{
public:
    explicit RecordingMMControl(QString name) : m_name(std::move(name)) {}
    void SetDeviceType(const QString &t) override { m_type = t; }
    void SetFileName(const QString &f) override { m_file = f; }
    // Switches are ignored; only device type and file name reach the log.
    void SetSwitches(bool, bool, bool) override {}
    void Command(const QString &cmd) override
    {
        // Example: control "MMControl1" with type "T" and file "a.wav" given Play logs
        // "MMControl1:Play:T:a.wav", the form that Plays() matches.
        MultimediaLog().append(m_name + QLatin1Char(':') + cmd + QLatin1Char(':') + m_type + QLatin1Char(':') + m_file);
    }
    void SetVisible(bool on) override
    {
        // The base class still records the visibility before the change is logged.
        MMControl::SetVisible(on);
        MultimediaLog().append(m_name + QStringLiteral(":Visible:") + (on ? QLatin1Char('1') : QLatin1Char('0')));
    }
private:
    QString m_name, m_type, m_file;
};

// Stands in for ending the process: it only counts the calls.
void recordEnd(int) { ++TestEnv::endCalls; }

// Tests never reach beyond this machine, not even by a name lookup.
bool loopbackOnly(const QString &host)
{
    // "localhost" passes as is; anything else must parse as a literal address, so a host name is
    // refused without a lookup.
    if (host == QLatin1String("localhost")) return true;
    const QHostAddress a(host);
    return !a.isNull() && a.isLoopback();
}
} // namespace

int TestEnv::endCalls = 0;

TestEnv::TestEnv()
{
    m_oldCwd = QDir::currentPath();
    // The old directory is kept for the destructor; settings and files the test writes land in the
    // temporary one.
    QDir::setCurrent(dir.path());
    platform::setDialogs(&dialogs);
    platform::setLauncher(&launcher);
    platform::setClipboard(&clipboard);
    platform::setSettingsStore(&store);
    platform::setEndProgram(&recordEnd);
    SetMMControlFactory([](const QString &name) { return std::make_unique<RecordingMMControl>(name); });
    VbTimer::setRealTicks(false);
    TcpSocket::SetHostFilter(&loopbackOnly);
    MultimediaLog().clear();
    // endCalls is static, so it is reset here for each test.
    endCalls = 0;
}

TestEnv::~TestEnv()
{
    // The frame is torn down first, while the doubles it may still call are installed.
    stop();
    QDir::setCurrent(m_oldCwd);
    platform::setDialogs(nullptr);
    platform::setLauncher(nullptr);
    platform::setClipboard(nullptr);
    platform::setSettingsStore(nullptr);
    platform::setEndProgram(nullptr);
    SetMMControlFactory(nullptr);
}

void TestEnv::writeSetting(const QString &name, const QString &value) { settings::Write(name, value); }

void TestEnv::writeConnection(int port, const QString &nick, const QString &server, const QString &altnick,
                              const QString &email, const QString &realname)
{
    writeSetting(QStringLiteral("nick.msg"), nick);
    writeSetting(QStringLiteral("altnick.msg"), altnick);
    writeSetting(QStringLiteral("server.msg"), server);
    writeSetting(QStringLiteral("port.msg"), QString::number(port));
    writeSetting(QStringLiteral("email.msg"), email);
    writeSetting(QStringLiteral("realname.msg"), realname);
}

void TestEnv::writeFile(const QString &name, const QByteArray &content)
{
    // The path is relative to the current directory, which is the test's temporary one; a failed
    // open writes nothing and reports nothing.
    QFile f(QDir::current().filePath(name));
    if (f.open(QIODevice::WriteOnly)) f.write(content);
}

frmOrvelMain *RunningFrame()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *m = qobject_cast<frmOrvelMain *>(w)) return m;
    return nullptr;
}

frmOrvelMain &TestEnv::start()
{
    // Only one frame runs: a second start() returns the existing one without loading it again.
    if (frmOrvelMain *m = RunningFrame()) return *m;
    auto *m = new frmOrvelMain();
    m->MDIForm_Load();
    return *m;
}

core::Session &session() { return RunningFrame()->Session(); }

void TestEnv::stop()
{
    frmOrvelMain *m = RunningFrame();
    if (!m) return;
    // A frame deleted while shown would still get the MDI area's activation signal.
    m->hide();
    // Unload the children as the frame's close would, without running the frame's shut-down.
    for (QMdiSubWindow *w : m->MdiArea()->subWindowList()) w->close();
    // Closed sub-windows may be deleted later; pumping before and after the delete lets those and
    // the frame's own queued events finish.
    Pump();
    delete m;
    Pump();
}

LoopbackServer::LoopbackServer() : m_server(new QTcpServer(this))
{
    // Port 0 lets the system choose a free port, which port() reads back.
    m_server->listen(QHostAddress::LocalHost, 0);
    connect(m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *s = m_server->nextPendingConnection()) {
            // A new connection replaces the previous client, which is deleted later; the
            // disconnected flag restarts for the new one.
            if (m_client) m_client->deleteLater();
            m_client = s;
            m_disconnected = false;
            connect(s, &QTcpSocket::readyRead, this, [this, s] { m_received += s->readAll(); });
            connect(s, &QTcpSocket::disconnected, this, [this, s] {
                // Only the current client's disconnect counts, so a replaced socket closing late
                // does not set the flag.
                if (s == m_client) m_disconnected = true;
            });
        }
    });
}

LoopbackServer::~LoopbackServer()
{
    if (m_client) m_client->abort();
}

int LoopbackServer::port() const { return m_server->serverPort(); }
bool LoopbackServer::hasClient() const { return m_client && m_client->state() == QAbstractSocket::ConnectedState; }
bool LoopbackServer::waitForClient(int ms) { return WaitUntil([this] { return hasClient(); }, ms); }

void LoopbackServer::send(const QByteArray &bytes)
{
    // Without a client the bytes are dropped.
    if (!m_client) return;
    m_client->write(bytes);
    m_client->flush();
}

QList<QByteArray> LoopbackServer::lines() const
{
    QList<QByteArray> out;
    QByteArray rest = m_received;
    // Only complete lines are returned; a trailing fragment without CR LF stays in m_received for
    // a later call. Example: "A\r\nB\r\nC" yields A and B.
    for (qsizetype at = rest.indexOf("\r\n"); at >= 0; at = rest.indexOf("\r\n")) {
        out.append(rest.left(at));
        rest = rest.mid(at + 2);
    }
    return out;
}

bool LoopbackServer::waitForLine(const QByteArray &exact, int ms)
{
    // The bytes are split again on every check, so a line arriving at any time before the deadline
    // is found.
    return WaitUntil([&] { return lines().contains(exact); }, ms);
}

bool LoopbackServer::waitForLineStarting(const QByteArray &prefix, int ms)
{
    return WaitUntil([&] {
        for (const QByteArray &l : lines())
            if (l.startsWith(prefix)) return true;
        return false;
    }, ms);
}

bool LoopbackServer::waitForBytes(int count, int ms)
{
    return WaitUntil([&] { return m_received.size() >= count; }, ms);
}

void LoopbackServer::closeClient()
{
    if (m_client) m_client->disconnectFromHost();
}

bool LoopbackServer::waitForDisconnect(int ms) { return WaitUntil([this] { return m_disconnected; }, ms); }

bool WaitUntil(const std::function<bool()> &cond, int ms)
{
    QElapsedTimer t;
    t.start();
    while (!cond()) {
        // The condition is tested before the clock, so one that already holds returns true at
        // once, even with ms 0.
        if (t.elapsed() > ms) return false;
        // Each round runs events for at most 10 ms, and the 1 ms sleep keeps the loop from
        // spinning the CPU.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    return true;
}

void Pump(int rounds)
{
    for (int i = 0; i < rounds; ++i) {
        // Deferred deletes are sent explicitly, so objects given to deleteLater() are destroyed
        // within each round.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

QString PaneText(const RichPane *pane) { return pane->Text(); }

QList<RichPane::Run> TextRuns(const RichPane *pane)
{
    QList<RichPane::Run> out;
    for (const RichPane::Run &r : pane->Runs()) {
        QString t = r.text;
        // Runs that are only line breaks are dropped, so a "\n" run between two lines adds no
        // colour.
        t.remove(QLatin1Char('\n'));
        if (!t.isEmpty()) out.append(r);
    }
    return out;
}

QList<QColor> RunColours(const RichPane *pane)
{
    QList<QColor> out;
    for (const RichPane::Run &r : TextRuns(pane)) out.append(r.colour);
    return out;
}

QString LastLine(const RichPane *pane) { return pane->Text().section(QLatin1Char('\n'), -1); }

QStringList LastLines(const RichPane *pane, int n)
{
    const QStringList all = pane->Text().split(QLatin1Char('\n'));
    // When the pane has fewer than n lines, all of them are returned.
    return all.mid(std::max<qsizetype>(0, all.size() - n));
}

bool PaneHasLine(const RichPane *pane, const QString &line) { return pane->Text().split(QLatin1Char('\n')).contains(line); }

QColor LastColour(const RichPane *pane)
{
    const QList<RichPane::Run> runs = TextRuns(pane);
    return runs.isEmpty() ? QColor() : runs.last().colour;
}

QColor ColourOf(const RichPane *pane, const QString &line)
{
    const QList<RichPane::Run> runs = pane->Runs();
    // The search runs from the end, so the latest matching run wins.
    for (qsizetype i = runs.size() - 1; i >= 0; --i)
        if (QString(runs[i].text).remove(QLatin1Char('\n')) == line) return runs[i].colour;
    return QColor();
}

int Plays(const QString &file)
{
    int n = 0;
    for (const QString &e : MultimediaLog())
        if (e.startsWith(QLatin1String("MMControl1:Play:")) && e.endsWith(QLatin1Char(':') + file)) ++n;
    return n;
}

void TypeLine(QLineEdit *box, const QString &text)
{
    // The box is cleared first, so leftover text does not prefix the typed line.
    box->clear();
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
}

bool TypeAtFocus(const QString &text, bool enter)
{
    // Whatever has the keyboard when each key goes down: a window that takes it shows up.
    if (!QApplication::focusWidget()) return false;
    QTest::keyClicks(QApplication::focusWidget(), text);
    if (enter) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    return true;
}
