// Ready-made IRC commands: the channel pane's pop-up (away and back messages, user
// modes, channel list, names, banner, clear, part, quit), the server pane's queries and
// Clear Buffer, and the dashboard's three mode switches.
#include "windows/frmOrvelIRC.h"
#include "frame/ClickFilter.h"
#include "platform/Forms.h"
#include "frame/CommandMenus.h"
#include "frame/ConnectControls.h"
#include "settings/FrameSettings.h"
#include "core/MenuCommands.h"
#include "core/Session.h"
#include "windows/frmChan.h"
#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>

namespace {
// A user's click sets a clear or grey box and clears a set one; it never makes a box grey.
class ModeBox : public QCheckBox
{
public:
    using QCheckBox::QCheckBox;
protected:
    void nextCheckState() override { setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked); }
};

frmOrvelIRC &server() { return form<frmOrvelIRC>(); }

template <class Owner>
QAction *item(QMenu *menu, const char *caption, Owner *owner, void (Owner::*handler)())
{
    QAction *a = menu->addAction(QString::fromUtf8(caption));
    QObject::connect(a, &QAction::triggered, owner, handler);
    return a;
}
} // namespace

int CommandMenus::CheckValue(const QCheckBox *box)
{
    switch (box->checkState()) {
    case Qt::Checked: return 1;
    case Qt::PartiallyChecked: return 2;
    default: return 0;
    }
}

void CommandMenus::SetCheckValue(QCheckBox *box, int value)
{
    switch (value) {
    case 0: box->setCheckState(Qt::Unchecked); break;
    case 1: box->setCheckState(Qt::Checked); break;
    case 2: box->setCheckState(Qt::PartiallyChecked); break;
    default: break;
    }
}

CommandMenus::CommandMenus(core::Session &session, const settings::FrameSettings &settings, QMenu *mnuIncoming,
                           QMenu *mnuServer, ConnectControls &connection, QFrame *Picture1, QWidget *frame)
    : QObject(frame), m_session(session), m_settings(settings)
{
    // The channel pop-up.
    QMenu *m = mnuIncoming;
    mnuOrvelIRCBanner = item(m, "OrvelIRC", this, &CommandMenus::mnuOrvelIRC_Click);
    m->addSeparator();
    mnuListChannels = item(m, "List Channels", this, &CommandMenus::mnuListChannels_Click);
    mnuNamesinThisChannel = item(m, "Names", this, &CommandMenus::mnuNamesinThisChannel_Click);
    m->addSeparator();
    mnuAwaySystem = m->addMenu(QStringLiteral("Away"));
    mnuAway = mnuAwaySystem->addMenu(QStringLiteral("Away"));
    mnuAwayNormal = item(mnuAway, "Away Normal", this, &CommandMenus::mnuAwayNormal_Click);
    mnuAway->addSeparator();
    mnuGottaPee = item(mnuAway, "Gotta Take a Pee", this, &CommandMenus::mnuGottaPee_Click);
    mnuAwayNoReason = item(mnuAway, "No Reason", this, &CommandMenus::mnuAwayNoReason_Click);
    mnuDinnerTime = item(mnuAway, "Dinner Time", this, &CommandMenus::mnuDinnerTime_Click);
    mnuBack = mnuAwaySystem->addMenu(QStringLiteral("Back"));
    mnuBackNormal = item(mnuBack, "Back Normal", this, &CommandMenus::mnuBackNormal_Click);
    mnuBack->addSeparator();
    mnuBackPee = item(mnuBack, "Gotta Take a Pee", this, &CommandMenus::mnuBackPee_Click);
    mnuBackFromNoReason = item(mnuBack, "No Reason", this, &CommandMenus::mnuBackFromNoReason_Click);
    mnuBackDinner = item(mnuBack, "Dinner Time", this, &CommandMenus::mnuBackDinner_Click);
    mnuAwaySystem->addSeparator();
    mnuAway9082983 = item(mnuAwaySystem, "Away?", this, &CommandMenus::mnuAway9082983_Click);
    mnuBack937892 = item(mnuAwaySystem, "Back?", this, &CommandMenus::mnuBack937892_Click);
    mnuPersonalIRCSettings = m->addMenu(QStringLiteral("Modes"));
    mnuWallops = mnuPersonalIRCSettings->addMenu(QStringLiteral("Wallops"));
    mnuWallopsOn = item(mnuWallops, "On", this, &CommandMenus::mnuWallopsOn_Click);
    mnuWallopsOff = item(mnuWallops, "Off", this, &CommandMenus::mnuWallopsOff_Click);
    mnuServerMessages = mnuPersonalIRCSettings->addMenu(QStringLiteral("Server Messages"));
    mnuServerMessageOn = item(mnuServerMessages, "On", this, &CommandMenus::mnuServerMessageOn_Click);
    mnuServerMessagesOff = item(mnuServerMessages, "Off", this, &CommandMenus::mnuServerMessagesOff_Click);
    m->addSeparator();
    mnuClearBuffer = item(m, "Clear Buffer", this, &CommandMenus::mnuClearBuffer_Click);
    mnuPartChannel = item(m, "Part", this, &CommandMenus::mnuPartChannel_Click);
    m->addSeparator();
    mnuquitirc = m->addMenu(QStringLiteral("Quit IRC"));
    mnuQuitIRCNormal = item(mnuquitirc, "Normal", this, &CommandMenus::mnuQuitIRCNormal_Click);
    // These two do what their namesakes in the server pop-up do.
    mnuCloseTCPSocket3892789 = item(mnuquitirc, "Close Tcp Socket", &connection, &ConnectControls::mnuCloseTCPSocket_Click);
    mnuquitircOrvelIRC0389 = item(mnuquitirc, "Quit IRC/OrvelIRC", &connection, &ConnectControls::mnuQuitOrvelIRC_Click);
    mnuquitirc->addSeparator();
    mnuQuitMsgInc = item(mnuquitirc, "Quit Msg Inc.", this, &CommandMenus::mnuQuitMsgInc_Click);
    mnuOhMyGodYouKilledKenny =
        item(mnuquitirc, "Oh my GOD, you've killed Kenny!", this, &CommandMenus::mnuOhMyGodYouKilledKenny_Click);
    mnuNoCarrier = item(mnuquitirc, "Hey, don't touch that TELEPHOqMF\u00e4\u00e5\u00f2\u00f4\u00d6\u00d5\u00d3NO CARRIER",
                        this, &CommandMenus::mnuNoCarrier_Click);

    // The server pop-up: the queries and Clear Buffer go between the raw-view items and
    // "Disconnect"; the separator already standing before "Disconnect" follows the raw-view items.
    auto serverItem = [this, mnuServer, &connection](const char *caption, void (CommandMenus::*handler)()) {
        auto *a = new QAction(QString::fromUtf8(caption), mnuServer);
        mnuServer->insertAction(connection.mnuDisconnectMe, a);
        connect(a, &QAction::triggered, this, handler);
        return a;
    };
    mnuLusers = serverItem("Lusers", &CommandMenus::mnuLusers_Click);
    mnuMOTD = serverItem("MOTD", &CommandMenus::mnuMOTD_Click);
    mnuTime = serverItem("Time", &CommandMenus::mnuTime_Click);
    mnuServer->insertSeparator(connection.mnuDisconnectMe);
    mnuClearBuffer98390283902 = serverItem("Clear Buffer", &CommandMenus::mnuClearBuffer98390283902_Click);

    // The dashboard's mode switches, all clear at start.
    auto *modes = new QFrame(Picture1);
    modes->setObjectName(QStringLiteral("Modes"));
    auto *row = new QHBoxLayout(modes);
    row->setContentsMargins(0, 0, 0, 0);
    ModesCaption = new QLabel(QStringLiteral("Modes:"), modes);
    row->addWidget(ModesCaption);
    struct Switch { QCheckBox **box; QLabel **label; const char *caption; void (CommandMenus::*click)(); void (CommandMenus::*labelClick)(); };
    const Switch switches[] = {
        {&Check1, &Label2, "Server Notices", &CommandMenus::Check1_Click, &CommandMenus::Label2_Click},
        {&Check2, &Label3, "Wallops", &CommandMenus::Check2_Click, &CommandMenus::Label3_Click},
        {&Check3, &Label21, "Invisibility", &CommandMenus::Check3_Click, &CommandMenus::Label21_Click},
    };
    for (const Switch &sw : switches) {
        QCheckBox *box = new ModeBox(modes);
        auto *label = new QLabel(QString::fromUtf8(sw.caption), modes);
        label->setTextFormat(Qt::PlainText);
        // The caption is a label of its own: a screen reader names the box after it.
        box->setAccessibleName(label->text());
        row->addWidget(box);
        row->addWidget(label);
        connect(box, &QCheckBox::stateChanged, this, sw.click);
        const auto labelClick = sw.labelClick;
        ClickFilter::on(label)->Click = [this, labelClick] { (this->*labelClick)(); };
        *sw.box = box;
        *sw.label = label;
    }
    // On the panel, before the space that pushes the clock to the right.
    if (auto *dash = qobject_cast<QHBoxLayout *>(Picture1->layout())) {
        int at = dash->count();
        for (int i = 0; i < dash->count(); ++i)
            if (dash->itemAt(i)->spacerItem()) { at = i; break; }
        dash->insertWidget(at, modes);
    }
}

// ---- channel pop-up ----
// The lines, echoes and refusals are the core's menu table; an item names its row and
// what it carries.

bool CommandMenus::run(core::MenuItem item, const QString &text)
{
    return core::RunMenuItem(m_session, item, {QString(), text});
}

void CommandMenus::mnuOrvelIRC_Click() { run(core::MenuItem::Banner); }
void CommandMenus::mnuListChannels_Click() { run(core::MenuItem::ListChannels); }
void CommandMenus::mnuNamesinThisChannel_Click() { run(core::MenuItem::Names); }
void CommandMenus::mnuAwayNormal_Click() { run(core::MenuItem::AwayNormal, m_settings.txtAwayMsg.Text); }
void CommandMenus::mnuGottaPee_Click() { run(core::MenuItem::AwayPee); }
void CommandMenus::mnuAwayNoReason_Click() { run(core::MenuItem::AwayNoReason); }
void CommandMenus::mnuDinnerTime_Click() { run(core::MenuItem::AwayDinner); }
void CommandMenus::mnuAway9082983_Click() { run(core::MenuItem::AwayTyped, m_settings.txtAwayMsg.Text); }
void CommandMenus::mnuBackNormal_Click() { run(core::MenuItem::BackNormal, m_settings.txtBackMsg.Text); }
void CommandMenus::mnuBackPee_Click() { run(core::MenuItem::BackPee); }
void CommandMenus::mnuBackFromNoReason_Click() { run(core::MenuItem::BackNoReason); }
void CommandMenus::mnuBackDinner_Click() { run(core::MenuItem::BackDinner); }
void CommandMenus::mnuBack937892_Click() { run(core::MenuItem::BackTyped, m_settings.txtBackMsg.Text); }
void CommandMenus::mnuServerMessageOn_Click() { run(core::MenuItem::ServerNoticesOn); }
void CommandMenus::mnuServerMessagesOff_Click() { run(core::MenuItem::ServerNoticesOff); }
void CommandMenus::mnuWallopsOn_Click() { run(core::MenuItem::WallopsOn); }
void CommandMenus::mnuWallopsOff_Click() { run(core::MenuItem::WallopsOff); }

void CommandMenus::mnuClearBuffer_Click() { form<frmChan>().Incoming->Clear(); }

void CommandMenus::mnuPartChannel_Click()
{
    // The window's unload sends the PART and gives back its window-list entry.
    if (frmChan *c = loaded<frmChan>()) c->Unload();
}

void CommandMenus::mnuQuitIRCNormal_Click()
{
    if (run(core::MenuItem::QuitThenPart, m_settings.RichTextBox1.Text)) mnuPartChannel_Click();
}

void CommandMenus::mnuQuitMsgInc_Click() { run(core::MenuItem::QuitMsgInc); }
void CommandMenus::mnuOhMyGodYouKilledKenny_Click() { run(core::MenuItem::QuitKenny); }
void CommandMenus::mnuNoCarrier_Click() { run(core::MenuItem::QuitNoCarrier); }

// ---- server pop-up ----

void CommandMenus::serverQuery(core::MenuItem item)
{
    // A refused query also empties the server command line.
    if (!run(item)) server().Outgoing->setText(QString());
}

void CommandMenus::mnuLusers_Click() { serverQuery(core::MenuItem::Lusers); }
void CommandMenus::mnuMOTD_Click() { serverQuery(core::MenuItem::Motd); }
void CommandMenus::mnuTime_Click() { serverQuery(core::MenuItem::Time); }
void CommandMenus::mnuClearBuffer98390283902_Click() { server().Incoming->Clear(); }

// ---- dashboard mode switches ----

void CommandMenus::modeBox(QCheckBox *box, core::MenuItem on, core::MenuItem off)
{
    // The nick setting is the server window's to load: using it opens the window.
    server();
    const int v = CheckValue(box);
    if (v == 1) run(on);
    else if (v == 0) run(off);
}

void CommandMenus::Check1_Click() { modeBox(Check1, core::MenuItem::BoxServerNoticesOn, core::MenuItem::BoxServerNoticesOff); }
void CommandMenus::Check2_Click() { modeBox(Check2, core::MenuItem::BoxWallopsOn, core::MenuItem::BoxWallopsOff); }
void CommandMenus::Check3_Click() { run(core::MenuItem::BoxInvisibility); }

namespace {
// A caption label runs its box's action for the state it has, then flips a clear or set
// box, whose change runs the action again for the new state.
void labelClick(CommandMenus &m, QCheckBox *box, void (CommandMenus::*click)())
{
    (m.*click)();
    const int v = CommandMenus::CheckValue(box);
    if (v == 0) CommandMenus::SetCheckValue(box, 1);
    else if (v == 1) CommandMenus::SetCheckValue(box, 0);
}
} // namespace

void CommandMenus::Label2_Click() { labelClick(*this, Check1, &CommandMenus::Check1_Click); }
void CommandMenus::Label3_Click() { labelClick(*this, Check2, &CommandMenus::Check2_Click); }
void CommandMenus::Label21_Click() { labelClick(*this, Check3, &CommandMenus::Check3_Click); }
