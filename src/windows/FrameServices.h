#pragma once
// What the windows and dialogs ask of the frame they live in. It is declared here, beside
// the windows that use it, and the frame implements it and hands itself to the dialogs it
// opens, so that no include runs from the windows or the dialogs up into the frame. What the frame's
// own controls do as the windows come and go, the frame's window set sees from the forms'
// signals.
#include <QPixmap>
#include <QString>
class QWidget;
class RichPane;
namespace core { class Session; }
namespace settings { struct FrameSettings; }

class FrameServices
{
public:
    virtual ~FrameServices() = default;
    // The one IRC session, as long as the frame lives.
    virtual core::Session &Session() const = 0;
    // The frame's settings: flags, messages, text font and dashboard picture.
    virtual settings::FrameSettings &Settings() = 0;
    // Puts a picture file on the dashboard panel; false when the file is no picture, and
    // the panel then keeps the picture it had.
    virtual bool LoadDashboardPicture(const QString &path) = 0;
    // The picture the panel shows (null when none).
    virtual QPixmap DashboardPicture() const = 0;
    // Moves the window bar to the top edge of the frame, or back to the bottom.
    virtual void PlaceWindowBar(bool onTop) = 0;
};

// Applies the frame's font settings to the pane's next run and, when given, the font name
// to a command line. A size that is not a number is ignored: the text still shows.
void ApplyFontHolders(const settings::FrameSettings &fs, RichPane *pane, QWidget *commandLine);
