/*
 * Runs the ready-made menu and dashboard commands from one constant table, Rows, holding one Row
 * per MenuItem. RunMenuItem finds the item's row with rowOf and checks, in a fixed order, what the
 * row needs: a typed text, the connection (through RefusedNotConnected), a picked member, then an
 * answer from a box. It gathers every value a template can name into Values, and expand fills each
 * of the row's line templates, which go to Session::SendData. It then shows the echo on the Screen
 * and starts or stops the quiz. giftWords builds the coloured gift words the three gift rows
 * insert.
 */
#include "core/MenuCommands.h"
#include "core/Screen.h"
#include "core/Session.h"
#include "core/Teletrivia.h"

namespace core {

// The gift words as spelled in the source; giftWords upper-cases and reshapes them before they are
// sent or echoed.
const QString GiftSweetWord = QStringLiteral("Fizzletops");
const QString GiftChocolateWord = QStringLiteral("Brumbles");
const QString GiftDrinkWord = QStringLiteral("Zolt");

// Each line follows the nick, so it opens with a comma.
const QStringList JokeLines = {
    QStringLiteral(", did you hear that Glorbosoft sells TV dinners now? You have to reboot the microwave every single "
                   "time you want to add a side dish."),
    QStringLiteral(", every Glorbosoft TV dinner comes with a 400 page license agreement printed on the lid, and by "
                   "peeling back the foil you accept every word of it."),
    QStringLiteral(", the new Glorbosoft TV dinner needs two gigabytes of free room in your freezer and still asks you "
                   "to upgrade to the family size before it will heat up."),
    QStringLiteral(", each Glorbosoft TV dinner has a little paper clip on the tray that pops up and says: It looks "
                   "like you are trying to eat. Would you like some help with that?"),
    QStringLiteral(", when a Glorbosoft TV dinner freezes halfway through cooking, the only fix their help line knows "
                   "is to take it out, put it back in and press Start again."),
    QStringLiteral(", Glorbosoft TV dinners come in three editions: Home, which has no dessert, Professional, which "
                   "has a dessert you cannot open, and Enterprise, which has a dessert and a consultant who opens it "
                   "for you at an hourly rate."),
    QStringLiteral(", the Glorbosoft TV dinner promises to be ready in five minutes, then shows a progress bar that "
                   "sits at 99 percent for the next half hour."),
    QStringLiteral(", you can only eat a Glorbosoft TV dinner with a Glorbosoft fork, and the fork only works after you "
                   "register it online and type in a 25 character key."),
    QStringLiteral(", the Glorbosoft TV dinner service pack is the same meal again with a new label, a bigger box and "
                   "a note saying that the peas have been fixed."),
    QStringLiteral(", halfway through a Glorbosoft TV dinner the whole tray turns blue, and then the dinner tells you "
                   "that it has performed an illegal operation and will be shut down."),
    QStringLiteral(", Glorbosoft says their TV dinner is the most secure meal ever made, which is why you get a new "
                   "patch for the gravy every second Tuesday of the month."),
};

// Strips at most one leading status character, so "@ann" gives "ann", "+ann" gives "ann" and
// "@+ann" gives "+ann"; an empty entry stays empty, which the member rows take as nobody picked.
QString PickedNick(const QString &entry)
{
    return entry.startsWith(QLatin1Char('@')) || entry.startsWith(QLatin1Char('+')) ? entry.mid(1) : entry;
}

// Returns at once, showing nothing, while the session's connected flag is up. Error and Quiz break
// out of the switch to the error sound and return true. Quiet returns true with no sound, and
// Warning returns false so the caller goes on.
bool RefusedNotConnected(Session &session, Refusal how)
{
    if (session.IsConnectedFlag()) return false;
    Screen &screen = session.Display();
    switch (how) {
    case Refusal::Error: screen.ServerLine(ServerStyle::Status, QStringLiteral("\x01 Error 5 (Not connected)")); break;
    case Refusal::Quiz: screen.ServerLine(ServerStyle::Status, QStringLiteral("\x01 Error 5 (Not Connected)")); break;
    case Refusal::Quiet: screen.ServerLine(ServerStyle::Status, QStringLiteral("\x01 Your not connected")); return true;
    case Refusal::Warning: screen.ServerLine(ServerStyle::Status, QStringLiteral("Your not connected")); return false;
    }
    screen.PlaySound(QStringLiteral("error.wav"));
    return true;
}

namespace {

// What the row needs before it does anything: the connection, a picked member, or a typed
// text and then the connection.
enum class Needs { Nothing, Connection, Member, TextOnline };
// Where the echo goes, in which colour.
enum class Echo { None, ServerBlack, ServerBlue, ChannelBlack, ChannelBlue, Chat };
// What the item does to the connected flag before it sends: quitting lowers it at once;
// the Quit button also gives the server pane its plain pointer back.
enum class Flag { Keep, Lower, LowerIdle };
// Start calls the quiz's Begin and Stop calls its Stop, after the row's lines have been sent and
// echoed.
enum class Game { None, Start, Stop };

// Templates name their parts in braces: {chan} the current channel, {me} our nick, {setnick}
// the nick setting, {entry} the picked entry as it stands, {nick} its nick, {text} the
// pick's text (or the answer typed), {joke} the joke drawn, {gift} and {GIFT} the gift word
// as sent and as echoed.
struct Row
{
    // rowOf matches on this field and takes the first row it finds, so a second row for the same
    // item would never be used.
    MenuItem item;
    // Checked in RunMenuItem in this order: an empty text for TextOnline, then the connection for
    // Connection and TextOnline, then the nick for Member. Nothing skips all three.
    Needs needs;
    Refusal refusal;      // when it needs the connection
    const char *prompt;   // the box asking for {text}, the pick's text proposed; none: nullptr
    Flag flag;
    // Up to two templates sent in order; a row that lists fewer leaves the rest as nullptr, which
    // the send loop skips, so a row with {} sends nothing.
    const char *lines[2];
    // Chooses the pane and style of the echo; it is used only when echoed is not nullptr.
    Echo echo;
    // The echo's template, expanded with the same Values as the lines; nullptr means no echo.
    const char *echoed;
    Game game;
    // Plays the error sound after everything else the row does; BoxInvisibility uses it together
    // with its echo in place of any sent line.
    bool errorSound;
};

// Short names so the rows below each fit on a line or two.
constexpr Needs Free = Needs::Nothing, Online = Needs::Connection, Member = Needs::Member;
constexpr Refusal Err = Refusal::Error;
constexpr Flag Keep = Flag::Keep;
constexpr Echo NoEcho = Echo::None;
constexpr Game NoGame = Game::None;

// \x03 opens an IRC colour code of foreground and optional background numbers, and \x01 brackets
// CTCP requests and ACTION lines.
#define C3 "\x03"
#define C1 "\x01"

// Every MenuItem must have a row here, or rowOf reaches Q_UNREACHABLE. Row order matters only if
// an item were listed twice.
const Row Rows[] = {
    // item, needs, refusal, prompt, flag, {lines}, echo, echoed, game, error sound
    {MenuItem::Banner, Free, Err, nullptr, Keep,
     {"PRIVMSG {chan} :" C3 "15,1<<-" C3 "16,1ORVELIRC 1.02" C3 "15,1*" C3 "10,1LUMORA EDiTION" C3 "15,1->>" C3 "12,0 by Tessek"},
     NoEcho, nullptr, NoGame, false},
    {MenuItem::ListChannels, Online, Refusal::Warning, nullptr, Keep, {"List"}, NoEcho, nullptr, NoGame, false},
    {MenuItem::Names, Free, Err, nullptr, Keep, {"NAMES {chan}"}, NoEcho, nullptr, NoGame, false},

    {MenuItem::AwayNormal, Free, Err, nullptr, Keep, {"AWAY :{text}", "PRIVMSG {chan} :[Set Away] [Reason: {text}]"},
     Echo::ChannelBlack, "> [Set Away] [Reason: {text}]", NoGame, false},
    {MenuItem::AwayPee, Free, Err, nullptr, Keep,
     {"AWAY :I Gotta take a pee REAL BAD!!", "PRIVMSG {chan} :[Set Away] [Reason: I gotta take a pee REAL BAD!!, brb!!]"},
     Echo::ServerBlack, "> [Set Away] [Reason: I gotta take a pee REAL BAD!!, brb!!]", NoGame, false},
    {MenuItem::AwayNoReason, Free, Err, nullptr, Keep,
     {"AWAY : I have no reason. Bite Me!", "PRIVMSG {chan} :[Set Away] [Reason: I have no reason. Bite Me!]"},
     Echo::ChannelBlack, "> [Set Away] [Reason: I have no reason. Bite Me!]", NoGame, false},
    {MenuItem::AwayDinner, Free, Err, nullptr, Keep,
     {"AWAY : Time to eat dinner!", "PRIVMSG {chan} :[Set Away] [Reason: Time to eat dinner!]"},
     Echo::ChannelBlack, "> [Set Away] [Reason: Time to eat dinner!]", NoGame, false},
    // The channel line of a typed reason leaves its bracket open; the echo closes it.
    {MenuItem::AwayTyped, Free, Err,
     "Enter your away message. (Note this message will be seen by everyone in the channel you are in.)", Keep,
     {"AWAY : {text}", "PRIVMSG {chan} :[Set Away: {text}"}, Echo::ChannelBlack, "> [Set Away] [Reason: {text}]", NoGame, false},
    // The back items send no AWAY line: the server goes on holding the away message.
    {MenuItem::BackNormal, Free, Err, nullptr, Keep, {"PRIVMSG {chan} :[Set Back] [Reason: {text}]"},
     Echo::ChannelBlack, "> [Set Back] [Reason: {text}]", NoGame, false},
    {MenuItem::BackPee, Free, Err, nullptr, Keep, {"PRIVMSG {chan} :[Set Back] [Reason: Back from takeing a pee.]"},
     Echo::ChannelBlack, "> [Set Back] [Reason: Back from takeing a pee.]", NoGame, false},
    {MenuItem::BackNoReason, Free, Err, nullptr, Keep,
     {"PRIVMSG {chan} :[Set Back] [Reason: I have no reason to be back, but I am.]"},
     Echo::ChannelBlack, "> [Set Back] [Reason: I have no reason to be back, but I am.]", NoGame, false},
    {MenuItem::BackDinner, Free, Err, nullptr, Keep, {"PRIVMSG {chan} :[Set Back] [Reason: Back from eating dinner.]"},
     Echo::ChannelBlack, "> [Set Back] [Reason: Back from eating dinner.]", NoGame, false},
    {MenuItem::BackTyped, Free, Err,
     "Enter your reason for being back. (Note this message will be seen by everyone in the channel you are in.)", Keep,
     {"PRIVMSG {chan} :[Set Back] [Reason: {text}"}, Echo::ChannelBlack, "> [Set Back] [Reason: {text}]", NoGame, false},

    {MenuItem::ServerNoticesOn, Free, Err, nullptr, Keep, {"MODE {me} +s"}, NoEcho, nullptr, NoGame, false},
    {MenuItem::ServerNoticesOff, Free, Err, nullptr, Keep, {"MODE {me} -s"}, NoEcho, nullptr, NoGame, false},
    {MenuItem::WallopsOn, Free, Err, nullptr, Keep, {"MODE {me} +w"}, NoEcho, nullptr, NoGame, false},
    {MenuItem::WallopsOff, Free, Err, nullptr, Keep, {"MODE {me} -w"}, NoEcho, nullptr, NoGame, false},

    // The canned QUIT lines leave the flag alone: the server's closing of the link lowers it.
    {MenuItem::QuitThenPart, Online, Refusal::Quiet, nullptr, Flag::Lower, {"QUIT :{text}"}, NoEcho, nullptr, NoGame, false},
    {MenuItem::QuitMsgInc, Free, Err, nullptr, Keep,
     {"QUIT :Quit Message Inc. Bringing you quality quit messages since 1932!"}, NoEcho, nullptr, NoGame, false},
    {MenuItem::QuitKenny, Free, Err, nullptr, Keep, {"QUIT :Oh my GOD! They killed Kenny! Those BASTARDS!"},
     NoEcho, nullptr, NoGame, false},
    {MenuItem::QuitNoCarrier, Free, Err, nullptr, Keep,
     {"QUIT :Hey, don't touch that TELEPHOqMF\u00e4\u00e5\u00f2\u00f4\u00d6\u00d5\u00d3NO CARRIER"}, NoEcho, nullptr, NoGame, false},

    {MenuItem::Lusers, Online, Err, nullptr, Keep, {"LUSERS"}, NoEcho, nullptr, NoGame, false},
    {MenuItem::Motd, Online, Err, nullptr, Keep, {"MOTD"}, NoEcho, nullptr, NoGame, false},
    {MenuItem::Time, Online, Err, nullptr, Keep, {"TIME"}, NoEcho, nullptr, NoGame, false},

    {MenuItem::QuitNoted, Online, Refusal::Quiet, nullptr, Flag::Lower, {"QUIT :{text}"},
     Echo::ServerBlue, C1 " Disconnected", NoGame, false},
    {MenuItem::QuitButton, Free, Err, nullptr, Flag::LowerIdle, {"QUIT :{text}"}, NoEcho, nullptr, NoGame, false},

    {MenuItem::BoxServerNoticesOn, Free, Err, nullptr, Keep, {"MODE {setnick} +s"}, NoEcho, nullptr, NoGame, false},
    {MenuItem::BoxServerNoticesOff, Free, Err, nullptr, Keep, {"MODE {setnick} -s"}, NoEcho, nullptr, NoGame, false},
    {MenuItem::BoxWallopsOn, Free, Err, nullptr, Keep, {"MODE {setnick} +w"}, NoEcho, nullptr, NoGame, false},
    {MenuItem::BoxWallopsOff, Free, Err, nullptr, Keep, {"MODE {setnick} -w"}, NoEcho, nullptr, NoGame, false},
    {MenuItem::BoxInvisibility, Free, Err, nullptr, Keep, {}, Echo::ServerBlack, "Error 69 (Nothing to do!)", NoGame, true},

    // The quiz starts where its phase stands; Stop asks nothing of the connection.
    {MenuItem::QuizStart, Online, Refusal::Quiz, nullptr, Keep,
     {"PRIVMSG {chan} :" C3 "12<<" C3 "10Tele trivia has begun!" C3 "12>>"},
     Echo::ChannelBlack, "> <<Tele trivia has begun!>>", Game::Start, false},
    {MenuItem::QuizStop, Free, Err, nullptr, Keep, {"PRIVMSG {chan} :" C3 "12<<" C3 "10Teletrivia has ended!" C3 "12>>"},
     NoEcho, nullptr, Game::Stop, false},

    {MenuItem::CtcpTime, Member, Err, nullptr, Keep, {"PRIVMSG {nick} :" C1 "TIME" C1}, NoEcho, nullptr, NoGame, false},
    {MenuItem::CtcpVersion, Member, Err, nullptr, Keep, {"PRIVMSG {nick} :" C1 "VERSION" C1}, NoEcho, nullptr, NoGame, false},
    {MenuItem::CtcpPage, Member, Err, nullptr, Keep, {"PRIVMSG {nick} :" C1 "PAGE" C1}, NoEcho, nullptr, NoGame, false},
    {MenuItem::CtcpHelp, Member, Err, nullptr, Keep, {"PRIVMSG {nick} :" C1 "HELP" C1}, NoEcho, nullptr, NoGame, false},
    {MenuItem::CtcpFinger, Member, Err, nullptr, Keep, {"PRIVMSG {nick} :" C1 "FINGER" C1}, NoEcho, nullptr, NoGame, false},
    {MenuItem::CtcpClientInfo, Member, Err, nullptr, Keep, {"PRIVMSG {nick} :" C1 "CLIENTINFO" C1}, NoEcho, nullptr, NoGame, false},
    {MenuItem::Joke, Member, Err, nullptr, Keep, {"PRIVMSG {chan} :{nick}{joke}"}, Echo::ChannelBlack, "> {nick}{joke}", NoGame, false},
    {MenuItem::GiftSweet, Member, Err, nullptr, Keep,
     {"PRIVMSG {chan} :" C1 "ACTION hands {nick} some " C3 "0,15 {gift}" C3 "15,15." C1},
     Echo::ChannelBlue, "* {me} hands {nick} some {GIFT}", NoGame, false},
    {MenuItem::GiftChocolate, Member, Err, nullptr, Keep,
     {"PRIVMSG {chan} :" C1 "ACTION gives {nick} a " C3 "0,15 " C3 "15,1{gift}" C3 "15,15." C1},
     Echo::ChannelBlue, "* {me} gives {nick} a  {GIFT}", NoGame, false},
    {MenuItem::GiftDrink, Member, Err, nullptr, Keep, {"PRIVMSG {chan} :" C1 "ACTION tosses {nick} a " C3 "3|" C3 "16,4{gift}" C3 "3,0|" C1},
     Echo::ChannelBlue, "* {me}  tosses {nick} a |{GIFT}|", NoGame, false},
    {MenuItem::Whois, Member, Err, nullptr, Keep, {"WHOIS {nick}"}, NoEcho, nullptr, NoGame, false},
    {MenuItem::Op, Member, Err, nullptr, Keep, {"MODE {chan} +o :{nick}"}, NoEcho, nullptr, NoGame, false},
    {MenuItem::Deop, Member, Err, nullptr, Keep, {"MODE {chan} -o :{nick}"}, NoEcho, nullptr, NoGame, false},
    {MenuItem::Voice, Member, Err, nullptr, Keep, {"MODE {chan} +v {nick}"}, NoEcho, nullptr, NoGame, false},
    {MenuItem::Devoice, Member, Err, nullptr, Keep, {"MODE {chan} -v {nick}"}, NoEcho, nullptr, NoGame, false},
    {MenuItem::Kick, Member, Err, nullptr, Keep, {"KICK {chan} {nick} :Get Out"}, NoEcho, nullptr, NoGame, false},
    {MenuItem::Ban, Member, Err, nullptr, Keep, {"MODE {chan} +b {nick}"}, NoEcho, nullptr, NoGame, false},
    {MenuItem::KickBan, Member, Err, nullptr, Keep, {"KICK {chan} {nick}", "MODE {chan} +b {nick}"}, NoEcho, nullptr, NoGame, false},
    // The nick is taken before the box opens; the answer goes out exactly as typed.
    {MenuItem::BotOp, Member, Err, "Password", Keep, {"PRIVMSG {nick} :op {text}"}, NoEcho, nullptr, NoGame, false},
    {MenuItem::BotPass, Member, Err, "Password", Keep, {"PRIVMSG {nick} :pass {text}"}, NoEcho, nullptr, NoGame, false},
    {MenuItem::BotInfo, Member, Err, "Information", Keep, {"PRIVMSG {nick} :info {text}"}, NoEcho, nullptr, NoGame, false},
    {MenuItem::BotIdent, Member, Err, "Identify", Keep, {"PRIVMSG {nick} :ident {text}"}, NoEcho, nullptr, NoGame, false},
    {MenuItem::BotHelp, Member, Err, nullptr, Keep, {"PRIVMSG {nick} :help"}, NoEcho, nullptr, NoGame, false},
    // The double click asks even with no member picked.
    {MenuItem::NickWhois, Free, Err, nullptr, Keep, {"WHOIS {nick}"}, NoEcho, nullptr, NoGame, false},

    {MenuItem::PrivateLine, Free, Err, nullptr, Keep, {"PRIVMSG {entry} :{text}"}, Echo::Chat, "> {text}", NoGame, false},
    {MenuItem::RawLine, Needs::TextOnline, Err, nullptr, Keep, {"{text}"}, NoEcho, nullptr, NoGame, false},
};

#undef C1
#undef C3

// The gift word as it goes out and as it is echoed.
struct Gift
{
    // sent is spliced in for {gift} and echoed for {GIFT}.
    QString sent, echoed;
};

// Items other than the three gifts get an empty pair, so {gift} and {GIFT} expand to nothing for
// them.
Gift giftWords(MenuItem item)
{
    switch (item) {
    case MenuItem::GiftSweet: {
        // Nine letters (the sixth is left out), each in its own colours.
        static const char *const codes[9] = {"16,1", "1,8", "16,4", "16,6", "1,8", "15,4", "16,4", "1,8", "1,8"};
        // "Fizzletops" becomes "FIZZLETOPS", and taking out index 5 leaves the nine letters
        // "FIZZLTOPS".
        QString word = GiftSweetWord.toUpper();
        word.remove(5, 1);
        QString coloured;
        // Each letter gets \x03, its own colour code and then the letter, so the first piece is
        // \x03 "16,1" "F". The size check stops early if the word has fewer than nine letters, and
        // the echo keeps the full upper-cased word.
        for (int i = 0; i < 9 && i < word.size(); ++i) coloured += QChar(3) + QLatin1String(codes[i]) + word.at(i);
        return {coloured, GiftSweetWord.toUpper()};
    }
    case MenuItem::GiftChocolate: {
        QString word = GiftChocolateWord.toUpper();
        // The apostrophe goes in before the last letter: "BRUMBLES" (size 8) becomes "BRUMBLE'S",
        // used both for sending and for the echo.
        word.insert(word.size() - 1, QLatin1Char('\''));
        return {word, word};
    }
    // The drink word goes out as spelled, not upper-cased.
    case MenuItem::GiftDrink: return {GiftDrinkWord, GiftDrinkWord};
    default: return {};
    }
}

// Filled in full by RunMenuItem before any template is expanded, so a template may name any part;
// parts that do not apply stay empty.
struct Values
{
    QString chan, me, setnick, entry, nick, text, joke;
    Gift gift;
};

// One pass over the template: what a part brings in is never read as a template again.
QString expand(const char *tpl, const Values &v)
{
    // Decoded as UTF-8 so the non-ASCII characters in a row's literal reach the wire as
    // characters.
    const QString t = QString::fromUtf8(tpl);
    QString out;
    qsizetype i = 0;
    while (i < t.size()) {
        const qsizetype open = t.indexOf(QLatin1Char('{'), i);
        // The closing brace is searched for only after an opening one; with no opening brace close
        // is -1, and the rest is copied as it stands.
        const qsizetype close = open < 0 ? -1 : t.indexOf(QLatin1Char('}'), open);
        // An opening brace with no closing one is kept as literal text: "a{b" comes out as "a{b".
        if (close < 0) {
            out += QStringView(t).mid(i);
            break;
        }
        out += QStringView(t).mid(i, open - i);
        // The name is whatever lies between the braces, so "{a{b}" gives the name "a{b". No branch
        // matches such a name, so the braces and the name are dropped from the output.
        const QStringView name = QStringView(t).mid(open + 1, close - open - 1);
        if (name == u"chan") out += v.chan;
        else if (name == u"me") out += v.me;
        else if (name == u"setnick") out += v.setnick;
        else if (name == u"entry") out += v.entry;
        else if (name == u"nick") out += v.nick;
        else if (name == u"text") out += v.text;
        else if (name == u"joke") out += v.joke;
        else if (name == u"gift") out += v.gift.sent;
        else if (name == u"GIFT") out += v.gift.echoed;
        // Scanning resumes after the closing brace, in the template and not in what was appended.
        // A typed {text} of "{chan}" therefore stays as "{chan}".
        i = close + 1;
    }
    return out;
}

// A linear search over the table, run once for each item that is run.
const Row &rowOf(MenuItem item)
{
    for (const Row &row : Rows)
        if (row.item == item) return row;
    Q_UNREACHABLE();
}

} // namespace

bool RunMenuItem(Session &session, MenuItem item, const Pick &pick)
{
    const Row &row = rowOf(item);
    Screen &screen = session.Display();
    // An empty raw line is refused before the connection is checked, with its own error line and
    // the sound.
    if (row.needs == Needs::TextOnline && pick.text.isEmpty()) {
        screen.ServerLine(ServerStyle::Status, QStringLiteral("\x01 Error 69 (Nothing to do!)"));
        screen.PlaySound(QStringLiteral("error.wav"));
        return false;
    }
    // A Warning refusal returns false from RefusedNotConnected, so ListChannels shows the warning
    // and still sends its line.
    if ((row.needs == Needs::Connection || row.needs == Needs::TextOnline) && RefusedNotConnected(session, row.refusal))
        return false;
    Values v;
    // The joke is drawn first, whether or not anyone is picked.
    if (item == MenuItem::Joke) v.joke = JokeLines.at(trivia::DrawOneTo(int(JokeLines.size())) - 1);
    // entry keeps any status mark and is used only by PrivateLine, whose entry is the chat
    // partner; nick is the stripped form the member rows use.
    v.entry = pick.entry;
    v.nick = PickedNick(pick.entry);
    // Returns false without a message.
    if (row.needs == Needs::Member && v.nick.isEmpty()) return false;
    v.text = pick.text;
    if (row.prompt) {
        // Cancel and an empty answer send nothing.
        v.text = screen.AskUser(QString::fromUtf8(row.prompt), pick.text);
        if (v.text.isEmpty()) return false;
    }
    // Read only after any box has closed, so the values are current when the lines are built.
    v.chan = session.CurrentChannel();
    v.me = session.Nick();
    v.setnick = session.Settings().Nick();
    v.gift = giftWords(item);

    // The flag is lowered before the QUIT line is sent, so the caption is already cleared when the
    // line goes out.
    if (row.flag != Flag::Keep) {
        // The flag is the server window's caption.
        screen.UseServerWindow();
        // Only the Quit button itself gives the server pane back its plain pointer, through
        // SetBusy(false).
        if (row.flag == Flag::LowerIdle) screen.SetBusy(false);
        session.SetConnectedCaption(QString());
    }
    for (const char *line : row.lines) {
        if (!line) continue;
        // Lines go out through the server window, which opens when it is not open.
        screen.UseServerWindow();
        session.SendData(expand(line, v));
    }
    // The Echo::None case is reached only if a row has echoed text with no echo target.
    if (row.echoed) {
        const QString text = expand(row.echoed, v);
        switch (row.echo) {
        case Echo::None: break;
        case Echo::ServerBlack: screen.ServerLine(ServerStyle::Status, text); break;
        case Echo::ServerBlue: screen.ServerLine(ServerStyle::Progress, text); break;
        case Echo::ChannelBlack: screen.ChannelLine(ChannelStyle::Text, text); break;
        case Echo::ChannelBlue: screen.ChannelLine(ChannelStyle::Event, text); break;
        case Echo::Chat: screen.ChatLine(text); break;
        }
    }
    switch (row.game) {
    case Game::None: break;
    case Game::Start: session.Game().Begin(); break;
    case Game::Stop: session.Game().Stop(); break;
    }
    if (row.errorSound) screen.PlaySound(QStringLiteral("error.wav"));
    // True even when no line was sent, as for BoxInvisibility; false comes only from the early
    // returns above.
    return true;
}

} // namespace core
