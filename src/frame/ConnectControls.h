#pragma once
#include <QObject>
class QAction;
class QFrame;
class QHBoxLayout;
class QLabel;
class QMdiArea;
class QMenu;
class QPushButton;
class QWidget;
class VbTimer;
namespace core { class Session; }
namespace settings { struct FrameSettings; }

// The frame's connect controls: Connect, Quit and Setup, the File item that reads
// Connect / Cancel Connect / Disconnect, the Quit button's pop-up, the close-socket items
// and the nine-step count-down that gives up an attempt that never connects.
class ConnectControls : public QObject
{
    Q_OBJECT
public:
    // Puts the buttons and the count-down's digits into the dashboard's row.
    ConnectControls(core::Session &session, const settings::FrameSettings &settings, QFrame *dashboard, QHBoxLayout *row, QWidget *frame);
    // Follows the session and adds the Quit button's pop-up and the end of the server
    // pop-up ("Disconnect" and "Quit IRC"), once the File items exist.
    void Wire(QMenu *serverMenu, QMdiArea *area);

    QPushButton *cmdConnect = nullptr, *cmdDisconnect = nullptr, *cmdSetup = nullptr;
    // The File menu's first item and its Setup item (the frame's menu bar makes them).
    QAction *mnuConnect = nullptr, *mnuSetup = nullptr;
    VbTimer *Timer2 = nullptr;  // the count-down's step, kept by the session
    QLabel *One = nullptr, *Two = nullptr, *Three = nullptr, *Four = nullptr, *Five = nullptr, *Six = nullptr,
           *Seven = nullptr, *eight = nullptr, *nine = nullptr, *Zero = nullptr, *Image5 = nullptr;
    void cmdConnect_Click();
    void cmdDisconnect_Click();
    void cmdDisconnect_MouseDown(int button);
    void mnuConnect_Click();
    void mnuDisconnectMe_Click();
    void mnuCloseTheTCPSocket_Click();
    void mnuCloseTCPSocket_Click();
    void mnuSendtheserveraquitmessage_Click();
    void mnuQuitOrvelIRC_Click();
    // A click on a count-down digit stops the count-down where it stands.
    void Digit_Click();
    // The digits and their box show the session's count-down.
    void ShowCountDown();
    // The Quit button's pop-up and the server pop-up's disconnect and quit items.
    QMenu *mnuQuitHidden = nullptr;
    QAction *mnuSendtheserveraquitmessage = nullptr, *mnuCloseTheTCPSocket = nullptr, *mnuQuitOrvelIRC = nullptr;
    QAction *mnuDisconnectMe = nullptr;
    QMenu *mnuQuitIRC2 = nullptr;
    QAction *mnuNormal = nullptr, *mnuCloseTCPSocket = nullptr, *mnuQuitIRCOrvelIRC2882 = nullptr;

private:
    core::Session &m_session;
    const settings::FrameSettings &m_settings;
    QMdiArea *m_mdi = nullptr;
    QWidget *m_frame;
};
