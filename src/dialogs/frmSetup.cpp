/*
 * Edits the connection details (nicknames, real name, email, port and server) and shows the local
 * host name and IP address taken from the main window's socket. Picking a network fills the server
 * list, either from that network's list file in the working folder or from the built-in host
 * table. Picking a server copies it into the server field. OK writes each field to its settings
 * file, copies the values into the session's connection settings and has the session take them;
 * Cancel writes nothing. Moving the mouse over a field or list recolours its text and resets the
 * others, through event filters on the fields and lists.
 */
#include "dialogs/frmSetup.h"
#include "windows/frmOrvelIRC.h"
#include "core/Session.h"
#include "dialogs/frmHelp.h"
#include "platform/Forms.h"
#include "platform/Palette.h"
#include "platform/Platform.h"
#include "net/TcpSocket.h"
#include "settings/ConnectionSettings.h"
#include "settings/Defaults.h"
#include "settings/SettingsFile.h"
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Set by ShowModal; QPointer clears it when that stack dialog is destroyed.
QPointer<frmSetup> g_current;

// Networks whose servers come from a server-list file in the working folder.
const std::pair<const char *, const char *> ListFiles[] = {
    {"AfterNet", "afternet.msg"}, {"BrazIRCNet", "brazircnet.msg"}, {"CobraNet", "cobranet.msg"},
    {"DarkZone", "darkzone.msg"}, {"Eunet", "eunet.msg"},           {"FEFnet", "fefnet.msg"}};

// The built-in networks in the order a chosen name is compared with them.
const char *const BuiltInOrder[] = {"Oznet", "StarLink", "Misc",    "IRCNet",  "GalaxyNet",
                                    "EFnet", "Newnet",   "Undernet", "Chatnet", "DALnet"};

// The sixteen names the network list shows, in alphabetical order. Each is either in ListFiles or
// in BuiltInOrder, so every pick fills the server list.
const char *const NetworkNames[] = {"AfterNet", "BrazIRCNet", "Chatnet",   "CobraNet", "DALnet", "DarkZone",
                                    "EFnet",    "Eunet",      "FEFnet",    "GalaxyNet", "IRCNet", "Misc",
                                    "Newnet",   "Oznet",      "StarLink",  "Undernet"};

// The networks whose servers are built in: each host is the pattern filled with one of the
// names, in the order given.
struct HostGroup
{
    // names is split on single spaces, and each piece replaces %1 in pattern.
    const char *network, *pattern, *names;
};
const HostGroup HostGroups[] = {
    {"Chatnet", "%1.chatnet.example.net", "aurora boreal cascade delta ember fjord glacier harbor island"},
    {"DALnet", "%1.dalnet.example.net",
     "amber birch cedar dune elm fern grove heath iris juniper kelp larch maple nettle oak pine quartz reed "
     "sage thistle umber violet willow yarrow zinnia alder bramble clover"},
    {"EFnet", "irc.%1.efnet.example.org",
     "alpha bravo charlie delta echo foxtrot golf hotel india juliet kilo lima mike november oscar papa quebec "
     "romeo sierra tango uniform victor whiskey xray yankee zulu north south east west central coast valley "
     "summit plains lakes ridge canyon meadow"},
    {"GalaxyNet", "%1.galaxynet.example.com",
     "andromeda bootes carina draco eridanus fornax gemini hydra "
     "indus lyra mensa norma orion pavo sculptor vela"},
    {"IRCNet", "%1.ircnet.example.net",
     "irc1 irc2 irc3 irc4 irc5 irc6 irc7 irc8 irc9 irc10 irc11 irc12 irc13 irc14 irc15"},
    {"Misc", "%1.misc.example.org", "chat talk lounge cafe plaza forum den"},
    {"Newnet", "%1.newnet.example.com", "atlas beacon compass dynamo engine falcon gadget helix ion jet kite"},
    {"Oznet", "%1.oznet.example.net", "bush reef outback billabong wattle"},
    {"StarLink", "%1.starlink.example.org", "sirius vega rigel altair"},
    {"Undernet", "%1.undernet.example.com",
     "ant bee cricket dragonfly earwig firefly gnat hornet inchworm junebug katydid ladybird mantis nymph "
     "owlfly pillbug roach silverfish termite wasp"},
    // Kept with the table although the network list does not offer them.
    {"Primegate", "%1.primegate.example.net", "gate1 gate2 gate3 gate4"},
    {"Icenet", "%1.icenet.example.org", "frost hail sleet snow floe"},
};

// Sets only the palette's Text role, the colour that typed text is drawn in; PaletteColour
// resolves the colour number.
void setTextColour(QWidget *w, int colour)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::Text, PaletteColour(colour));
    w->setPalette(pal);
}
} // namespace

const std::vector<std::pair<QString, QStringList>> &frmSetup::BuiltInHosts()
{
    // Built on the first call only; later calls return the same table. Example: StarLink's four
    // names give four hosts, in the order written.
    static const std::vector<std::pair<QString, QStringList>> table = [] {
        std::vector<std::pair<QString, QStringList>> groups;
        for (const HostGroup &g : HostGroups) {
            QStringList hosts;
            for (const QString &name : QString::fromLatin1(g.names).split(u' '))
                hosts << QString::fromLatin1(g.pattern).arg(name);
            groups.emplace_back(QLatin1String(g.network), hosts);
        }
        return groups;
    }();
    return table;
}

frmSetup::frmSetup(core::Session &session, QWidget *parent) : QDialog(parent), m_session(session)
{
    setWindowTitle(AppTitle);
    auto *outer = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    outer->addLayout(top);

    // An empty label adds no caption and leaves column 0 of that row empty. Each field gets mouse
    // tracking and this dialog as its event filter, so moves with no button held reach
    // eventFilter.
    auto field = [this](QGridLayout *grid, int row, const QString &label, QWidget *parentBox) {
        auto *edit = new QLineEdit(parentBox);
        if (!label.isEmpty()) {
            auto *l = new QLabel(label, parentBox);
            l->setTextFormat(Qt::PlainText);
            l->setBuddy(edit);  // names the field for a screen reader
            grid->addWidget(l, row, 0);
        }
        grid->addWidget(edit, row, 1);
        edit->setMouseTracking(true);
        edit->installEventFilter(this);
        return edit;
    };

    Frame1 = new QGroupBox(this);
    auto *g1 = new QGridLayout(Frame1);
    txtNick = field(g1, 0, QStringLiteral("Nickname:"), Frame1);
    txtAlternativeNickname = field(g1, 1, QStringLiteral("Alternative Nick:"), Frame1);
    txtRN = field(g1, 2, QStringLiteral("Real Name:"), Frame1);
    txtEmail = field(g1, 3, QStringLiteral("Email Address:"), Frame1);
    txtPort = field(g1, 4, QStringLiteral("Port:"), Frame1);
    Frame1->setMouseTracking(true);
    Frame1->installEventFilter(this);
    top->addWidget(Frame1, 1);

    auto *local = new QWidget(this);
    auto *g2 = new QGridLayout(local);
    txtLocalHost = field(g2, 0, QStringLiteral("Local Host Name:"), local);
    txtLocalIp = field(g2, 1, QStringLiteral("Local IP Address:"), local);
    // Row 2 takes the spare height, which keeps the two local fields at the top.
    g2->setRowStretch(2, 1);
    top->addWidget(local, 1);

    auto *lists = new QHBoxLayout;
    outer->addLayout(lists, 1);
    auto list = [this](QListWidget *&w) {
        w = new QListWidget(this);
        w->setSelectionMode(QAbstractItemView::SingleSelection);
        // Over a list, the mouse events go to its viewport, so the viewport is tracked and
        // filtered along with the list itself.
        w->viewport()->setMouseTracking(true);
        w->viewport()->installEventFilter(this);
        w->installEventFilter(this);
        return w;
    };
    lists->addWidget(list(Networks));
    lists->addWidget(list(Servers));
    for (const char *name : NetworkNames) Networks->addItem(QLatin1String(name));

    auto *serverRow = new QWidget(this);
    auto *g3 = new QGridLayout(serverRow);
    g3->setContentsMargins(0, 0, 0, 0);
    txtServer = field(g3, 0, QString(), serverRow);
    // The one field without a caption: it holds the server chosen in the list above it.
    txtServer->setAccessibleName(QStringLiteral("Server"));
    outer->addWidget(serverRow);

    auto *buttons = new QHBoxLayout;
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    Command1 = new QPushButton(QStringLiteral("Defaults"), this);
    Command2 = new QPushButton(QStringLiteral("Help"), this);
    // Enter in a field or a list is OK, as in any dialog; on a focused button it presses that button.
    for (QPushButton *b : {cmdOK, cmdCancel, Command1, Command2}) buttons->addWidget(b);
    cmdOK->setDefault(true);
    outer->addLayout(buttons);
    // Tracking on the dialog itself lets mouseMoveEvent see plain moves, which reset all ten
    // controls.
    setMouseTracking(true);

    connect(cmdOK, &QPushButton::clicked, this, &frmSetup::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmSetup::cmdCancel_Click);
    connect(Command1, &QPushButton::clicked, this, &frmSetup::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmSetup::Command2_Click);
    // A choice made with the keys runs at once; one made with the mouse when the button
    // comes up, so that clicking the chosen entry again runs it again. Only a selection is
    // a choice: tabbing into a list marks its first entry without selecting it.
    connect(Networks, &QListWidget::itemSelectionChanged, this, [this] {
        // With a button held, the change came from a mouse press and is left to itemClicked, which
        // fires on release.
        if (QGuiApplication::mouseButtons() == Qt::NoButton) Networks_Click();
    });
    connect(Networks, &QListWidget::itemClicked, this, &frmSetup::Networks_Click);
    connect(Servers, &QListWidget::itemSelectionChanged, this, [this] {
        if (QGuiApplication::mouseButtons() == Qt::NoButton) Servers_Click();
    });
    connect(Servers, &QListWidget::itemClicked, this, &frmSetup::Servers_Click);
    connect(Servers, &QListWidget::itemDoubleClicked, this, &frmSetup::Servers_DblClick);
    resize(560, 460);
}

frmSetup *frmSetup::Current() { return g_current.data(); }

void frmSetup::ShowModal(core::Session &session)
{
    frmSetup d(session, mainWindow());
    // Set before Form_Load, so Current() finds the dialog for its whole run; exec() blocks until
    // OK, Cancel or Help closes it.
    g_current = &d;
    d.Form_Load();
    d.exec();
}

void frmSetup::Form_Load()
{
    using Item = settings::ConnectionSettings::Item;
    const auto file = &settings::ConnectionSettings::FileName;
    setWindowTitle(AppTitle);
    // The six holders keep what the files held; the fields are filled from them below.
    RichTextBox1.Load(file(Item::Port));
    RichTextBox2.Load(file(Item::RealName));
    RichTextBox3.Load(file(Item::Nick));
    RichTextBox4.Load(file(Item::Email));
    RichTextBox5.Load(file(Item::Server));
    RichTextBox6.Load(file(Item::AlternativeNick));
    txtAlternativeNickname->setText(RichTextBox6.Text);
    // Local host and IP are read from the main window's socket each time, not from a file.
    TcpSocket *socket = &form<frmOrvelIRC>().Tcp1();
    txtLocalHost->setText(socket->LocalHostName());
    txtLocalIp->setText(socket->LocalIP());
    txtPort->setText(RichTextBox1.Text);
    txtRN->setText(RichTextBox2.Text);
    txtNick->setText(RichTextBox3.Text);
    txtEmail->setText(RichTextBox4.Text);
    txtServer->setText(RichTextBox5.Text);
}

void frmSetup::cmdOK_Click()
{
    using Item = settings::ConnectionSettings::Item;
    const auto write = &settings::ConnectionSettings::WriteFile;
    // Values go out as typed; a file that cannot be written keeps its old value, which the
    // settings then take back below.
    write(Item::AlternativeNick, txtAlternativeNickname->text());
    write(Item::Port, txtPort->text());
    write(Item::RealName, txtRN->text());
    write(Item::Nick, txtNick->text());
    write(Item::Email, txtEmail->text());
    write(Item::Server, txtServer->text());

    frmOrvelIRC &s = form<frmOrvelIRC>();
    core::Session &ss = m_session;
    settings::ConnectionSettings &cs = ss.Settings();
    // The server is not Set here; the session settings get it only from the Load below, which
    // reads the file just written.
    cs.Set(Item::AlternativeNick, txtAlternativeNickname->text());
    cs.Set(Item::Port, txtPort->text());
    cs.Set(Item::RealName, txtRN->text());
    cs.Set(Item::Nick, txtNick->text());
    cs.Set(Item::Email, txtEmail->text());
    // Local host and IP go only to the main window's holders; no file stores them.
    s.txtLocalH.Text = txtLocalHost->text();
    s.txtIpAddress.Text = txtLocalIp->text();

    // The alternative nickname is not reloaded, so it keeps the typed value from Set.
    for (Item item : {Item::Port, Item::RealName, Item::Nick, Item::Email, Item::Server}) cs.Load(item);

    // This runs after the loads, so the session takes the values as they stand in the files.
    ss.TakeSettings();
    closeDialog();
}

// Nothing is written; Cancel closes through the same done(Accepted) as OK.
void frmSetup::cmdCancel_Click() { closeDialog(); }

void frmSetup::Command1_Click()
{
    // Defaults only fill the fields; nothing is saved until OK.
    txtPort->setText(QStringLiteral("6667"));
    txtRN->setText(QStringLiteral("Your Real Name"));
    txtNick->setText(QStringLiteral("YourNick"));
    txtAlternativeNickname->setText(QStringLiteral("YourAlt"));
    txtEmail->setText(settings::DefaultEmail);
    txtServer->setText(settings::DefaultHost);
    TcpSocket *socket = &form<frmOrvelIRC>().Tcp1();
    txtLocalHost->setText(socket->LocalHostName());
    txtLocalIp->setText(socket->LocalIP());
}

void frmSetup::Command2_Click()
{
    // The setup dialog closes first; the help viewer is not modal and stays open after it.
    closeDialog();
    frmHelp::Open().LoadText(QStringLiteral("readme.txt"));
}

namespace {
QListWidgetItem *selectedIn(const QListWidget *list)
{
    const QList<QListWidgetItem *> selected = list->selectedItems();
    // Single selection keeps this to at most one item; with none selected it gives nullptr.
    return selected.isEmpty() ? nullptr : selected.first();
}
} // namespace

void frmSetup::Networks_Click()
{
    const QListWidgetItem *chosen = selectedIn(Networks);
    // A change that leaves nothing selected does nothing.
    if (!chosen) return;
    const QString name = chosen->text();
    for (const auto &[network, file] : ListFiles) {
        if (name != QLatin1String(network)) continue;
        // The list is cleared only once the name is known to match, so an unmatched name leaves it
        // as it was.
        Servers->clear();
        const QString path = settings::Find(QLatin1String(file));
        QFile f(path);
        // An empty path from Find, or a file that will not open, gives a list with one empty
        // entry.
        if (path.isEmpty() || !f.open(QIODevice::ReadOnly)) {
            // Nothing could be read: the one empty field that ends every list.
            addServer(QString());
            return;
        }
        // Every field the file holds becomes an entry, each placed by addServer, so the file's
        // order does not matter.
        for (const QString &host : settings::ReadFields(f.readAll())) addServer(host);
        return;
    }
    for (const char *network : BuiltInOrder) {
        if (name != QLatin1String(network)) continue;
        Servers->clear();
        // Every group with this name adds its hosts, in table order; addServer sorts the result.
        for (const auto &[n, hosts] : BuiltInHosts())
            if (n == name)
                for (const QString &host : hosts) addServer(host);
        return;
    }
}

void frmSetup::Servers_Click()
{
    if (const QListWidgetItem *item = selectedIn(Servers)) txtServer->setText(item->text());
}

void frmSetup::Servers_DblClick() { cmdOK_Click(); }

// The list keeps its entries in alphabetical order, letter case aside.
void frmSetup::addServer(const QString &host)
{
    // at stops at the first entry that sorts after host, so equal entries keep the order they came
    // in. Example: the list holds beta and delta, and Charlie comes in. beta sorts before Charlie,
    // so at = 1; delta sorts after it, so Charlie goes in at 1. An empty host sorts before any
    // text and goes in at 0.
    int at = 0;
    while (at < Servers->count() && Servers->item(at)->text().compare(host, Qt::CaseInsensitive) <= 0) ++at;
    Servers->insertItem(at, host);
}

void frmSetup::closeDialog() { done(QDialog::Accepted); }

QList<QWidget *> frmSetup::allTen() const
{
    // The ten controls that the hover colouring covers; Frame1 and the dialog are not among them.
    return {txtPort, txtRN, txtNick, txtAlternativeNickname, txtEmail, txtLocalHost, txtLocalIp, Servers, Networks,
            txtServer};
}

QList<QWidget *> frmSetup::allBut(QWidget *w, bool withLocal) const
{
    QList<QWidget *> others = allTen();
    others.removeAll(w);
    // With withLocal false the two local fields are left out, so hovering a frame field leaves
    // their colour alone.
    if (!withLocal) {
        others.removeAll(txtLocalHost);
        others.removeAll(txtLocalIp);
    }
    return others;
}

void frmSetup::hover(QWidget *under, const QList<QWidget *> &others)
{
    // Colour 1 goes to the control under the mouse and 0 to each control in others; a control in
    // neither keeps its colour.
    if (under) setTextColour(under, 1);
    for (QWidget *w : others) setTextColour(w, 0);
}

void frmSetup::Form_MouseMove() { hover(nullptr, allTen()); }
// Resets only the five frame fields; the lists, the server field and the local fields are left as
// they are.
void frmSetup::Frame1_MouseMove() { hover(nullptr, {txtPort, txtRN, txtNick, txtAlternativeNickname, txtEmail}); }
void frmSetup::Networks_MouseMove() { hover(Networks, allBut(Networks, true)); }
void frmSetup::Servers_MouseMove() { hover(Servers, allBut(Servers, true)); }
void frmSetup::txtEmail_MouseMove() { hover(txtEmail, allBut(txtEmail, true)); }
void frmSetup::txtLocalHost_MouseMove() { hover(txtLocalHost, allBut(txtLocalHost, true)); }
void frmSetup::txtLocalIp_MouseMove() { hover(txtLocalIp, allBut(txtLocalIp, true)); }
void frmSetup::txtServer_MouseMove() { hover(txtServer, allBut(txtServer, true)); }
void frmSetup::txtAlternativeNickname_MouseMove()
{
    hover(txtAlternativeNickname, allBut(txtAlternativeNickname, false));
}
void frmSetup::txtNick_MouseMove() { hover(txtNick, allBut(txtNick, false)); }
void frmSetup::txtPort_MouseMove() { hover(txtPort, allBut(txtPort, false)); }
void frmSetup::txtRN_MouseMove() { hover(txtRN, allBut(txtRN, false)); }

void frmSetup::mouseMoveEvent(QMouseEvent *event)
{
    // A move over the dialog's own area, outside every filtered control, resets all ten.
    Form_MouseMove();
    QDialog::mouseMoveEvent(event);
}

bool frmSetup::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseMove) {
        // The list and its viewport both count, since either can receive the move.
        if (watched == Networks->viewport() || watched == Networks) Networks_MouseMove();
        else if (watched == Servers->viewport() || watched == Servers) Servers_MouseMove();
        else if (watched == Frame1) {
            Frame1_MouseMove();
            return true;  // the form's own move would blacken all ten
        }
        else if (watched == txtEmail) txtEmail_MouseMove();
        else if (watched == txtLocalHost) txtLocalHost_MouseMove();
        else if (watched == txtLocalIp) txtLocalIp_MouseMove();
        else if (watched == txtServer) txtServer_MouseMove();
        else if (watched == txtAlternativeNickname) txtAlternativeNickname_MouseMove();
        else if (watched == txtNick) txtNick_MouseMove();
        else if (watched == txtPort) txtPort_MouseMove();
        else if (watched == txtRN) txtRN_MouseMove();
    }
    // Every other move, and every other event, still goes on to the base filter.
    return QDialog::eventFilter(watched, event);
}
