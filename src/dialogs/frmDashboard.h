#pragma once
#include "dialogs/FileChooser.h"
class FrameServices;

// The picture chooser: picks the dashboard's background picture and stores its full path
// in backpic.msg. ShowModal() loads a fresh one and runs it modally; tests may build one,
// run Form_Load and call the handlers, or drive the open one through Current().
class frmDashboard : public FileChooser
{
    Q_OBJECT
public:
    // frame: whose dashboard panel gets the chosen picture.
    explicit frmDashboard(FrameServices &frame, QWidget *parent = nullptr);
    static void ShowModal(FrameServices &frame) { runModal<frmDashboard>({}, frame); }
    static frmDashboard *Current() { return openOne<frmDashboard>().data(); }

    void Form_Load();
    void Command2_Click() override;

private:
    FrameServices &m_frame;
};
