#pragma once
// What the hostile-server tests, with and without windows, feed and allow: degenerate
// lines, and the lines a client may send with nobody at the keyboard (the replies it
// documents), nothing else.
#include <QByteArray>
#include <QList>
#include <QRegularExpression>
#include <QString>

inline bool AutomaticReply(const QByteArray &l, const QByteArray &chan)
{
    if (l.startsWith("PONG")) return true;  // PING, and the ping code of a 513 reply
    if (l == "NAMES " + chan) return true;  // a PING in the channel
    if (l == "NICK abc_") return true;      // the nick taken: the alternative
    static const QRegularExpression notice(QStringLiteral(
        "^NOTICE .* :(I am using \\[Client Version\\]: OrvelIRC 1\\.02 By \\|Pimlo\\| & Wrenna|"
        "OrvelIRC CTCP Time Reply: \\d\\d:\\d\\d:\\d\\d|OrvelIRC is not a DCC compatible IRC client\\.)$"),
        QRegularExpression::DotMatchesEverythingOption);
    if (notice.match(QString::fromUtf8(l)).hasMatch()) return true;
    // Teletrivia's "!stop" answer, naming whoever stopped it.
    if (l.startsWith("NOTICE " + chan + " :\x03" "12<<\x03" "10 ") && l.endsWith("MOMA'S BOY\x03" "10?\x03" "12>>"))
        return true;
    // The clock and teletrivia's lines, all framed the same way.
    return l.startsWith("PRIVMSG " + chan + " :\x03" "12<<") &&
           (l.endsWith("\x03" "12>>") || l.endsWith("\x03" "12>> --== OrvelIRC 1.02 ==--"));
}

// A byte string with a NUL between two texts.
inline QByteArray nul(const char *before, const char *after) { return QByteArray(before) + '\0' + QByteArray(after); }

inline const QList<QByteArray> DegenerateLines = {
    // Nothing but separators and control characters.
    "", " ", "   ", ":", "::", ":::::::::::::", "!", "!!!!!!!!", "\x01", "\x01\x01\x01\x01", "\x03", "\x03\x03\x03\x03\x03",
    ": : :", "! ! !", ":!", ":! ", ":!:!:!", "\x01 \x01 \x01", "\x03 \x03", ":\x01!\x03 \x03 :\x01", "\x01\x03:!", " :",
    " !", ":\x03" "12", "\t", "\x7f\x7f",
    // Prefixes without "!", and empty nicks.
    ":bob PRIVMSG #c :hi", ":bob PRIVMSG abc :hi", ":bob PRIVMSG #c :\x01" "ACTION waves\x01", ":bob PRIVMSG #c :\x03" "4red",
    ":!u@h PRIVMSG #c :hi", ":!u@h PRIVMSG abc :hi", ":!u@h PRIVMSG abc :\x01VERSION\x01", ":!u@h PRIVMSG abc :\x01TIME\x01",
    ":!u@h PRIVMSG abc :\x01PAGE\x01", ":!u@h PRIVMSG abc :\x01" "DCC SEND f 1 2 3\x01", ":!u@h PRIVMSG abc :\x01" "DCC CHAT c 1 2\x01",
    ":! PRIVMSG", ": PRIVMSG", "PRIVMSG", " PRIVMSG", "x PRIVMSG ", "x PRIVMSG abc", "x PRIVMSG abc :", ":abc!u@h PRIVMSG abc :\x01VERSION\x01",
    ":abc PRIVMSG #c :mine", ":abcd!u@h PRIVMSG #c :longer nick",
    // 0x01 in odd places.
    ":x!u PRIVMSG abc :\x01", ":x!u PRIVMSG #c :\x01", ":x!u PRIVMSG #c :\x01\x01", ":x!u PRIVMSG #c :\x01" "ACTION\x01",
    ":x!u PRIVMSG #c :\x01" "ACTION", ":x!u PRIVMSG #c ::\x01", ":x!u PRIVMSG #c :a\x01VERSION\x01" "b", ":x!u PRIVMSG abc :\x01VERSION",
    ":x!u PRIVMSG abc :VERSION\x01", ":x!u PRIVMSG abc :\x01\x01VERSION\x01\x01", ":x!u PRIVMSG abc :\x01VERSION\x01\x01TIME\x01",
    ":x!u PRIVMSG abc :\x01PAGE\x01\x01PAGE\x01", ":x\x01!u PRIVMSG abc :\x01TIME\x01", ":\x01!\x01 PRIVMSG \x01 :\x01",
    ":x!u PRIVMSG abc :\xe2\x80\xa1WAKEUP\xe2\x80\xa1", ":x!u PRIVMSG abc :\x87WAKEUP\x87",
    // CR and LF inside CTCP requests (kept inside the line when a CR LF follows).
    ":x!u PRIVMSG abc :\x01VER\rSION\x01", ":x!u PRIVMSG abc :\x01VERSION\x01\rQUIT :x", ":x!u PRIVMSG abc :\x01TIME\nJOIN #y\x01",
    ":x!u PRIVMSG #c :\x01" "ACTION a\rb\x01", ":x!u PRIVMSG abc :\x01" "DCC SEND a\nb 1 2 3\x01", ":x!u PRIVMSG abc :\x01PAGE\x01\n",
    ":x\r!u PRIVMSG abc :\x01VERSION\x01", ":x\n!u PRIVMSG abc :\x01" "DCC CHAT c 1 2\x01",
    // Colour codes alone.
    ":x!u PRIVMSG #c :\x03", ":x!u PRIVMSG #c :\x03\x03\x03", ":x!u PRIVMSG #c :\x03" "1", ":x!u PRIVMSG #c :\x03" "99,99",
    ":x!u PRIVMSG #c :\x03" "13", ":x\x03" "4!u PRIVMSG #c :text", ":x PRIVMSG #c :\x03" "10",
    // Commands with parts missing.
    "KICK", "KICK ", "KICK #c", "KICK #c ", "KICK #c abc", ":op!o@h KICK", ":op!o@h KICK #c", ":op!o@h KICK #c ",
    ":op!o@h KICK #c :", ":op!o@h KICK #c bob", ":op!o@h KICK  abc :x", ":op!o@h KICK #c :abc",
    "MODE", "MODE #c", "MODE #c +o", "MODE #c -o", "MODE #c +v", "MODE #c -v", "MODE #c +b", "MODE #c -b", ":op!o@h MODE #c +o",
    ":op!o@h MODE #c +o ", ":op!o@h MODE #c -o ", ":op!o@h MODE #c +v  ", ":op!o@h MODE #c -b x", ":abc MODE abc", ":abc MODE",
    ":abc", ":abc ", ":abc MODE abc :", ":abc!u@h MODE #c +o",
    "NICK :", "NICK", ":x!u NICK :", ":x!u NICK", ":!u NICK :", ":x!u NICK :x",
    "QUIT :", "QUIT", ":x!u QUIT :", ":x!u QUIT", ":!u QUIT :",
    "PART ", "PART", "PART #c", "PART #c :", ":x!u PART #c", ":x!u PART", ":!u PART #c :bye",
    "JOIN", "JOIN :", "JOIN :#c", ":x!u JOIN", ":x!u JOIN :", ":x!u JOIN :#c", ":!u JOIN :#c",
    "TOPIC", "TOPIC #c :", ":x!u TOPIC #c :", ":x!u TOPIC #c",
    // Numerics with fields missing.
    ":irc.test 001", ":irc.test 001 ", ": 001", " 001", ":irc.test 311", ":irc.test 311 abc", ":irc.test 311 abc bob",
    ":irc.test 318", ":irc.test 318 abc :", ":irc.test 319", ":irc.test 319 abc bob :", ":irc.test 312", ":irc.test 312 abc",
    ":irc.test 332", ":irc.test 332 abc", ":irc.test 332 abc #c", ":irc.test 332 abc #c :", ":irc.test 353", ":irc.test 353 abc",
    ":irc.test 353 abc = #c", ":irc.test 353 abc = #c :", ":irc.test 353 abc = #c : ", ":irc.test 353 abc = #c :  @ + ",
    ":irc.test 366", ":irc.test 366 abc", ":irc.test 433", ":irc.test 433 *", ":irc.test 433 * ", ":irc.test 433 * abc",
    ":irc.test 513", ":irc.test 513 abc", ":irc.test 513 abc :PONG", ":irc.test 513 abc :/QUOTE PONG :123",
    // PING without a token, or barely one.
    "PING :", "PING", "PING ", "PING ::", "PING :\x01", "PING : ",
    // ERROR lines.
    "ERROR", "ERROR :", "ERROR (", "ERROR )(", "ERROR :Closing Link:", "ERROR :Closing Link: (", "ERROR :Closing Link: )",
    "ERROR :Closing Link: abc (", "ERROR :Closing Link: abc )x(", "ERROR :Closing Link: abc[host] (Quit: bye)",
    // NUL bytes and bytes that are not UTF-8.
    nul(":x!u PRIVMSG #c :a", "b"), nul(":x", "y!u PRIVMSG abc :\x01VERSION\x01"), nul("", ""), nul("PING :", ""),
    nul(":irc.test 353 abc = #c :a", "b c"), ":x!u PRIVMSG #c :\xff\xfe\xfd",
    ":x!u PRIVMSG #c :\xc3", ":x!u PRIVMSG #c :\xe2\x82", ":x!u PRIVMSG #c :\xed\xa0\x80", ":x!u PRIVMSG #c :\xf4\x90\x80\x80",
    ":\xc3\xa9!u PRIVMSG abc :\x01TIME\x01", ":\xff!u PRIVMSG abc :\x01VERSION\x01", ":x!u PRIVMSG #c :\xef\xb7\x90\xef\xb7\x91",
};

