#pragma once
// The ready-made commands of the menus, the pop-ups and the dashboard's switches in one
// table, beside the command lines' table: a row says what the item needs (the connection,
// a picked member, an answer typed into a box), the lines it sends, its echo and what it
// does to the connection or the quiz. A window passes the item and the pick; every word
// that goes on the wire is built here.
#include <QString>
#include <QStringList>

namespace core {

class Session;

enum class MenuItem {
    // the channel pane's pop-up
    Banner, ListChannels, Names,
    AwayNormal, AwayPee, AwayNoReason, AwayDinner, AwayTyped,
    BackNormal, BackPee, BackNoReason, BackDinner, BackTyped,
    ServerNoticesOn, ServerNoticesOff, WallopsOn, WallopsOff,
    QuitThenPart,  // "Quit IRC" > "Normal": the channel window closes after it
    QuitMsgInc, QuitKenny, QuitNoCarrier,
    // the server pane's pop-up
    Lusers, Motd, Time,
    // the Quit button's pop-up "Normal", and the Quit button itself
    QuitNoted, QuitButton,
    // the dashboard's mode switches, for the state the box has
    BoxServerNoticesOn, BoxServerNoticesOff, BoxWallopsOn, BoxWallopsOff, BoxInvisibility,
    // the quiz menu
    QuizStart, QuizStop,
    // the nick list's pop-up, and its double click
    CtcpTime, CtcpVersion, CtcpPage, CtcpHelp, CtcpFinger, CtcpClientInfo,
    Joke, GiftSweet, GiftChocolate, GiftDrink, Whois, Op, Deop, Voice, Devoice, Kick, Ban, KickBan,
    BotOp, BotPass, BotInfo, BotIdent, BotHelp,
    NickWhois,
    // a line typed in the private chat, and one typed in the dashboard's raw command box
    PrivateLine, RawLine,
};

// What the window hands over with the item: the picked nick-list entry (the chat's
// partner for a chat line) and the text the item carries: a stored away, back or quit
// message (proposed in the box of the items that ask), or the line typed.
struct Pick
{
    QString entry;
    QString text;
};

// Runs the item. False when it was refused for want of a connection (the refusal is
// shown) or did nothing for want of a picked member or an answer.
bool RunMenuItem(Session &session, MenuItem item, const Pick &pick = {});

// The picked entry's nick, without the "@" or "+" in front: a status character would name
// someone else, or no one.
QString PickedNick(const QString &entry);

// How a command refuses while the connected flag is down.
enum class Refusal {
    Error,    // the error line and its sound
    Quiz,     // the quiz's own spelling of it, with the sound
    Quiet,    // a status line without a sound
    Warning,  // a warning without the status mark; the item goes on
};
// True, the refusal shown, when the flag is down; a warning shows and returns false.
bool RefusedNotConnected(Session &session, Refusal how);

// The food items' gift words (ten, eight and four letters) and the joke item's lines.
extern const QString GiftSweetWord, GiftChocolateWord, GiftDrinkWord;
extern const QStringList JokeLines;

} // namespace core
