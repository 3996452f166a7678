#include "frame/WindowScreen.h"
#include "windows/frmOrvelIRC.h"
#include "core/FormattingMarks.h"
#include "frame/frmOrvelMain.h"
#include "platform/Platform.h"
#include "windows/frmChan.h"
#include "windows/frmInData.h"
#include "windows/frmOrvelChat.h"
#include "windows/frmOutData.h"
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>

WindowScreen::WindowScreen(frmOrvelMain &frame) : m_frame(frame) {}
WindowScreen::~WindowScreen() = default;

void WindowScreen::BeginBlock()
{
    if (m_openBlocks++ != 0) return;
    m_batch.emplace();
    m_keyboard = keyboardOwner();
    m_hadKeyboard = m_keyboard != nullptr;
    m_ownJoinShown = false;
}

void WindowScreen::EndBlock()
{
    if (m_openBlocks > 0 && --m_openBlocks == 0) {
        m_batch.reset();
        keepKeyboard();
    }
}

// A window that received data opens, reopens or closes never takes the keys from the line
// the user is typing in: they would go to someone the user never meant.
void WindowScreen::keepKeyboard()
{
    if (!m_hadKeyboard) return;
    m_hadKeyboard = false;
    QWidget *was = m_keyboard;
    if (was && was == keyboardOwner()) return;
    FormBase *home = nullptr;
    for (QWidget *w = was; w && !home; w = w->parentWidget()) home = qobject_cast<FormBase *>(w);
    if (was && was->isVisible() && !(home && home->IsUnloaded())) {
        // The channel the user asked to join may take an empty line's place.
        const auto *line = qobject_cast<QLineEdit *>(was);
        if (m_ownJoinShown && line && line->text().isEmpty()) {
            if (frmChan *c = loaded<frmChan>(); c && c->SubWindow() && c->SubWindow()->isVisible()) c->TakeKeyboard();
            return;
        }
        if (home && home->SubWindow()) m_frame.MdiArea()->setActiveSubWindow(home->SubWindow());
        was->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The line went with its window (a kick closed it, the link closing hid it): the keys go
    // to the server window's line, which never sends typed text anywhere.
    frmOrvelIRC *server = loaded<frmOrvelIRC>();
    if (server && server->SubWindow() && server->SubWindow()->isVisible() && !server->IsMinimized()) server->TakeKeyboard();
}

void WindowScreen::ServerLine(core::ServerStyle style, const QString &text)
{
    frmOrvelIRC &s = form<frmOrvelIRC>();
    switch (style) {
    case core::ServerStyle::Status: s.Addtext(text); break;
    case core::ServerStyle::Progress: s.Addtext2(text); break;
    case core::ServerStyle::Server: s.Addtext3(text); break;
    case core::ServerStyle::Echo: s.Addtext4(text); break;
    case core::ServerStyle::Offer: s.Addtext5(text); break;
    }
}

void WindowScreen::ChannelLine(core::ChannelStyle style, const QString &text)
{
    frmChan &c = form<frmChan>();
    switch (style) {
    case core::ChannelStyle::Text: c.Addtext(text); break;
    case core::ChannelStyle::Event: c.Addtext2(text); break;
    case core::ChannelStyle::Rule: c.Addtext3(text); break;
    case core::ChannelStyle::Whois: c.Addtext4(text); break;
    }
}

void WindowScreen::ChannelInsert(int colour, const QString &text)
{
    RichPane *pane = form<frmChan>().Incoming;
    if (colour == core::Code13Colour) pane->SetSelColorRgb(QColor(192, 0, 192));
    else pane->SetSelColor(colour);
    pane->SetSelText(text);
}

bool WindowScreen::ChannelPaneEmpty() { return form<frmChan>().Incoming->TextLength() == 0; }

void WindowScreen::ChannelCaption(const QString &caption) { form<frmChan>().setCaption(caption); }

void WindowScreen::ShowChannelWindow()
{
    m_ownJoinShown = true;
    form<frmChan>().ShowForm();
}

// A channel window that is not open is not created only to be hidden or closed.
void WindowScreen::HideChannelWindow()
{
    if (frmChan *c = loaded<frmChan>()) c->HideForm();
}

void WindowScreen::CloseChannelWindow()
{
    if (frmChan *c = loaded<frmChan>()) c->UnloadOutOfChannel();
}

bool WindowScreen::ChannelWindowVisible()
{
    frmChan *c = loaded<frmChan>();
    return c && c->SubWindow() && !c->SubWindow()->isHidden();
}

void WindowScreen::UseChannelWindow() { form<frmChan>(); }

void WindowScreen::UseServerWindow() { form<frmOrvelIRC>(); }

void WindowScreen::PrivateMessage(const QString &sender, const QString &text)
{
    const bool wasOpen = loaded<frmOrvelChat>() != nullptr;
    QPointer<frmOrvelChat> chat = &form<frmOrvelChat>();
    chat->txtUser->setText(sender);
    chat->Label1->setText(QStringLiteral("Private Chat with ") + sender);
    if (!wasOpen) {
        chat->ShowForm();
        chat->txtIncoming->SetSelColor(1);
        chat->txtIncoming->SetSelText(WithoutMarks(QStringLiteral("\x01 Now chatting with ") + chat->txtUser->text()));
    }
    ApplyFontHolders(m_frame.Settings(), chat->txtIncoming, nullptr);
    chat->txtIncoming->SetSelColor(1);
    chat->txtIncoming->SetSelText(QStringLiteral("\r\n") + text);
    chat->txtIncoming->SetSelColor(0);
}

// The partner is followed wherever the chat stands; a chat that is not open stays closed.
void WindowScreen::NickRenamed(const QString &oldNick, const QString &newNick)
{
    frmOrvelChat *chat = loaded<frmOrvelChat>();
    if (!chat || chat->txtUser->text().compare(oldNick, Qt::CaseInsensitive) != 0) return;
    chat->txtUser->setText(newNick);
    chat->Label1->setText(QStringLiteral("Private Chat with ") + newNick);
}

void WindowScreen::PlaySound(const QString &file) { m_frame.Sound().PlaySnd(file); }

void WindowScreen::InformUser(const QString &text) { platform::dialogs().MsgBox(text, AppTitle); }

QString WindowScreen::AskUser(const QString &prompt, const QString &proposed)
{
    return platform::dialogs().InputBox(prompt, AppTitle, proposed);
}

void WindowScreen::ChatLine(const QString &text)
{
    RichPane *pane = form<frmOrvelChat>().txtIncoming;
    pane->SetSelColor(0);
    pane->SetSelText(QStringLiteral("\r\n") + text);
}

// Without a shell: the program and its arguments as split from the typed line.
void WindowScreen::StartProgram(const QString &commandLine)
{
    QStringList parts = QProcess::splitCommand(commandLine);
    if (parts.isEmpty()) return;
    const QString program = parts.takeFirst();
    platform::launcher().StartProgram(program, parts);
}

// The pointer belongs to a server window that is there: one that is closing, or gone,
// is not opened for it.
void WindowScreen::SetBusy(bool busy)
{
    if (frmOrvelIRC *s = loaded<frmOrvelIRC>()) s->Incoming->SetMousePointer(busy ? 13 : 1);
}

void WindowScreen::PlayCdOnConnect()
{
    frmOrvelMain &m = m_frame;
    if (m.Settings().txtPcdos.Text == QLatin1String("yes")) m.Sound().PlayCdOnConnect();
}

void WindowScreen::ConnectionFonts()
{
    const settings::FrameSettings &fs = m_frame.Settings();
    frmOrvelIRC &s = form<frmOrvelIRC>();
    // A size that is not a number is left out; the font name still counts.
    bool sized = false;
    const double pts = fs.txtFontSize.Text.trimmed().toDouble(&sized);
    sized = sized && pts > 0;
    if (!fs.txtFontName.Text.isEmpty()) {
        s.Incoming->SetSelFontName(fs.txtFontName.Text);
        if (sized) s.Incoming->SetSelFontSize(pts);
    }
    if (!fs.txtFontSize.Text.isEmpty()) {
        QFont f = fs.txtFontName.Text.isEmpty() ? s.Outgoing->font() : MapFont(fs.txtFontName.Text);
        if (sized) f.setPointSizeF(pts);
        s.Outgoing->setFont(f);
    }
}

void WindowScreen::ShowReceived(const QString &text) { form<frmInData>().Append(text); }

void WindowScreen::ShowSent(const QString &line) { form<frmOutData>().Append(QStringLiteral("\r\n") + line); }
