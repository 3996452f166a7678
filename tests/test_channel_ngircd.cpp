// End to end against a real IRC server: our client and scripted peers in one channel.
#include "ClientSession.h"
#include "Ngircd.h"
#include "windows/frmOrvelChat.h"
#include "windows/frmOutData.h"
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <memory>

class ChannelNgircdTest : public QObject
{
    Q_OBJECT
private slots:
    void joinTalkAndLeave();
    void namesOverSeveralLinesSurviveARefill();
    void keyedChannelAndRejoin();
    void wordsReachOnlyWhomTheUserMeant();
};

// Timers run on their own here, as in the program, and none is fired by hand: what the
// windows show must be right the moment the server's replies arrive.
void ChannelNgircdTest::joinTalkAndLeave()
{
    Ngircd server;
    QVERIFY2(server.start(), qPrintable(server.error()));
    Peer peer;
    QVERIFY(peer.connectAs(server.port(), QStringLiteral("peer")));
    // The server spells these channels with capitals; the user types small letters.
    for (const QByteArray chan : {"#Test", "#Two", "#Inv"}) QVERIFY(peer.joinChannel(chan));
    peer.send("TOPIC #Test :Talk: anything goes");
    peer.send("TOPIC #Two :Second topic");
    peer.send("MODE #Inv +i");
    QVERIFY(peer.waitForLine(" MODE #Inv +i"));

    ClientSession t(server.port(), OrvelSettings(), ClientSession::Ticks::Real);
    QVERIFY(t.connect(QStringLiteral("irc.test.local")));
    QVERIFY2(t.join(QStringLiteral("#test")), qPrintable(t.s->Incoming->Text()));
    frmChan *c = loaded<frmChan>();
    QVERIFY(c);
    QCOMPARE(c->Caption(), QStringLiteral("#test: Talk: anything goes"));
    QVERIFY(c->Incoming->Text().startsWith(QStringLiteral("\x01 Now speaking in #test")));
    QCOMPARE(c->Namelist->Members().Items(), QStringList({"@peer", "orvel"}));
    QVERIFY(peer.waitForLine(":orvel!"));

    // Both directions of the conversation.
    TypeLine(c->Outgoing, QStringLiteral("hello peer"));
    QVERIFY(peer.waitForLine(" PRIVMSG #Test :hello peer"));
    QVERIFY(PaneHasLine(c->Incoming, QStringLiteral("<orvel> hello peer")));
    peer.send("PRIVMSG #test :hi orvel");
    QVERIFY(WaitUntil([&] { return PaneHasLine(c->Incoming, QStringLiteral("<peer> hi orvel")); }));
    // Colours as other clients send them: two digits, a background, text before the code;
    // later marks are taken out.
    peer.send("PRIVMSG #test :hello \x03" "04,01red\x02 words\x0F");
    QVERIFY(WaitUntil([&] { return PaneHasLine(c->Incoming, QStringLiteral("<peer> hello red words")); }));
    QList<RichPane::Run> runs = TextRuns(c->Incoming);
    QCOMPARE(runs.last().text, QStringLiteral("red words"));
    QCOMPARE(runs.last().colour, PaletteColour(12));
    QCOMPARE(runs[runs.size() - 2].text.trimmed(), QStringLiteral("<peer> hello"));
    QCOMPARE(runs[runs.size() - 2].colour, PaletteColour(0));

    // Actions both ways.
    TypeLine(c->Outgoing, QStringLiteral("/ME waves"));
    QVERIFY(peer.waitForLine(" PRIVMSG #Test :\x01" "ACTION waves\x01"));
    QVERIFY(PaneHasLine(c->Incoming, QStringLiteral("* orvel waves")));
    peer.send("PRIVMSG #test :\x01" "ACTION \x1D" "bows\x1D\x01");
    QVERIFY(WaitUntil([&] { return PaneHasLine(c->Incoming, QStringLiteral("* peer bows")); }));

    // A private message opens the private chat window.
    peer.send("PRIVMSG orvel :\x02just\x02 \x03" "4us");
    QVERIFY(WaitUntil([] { return loaded<frmOrvelChat>() != nullptr; }));
    frmOrvelChat *chat = loaded<frmOrvelChat>();
    QVERIFY(WaitUntil([&] { return chat->txtIncoming->Text().endsWith(QStringLiteral("\n<peer> just us")); }));
    QCOMPARE(chat->txtUser->text(), QStringLiteral("peer"));

    // A second join names its own channel, and its list holds each name once.
    QVERIFY(t.join(QStringLiteral("#two")));
    QCOMPARE(c->Caption(), QStringLiteral("#two: Second topic"));
    QCOMPARE(c->Namelist->Members().Items(), QStringList({"@peer", "orvel"}));

    // A refused join is shown and ends the wait; the channel we were in stays ours.
    t.typeServer(QStringLiteral("/JOIN #inv"));
    QVERIFY(WaitUntil([&] { return t.s->Incoming->Text().contains(QStringLiteral("Cannot join channel (+i)")); }));
    QCOMPARE(session().ChannelState(), core::ChannelState::Joined);
    QCOMPARE(session().CurrentChannel(), QStringLiteral("#two"));
    QVERIFY(t.join(QStringLiteral("#three")));
    QCOMPARE(c->Namelist->Members().Items(), QStringList({"@orvel"}));

    // /SERVER while joined: the new connection starts in no channel and shows what its
    // server says. A join it did not type (sent raw, as a bouncer or a server would make
    // it) is followed as a typed one, each name listed once.
    t.typeServer(QStringLiteral("/SERVER 127.0.0.1"));
    QCOMPARE(session().ChannelState(), core::ChannelState::None);
    QVERIFY(WaitUntil([&] { return t.s->Incoming->Text().count(QStringLiteral("End of MOTD command")) == 2; }));
    t.typeServer(QStringLiteral("/RAW JOIN #test"));
    QVERIFY(WaitUntil([] { return session().ChannelState() == core::ChannelState::Joined; }));
    const QString chan = session().CurrentChannel();  // as the server spells it in the echo
    QCOMPARE(chan.toLower(), QStringLiteral("#test"));
    QCOMPARE(c->Caption(), chan + QStringLiteral(": Talk: anything goes"));
    QCOMPARE(c->Namelist->Members().Items(), QStringList({"@peer", "orvel"}));
    peer.send("PART #Test");
    QVERIFY(WaitUntil([&] { return c->Namelist->Members().Items() == QStringList({"orvel"}); }));
    QVERIFY(PaneHasLine(c->Incoming, QStringLiteral("\x01 peer has Left ") + chan));
    // Who set a topic, and when, was never shown.
    QVERIFY2(!t.s->Incoming->Text().contains(QStringLiteral(" peer "), Qt::CaseInsensitive), qPrintable(t.s->Incoming->Text()));

    // Closing the channel window leaves the channel it shows.
    peer.clear();
    QVERIFY(peer.joinChannel("#Test"));
    peer.clear();
    c->Unload();
    QVERIFY(peer.waitForLine(" PART #Test"));
    QVERIFY(peer.lineContaining(" PART #Test").startsWith(":orvel!"));
}

void ChannelNgircdTest::namesOverSeveralLinesSurviveARefill()
{
    Ngircd server;
    QVERIFY2(server.start(), qPrintable(server.error()));
    // Enough members that the names reply needs more than one line.
    std::vector<std::unique_ptr<Peer>> peers;
    QStringList expected;
    for (int i = 0; i < 70; ++i) {
        const QString nick = QStringLiteral("member%1").arg(i, 3, 10, QLatin1Char('0'));
        auto p = std::make_unique<Peer>();
        QVERIFY(p->connectAs(server.port(), nick));
        QVERIFY(p->joinChannel("#big"));
        expected.append(i == 0 ? QLatin1Char('@') + nick : nick);
        peers.push_back(std::move(p));
    }
    expected.append(QStringLiteral("orvel"));
    expected.sort(Qt::CaseInsensitive);

    ClientSession t(server.port(), OrvelSettings(), ClientSession::Ticks::Real);
    QVERIFY(t.connect(QStringLiteral("irc.test.local")));
    QVERIFY(t.join(QStringLiteral("#big")));
    core::ChannelMembers *list = &form<frmChan>().Namelist->Members();
    QCOMPARE(list->Items(), expected);

    // The names asked for again come back over several lines and refill the list whole.
    list->Add(QStringLiteral("stale"));
    t.typeServer(QStringLiteral("/RAW NAMES #big"));
    QVERIFY(WaitUntil([&] { return !list->Items().contains(QStringLiteral("stale")) && list->Count() == expected.size(); }));
    QVERIFY(WaitUntil([&] { return t.s->Incoming->Text().contains(QStringLiteral("End of NAMES list")); }));
    QCOMPARE(list->Items(), expected);
}

// A channel joined with its key is that channel; the key goes out on the JOIN line only.
// Joining it again while in it changes nothing here; after leaving it, it is a new join.
void ChannelNgircdTest::keyedChannelAndRejoin()
{
    Ngircd server;
    QVERIFY2(server.start(), qPrintable(server.error()));
    Peer peer, guest;
    QVERIFY(peer.connectAs(server.port(), QStringLiteral("peer")));
    QVERIFY(guest.connectAs(server.port(), QStringLiteral("guest")));
    QVERIFY(peer.joinChannel("#sec"));
    peer.send("MODE #sec +k sesame");
    peer.send("TOPIC #sec :Secret talk");
    QVERIFY(peer.waitForLine(" TOPIC #sec :Secret talk"));

    ClientSession t(server.port(), OrvelSettings(), ClientSession::Ticks::Real);
    QVERIFY(t.connect(QStringLiteral("irc.test.local")));
    QVERIFY2(t.join(QStringLiteral("#sec sesame")), qPrintable(t.s->Incoming->Text()));
    frmChan *c = loaded<frmChan>();
    QCOMPARE(c->Caption(), QStringLiteral("#sec: Secret talk"));
    QCOMPARE(c->Incoming->Text(), QStringLiteral("\x01 Now speaking in #sec"));
    TypeLine(c->Outgoing, QStringLiteral("hello"));
    QVERIFY(peer.waitForLine(" PRIVMSG #sec :hello"));
    guest.send("JOIN #sec sesame");
    QVERIFY(WaitUntil([&] { return c->Namelist->Members().Items() == QStringList({"@peer", "guest", "orvel"}); }));

    // The server answers nothing to a join of a channel we are in: the channel is followed on.
    t.typeServer(QStringLiteral("/JOIN #SEC sesame"));
    QCOMPARE(session().ChannelState(), core::ChannelState::Joined);
    guest.send("PART #sec");
    QVERIFY(WaitUntil([&] { return c->Namelist->Members().Items() == QStringList({"@peer", "orvel"}); }));

    // Once we have left it, joining it again is a join like the first.
    c->Unload();
    QVERIFY(peer.waitFor([](const QByteArray &l) { return l.startsWith(":orvel!") && l.contains(" PART #sec"); }));
    t.typeServer(QStringLiteral("/JOIN #sec sesame"));
    QVERIFY(WaitUntil([&] { return session().ChannelState() == core::ChannelState::Joined && loaded<frmChan>() && loaded<frmChan>()->Caption() == QStringLiteral("#sec: Secret talk"); }));
    QCOMPARE(loaded<frmChan>()->Namelist->Members().Items(), QStringList({"@peer", "orvel"}));
    t.typeServer(QStringLiteral("/JOIN #sec"));
    QCOMPARE(session().ChannelState(), core::ChannelState::Joined);

    // Two joins typed at once, answered as fast as the server can: each echo names its own channel.
    t.typeServer(QStringLiteral("/JOIN #one"));
    t.typeServer(QStringLiteral("/JOIN #two"));
    QVERIFY(WaitUntil([&] { return session().ChannelState() == core::ChannelState::Joined && session().CurrentChannel() == QStringLiteral("#two"); }));
    QCOMPARE(LastLines(loaded<frmChan>()->Incoming, 2), QStringList({"\x01 Now speaking in #one", "\x01 Now speaking in #two"}));
}

namespace {
// The typing line of a window in front that has the keyboard; nullptr when a button, a
// minimised or hidden window, or another box has it.
QWidget *keyboardLine()
{
    for (QWidget *w = QApplication::focusWidget(); w; w = w->parentWidget())
        if (auto *f = qobject_cast<FormBase *>(w))
            return f->TypingLine() == QApplication::focusWidget() && f->SubWindow() && f->SubWindow()->isVisible() &&
                           !f->IsMinimized()
                       ? f->TypingLine()
                       : nullptr;
    return nullptr;
}
} // namespace

// Typed as a person types, into whatever has the keyboard, while a real server's data and
// PINGs arrive in between: what is typed reaches only the one it was meant for.
void ChannelNgircdTest::wordsReachOnlyWhomTheUserMeant()
{
    Ngircd server;
    server.pingTimeout = 2;
    QVERIFY2(server.start(), qPrintable(server.error()));
    Peer bob, carol;
    QVERIFY(bob.connectAs(server.port(), QStringLiteral("bob")));
    QVERIFY(carol.connectAs(server.port(), QStringLiteral("carol")));
    QVERIFY(bob.joinChannel("#c"));
    QVERIFY(carol.joinChannel("#k"));
    carol.send("MODE #k +k sesame");
    QVERIFY(carol.waitForLine(" MODE #k +k sesame"));

    ClientSession t(server.port(), OrvelSettings(), ClientSession::Ticks::Real);
    t.m->mnuOutDataWindow->setChecked(true);
    QVERIFY(t.activate());
    QVERIFY(t.connect(QStringLiteral("irc.test.local")));
    t.s->TakeKeyboard();
    QVERIFY(TypeAtFocus(QStringLiteral("/JOIN #c")));
    QVERIFY(WaitUntil([] { return session().ChannelState() == core::ChannelState::Joined; }));
    QPointer<frmChan> c = loaded<frmChan>();
    // The channel asked for takes the empty line's place.
    QCOMPARE(keyboardLine(), c->Outgoing);

    // A first private message while a line is being typed: the chat shows, the keys stay.
    QVERIFY(TypeAtFocus(QStringLiteral("yes bob, my phone"), false));
    bob.send("PRIVMSG orvel :psst");
    QVERIFY(WaitUntil([] { return loaded<frmOrvelChat>() && loaded<frmOrvelChat>()->txtIncoming->Text().endsWith(QStringLiteral("<bob> psst")); }));
    frmOrvelChat *chat = loaded<frmOrvelChat>();
    QVERIFY(TypeAtFocus(QStringLiteral(" is 555")));
    QVERIFY(bob.waitForLine(" PRIVMSG #c :yes bob, my phone is 555"));

    // Raised from the bar, the chat takes the keys into its message line, never the partner
    // box; the partner follows a change of nick.
    QTest::mouseClick(t.m->Windows().Command4, Qt::LeftButton);
    QCOMPARE(keyboardLine(), chat->txtOutgoing);
    bob.send("NICK bobby");
    QVERIFY(WaitUntil([&] { return chat->txtUser->text() == QStringLiteral("bobby"); }));
    QVERIFY(TypeAtFocus(QStringLiteral("is it you?")));
    QVERIFY(bob.waitForLine(" PRIVMSG bobby :is it you?"));

    // The bar button of the window in front leaves the keys in its line; after Esc the next
    // window's line has them.
    QTest::mouseClick(t.m->Windows().Command3, Qt::LeftButton);
    QTest::mouseClick(t.m->Windows().Command3, Qt::LeftButton);
    QCOMPARE(keyboardLine(), c->Outgoing);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(c->IsMinimized());
    QVERIFY(keyboardLine());
    QTest::mouseClick(t.m->Windows().Command3, Qt::LeftButton);
    QCOMPARE(keyboardLine(), c->Outgoing);

    // A join the server refuses leaves the talk where it was.
    QVERIFY(TypeAtFocus(QStringLiteral("/JOIN #k wrong")));
    QVERIFY(WaitUntil([&] { return t.s->Incoming->Text().contains(QStringLiteral("Cannot join channel (+k)")); }));
    QVERIFY(TypeAtFocus(QStringLiteral("still here")));
    QVERIFY(bob.waitForLine(" PRIVMSG #c :still here"));

    // Kicked while typing: the rest of the line reaches no one.
    QVERIFY(TypeAtFocus(QStringLiteral("my password is"), false));
    bob.send("KICK #c orvel :bye");
    QVERIFY(WaitUntil([] { return !loaded<frmChan>(); }));
    QCOMPARE(keyboardLine(), t.s->Outgoing);
    QVERIFY(TypeAtFocus(QStringLiteral(" hunter2")));
    QVERIFY(PaneHasLine(t.s->Incoming, QStringLiteral("\x01 Error 4 (Not in a channel)")));

    // Back in, then out again by the server's echo of our part: the channel gets nothing
    // more typed.
    QVERIFY(TypeAtFocus(QStringLiteral("/JOIN #c")));
    QVERIFY(WaitUntil([] { return session().ChannelState() == core::ChannelState::Joined; }));
    QVERIFY(TypeAtFocus(QStringLiteral("/PART #c")));
    QVERIFY(WaitUntil([] { return session().ChannelState() == core::ChannelState::None; }));
    QVERIFY(TypeAtFocus(QStringLiteral("anyone there?")));
    QCOMPARE(LastLine(loaded<frmChan>()->Incoming), QStringLiteral("\x01 Error 4 (Not in a channel)"));

    // Back in, then the channel window closed: out of the channel. No PING asks for its
    // names, nothing opens its window again, and words typed for it go nowhere.
    QVERIFY(TypeAtFocus(QStringLiteral("/JOIN #c")));
    QVERIFY(WaitUntil([] { return session().ChannelState() == core::ChannelState::Joined; }));
    loaded<frmChan>()->SubWindow()->close();
    const qsizetype sentBefore = form<frmOutData>().Text().size();
    QVERIFY(bob.waitForLine(" PART #c"));
    QCOMPARE(session().ChannelState(), core::ChannelState::None);
    QVERIFY(WaitUntil([&] { return LastLine(t.s->Incoming) == QStringLiteral("\x01 Parted #c"); }));
    QVERIFY(keyboardLine());
    const int pings = int(t.s->Incoming->Text().count(QStringLiteral("PING? PONG!")));
    QVERIFY(WaitUntil([&] { return t.s->Incoming->Text().count(QStringLiteral("PING? PONG!")) > pings; }));
    QVERIFY(!loaded<frmChan>());
    QVERIFY(!form<frmOutData>().Text().mid(sentBefore).contains(QStringLiteral("NAMES")));
    t.m->Windows().mnuShowChannelWindow->trigger();
    c = loaded<frmChan>();
    QCOMPARE(keyboardLine(), c->Outgoing);
    MultimediaLog().clear();
    for (const char *typed : {"anyone?", "/ME waves", "/NOTICE hello"}) {
        QVERIFY(TypeAtFocus(QLatin1String(typed)));
        QCOMPARE(LastLine(c->Incoming), QStringLiteral("\x01 Error 4 (Not in a channel)"));
    }
    QCOMPARE(Plays(QStringLiteral("error.wav")), 3);

    // A new connection is in no channel either.
    QVERIFY(TypeAtFocus(QStringLiteral("/JOIN #c")));
    QVERIFY(WaitUntil([] { return session().ChannelState() == core::ChannelState::Joined; }));
    QTest::mouseClick(t.m->Windows().Command2, Qt::LeftButton);
    QVERIFY(TypeAtFocus(QStringLiteral("/SERVER 127.0.0.1")));
    QVERIFY(WaitUntil([&] { return t.s->Incoming->Text().count(QStringLiteral("End of MOTD command")) == 2; }));
    QCOMPARE(session().CurrentChannel(), QString());
    QTest::mouseClick(t.m->Windows().Command3, Qt::LeftButton);
    QVERIFY(TypeAtFocus(QStringLiteral("typed after /server")));
    QCOMPARE(LastLine(c->Incoming), QStringLiteral("\x01 Error 4 (Not in a channel)"));
    QVERIFY(!form<frmOutData>().Text().contains(QStringLiteral("typed after")));
    for (const Peer *p : {&bob, &carol})
        for (const QByteArray &l : p->lines())
            QVERIFY2(!l.contains("hunter2") && !l.contains("anyone") && !l.contains("#k :still"), l.constData());
}

QTEST_MAIN(ChannelNgircdTest)
#include "test_channel_ngircd.moc"
