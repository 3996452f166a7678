/*
 * Builds the nick list's pop-up menu and turns each choice into a command on the member picked in
 * the channel window's nick list. The constructor builds a tree of submenus and actions under one
 * root menu owned by the form, connects each action that has a handler to its click method, and
 * names every item after its member. Each handler but Query hands a core::MenuItem code to run,
 * which reads the picked entry and lets core::RunMenuItem build and send the lines. Query instead
 * makes the picked nick the private chat's partner, and every handler needs a channel window,
 * since picked goes through it.
 */
#include "windows/frmMenu.h"
#include "windows/frmOrvelIRC.h"
#include "core/ChannelMembers.h"
#include "core/MenuCommands.h"
#include "core/Session.h"
#include "windows/frmChan.h"
#include "windows/frmOrvelChat.h"
#include <QAction>
#include <QMenu>

// The words and lines are the core's, which sends them.
const QString &frmMenu::SweetWord = core::GiftSweetWord;
// These are references bound to the core's objects, not copies, so the Food captions set in
// buildMenu are the very strings the core sends.
const QString &frmMenu::ChocolateWord = core::GiftChocolateWord;
const QString &frmMenu::DrinkWord = core::GiftDrinkWord;
const QStringList &frmMenu::JokeLines = core::JokeLines;

// Building in the constructor sets every menu pointer before any caller can show the menu or look
// up an item.
frmMenu::frmMenu(core::Session &session) : m_session(session) { buildMenu(); }

frmMenu::~frmMenu() = default;

void frmMenu::buildMenu()
{
    // Adds a captioned action and connects its triggered signal to a member handler, with this
    // form as receiver, so Qt drops the connection when the form is destroyed. A null handler
    // leaves the action unconnected.
    auto item = [this](QMenu *menu, const QString &caption, void (frmMenu::*handler)()) {
        QAction *a = menu->addAction(caption);
        if (handler) connect(a, &QAction::triggered, this, handler);
        return a;
    };
    // Adds an action that is never connected. Disabled ones show greyed out, and enabled ones,
    // such as the Welcome items, can be chosen but do nothing.
    auto inert = [](QMenu *menu, const QString &caption, bool enabled) {
        QAction *a = menu->addAction(caption);
        a->setEnabled(enabled);
        return a;
    };

    // The root is parented to the form, and each submenu from addMenu and action from addAction is
    // owned by the menu it joins, so deleting the form deletes the whole tree.
    mnuNamelistHidden = new QMenu(QStringLiteral("Namelist*Hidden*"), this);
    QMenu *top = mnuNamelistHidden;

    mnuCtcp = top->addMenu(QStringLiteral("Ctcp"));
    mnuTime = item(mnuCtcp, QStringLiteral("Time"), &frmMenu::mnuTime_Click);
    mnuCtcpVersion = item(mnuCtcp, QStringLiteral("Version"), &frmMenu::mnuCTCPVersion_Click);
    mnuCtcpPage = item(mnuCtcp, QStringLiteral("Page"), &frmMenu::mnuCtcpPage_Click);
    mnuCtcpHelp = item(mnuCtcp, QStringLiteral("Help"), &frmMenu::mnuCtcpHelp_Click);
    mnuCtcpFinger = item(mnuCtcp, QStringLiteral("Finger"), &frmMenu::mnuCtcpFinger_Click);
    mnuCtcpClientInfo = item(mnuCtcp, QStringLiteral("Clientinfo"), &frmMenu::mnuCtcpClientInfo_Click);
    // Separators are kept as members so that they also get object names below.
    mnuSep = top->addSeparator();

    mnuFun = top->addMenu(QStringLiteral("Fun"));
    mnuInsultsAndJokes = mnuFun->addMenu(QStringLiteral("Insults and Jokes"));
    mnuIfMsBuiltCars = inert(mnuInsultsAndJokes, QStringLiteral("If Glorbosoft built cars"), false);
    mnuMSTvDinners = item(mnuInsultsAndJokes, QStringLiteral("Glorbosoft TV Dinners"), &frmMenu::mnuMSTvDinners_Click);
    mnuIfGODwereAProgrammer = inert(mnuInsultsAndJokes, QStringLiteral("If GOD were a programmer"), false);
    mnuWelcome = mnuFun->addMenu(QStringLiteral("Welcome"));
    mnuWelcomeKewlHi = inert(mnuWelcome, QStringLiteral("Kewlhi"), true);
    mnuYEEEAAAAHHHH = inert(mnuWelcome, QStringLiteral("!!!!!!"), true);
    mnuWelcomeWave = inert(mnuWelcome, QStringLiteral("Wave"), true);
    mnuShake = inert(mnuWelcome, QStringLiteral("Shake"), true);
    mnuBatman = inert(mnuWelcome, QStringLiteral("Quasarman"), true);
    mnuSep9829 = mnuFun->addSeparator();
    mnuHugs = inert(mnuFun, QStringLiteral("Hugs"), false);
    mnuKiss = inert(mnuFun, QStringLiteral("Kiss"), false);
    mnuRose = inert(mnuFun, QStringLiteral("Rose"), false);
    mnuSep92879032 = mnuFun->addSeparator();
    mnuPoke = inert(mnuFun, QStringLiteral("Poke"), false);
    mnuFood = mnuFun->addMenu(QStringLiteral("Food"));
    // The captions come from the core's gift words, so renaming a word there renames the item too.
    mnuFoodLifeSavers = item(mnuFood, SweetWord, &frmMenu::mnuFoodLifeSavers_Click);
    mnuHersheys = item(mnuFood, ChocolateWord, &frmMenu::mnuHersheys_Click);
    mnuCoke = item(mnuFood, DrinkWord, &frmMenu::mnuCoke_Click);
    mnuSep2 = top->addSeparator();

    mnuQuery = item(top, QStringLiteral("Query"), &frmMenu::mnuQuery_Click);
    mnuWhois = item(top, QStringLiteral("Whois"), &frmMenu::mnuWhois_Click);
    mnuSep937893 = top->addSeparator();
    mnuOp = item(top, QStringLiteral("Op"), &frmMenu::mnuOp_Click);
    mnuDeop = item(top, QStringLiteral("Deop"), &frmMenu::mnuDeop_Click);
    mnuSep789378 = top->addSeparator();
    mnuVoice = item(top, QStringLiteral("Voice"), &frmMenu::mnuVoice_Click);
    mnuDeVoice = item(top, QStringLiteral("De-Voice"), &frmMenu::mnuDevoice_Click);
    mnuSep90893 = top->addSeparator();
    mnuKick = item(top, QStringLiteral("Kick"), &frmMenu::mnuKick_Click);
    mnuBan = item(top, QStringLiteral("Ban"), &frmMenu::mnuBan_Click);
    mnuKickBan = item(top, QStringLiteral("Kick/Ban"), &frmMenu::mnuKickBan_Click);
    mnuSep80279323 = top->addSeparator();

    mnuBots = top->addMenu(QStringLiteral("Bots"));
    mnuEggdropInterface = mnuBots->addMenu(QStringLiteral("Eggdrop Interface"));
    mnuGetops = item(mnuEggdropInterface, QStringLiteral("Get Ops"), &frmMenu::mnuGetops_Click);
    mnuSetPass = item(mnuEggdropInterface, QStringLiteral("Set Password"), &frmMenu::mnuSetPass_Click);
    mnuSetInfo = item(mnuEggdropInterface, QStringLiteral("Set Info"), &frmMenu::mnuSetInfo_Click);
    mnuIdent = item(mnuEggdropInterface, QStringLiteral("Ident"), &frmMenu::mnuIdent_Click);
    mnuHelp = item(mnuEggdropInterface, QStringLiteral("Help"), &frmMenu::mnuHelp_Click);

    // Each item answers to its own name.
    const std::pair<QObject *, const char *> names[] = {
        {mnuNamelistHidden, "mnuNamelistHidden"}, {mnuCtcp, "mnuCtcp"}, {mnuTime, "mnuTime"},
        {mnuCtcpVersion, "mnuCtcpVersion"}, {mnuCtcpPage, "mnuCtcpPage"}, {mnuCtcpHelp, "mnuCtcpHelp"},
        {mnuCtcpFinger, "mnuCtcpFinger"}, {mnuCtcpClientInfo, "mnuCtcpClientInfo"}, {mnuSep, "mnuSep"},
        {mnuFun, "mnuFun"}, {mnuInsultsAndJokes, "mnuInsultsAndJokes"}, {mnuIfMsBuiltCars, "mnuIfMsBuiltCars"},
        {mnuMSTvDinners, "mnuMSTvDinners"}, {mnuIfGODwereAProgrammer, "mnuIfGODwereAProgrammer"},
        {mnuWelcome, "mnuWelcome"}, {mnuWelcomeKewlHi, "mnuWelcomeKewlHi"}, {mnuYEEEAAAAHHHH, "mnuYEEEAAAAHHHH"},
        {mnuWelcomeWave, "mnuWelcomeWave"}, {mnuShake, "mnuShake"}, {mnuBatman, "mnuBatman"},
        {mnuSep9829, "mnuSep9829"}, {mnuHugs, "mnuHugs"}, {mnuKiss, "mnuKiss"}, {mnuRose, "mnuRose"},
        {mnuSep92879032, "mnuSep92879032"}, {mnuPoke, "mnuPoke"}, {mnuFood, "mnuFood"},
        {mnuFoodLifeSavers, "mnuFoodLifeSavers"}, {mnuHersheys, "mnuHersheys"}, {mnuCoke, "mnuCoke"},
        {mnuSep2, "mnuSep2"}, {mnuQuery, "mnuQuery"}, {mnuWhois, "mnuWhois"}, {mnuSep937893, "mnuSep937893"},
        {mnuOp, "mnuOp"}, {mnuDeop, "mnuDeop"}, {mnuSep789378, "mnuSep789378"}, {mnuVoice, "mnuVoice"},
        {mnuDeVoice, "mnuDeVoice"}, {mnuSep90893, "mnuSep90893"}, {mnuKick, "mnuKick"}, {mnuBan, "mnuBan"},
        {mnuKickBan, "mnuKickBan"}, {mnuSep80279323, "mnuSep80279323"}, {mnuBots, "mnuBots"},
        {mnuEggdropInterface, "mnuEggdropInterface"}, {mnuGetops, "mnuGetops"}, {mnuSetPass, "mnuSetPass"},
        {mnuSetInfo, "mnuSetInfo"}, {mnuIdent, "mnuIdent"}, {mnuHelp, "mnuHelp"}};
    // Each name is a plain ASCII literal equal to the member's name, so a lookup by object name
    // reaches the same object the member points to.
    for (const auto &[object, name] : names) object->setObjectName(QLatin1String(name));
}

// This runs at click time, so a command acts on whatever entry is picked then, through the channel
// window's nick list.
QString frmMenu::picked() const { return form<frmChan>().Namelist->Members().Picked(); }

// Every command acts on the picked member; the core's menu table builds its lines.
void frmMenu::run(core::MenuItem item) { core::RunMenuItem(m_session, item, {picked(), QString()}); }

// Each one-line handler passes only its own code; choosing Time, for example, calls RunMenuItem
// with CtcpTime and {picked entry, empty string}.
void frmMenu::mnuTime_Click() { run(core::MenuItem::CtcpTime); }
void frmMenu::mnuCTCPVersion_Click() { run(core::MenuItem::CtcpVersion); }
void frmMenu::mnuCtcpPage_Click() { run(core::MenuItem::CtcpPage); }
void frmMenu::mnuCtcpHelp_Click() { run(core::MenuItem::CtcpHelp); }
void frmMenu::mnuCtcpFinger_Click() { run(core::MenuItem::CtcpFinger); }
void frmMenu::mnuCtcpClientInfo_Click() { run(core::MenuItem::CtcpClientInfo); }
void frmMenu::mnuMSTvDinners_Click() { run(core::MenuItem::Joke); }
void frmMenu::mnuFoodLifeSavers_Click() { run(core::MenuItem::GiftSweet); }
void frmMenu::mnuHersheys_Click() { run(core::MenuItem::GiftChocolate); }
void frmMenu::mnuCoke_Click() { run(core::MenuItem::GiftDrink); }

void frmMenu::mnuQuery_Click()
{
    // Query bypasses run: an empty PickedNick result returns at once, so a Query never blanks the
    // chat's partner.
    const QString nick = core::PickedNick(picked());
    if (nick.isEmpty()) return;
    frmOrvelChat &chat = form<frmOrvelChat>();
    // An open chat may be minimised or behind the channel window.
    chat.TakeKeyboard();
    // The chat window connects txtUser's textChanged to Timer1_Timer, so the caption becomes the
    // nick at once. Unlike the chat's own double-click prompt, this leaves the pane's text in
    // place.
    chat.txtUser->setText(nick);
}

// The handlers from here on differ only in their MenuItem code; the core's menu table decides what
// each sends.
void frmMenu::mnuWhois_Click() { run(core::MenuItem::Whois); }
void frmMenu::mnuOp_Click() { run(core::MenuItem::Op); }
void frmMenu::mnuDeop_Click() { run(core::MenuItem::Deop); }
void frmMenu::mnuVoice_Click() { run(core::MenuItem::Voice); }
void frmMenu::mnuDevoice_Click() { run(core::MenuItem::Devoice); }
void frmMenu::mnuKick_Click() { run(core::MenuItem::Kick); }
void frmMenu::mnuBan_Click() { run(core::MenuItem::Ban); }
void frmMenu::mnuKickBan_Click() { run(core::MenuItem::KickBan); }
void frmMenu::mnuGetops_Click() { run(core::MenuItem::BotOp); }
void frmMenu::mnuSetPass_Click() { run(core::MenuItem::BotPass); }
void frmMenu::mnuSetInfo_Click() { run(core::MenuItem::BotInfo); }
void frmMenu::mnuIdent_Click() { run(core::MenuItem::BotIdent); }
void frmMenu::mnuHelp_Click() { run(core::MenuItem::BotHelp); }
