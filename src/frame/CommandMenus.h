#pragma once
#include <QObject>
class QAction;
class QCheckBox;
class QFrame;
class QLabel;
class QMenu;
class QWidget;
namespace core { class Session; enum class MenuItem; }
namespace settings { struct FrameSettings; }

// Ready-made IRC commands: the channel pane's pop-up (away and back messages, user modes,
// channel list, names, banner, clear, part, quit), the server pane's queries and Clear
// Buffer, and the dashboard's three mode switches. The lines, echoes and refusals are the
// core's menu table; an item names its row and what it carries.
class CommandMenus : public QObject
{
    Q_OBJECT
public:
    // Fills the channel pop-up, puts the server pop-up's items before the connect controls'
    // "Disconnect" and the mode switches on the dashboard.
    CommandMenus(core::Session &session, const settings::FrameSettings &settings, QMenu *channelMenu,
                 QMenu *serverMenu, class ConnectControls &connection, QFrame *dashboard, QWidget *frame);

    // The channel pop-up's tree. Its banner item's handler is mnuOrvelIRC_Click; the member
    // name mnuOrvelIRC already holds the menu bar's "&OrvelIRC" menu.
    QAction *mnuOrvelIRCBanner = nullptr, *mnuListChannels = nullptr, *mnuNamesinThisChannel = nullptr;
    QMenu *mnuAwaySystem = nullptr, *mnuAway = nullptr, *mnuBack = nullptr;
    QAction *mnuAwayNormal = nullptr, *mnuGottaPee = nullptr, *mnuAwayNoReason = nullptr, *mnuDinnerTime = nullptr;
    QAction *mnuBackNormal = nullptr, *mnuBackPee = nullptr, *mnuBackFromNoReason = nullptr, *mnuBackDinner = nullptr;
    QAction *mnuAway9082983 = nullptr, *mnuBack937892 = nullptr;
    QMenu *mnuPersonalIRCSettings = nullptr, *mnuWallops = nullptr, *mnuServerMessages = nullptr;
    QAction *mnuWallopsOn = nullptr, *mnuWallopsOff = nullptr, *mnuServerMessageOn = nullptr,
            *mnuServerMessagesOff = nullptr;
    QAction *mnuClearBuffer = nullptr, *mnuPartChannel = nullptr;
    QMenu *mnuquitirc = nullptr;
    QAction *mnuQuitIRCNormal = nullptr, *mnuCloseTCPSocket3892789 = nullptr, *mnuquitircOrvelIRC0389 = nullptr,
            *mnuQuitMsgInc = nullptr, *mnuOhMyGodYouKilledKenny = nullptr, *mnuNoCarrier = nullptr;
    // The server pop-up's queries and its Clear Buffer.
    QAction *mnuLusers = nullptr, *mnuMOTD = nullptr, *mnuTime = nullptr, *mnuClearBuffer98390283902 = nullptr;
    // Dashboard mode switches and their caption labels. A box's value is 0 (clear),
    // 1 (set) or 2 (grey); every change of it, by the user or the program, runs its click action.
    QCheckBox *Check1 = nullptr, *Check2 = nullptr, *Check3 = nullptr;
    QLabel *ModesCaption = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label21 = nullptr;
    static int CheckValue(const QCheckBox *box);
    // Values other than 0, 1 and 2 are refused and leave the box as it is.
    static void SetCheckValue(QCheckBox *box, int value);

    void mnuOrvelIRC_Click();
    void mnuListChannels_Click();
    void mnuNamesinThisChannel_Click();
    void mnuAwayNormal_Click();
    void mnuGottaPee_Click();
    void mnuAwayNoReason_Click();
    void mnuDinnerTime_Click();
    void mnuAway9082983_Click();
    void mnuBackNormal_Click();
    void mnuBackPee_Click();
    void mnuBackFromNoReason_Click();
    void mnuBackDinner_Click();
    void mnuBack937892_Click();
    void mnuServerMessageOn_Click();
    void mnuServerMessagesOff_Click();
    void mnuWallopsOn_Click();
    void mnuWallopsOff_Click();
    void mnuClearBuffer_Click();
    void mnuPartChannel_Click();
    void mnuQuitIRCNormal_Click();
    void mnuQuitMsgInc_Click();
    void mnuOhMyGodYouKilledKenny_Click();
    void mnuNoCarrier_Click();
    void mnuLusers_Click();
    void mnuMOTD_Click();
    void mnuTime_Click();
    void mnuClearBuffer98390283902_Click();
    void Check1_Click();
    void Check2_Click();
    void Check3_Click();
    void Label2_Click();
    void Label3_Click();
    void Label21_Click();

private:
    // Runs a row of the core's menu table with the text the item carries; false when it
    // was refused or did nothing.
    bool run(core::MenuItem item, const QString &text = QString());
    void serverQuery(core::MenuItem item);
    // A mode box's action for the state it has: on when set, off when clear.
    void modeBox(QCheckBox *box, core::MenuItem on, core::MenuItem off);

    core::Session &m_session;
    const settings::FrameSettings &m_settings;
};
