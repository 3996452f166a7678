#pragma once
#include "frame/CommandMenus.h"
#include "frame/ConnectControls.h"
#include "frame/Dashboard.h"
#include "frame/SoundBoard.h"
#include "frame/TeletriviaMenu.h"
#include "frame/WindowSet.h"
#include "windows/FrameServices.h"
#include "platform/CaretBlink.h"
#include "platform/Forms.h"
#include "platform/Multimedia.h"
#include "net/Timer.h"
#include "settings/FrameSettings.h"
#include <QMainWindow>
#include <QIcon>
#include <QPointer>
#include <memory>
class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QPushButton;
class QScrollArea;
class QFrame;
class QVBoxLayout;
class WindowScreen;
namespace core { class Session; enum class MenuItem; }
class QCheckBox;

// The main frame: menus, window list and bar, dashboard, timers and the frame's settings.
// There is one, created at start and living to the end. It hosts the forms, and keeps its
// own controls in step with them through its window set: the window list, the window bar's
// buttons and the Show items follow the windows' loads, unloads and activations.
class frmOrvelMain : public QMainWindow, public FrameServices
{
    Q_OBJECT
public:
    frmOrvelMain();
    ~frmOrvelMain() override;
    // The one IRC session, as long as the frame lives.
    core::Session &Session() const override { return *m_session; }
    // The frame's settings, loaded at start.
    settings::FrameSettings &Settings() override { return m_settings; }

    void MDIForm_Load();
    void MDIForm_Unload();
    void mnuExit_Click();
    QMdiArea *MdiArea() const { return m_mdi; }
    // The frame's arrange operation with the tile-horizontally layout.
    void TileChildren();
    // Stacks the child windows with an offset that shows each title bar, each at a size
    // where its pane and command line stay usable, all within the client area.
    void CascadeChildren();
    // Moves, and where it must shrinks, a child window so that it lies wholly in the
    // client area.
    void FitIntoClientArea(QMdiSubWindow *w) const;
    // The frame's size when none is stored: room for the dashboard's top row and, below
    // it, the server window at its own size.
    QSize FirstStartSize() const;

    // Menus.
    QMenu *mnuFile = nullptr, *mnuOrvelIRC = nullptr, *mnuWindow = nullptr, *mnuHelp = nullptr;
    QAction *mnuOptions = nullptr, *mnuExit = nullptr;
    QAction *mnuSetupWizard = nullptr;
    QMenu *mnuIRCOnTheWeb = nullptr;
    QAction *mnuOrvelIRCHelpTopics = nullptr, *mnuLumora = nullptr, *mnuAboutOrvelIRC20 = nullptr;
    QAction *mnuTile = nullptr, *mnuArrangeIcons = nullptr, *mnuCascade = nullptr;
    // The window list, the window bar's buttons and the Show items, with the child windows.
    WindowSet &Windows() const { return *m_windows; }
    // The pop-up menus of the channel pane and of the server pane.
    QMenu *mnuIncoming = nullptr;
    QMenu *mnuServer = nullptr;
    QAction *mnuIndataWindow = nullptr, *mnuOutDataWindow = nullptr;
    // Show a raw data view and mark its item, or hide it and clear the mark.
    void mnuIndataWindow_Click();
    void mnuOutDataWindow_Click();

    // The six menu pictures.
    QIcon Quit, Setup, Options, Tools, Help, Tech;

    // Dashboard panel (its visibility is the dashboard's shown state) and window bar.
    QFrame *Picture1 = nullptr;
    // Holds the panel and follows its visibility: on a frame narrower than the panel's
    // top row the row scrolls sideways, so every control stays within reach.
    QScrollArea *PanelScroller = nullptr;
    QAction *mnuDashboard = nullptr;
    QFrame *Picture2 = nullptr;  // the window bar; its buttons are the window set's
    bool WindowBarOnTop() const { return m_barOnTop; }
    bool DashboardPictureLoaded() const { return !DashboardPicture().isNull(); }

    // The sound board and CD, and the wave device every sound plays through.
    SoundBoard &Sound() const { return *m_sound; }

    // Housekeeping timer: the clock, and a safety net for the states it keeps in step
    // (each of them is also put right the moment what it follows changes).
    VbTimer *Timer1 = nullptr;
    CaretBlink *CaretBlinker = nullptr;
    void Timer1_Timer();

    // The first-run setup wizard.
    void mnuSetupWizard_Click();

    // The connect controls and the count-down.
    ConnectControls &Connection() const { return *m_connect; }

    // The "Tele Trivia" menu.
    TeletriviaMenu &Quiz() const { return *m_quiz; }

    // ---- dashboard ----
    // The panel's clock, raw command box, pictures, picture pop-up, Capture and Color.
    ::Dashboard &Dashboard() const { return *m_dashboard; }
    // Items of the OrvelIRC menu beside those of other areas.
    QMenu *mnuPseudoEggy = nullptr, *mnuPlugins = nullptr;
    QAction *mnuPseudoEggyStart = nullptr, *mnuPseudoEggyStop = nullptr, *mnuPlugin1 = nullptr, *mnuPlugin2 = nullptr,
            *mnuPlugin3 = nullptr, *mnuPanel = nullptr;
    // The web links of the Help menu.
    QAction *mnuDrelm = nullptr, *mnuOrvelIRCDOwnloadPage = nullptr, *mnuOtherClientHomepage = nullptr,
            *mnuIRCFaq = nullptr, *mnuIRCPrimer = nullptr, *mnuIRCIntroForNewbies = nullptr,
            *mnuWwwIrcHelpOrg = nullptr, *mnuIRCRFC = nullptr, *mnuIRCLinks = nullptr;
    // Creates the items above and wires the launchers (run once by the constructor, last).
    void buildDashboardParts();
    // Puts the OrvelIRC menu in its order: "Setup Wizard...", "Capture", "Amp", "Pseudo Eggy",
    // "Tele Trivia", "Plugins", "Dash Board", "Panel", "Color"; other items follow.
    void OrderOrvelIRCMenu();
    void mnuDashboard_Click();
    void mnuPanel_Click();
    // The panel's height in twips, and setting it (closed 1050, open 3015).
    int PanelHeight() const { return m_panelTwips; }
    void SetPanelHeight(int twips);
    // Sizes the scroller to the panel, with room for its scroll bar when the row is cut.
    void FitPanelScroller();
    void compactPanelRow(class QLayout *row);
    int m_panelTwips = 0;
    void cmdSetup_Click();
    void mnuSetup_Click();
    void mnuOptions_Click();
    void mnuOrvelIRCHelpTopics_Click();
    void mnuLumora_Click();
    void mnuAboutOrvelIRC20_Click();
    // Opens a web page in the desktop's default program.
    void OpenWebPage(const QString &url);
    // ---- end dashboard ----

    // The channel and server pop-ups' ready-made commands and the dashboard's mode switches.
    CommandMenus &Commands() const { return *m_commands; }

    // ---- options ----
    // Moves the window bar to the top edge of the frame, or back to the bottom.
    void PlaceWindowBar(bool onTop) override;
    // ---- end options ----

    // ---- choosers ----
    // Puts a picture file on the dashboard panel; false when the file is no picture, and
    // the panel then keeps the picture it had.
    bool LoadDashboardPicture(const QString &path) override;
    QPixmap DashboardPicture() const override;
    // ---- end choosers ----

signals:
    // Raised when the setup wizard is asked for.
    void setupWizardRequested();

protected:
    void closeEvent(QCloseEvent *e) override;
    // Tab from the dashboard and the window bar reaches the active child window, not the others.
    bool focusNextPrevChild(bool next) override { return MoveFocusInMainWindow(next); }

private:
    void buildMenus();
    void buildDashboard();
    void buildWindowBar();
    void onSubWindowActivated(QMdiSubWindow *w);
    void applyMenuPictures();
    // Start-up's position step: the stored place and size, fitted to the screen.
    void restorePlacement();

    settings::FrameSettings m_settings;
    std::unique_ptr<WindowScreen> m_screen;
    core::Session *m_session = nullptr;
    QMdiArea *m_mdi = nullptr;
    FormArea *m_forms = nullptr;
    // The child windows and the frame's controls that follow them.
    WindowSet *m_windows = nullptr;
    TeletriviaMenu *m_quiz = nullptr;
    SoundBoard *m_sound = nullptr;
    ConnectControls *m_connect = nullptr;
    CommandMenus *m_commands = nullptr;
    ::Dashboard *m_dashboard = nullptr;
    // Watches the panel's resizes; goes first when the frame is destroyed, while its children
    // still report events.
    QObject *m_panelGeometry = nullptr;
    QVBoxLayout *m_layout = nullptr;
    QPointer<QMdiSubWindow> m_active;
    bool m_barOnTop = false;
    bool m_unloading = false;
};

// The one frame.
