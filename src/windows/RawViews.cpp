/*
 * Builds the two raw-data windows, each a read-only plain text view covering the whole form and
 * fed through its own PaneWriter. Text() finishes any open display batch before reading, so a read
 * sees every line appended so far.
 */
#include "windows/frmOrvelIRC.h"
#include "core/Session.h"
#include "platform/RichPane.h"
#include "windows/frmInData.h"
#include "windows/frmOutData.h"
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextCursor>

namespace {
QPlainTextEdit *makeView(QWidget *parent, QObject *filterOwner)
{
    auto *v = new QPlainTextEdit(parent);
    v->setReadOnly(true);
    // Without an undo stack the view keeps no history of its ever-growing appends.
    v->setUndoRedoEnabled(false);
    v->setFont(MapFont(QStringLiteral("Fixedsys"), 9));
    // The form filters the view's events, so Esc reaches escMinimises before the view handles it.
    v->installEventFilter(filterOwner);
    return v;
}

// Every raw line gets this one default format: no colour or font runs.
const QTextCharFormat kPlain;

// The closing note goes to the server window only while it is loaded: closing a view
// after it (Close All, shut-down) must not bring it back.
void noteClosed(core::Session &session, const QString &text)
{
    if (loaded<frmOrvelIRC>()) session.Display().ServerLine(core::ServerStyle::Progress, text);
}

// Esc minimises the view; other keys get the box's own handling.
bool escMinimises(FormBase *form, QEvent *e)
{
    if (e->type() != QEvent::KeyPress) return false;
    if (static_cast<QKeyEvent *>(e)->key() != Qt::Key_Escape) return false;
    form->Minimize();
    return true;
}
} // namespace

frmInData::frmInData(core::Session &session) : m_session(session)
{
    setCaption(QStringLiteral("InData Window"));
    txtInData = makeView(this, this);
    m_writer = std::make_unique<PaneWriter>(txtInData);
    resize(500, 250);
}

frmInData::~frmInData() = default;
// Through the writer, appends inside a display batch land in one edit, and old lines are trimmed
// at PaneWriter's limits.
void frmInData::Append(const QString &text) { m_writer->Append(text, kPlain); }

QString frmInData::Text() const
{
    display::DisplayBatch::Finish();
    return txtInData->toPlainText();
}

void frmInData::Form_Activate() { m_writer->CaretToEnd(); }

void frmInData::Form_Resize() { txtInData->setGeometry(0, 0, width(), height()); }

void frmInData::Form_Unload() { noteClosed(m_session, QStringLiteral("\x01 InData Window Closed")); }

// A swallowed Esc stops here; any other event goes on to the form's own filter.
bool frmInData::eventFilter(QObject *o, QEvent *e) { return escMinimises(this, e) || FormBase::eventFilter(o, e); }

frmOutData::frmOutData(core::Session &session) : m_session(session)
{
    setCaption(QStringLiteral("OutData Window"));
    txtOutData = makeView(this, this);
    m_writer = std::make_unique<PaneWriter>(txtOutData);
    resize(500, 250);
}

frmOutData::~frmOutData() = default;
void frmOutData::Append(const QString &text) { m_writer->Append(text, kPlain); }

QString frmOutData::Text() const
{
    display::DisplayBatch::Finish();
    return txtOutData->toPlainText();
}


void frmOutData::Form_Resize() { txtOutData->setGeometry(0, 0, width(), height()); }

void frmOutData::Form_Unload() { noteClosed(m_session, QStringLiteral("\x01 OutData Window Closed")); }

bool frmOutData::eventFilter(QObject *o, QEvent *e) { return escMinimises(this, e) || FormBase::eventFilter(o, e); }
