#pragma once
#include <QObject>
#include <QString>
#include <functional>
#include <vector>
class FormBase;
class FormArea;
class QAction;
class QMdiArea;
class QMenu;
class QPushButton;
class QFrame;
class frmOrvelMain;

// The frame's child windows, one row each: how to find, make and open the window, and the frame's
// controls that follow it (its window-bar button and Show item, the raw view's item, the pane's
// pop-up menu). A window is made here on its first use, with what it needs from the frame
// (the session, the frame's settings). The rows wire those controls; the forms' signals keep them in step as the
// windows load and unload, and the window list's entries are claimed and given back here.
class WindowSet : public QObject
{
    Q_OBJECT
public:
    struct Row
    {
        const QMetaObject *kind = nullptr;
        std::function<FormBase *()> peek;  // the loaded window, or nullptr
        std::function<FormBase &()> use;   // loads it on first use
        std::function<void(FormBase &, QMenu *)> wirePaneMenu;  // empty: the window has none
        QPushButton *bar = nullptr;        // enabled while the window is loaded
        QAction *show = nullptr;           // disabled while the window is loaded
        QAction *alsoEnabled = nullptr;    // another item enabled while the window is loaded
        QAction *view = nullptr;           // a raw view's item, marked while it shows
        QMenu *paneMenu = nullptr;
        QString loadSound;
        // The bar button brings a hidden window back too, as the nick list's Query does.
        bool barShowsHidden = false;
        // The window's own activation step runs before the frame's tiling, not after it.
        bool ownActivationFirst = false;
    };

    // Puts the window bar's buttons on the bar.
    WindowSet(frmOrvelMain &frame, QMdiArea *area, QFrame *windowBar);
    ~WindowSet() override;
    // Adds Close, Close All, the window list and the Show items to the Window menu.
    void BuildWindowMenu(QMenu *mnuWindow);
    // Makes the rows once the frame's menus exist, and follows the forms from then on.
    void Attach(FormArea &area);

    // The window bar.
    QPushButton *Command2 = nullptr, *Command3 = nullptr, *Command4 = nullptr;
    // The Window menu's items: Close, Close All, the window list (a window takes the first
    // free one of the entries its kind may use) and the Show items.
    QAction *mnuCloseWindows = nullptr, *mnuCloseAll = nullptr, *mnuWindowSeparator = nullptr;
    QAction *mnuWindowEntry[6] = {};
    QAction *&mnuWindowOne = mnuWindowEntry[0];
    QAction *&mnuWindowTwo = mnuWindowEntry[1];
    QAction *&mnuWindowThree = mnuWindowEntry[2];
    QAction *&mnuWindowFour = mnuWindowEntry[3];
    QAction *&mnuWindowFive = mnuWindowEntry[4];
    QAction *&mnuWindowSix = mnuWindowEntry[5];
    QAction *mnuShowServerWindow = nullptr, *mnuShowChannelWindow = nullptr, *mnuShowQueryWindow = nullptr;
    void mnuWindowEntry_Click(int n);
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void mnuShowServerWindow_Click();
    void mnuShowChannelWindow_Click();
    void mnuShowQueryWindow_Click();
    void mnuCloseWindows_Click();
    void mnuCloseAll_Click();
    // The window-list separator and the close items follow entry 1.
    void SyncWindowMenu();

    // The handlers of the frame's controls, by the control.
    void BarClicked(const QPushButton *bar);
    void ShowClicked(const QAction *show);
    void ViewClicked(const QAction *view);
    // Window-list entry n (1..6): entries 1 to 3 bring back the window that their caption names.
    void EntryClicked(int n);
    // The window's entry in the window list, checked or not.
    void MarkEntry(const FormBase &form, bool checked);
    bool OwnActivationFirst(const FormBase &form) const;

private:
    const Row *rowOf(const FormBase &form) const;
    void loading(FormBase &form);
    void loaded(FormBase &form);
    void unloaded(FormBase &form);
    QString entryCaption(int n, const QString &kind) const;
    // The entry the window holds in the window list; nullptr when it holds none.
    QAction *heldEntry(const FormBase &form) const;

    frmOrvelMain &m_frame;
    QMdiArea *m_area;
    std::vector<Row> m_rows;
};
