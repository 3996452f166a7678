#pragma once
#include "platform/Multimedia.h"
#include <QObject>
#include <memory>
class QAction;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;
class QWidget;

// The frame's sound board on the dashboard and its "Amp" menu: the wave device every sound
// plays through, the audio CD, an outside MP3 player, the sound chooser and the desktop's
// volume control.
class SoundBoard : public QObject
{
    Q_OBJECT
public:
    // Puts the board into the dashboard's row and the "Amp" menu into the OrvelIRC menu.
    SoundBoard(QFrame *dashboard, QMenu *orvelMenu, QWidget *frame);

    // Multimedia controls: wave sounds and the audio CD.
    std::unique_ptr<MMControl> MMControl1, CDControl;
    void PlaySnd(const QString &file);

    QLabel *SoundBoardCaption = nullptr;
    QRadioButton *Option1 = nullptr, *Option2 = nullptr, *Option3 = nullptr, *Option4 = nullptr;
    QLabel *Label5 = nullptr, *Label6 = nullptr, *Label7 = nullptr, *Label8 = nullptr;
    QPushButton *Command1 = nullptr;
    // The CD player's row of transport buttons, shown while the player is on.
    QFrame *CDPanel = nullptr;
    QMenu *mnuAmp = nullptr;
    QAction *mnuTurnOnAmp = nullptr, *mnuAmpOff = nullptr, *mnuCrankAmp = nullptr, *mnuStopAmp = nullptr,
            *mnuPauseAmp = nullptr, *mnuNextTrack = nullptr, *mnuPreviousTrack = nullptr;
    void mnuTurnOnAmp_Click();
    void mnuAmpOff_Click();
    void mnuCrankAmp_Click();
    void mnuStopAmp_Click();
    void mnuPauseAmp_Click();
    void mnuNextTrack_Click();
    void mnuPreviousTrack_Click();
    void Command1_Click();
    // Click and double click on the option buttons and their labels (n = 1..4).
    void OptionLabel_Click(int n);
    void OptionLabel_DblClick(int n);
    void Option_DblClick(int n);
    // "Make it so" is usable while an option is chosen.
    void SyncSoundBoardButton();
    // The CD player is on while its control is visible; the player's row shows with it.
    bool AmpIsOn() const;
    void SetAmpOn(bool on);
    // The play-on-connect sequence of the Connect button and /SERVER.
    void PlayCdOnConnect();
    // Opens the sound chooser modally (the Wav choice).
    void OpenSoundChooser();
};
