#include "windows/NickList.h"
#include "core/ChannelMembers.h"
#include <QAbstractListModel>
#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QScrollBar>

// What the view shows: the entries as they stood when the list was last shown.
class NickListModel : public QAbstractListModel
{
public:
    using QAbstractListModel::QAbstractListModel;
    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(m_shown.size()); }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role != Qt::DisplayRole || index.row() < 0 || index.row() >= m_shown.size()) return {};
        return m_shown[index.row()];
    }
    const QStringList &shown() const { return m_shown; }
    void show(const QStringList &entries)
    {
        beginResetModel();
        m_shown = entries;
        endResetModel();
    }
private:
    QStringList m_shown;
};

NickList::NickList(core::ChannelMembers &members, QWidget *parent)
    : QListView(parent), m_members(members), m_model(new NickListModel(this))
{
    setModel(m_model);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Every entry is one line of the same font: the view never measures them one by one.
    setUniformItemSizes(true);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &NickList::selectionMoved);
    connect(&m_members, &core::ChannelMembers::Changed, this, &NickList::changed);
    changed();
}

void NickList::changed()
{
    if (!Defer()) FinishBatch();
}

void NickList::FinishBatch()
{
    // A names refill after each PING mostly brings the same names again: what is shown
    // then stays as it is, unpainted.
    const int picked = m_members.PickedIndex();
    const QModelIndexList sel = selectionModel()->selectedIndexes();
    const int selected = sel.isEmpty() ? -1 : sel.first().row();
    if (picked == selected && m_model->shown() == m_members.Items()) return;
    const QString wasSelected = m_model->shown().value(selected);
    m_showing = true;
    // The list is shown anew; the reader's place in it stays where it was.
    const int top = verticalScrollBar()->value();
    m_model->show(m_members.Items());
    doItemsLayout();
    verticalScrollBar()->setValue(top);
    if (picked >= 0) {
        // As a list box does, a newly selected entry is scrolled into view; the same one
        // selected again leaves the reader where they were, however the list changed.
        selectionModel()->setCurrentIndex(m_model->index(picked), QItemSelectionModel::ClearAndSelect);
        if (m_members.Items().value(picked) == wasSelected) verticalScrollBar()->setValue(top);
    } else {
        selectionModel()->clear();
    }
    m_showing = false;
}

// The user's choice, by mouse or keyboard.
void NickList::selectionMoved()
{
    if (m_showing) return;
    const QModelIndexList sel = selectionModel()->selectedIndexes();
    m_members.SetPickedIndex(sel.isEmpty() ? -1 : sel.first().row());
}

void NickList::mousePressEvent(QMouseEvent *e)
{
    if (e->button() == Qt::RightButton) {
        // As in any desktop list, the member under the pointer is picked first: the pop-up
        // acts on the one clicked. Off the entries the pick stays as it was.
        e->accept();
        if (const QModelIndex at = indexAt(e->position().toPoint()); at.isValid())
            selectionModel()->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect);
        emit MouseDown(2);
        return;
    }
    QListView::mousePressEvent(e);
    emit MouseDown(e->button() == Qt::LeftButton ? 1 : 4);
}

void NickList::mouseDoubleClickEvent(QMouseEvent *e)
{
    if (e->button() != Qt::LeftButton) {
        e->accept();
        return;
    }
    QListView::mouseDoubleClickEvent(e);
    emit DblClick();
}

void NickList::contextMenuEvent(QContextMenuEvent *e) { e->accept(); }
