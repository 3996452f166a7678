#pragma once
// One IRC connection without any window: the socket, the framing of what it receives, the
// pace of automatic replies, sending, and the state every window consults. Each value has
// one setter, which tells the change with one signal; observers that must never lag (the
// connected-flag caption, the menus' check marks) are connected directly.
#include "core/ChannelMembers.h"
#include "core/CountDown.h"
#include "core/ReceivedLines.h"
#include "core/Screen.h"
#include "core/Teletrivia.h"
#include "settings/ConnectionSettings.h"
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <array>
#include <memory>
#include <optional>

class TcpSocket;

namespace core {

class LineTable;
class SessionAccess;
enum class MenuItem;
struct Pick;
bool RunMenuItem(Session &session, MenuItem item, const Pick &pick);

// Where the user stands with the channel: no channel, a /JOIN typed and its names list
// awaited, or in the channel.
enum class ChannelState { None = 0, JoinSent = 1, Joined = 2 };

// At most Size automatic replies in any Window ms, so a flood of requests cannot get us
// dropped for flooding the server. Measured on the monotonic clock.
class ReplyBudget
{
public:
    static constexpr int Size = 4;
    static constexpr qint64 Window = 10000;
    // True, and counted, when a reply may go out now.
    bool Take();
private:
    QElapsedTimer m_clock;
    std::array<qint64, Size> m_sentAt{};  // a ring of the last replies' times
    int m_next = 0, m_used = 0;
};

// The windows read the state and follow its change signals; they change nothing
// themselves. What the user does reaches the session as a request (join, quit through the
// menu table, close the channel window, cancel the attempt, show a raw view), and only the
// core's own classes set a value.
class Session : public QObject
{
    Q_OBJECT
public:
    // What the session shows goes to the screen, which must outlive it.
    explicit Session(Screen &screen, QObject *parent = nullptr);
    ~Session() override;

    // ---- state ----
    // Our nick on the server.
    const QString &Nick() const { return m_nick; }
    // The host and port the Connect button connects to: the server setting, or the host of
    // the last /SERVER. Never the name a server gives itself in its welcome.
    const QString &ServerAddress() const { return m_serverAddress; }
    const QString &ServerPort() const { return m_serverPort; }
    // The server's name: the host connected to until the welcome names the server.
    const QString &ServerName() const { return m_serverName; }
    // What the USER line registers with.
    const QString &RealName() const { return m_realName; }
    const QString &EmailAddress() const { return m_email; }
    core::ChannelState ChannelState() const { return m_channelState; }
    // The channel the last /JOIN named, without a key or a second channel; none on a new
    // connection.
    const QString &CurrentChannel() const { return m_currentChannel; }
    // A /JOIN of the channel went out: the channel becomes current and its replies are
    // awaited. The channel and state it replaces come back when the server refuses it.
    void BeginJoin(const QString &channel);
    // A /NICK: registered with a server, the nick becomes ours when the server echoes the
    // change; still registering it is used at once and stored when the welcome names it;
    // offline it is taken at once (the nick setting and, while a connection is shown, the
    // caption).
    void RequestNick(const QString &nick);
    // True when the name is the current channel, letter case aside: servers spell a
    // channel their own way.
    bool IsCurrentChannel(QStringView name) const;
    // The connected flag: "nick on server" from the moment an attempt starts, "" when not
    // connected. It is the server window's caption.
    const QString &ConnectedCaption() const { return m_caption; }
    bool IsConnectedFlag() const { return !m_caption.isEmpty(); }
    static QString ConnectedAs(const QString &nick, const QString &server) { return nick + QStringLiteral(" on ") + server; }
    // The raw views: every received block, every sent line.
    bool ShowReceived() const { return m_showReceived; }
    bool ShowSent() const { return m_showSent; }
    // The user shows or hides a raw view.
    void ViewReceived(bool on) { SetShowReceived(on); }
    void ViewSent(bool on) { SetShowSent(on); }

    // Protocol bookkeeping that nothing outside the connection watches.
    // Set by the server's welcome; until then every server's lines are shown.
    bool WelcomeSeen() const { return m_welcomeSeen; }
    // The nick a /NICK (or the alternative nick) asked the server for, until the server's
    // echo or, while registering, its welcome makes it ours.
    const QString &RequestedNick() const { return m_requestedNick; }

    // The connection settings as loaded; the live values above are taken from them when
    // a connection starts.
    settings::ConnectionSettings &Settings() { return m_settings; }
    // The live values taken from the settings as they stand: at start and after Setup.
    void TakeSettings();

    // The channel's members, the quiz and the connect count-down.
    ChannelMembers &Members() { return m_members; }
    Teletrivia &Game() { return m_game; }
    CountDown &Countdown() { return m_countdown; }

    // ---- the connection ----
    core::Screen &Display() { return m_screen; }
    TcpSocket &Socket() { return *m_socket; }
    ReceivedLines &Framing() { return m_framing; }
    // Runs received text through the framing and the line table, as a block that arrives
    // on the socket does: shown in the received-data view while it is on, its complete
    // lines handled in order, what it shows shown once at its end. A block whose connection
    // is closed meanwhile stops there.
    void Feed(const QString &received);
    // Sends one IRC line: the text up to its first CR, LF or NUL, then CR LF. The line is
    // shown in the sent-data view while it is on, and told by Sent, whether or not the
    // socket could take it.
    void SendData(const QString &line);
    // Sends an automatic reply (one the user did not ask for) when it is one whole line
    // and the reply budget allows it; false when it was not sent. A reply that a CR, LF
    // or NUL in received text would cut short is not sent at all.
    bool SendReply(const QString &line);
    // The same without the budget, for lines whose pace the program sets itself.
    bool SendWhole(const QString &line);
    // The windows' requests.
    // The server window loads: no channel is joined until a /JOIN.
    void ServerWindowLoaded() { SetChannelState(core::ChannelState::None); }
    // The channel window closed: the list goes with it, and nothing more is asked or said
    // for the channel until a join. Leaving sends the channel's PART first.
    void ChannelWindowClosed(bool leave);
    // The user gives up the attempt (or closes the socket): the count-down stops and the
    // connection is gone, "\x01 Disconnected" written in the server pane.
    void CancelAttempt();
    // The count-down stops where it stands; the attempt goes on without a time-out.
    void HoldCountdown() { m_countdown.Hold(); }
    // The quiz's indicator clicked: the next tick asks (a click) or reveals (a double click).
    void PickQuizPhase(TriviaPhase phase) { m_game.SetPhase(phase); }

    // Closes the socket; the next connection then starts clean (see StartClean).
    void CloseSocket();

    // The Connect button's attempt: to the address and port, with the count-down watching
    // it; the connected flag goes up at once.
    void Connect();
    // /SERVER: an attempt to the host with the connection settings as loaded (the stored
    // server decides whether the host counts), without the count-down.
    void ConnectTo(const QString &host);
    // The connection is gone, whoever ended it (the peer, our own close, a failed attempt):
    // the socket is closed and the connected flag, the connect controls, the count-down's
    // step and a running game return to their disconnected state. "\x01 Disconnected" is
    // written in the given style first (nothing without one).
    void ConnectionGone(std::optional<ServerStyle> note);
    // An attempt that did not connect: reported with the sound and the error line, then gone.
    void AttemptFailed();
    // Forgets what a connection left behind: a held half line, a line being dropped, a
    // CR waiting for its LF, the channel state, the welcome and a nick a /NICK asked for.
    void StartClean();
    // A new owner takes the session up (the server window, loaded again): nothing of the
    // previous one's connection carries over but the values above, the members and the
    // quiz's answer; the quiz is stopped at its ask phase.
    void Reopen();

signals:
    void NickChanged(const QString &nick);
    void ServerAddressChanged(const QString &host);
    void ServerPortChanged(const QString &port);
    void ServerNameChanged(const QString &name);
    void RealNameChanged(const QString &name);
    void EmailAddressChanged(const QString &address);
    void ChannelStateChanged(core::ChannelState state);
    void CurrentChannelChanged(const QString &channel);
    void ConnectedCaptionChanged(const QString &caption);
    void ShowReceivedChanged(bool on);
    void ShowSentChanged(bool on);
    // Every line SendData passed on, as it went out (without its CR LF).
    void Sent(const QString &line);
    // The connect controls follow these: an attempt of the Connect button started, the
    // connection came up, the connection is gone.
    void AttemptStarted();
    void Connected();
    void ConnectionEnded();

private:
    friend class LineTable;
    friend class SessionAccess;  // tests put the session in a state directly
    friend bool RunMenuItem(Session &session, MenuItem item, const Pick &pick);

    void SetNick(const QString &nick);
    void SetServerAddress(const QString &host);
    void SetServerPort(const QString &port);
    void SetServerName(const QString &name);
    void SetRealName(const QString &name);
    void SetEmailAddress(const QString &address);
    void SetChannelState(core::ChannelState state);
    void SetCurrentChannel(const QString &channel);
    void SetConnectedCaption(const QString &caption);
    void SetShowReceived(bool on);
    void SetShowSent(bool on);
    void SetWelcomeSeen(bool seen) { m_welcomeSeen = seen; }
    void SetRequestedNick(const QString &nick) { m_requestedNick = nick; }
    // The server refused a /JOIN: the channel and state it replaced come back.
    void JoinRefused();
    // We are no longer in the channel: our part was echoed, or its window was closed.
    void LeftChannel() { SetChannelState(core::ChannelState::None); }
    // Our nick changes: the caption follows while it shows a connection; a nick the user
    // chose also becomes the nick setting, file and all.
    void ChangeNick(const QString &nick, bool chosen);

    // Both kinds of attempt: the attempt is announced, the connected flag goes up and the
    // CD plays when the settings ask for it.
    void attemptUnderWay();
    // The socket's events.
    void socketConnected();
    void socketClosed();
    void dataArrived();
    void attemptFailedSoon();

    QString m_nick, m_serverAddress, m_serverPort, m_serverName, m_realName, m_email;
    core::ChannelState m_channelState = core::ChannelState::None;
    QString m_currentChannel, m_caption;
    bool m_showReceived = false, m_showSent = false;
    bool m_welcomeSeen = false;
    // What a pending join replaced.
    QString m_channelBeforeJoin;
    core::ChannelState m_stateBeforeJoin = core::ChannelState::None;
    QString m_requestedNick;
    settings::ConnectionSettings m_settings;
    core::Screen &m_screen;
    TcpSocket *m_socket;
    ReceivedLines m_framing;
    ReplyBudget m_budget;
    ChannelMembers m_members;
    Teletrivia m_game;
    CountDown m_countdown;
    std::unique_ptr<LineTable> m_table;
    // Counts the socket's closes, so a block can tell that its connection went meanwhile.
    quint64 m_closes = 0;
};

} // namespace core
