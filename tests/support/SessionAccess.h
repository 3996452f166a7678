#pragma once
// Puts a session in a state directly, as only the core's own classes may: tests set the
// channel, the nick or the connected flag without going through a server.
#include "core/Session.h"

namespace core {

class SessionAccess
{
public:
    explicit SessionAccess(Session &session) : m_s(session) {}
    void SetNick(const QString &nick) { m_s.SetNick(nick); }
    void SetServerName(const QString &name) { m_s.SetServerName(name); }
    void SetServerAddress(const QString &host) { m_s.SetServerAddress(host); }
    void SetServerPort(const QString &port) { m_s.SetServerPort(port); }
    void SetRealName(const QString &name) { m_s.SetRealName(name); }
    void SetEmailAddress(const QString &address) { m_s.SetEmailAddress(address); }
    void SetChannelState(ChannelState state) { m_s.SetChannelState(state); }
    void SetCurrentChannel(const QString &channel) { m_s.SetCurrentChannel(channel); }
    void SetConnectedCaption(const QString &caption) { m_s.SetConnectedCaption(caption); }

private:
    Session &m_s;
};

} // namespace core
