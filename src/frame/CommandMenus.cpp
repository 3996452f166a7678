// Ready-made IRC commands: the channel pane's pop-up (away and back messages, user
// modes, channel list, names, banner, clear, part, quit), the server pane's queries and
// Clear Buffer, and the dashboard's three mode switches.
#include "windows/frmOrvelIRC.h"
#include "frame/ClickFilter.h"
#include "platform/Forms.h"
#include "frame/frmOrvelMain.h"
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

int frmOrvelMain::CheckValue(const QCheckBox *box)
{
    switch (box->checkState()) {
    case Qt::Checked: return 1;
    case Qt::PartiallyChecked: return 2;
    default: return 0;
    }
}

void frmOrvelMain::SetCheckValue(QCheckBox *box, int value)
{
    switch (value) {
    case 0: box->setCheckState(Qt::Unchecked); break;
    case 1: box->setCheckState(Qt::Checked); break;
    case 2: box->setCheckState(Qt::PartiallyChecked); break;
    default: break;
    }
}

void frmOrvelMain::buildCommandMenus()
{
    // The channel pop-up.
    QMenu *m = mnuIncoming;
    mnuOrvelIRCBanner = item(m, "OrvelIRC", this, &frmOrvelMain::mnuOrvelIRC_Click);
    m->addSeparator();
    mnuListChannels = item(m, "List Channels", this, &frmOrvelMain::mnuListChannels_Click);
    mnuNamesinThisChannel = item(m, "Names", this, &frmOrvelMain::mnuNamesinThisChannel_Click);
    m->addSeparator();
    mnuAwaySystem = m->addMenu(QStringLiteral("Away"));
    mnuAway = mnuAwaySystem->addMenu(QStringLiteral("Away"));
    mnuAwayNormal = item(mnuAway, "Away Normal", this, &frmOrvelMain::mnuAwayNormal_Click);
    mnuAway->addSeparator();
    mnuGottaPee = item(mnuAway, "Gotta Take a Pee", this, &frmOrvelMain::mnuGottaPee_Click);
    mnuAwayNoReason = item(mnuAway, "No Reason", this, &frmOrvelMain::mnuAwayNoReason_Click);
    mnuDinnerTime = item(mnuAway, "Dinner Time", this, &frmOrvelMain::mnuDinnerTime_Click);
    mnuBack = mnuAwaySystem->addMenu(QStringLiteral("Back"));
    mnuBackNormal = item(mnuBack, "Back Normal", this, &frmOrvelMain::mnuBackNormal_Click);
    mnuBack->addSeparator();
    mnuBackPee = item(mnuBack, "Gotta Take a Pee", this, &frmOrvelMain::mnuBackPee_Click);
    mnuBackFromNoReason = item(mnuBack, "No Reason", this, &frmOrvelMain::mnuBackFromNoReason_Click);
    mnuBackDinner = item(mnuBack, "Dinner Time", this, &frmOrvelMain::mnuBackDinner_Click);
    mnuAwaySystem->addSeparator();
    mnuAway9082983 = item(mnuAwaySystem, "Away?", this, &frmOrvelMain::mnuAway9082983_Click);
    mnuBack937892 = item(mnuAwaySystem, "Back?", this, &frmOrvelMain::mnuBack937892_Click);
    mnuPersonalIRCSettings = m->addMenu(QStringLiteral("Modes"));
    mnuWallops = mnuPersonalIRCSettings->addMenu(QStringLiteral("Wallops"));
    mnuWallopsOn = item(mnuWallops, "On", this, &frmOrvelMain::mnuWallopsOn_Click);
    mnuWallopsOff = item(mnuWallops, "Off", this, &frmOrvelMain::mnuWallopsOff_Click);
    mnuServerMessages = mnuPersonalIRCSettings->addMenu(QStringLiteral("Server Messages"));
    mnuServerMessageOn = item(mnuServerMessages, "On", this, &frmOrvelMain::mnuServerMessageOn_Click);
    mnuServerMessagesOff = item(mnuServerMessages, "Off", this, &frmOrvelMain::mnuServerMessagesOff_Click);
    m->addSeparator();
    mnuClearBuffer = item(m, "Clear Buffer", this, &frmOrvelMain::mnuClearBuffer_Click);
    mnuPartChannel = item(m, "Part", this, &frmOrvelMain::mnuPartChannel_Click);
    m->addSeparator();
    mnuquitirc = m->addMenu(QStringLiteral("Quit IRC"));
    mnuQuitIRCNormal = item(mnuquitirc, "Normal", this, &frmOrvelMain::mnuQuitIRCNormal_Click);
    // These two do what their namesakes in the server pop-up do.
    mnuCloseTCPSocket3892789 = item(mnuquitirc, "Close Tcp Socket", m_connect, &ConnectControls::mnuCloseTCPSocket_Click);
    mnuquitircOrvelIRC0389 = item(mnuquitirc, "Quit IRC/OrvelIRC", m_connect, &ConnectControls::mnuQuitOrvelIRC_Click);
    mnuquitirc->addSeparator();
    mnuQuitMsgInc = item(mnuquitirc, "Quit Msg Inc.", this, &frmOrvelMain::mnuQuitMsgInc_Click);
    mnuOhMyGodYouKilledKenny =
        item(mnuquitirc, "Oh my GOD, you've killed Kenny!", this, &frmOrvelMain::mnuOhMyGodYouKilledKenny_Click);
    mnuNoCarrier = item(mnuquitirc, "Hey, don't touch that TELEPHOqMF\u00e4\u00e5\u00f2\u00f4\u00d6\u00d5\u00d3NO CARRIER",
                        this, &frmOrvelMain::mnuNoCarrier_Click);

    // The server pop-up: the queries and Clear Buffer go between the raw-view items and
    // "Disconnect"; the separator already standing before "Disconnect" follows the raw-view items.
    auto serverItem = [this](const char *caption, void (frmOrvelMain::*handler)()) {
        auto *a = new QAction(QString::fromUtf8(caption), mnuServer);
        mnuServer->insertAction(m_connect->mnuDisconnectMe, a);
        connect(a, &QAction::triggered, this, handler);
        return a;
    };
    mnuLusers = serverItem("Lusers", &frmOrvelMain::mnuLusers_Click);
    mnuMOTD = serverItem("MOTD", &frmOrvelMain::mnuMOTD_Click);
    mnuTime = serverItem("Time", &frmOrvelMain::mnuTime_Click);
    mnuServer->insertSeparator(m_connect->mnuDisconnectMe);
    mnuClearBuffer98390283902 = serverItem("Clear Buffer", &frmOrvelMain::mnuClearBuffer98390283902_Click);

    // The dashboard's mode switches, all clear at start.
    auto *modes = new QFrame(Picture1);
    modes->setObjectName(QStringLiteral("Modes"));
    auto *row = new QHBoxLayout(modes);
    row->setContentsMargins(0, 0, 0, 0);
    ModesCaption = new QLabel(QStringLiteral("Modes:"), modes);
    row->addWidget(ModesCaption);
    struct Switch { QCheckBox **box; QLabel **label; const char *caption; void (frmOrvelMain::*click)(); void (frmOrvelMain::*labelClick)(); };
    const Switch switches[] = {
        {&Check1, &Label2, "Server Notices", &frmOrvelMain::Check1_Click, &frmOrvelMain::Label2_Click},
        {&Check2, &Label3, "Wallops", &frmOrvelMain::Check2_Click, &frmOrvelMain::Label3_Click},
        {&Check3, &Label21, "Invisibility", &frmOrvelMain::Check3_Click, &frmOrvelMain::Label21_Click},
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

bool frmOrvelMain::run(core::MenuItem item, const QString &text)
{
    return core::RunMenuItem(*m_session, item, {QString(), text});
}

void frmOrvelMain::mnuOrvelIRC_Click() { run(core::MenuItem::Banner); }
void frmOrvelMain::mnuListChannels_Click() { run(core::MenuItem::ListChannels); }
void frmOrvelMain::mnuNamesinThisChannel_Click() { run(core::MenuItem::Names); }
void frmOrvelMain::mnuAwayNormal_Click() { run(core::MenuItem::AwayNormal, m_settings.txtAwayMsg.Text); }
void frmOrvelMain::mnuGottaPee_Click() { run(core::MenuItem::AwayPee); }
void frmOrvelMain::mnuAwayNoReason_Click() { run(core::MenuItem::AwayNoReason); }
void frmOrvelMain::mnuDinnerTime_Click() { run(core::MenuItem::AwayDinner); }
void frmOrvelMain::mnuAway9082983_Click() { run(core::MenuItem::AwayTyped, m_settings.txtAwayMsg.Text); }
void frmOrvelMain::mnuBackNormal_Click() { run(core::MenuItem::BackNormal, m_settings.txtBackMsg.Text); }
void frmOrvelMain::mnuBackPee_Click() { run(core::MenuItem::BackPee); }
void frmOrvelMain::mnuBackFromNoReason_Click() { run(core::MenuItem::BackNoReason); }
void frmOrvelMain::mnuBackDinner_Click() { run(core::MenuItem::BackDinner); }
void frmOrvelMain::mnuBack937892_Click() { run(core::MenuItem::BackTyped, m_settings.txtBackMsg.Text); }
void frmOrvelMain::mnuServerMessageOn_Click() { run(core::MenuItem::ServerNoticesOn); }
void frmOrvelMain::mnuServerMessagesOff_Click() { run(core::MenuItem::ServerNoticesOff); }
void frmOrvelMain::mnuWallopsOn_Click() { run(core::MenuItem::WallopsOn); }
void frmOrvelMain::mnuWallopsOff_Click() { run(core::MenuItem::WallopsOff); }

void frmOrvelMain::mnuClearBuffer_Click() { form<frmChan>().Incoming->Clear(); }

void frmOrvelMain::mnuPartChannel_Click()
{
    // The window's unload sends the PART and gives back its window-list entry.
    if (frmChan *c = loaded<frmChan>()) c->Unload();
}

void frmOrvelMain::mnuQuitIRCNormal_Click()
{
    if (run(core::MenuItem::QuitThenPart, m_settings.RichTextBox1.Text)) mnuPartChannel_Click();
}

void frmOrvelMain::mnuQuitMsgInc_Click() { run(core::MenuItem::QuitMsgInc); }
void frmOrvelMain::mnuOhMyGodYouKilledKenny_Click() { run(core::MenuItem::QuitKenny); }
void frmOrvelMain::mnuNoCarrier_Click() { run(core::MenuItem::QuitNoCarrier); }

// ---- server pop-up ----

void frmOrvelMain::serverQuery(core::MenuItem item)
{
    // A refused query also empties the server command line.
    if (!run(item)) server().Outgoing->setText(QString());
}

void frmOrvelMain::mnuLusers_Click() { serverQuery(core::MenuItem::Lusers); }
void frmOrvelMain::mnuMOTD_Click() { serverQuery(core::MenuItem::Motd); }
void frmOrvelMain::mnuTime_Click() { serverQuery(core::MenuItem::Time); }
void frmOrvelMain::mnuClearBuffer98390283902_Click() { server().Incoming->Clear(); }

// ---- dashboard mode switches ----

void frmOrvelMain::modeBox(QCheckBox *box, core::MenuItem on, core::MenuItem off)
{
    // The nick setting is the server window's to load: using it opens the window.
    server();
    const int v = CheckValue(box);
    if (v == 1) run(on);
    else if (v == 0) run(off);
}

void frmOrvelMain::Check1_Click() { modeBox(Check1, core::MenuItem::BoxServerNoticesOn, core::MenuItem::BoxServerNoticesOff); }
void frmOrvelMain::Check2_Click() { modeBox(Check2, core::MenuItem::BoxWallopsOn, core::MenuItem::BoxWallopsOff); }
void frmOrvelMain::Check3_Click() { run(core::MenuItem::BoxInvisibility); }

namespace {
// A caption label runs its box's action for the state it has, then flips a clear or set
// box, whose change runs the action again for the new state.
void labelClick(frmOrvelMain &m, QCheckBox *box, void (frmOrvelMain::*click)())
{
    (m.*click)();
    const int v = frmOrvelMain::CheckValue(box);
    if (v == 0) frmOrvelMain::SetCheckValue(box, 1);
    else if (v == 1) frmOrvelMain::SetCheckValue(box, 0);
}
} // namespace

void frmOrvelMain::Label2_Click() { labelClick(*this, Check1, &frmOrvelMain::Check1_Click); }
void frmOrvelMain::Label3_Click() { labelClick(*this, Check2, &frmOrvelMain::Check2_Click); }
void frmOrvelMain::Label21_Click() { labelClick(*this, Check3, &frmOrvelMain::Check3_Click); }
