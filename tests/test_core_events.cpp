// Channel events once joined, without any window: whois replies, joins, parts, quits, nick
// and mode changes, kicks, as the members they leave and the lines (text and style) they
// show. test_events keeps what the windows do with them.
#include "CoreSession.h"
#include <QRegularExpression>
#include <QTest>

namespace {
const QString Sep = QStringLiteral("channel Rule: -=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-");

// A session registered as "abc" with irc.test and joined to #c with the given names.
struct Joined : CoreSession
{
    explicit Joined(const QByteArray &names = "@op +vo carl abc") : CoreSession(QStringLiteral("abc on irc.test"), "irc.test")
    {
        join(names);
    }
    // Feeds one arrival and returns what it showed; what it sent stays for sent().
    QStringList shows(const QByteArray &bytes)
    {
        session.Feed(DecodeIncoming(carry, bytes));
        return shown();
    }
    QStringList nicks() { return session.Members().Items(); }
};

QStringList events(std::initializer_list<const char *> lines)
{
    QStringList out;
    for (const char *l : lines) out << QStringLiteral("channel Event: \x01 ") + QString::fromUtf8(l);
    return out;
}
} // namespace

class CoreEventsTest : public QObject
{
    Q_OBJECT
private slots:
    void whoisInOneArrivalAndEndInALaterOne();
    void membersComeGoAndChange();
    void modeChangesKeepTheList();
    void forgedEventTextDoesNothing();
    void kickOfAnotherMemberRemovesThem();
    void removalsKeepTheUsersPick();
    void ownPartEchoAndTopic();
};

void CoreEventsTest::whoisInOneArrivalAndEndInALaterOne()
{
    Joined j;
    // Shown without the formatting marks of the server's text, in the server pane as well.
    QCOMPARE(j.shows(":irc.test 311 abc bob ~bob host.example * :\x02" "Bob\x02 Real\r\n"
                     ":irc.test 319 abc bob :\x1F@#c\x1F #other\r\n"
                     ":irc.test 312 abc bob irc.test :\x03" "04The test\x0F server\r\n"
                     ":irc.test 318 abc bob :End of WHOIS list\r\n"),
             (QStringList{Sep, "sound: whois.wav", "channel Whois: \x01 User: Bob Real", "server Server: Bob Real",
                          "channel Whois: \x01 Channels: @#c #other", "server Server: @#c #other",
                          "channel Whois: \x01 Server: The test server", "server Server: The test server",
                          "channel Whois: \x01 End of Whois for Bob Real", Sep, "server Server: End of WHOIS list"}));
    // The whois text lives for one arrival only.
    QCOMPARE(j.shows(":irc.test 318 abc bob :End of WHOIS list\r\n"),
             (QStringList{"channel Whois: \x01 End of Whois for ", Sep, "server Server: End of WHOIS list"}));
}

void CoreEventsTest::membersComeGoAndChange()
{
    Joined j;
    QCOMPARE(j.nicks(), (QStringList{"+vo", "@op", "abc", "carl"}));
    // The server may spell the channel otherwise, and put a ":" before a last parameter or not.
    QCOMPARE(j.shows(":dave!d@h JOIN #C\r\n"), events({"dave has joined #c"}));
    QCOMPARE(j.nicks(), (QStringList{"+vo", "@op", "abc", "carl", "dave"}));
    // A nick that merely begins with ours joins as someone else.
    QCOMPARE(j.shows(":abcd!d@h JOIN :#c\r\n"), events({"abcd has joined #c"}));
    j.shows(":abcd!d@h PART #c\r\n");
    QCOMPARE(j.shows(":dave!d@h PART :#c\r\n"), events({"dave has Left #c"}));
    QCOMPARE(j.nicks(), (QStringList{"+vo", "@op", "abc", "carl"}));
    QCOMPARE(j.shows(":carl!c@h QUIT :\x02Gone\x02 \x03" "4,1fishing\r\n"), events({"carl Has Quit IRC (Gone fishing)"}));
    QCOMPARE(j.nicks(), (QStringList{"+vo", "@op", "abc"}));
    // A voiced member keeps the "+", an operator the "@".
    // The chat follows a partner's new nick.
    QCOMPARE(j.shows(":vo!v@h NICK vee\r\n:op!o@h NICK :opal\r\n"),
             (QStringList{"renamed vo: vee", "channel Event: \x01 vo is now known as vee", "renamed op: opal",
                          "channel Event: \x01 op is now known as opal"}));
    QCOMPARE(j.nicks(), (QStringList{"+vee", "@opal", "abc"}));
    // A line with a part and a quit is a part only.
    QCOMPARE(j.shows(":vee!v@h PART #c :QUIT :no\r\n"), events({"vee has Left #c"}));
    QCOMPARE(j.nicks(), (QStringList{"@opal", "abc"}));
    QCOMPARE(j.sent(), QStringList());
}

void CoreEventsTest::modeChangesKeepTheList()
{
    Joined j;
    const auto mode = [&](const QByteArray &line, const char *shown, const QStringList &after) {
        const QStringList calls = j.shows(line + "\r\n");
        if (calls != events({shown})) return QStringLiteral("shown ") + calls.join(QLatin1String(" | "));
        if (!after.isEmpty() && j.nicks() != after) return QStringLiteral("members ") + j.nicks().join(QLatin1Char(' '));
        return QString();
    };
    // +o or +v on an operator: the member stays listed once, the line is written.
    QCOMPARE(mode(":op!o@h MODE #c +o op", "op sets mode: +o op", {"+vo", "@op", "abc", "carl"}), QString());
    QCOMPARE(mode(":op!o@h MODE #c +v op", "op sets mode: +v op", {"+vo", "@op", "abc", "carl"}), QString());
    QCOMPARE(mode(":op!o@h MODE #c -o op", "op sets mode: -o op", {"+vo", "abc", "carl", "op"}), QString());
    QCOMPARE(mode(":op!o@h MODE #c +v carl", "op sets mode: +v carl", {"+carl", "+vo", "abc", "op"}), QString());
    QCOMPARE(mode(":op!o@h MODE #c -v vo", "op sets mode: -v vo", {"+carl", "abc", "op", "vo"}), QString());
    // A target at the very end of the line keeps its last letter; a trailing blank goes.
    QCOMPARE(mode(":op!o@h MODE #c +o bob", "op sets mode: +o bob", {}), QString());
    QVERIFY(j.nicks().contains(QStringLiteral("@bob")));
    QCOMPARE(mode(":op!o@h MODE #c +o carl ", "op sets mode: +o carl", {"@bob", "@carl", "abc", "op", "vo"}), QString());
    QCOMPARE(mode(":op!o@h MODE #c +b *!*@bad.host", "op sets mode: +b *!*@bad.host", {"@bob", "@carl", "abc", "op", "vo"}), QString());
    QCOMPARE(mode(":op!o@h MODE #c -b *!*@bad.host", "op sets mode: -b *!*@bad.host", {"@bob", "@carl", "abc", "op", "vo"}), QString());
    // Our own mode change arrives without its prefix: we are the setter.
    QCOMPARE(mode(":abc!u@h MODE #c -o bob", "abc sets mode: -o bob", {}), QString());
    QVERIFY(j.nicks().contains(QStringLiteral("bob")));
    // The mode letters are read after the channel, not where a setter's nick or host
    // happens to hold them first.
    QCOMPARE(mode(":jean-valjean!j@dsl-bob.example MODE #c +v bob", "jean-valjean sets mode: +v bob", {}), QString());
    QCOMPARE(mode(":jean-valjean!j@dsl-bob.example MODE #c -v bob", "jean-valjean sets mode: -v bob", {}), QString());
    QCOMPARE(mode(":x-op!x@dsl-bob.example MODE #c -b *!*@bad.host", "x-op sets mode: -b *!*@bad.host", {}), QString());
    QCOMPARE(mode(":x-op!x@h MODE #c -o carl", "x-op sets mode: -o carl", {"abc", "bob", "carl", "op", "vo"}), QString());
    // Several people in one line: each letter goes with its own nick, in order.
    QCOMPARE(j.shows(":op!o@h MODE #c +oo bob carl\r\n:op!o@h MODE #C +v-o+b vo carl :*!*@x\r\n:op!o@h MODE #c -v :vo\r\n"),
             events({"op sets mode: +o bob", "op sets mode: +o carl", "op sets mode: +v vo", "op sets mode: -o carl",
                     "op sets mode: +b *!*@x", "op sets mode: -v vo"}));
    QCOMPARE(j.nicks(), (QStringList{"@bob", "abc", "carl", "op", "vo"}));
    // A limit or key taken away has no parameter; list modes, a key and a limit set have one.
    j.shows(":op!o@h MODE #c -l+k-k+l+b-e+I+o key * 5 *!*@a *!*@b *!*@c carl\r\n");
    QCOMPARE(j.nicks(), (QStringList{"@bob", "@carl", "abc", "op", "vo"}));
}

void CoreEventsTest::forgedEventTextDoesNothing()
{
    Joined j("@op evil abc");
    // An event counts only by the line's own command and channel, never by text it quotes.
    const QStringList shown = j.shows(
        ":evil!e@h NOTICE #c :KICK #c abc :fooled you\r\n:evil!e@h NOTICE #c :MODE #c -o op\r\n"
        ":evil!e@h NOTICE #c :NICK :@x\r\n:evil!e@h NOTICE #c :PART #c\r\n:evil!e@h NOTICE #c :QUIT :x\r\n"
        ":evil!e@h TOPIC #other :MODE #c +o evil\r\n:evil!e@h NOTICE abc :TOPIC #c :pwned\r\n"
        ":cat!c@h JOIN :#cats\r\n:evil!e@h PART #cats\r\n:evil!e@h MODE #cats +o evil\r\n"
        ":evil!e@h NOTICE #c :PRIVMSG abc :\x01TIME\x01\r\n:evil!e@h TOPIC #other :PRIVMSG abc :\x01" "DCC CHAT x 1 2\x01\r\n");
    for (const QString &call : shown)
        QVERIFY2(!call.startsWith(QLatin1String("channel")) && !call.startsWith(QLatin1String("caption")) &&
                     !call.startsWith(QLatin1String("close")),
                 qPrintable(call));
    QCOMPARE(j.nicks(), (QStringList{"@op", "abc", "evil"}));
    QCOMPARE(j.shows(":evil!e@h QUIT :KICK #c abc :bye\r\n"), events({"evil Has Quit IRC (KICK #c abc :bye)"}));
    QCOMPARE(j.session.ChannelState(), core::ChannelState::Joined);
    QCOMPARE(j.nicks(), (QStringList{"@op", "abc"}));
    // A channel message that quotes a request is a channel message.
    QCOMPARE(j.shows(":op!o@h PRIVMSG #c :PRIVMSG abc :\x01VERSION\x01\r\n"),
             QStringList{"channel Text: <op> PRIVMSG abc :\x01VERSION\x01"});
    QCOMPARE(j.sent(), QStringList());
}

void CoreEventsTest::kickOfAnotherMemberRemovesThem()
{
    Joined j;
    QCOMPARE(j.shows(":op!o@h KICK #c carl :behave\r\n:op!o@h KICK #c vo :\x1D" "behave\x1D\r\n"),
             events({"carl was kicked by op (behave)", "vo was kicked by op (behave)"}));
    QCOMPARE(j.nicks(), (QStringList{"@op", "abc"}));
    QCOMPARE(j.session.ChannelState(), core::ChannelState::Joined);
}

void CoreEventsTest::removalsKeepTheUsersPick()
{
    Joined j("@op dave erin frank abc");
    core::ChannelMembers &list = j.session.Members();
    list.Pick(QStringLiteral("dave"));
    j.shows(":erin!e@h PART #c\r\n:op!o@h MODE #c +v frank\r\n:frank!f@h NICK :fred\r\n:op!o@h KICK #c fred :x\r\n"
            ":amy!a@h JOIN :#c\r\n");
    QCOMPARE(j.nicks(), (QStringList{"@op", "abc", "amy", "dave"}));
    QCOMPARE(list.Picked(), QStringLiteral("dave"));
    // The picked member leaves: nobody else is picked in their place.
    j.shows(":dave!d@h QUIT :bye\r\n");
    QCOMPARE(list.PickedIndex(), -1);
    QCOMPARE(list.Picked(), QString());
    // A member that moves to or past the picked one's place by a change of nick or of
    // status takes nobody else's pick.
    j.shows(":bob!b@h JOIN :#c\r\n:carl!c@h JOIN :#c\r\n");
    list.Pick(QStringLiteral("carl"));
    j.shows(":bob!b@h NICK :bz\r\n");
    QCOMPARE(list.Picked(), QStringLiteral("carl"));
    list.Pick(QStringLiteral("@op"));
    j.shows(":op!o@h MODE #c +v carl\r\n");
    QCOMPARE(list.Picked(), QStringLiteral("@op"));
}

void CoreEventsTest::ownPartEchoAndTopic()
{
    Joined j;
    QCOMPARE(j.shows(":abc!u@h PART :#c\r\n"), QStringList{"server Progress: \x01 Parted #c"});
    QCOMPARE(j.nicks(), (QStringList{"+vo", "@op", "abc", "carl"}));
    // Out of the channel: nothing of it is asked for or followed any more.
    QCOMPARE(j.session.ChannelState(), core::ChannelState::None);
    QCOMPARE(j.feed("PING :tok\r\n"), QStringList{"PONG :tok"});
    j.shown();
    const QStringList topic = j.shows(":op!o@h TOPIC #C :\x03" "04Fresh:\x0F and new\r\n");
    QVERIFY2(topic.filter(QRegularExpression(QStringLiteral("^(channel|caption|insert)"))).isEmpty(), qPrintable(topic.join('|')));
}

QTEST_GUILESS_MAIN(CoreEventsTest)
#include "test_core_events.moc"
