#pragma once
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <type_traits>
class FormBase;
class QMdiArea;
class QMdiSubWindow;

// Where the forms live: the program's main window and the MDI area of its child windows.
// The main window makes one and installs it before any form is used. The forms tell of
// their loads, unloads and openings through its signals and call nothing above them: the
// main window keeps its own controls in step by listening.
class FormArea : public QObject
{
    Q_OBJECT
public:
    FormArea(QWidget *window, QMdiArea *area, QObject *parent = nullptr)
        : QObject(parent), m_window(window), m_area(area)
    {
    }
    // The main window itself: the parent of dialogs, and what windows of their own open over.
    QWidget *Window() const { return m_window; }
    QMdiArea *MdiArea() const { return m_area; }

signals:
    // Around a form's load: just before it runs, and once it has run (only while the form
    // is still loaded). Then after its unload has run.
    void Loading(FormBase &form);
    void Loaded(FormBase &form);
    void Unloaded(FormBase &form);
    // A child window that was hidden is shown: the main window fits it into the area.
    void Opened(QMdiSubWindow *w);

private:
    QWidget *m_window;
    QMdiArea *m_area;
};

// Tab and Shift+Tab in the main window: the keyboard moves on to the next (or previous)
// control of the active child window or of the main window itself, never into a child
// window that is not the active one. False when there is no control to move to.
bool MoveFocusInMainWindow(bool next);

// Installs the area (nullptr: none, as when the main window has gone).
void SetFormArea(FormArea *area);
FormArea *formArea();
// The area's main window; nullptr while there is none.
QWidget *mainWindow();
// The widget that has the keyboard or, while the program is not the active one, gets it
// back when the program is; nullptr when none.
QWidget *keyboardOwner();

// Base of every window of the program. A child window lives in the area's MDI area;
// the event procedures are virtual methods that the registry and the main window call.
class FormBase : public QWidget
{
    Q_OBJECT
public:
    explicit FormBase(QWidget *parent = nullptr);
    QString Caption() const { return m_caption; }
    void setCaption(const QString &caption);

    virtual void Form_Load() {}
    virtual void Form_Unload() {}
    virtual void Form_Activate() {}
    virtual void Form_Deactivate() {}
    virtual void Form_Resize() {}
    virtual bool IsMdiChild() const { return true; }

    // The entries a window of this kind may take in the main window's window list: the
    // kind's text, shown after the entry's number, and how many of the first entries it
    // may use. Zero entries: it takes none.
    struct ListEntry
    {
        QString kind;
        int entries = 0;
    };
    virtual ListEntry WindowListEntry() const { return {}; }
    // The line the user types in, where the window has one.
    virtual QWidget *TypingLine() const { return nullptr; }
    // Puts the window in front and gives its typing line the keyboard.
    void TakeKeyboard();

    // Puts the window into the MDI area (child windows) without showing it.
    void Attach();
    // Runs Form_Load, telling the area before and after.
    void RunLoad();
    void ShowForm();
    void HideForm();
    // Runs Form_Unload and destroys the window; a later use creates a fresh one.
    void Unload();
    bool IsUnloaded() const { return m_unloaded; }
    // Shown, restored when minimised, raised and made the active window.
    void BringToFront();
    // Minimising or hiding a window that has the keyboard hands it to the next window in
    // front, into its typing line; with none left no box keeps it.
    void Minimize();
    void Restore();
    bool IsMinimized() const;
    QMdiSubWindow *SubWindow() const { return m_sub; }
    QWidget *Frame() const;  // the sub-window for child windows, else the form itself
    // The size of a child window's frame around a form of the given inner size.
    static QSize SubWindowSizeFor(const QSize &inner) { return inner + QSize(8, 30); }
    // Puts a window of its own (not a child window) over the middle of the main window, on
    // the main window's screen.
    void CentreOverFrame();

    // Called by the closing machinery: runs Form_Unload once, then tells the area.
    void RunUnload();

protected:
    void resizeEvent(QResizeEvent *e) override;
    bool focusNextPrevChild(bool next) override;
    void closeEvent(QCloseEvent *e) override;

private:
    bool hasKeyboard() const;
    void passKeyboard();
    QString m_caption;
    QMdiSubWindow *m_sub = nullptr;
    bool m_unloaded = false;
};

// One instance per window class: get() creates and loads it on first use (a child
// window is then shown), peek() never loads. A window that needs more than a parent is made
// by the maker that its owner installs, which hands it what it needs.
template <class T> class Form
{
public:
    static void SetMaker(std::function<T *()> make) { maker() = std::move(make); }
    static T *peek()
    {
        T *p = inst().data();
        return (p && !p->IsUnloaded()) ? p : nullptr;
    }
    static T &get()
    {
        if (T *p = peek()) return *p;
        T *p = make();
        inst() = p;
        p->Attach();
        p->RunLoad();
        if (p->IsMdiChild() && !p->IsUnloaded()) p->ShowForm();
        return *p;
    }
private:
    static std::function<T *()> &maker()
    {
        static std::function<T *()> m;
        return m;
    }
    static T *make()
    {
        if (maker()) return maker()();
        if constexpr (std::is_default_constructible_v<T>) return new T();
        qFatal("A window was used with no one to make it");
    }
    static QPointer<T> &inst()
    {
        static QPointer<T> i;
        return i;
    }
};

template <class T> T &form() { return Form<T>::get(); }
template <class T> T *loaded() { return Form<T>::peek(); }
