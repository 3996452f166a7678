/*
 * Declares the private chat window: a top frame holding a label and a read-only partner box, a
 * rich text pane for the conversation and a one-line entry for outgoing messages. The partner's
 * nick in txtUser drives the caption, through both its text-change signal and the repeating timer.
 */
#pragma once
#include "platform/Forms.h"
#include "platform/CommandLine.h"
#include "platform/RichPane.h"
#include "net/Timer.h"
class QFrame;
class QLabel;
class QLineEdit;
namespace settings { struct FrameSettings; }
namespace core { class Session; }

// The private chat window: the conversation with one partner.
class frmOrvelChat : public FormBase
{
    Q_OBJECT
public:
    frmOrvelChat(core::Session &session, const settings::FrameSettings &frameSettings);

    RichPane *txtIncoming = nullptr;
    CommandLine *txtOutgoing = nullptr;
    QLineEdit *txtUser = nullptr;  // the partner's nick
    QFrame *Frame1 = nullptr;
    QLabel *Label1 = nullptr;
    VbTimer *Timer1 = nullptr;     // keeps the caption equal to the partner

    ListEntry WindowListEntry() const override { return {QStringLiteral("Query Window"), 3}; }
    QWidget *TypingLine() const override;
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Resize() override;
    void Timer1_Timer();
    void txtIncoming_Change();
    void txtIncoming_DblClick();
    void txtIncoming_GotFocus();
    void txtOutgoing_KeyPress(int &KeyAscii);

private:
    core::Session &m_session;
    const settings::FrameSettings &m_frameSettings;

protected:
    // Catches double-clicks on the pane's viewport, where they open the prompt for a new partner.
    bool eventFilter(QObject *watched, QEvent *e) override;
};
