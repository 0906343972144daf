/*
 * Shows the stores as a two-column tree whose column-0 tick stands for StoreRow::ticked, and reads
 * them back as StoreRow values. StoreTickSelection reads through the same widget, so both classes
 * address a store by its top-level row index.
 */
#include "StoreTickList.h"

#include <QAction>
#include <QHeaderView>

namespace brindler::posting {

StoreTickList::StoreTickList(QWidget *parent) : QTreeWidget(parent)
{
    setColumnCount(2);
    setHeaderLabels({tr("Code"), tr("Description")});
    setColumnWidth(0, 100);
    setColumnWidth(1, 350);
    setRootIsDecorated(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setAllColumnsShowFocus(true);
    // ActionsContextMenu shows the widget's own actions, so the two actions added below form the
    // right-click menu.
    setContextMenuPolicy(Qt::ActionsContextMenu);
    m_tickAll = new QAction(tr("Tick All"), this);
    m_untickAll = new QAction(tr("Un-Tick All"), this);
    addAction(m_tickAll);
    addAction(m_untickAll);
    // Both menu entries go through setAllTicked, which ticks or unticks row by row.
    connect(m_tickAll, &QAction::triggered, this, [this] { setAllTicked(true); });
    connect(m_untickAll, &QAction::triggered, this, [this] { setAllTicked(false); });
}

void StoreTickList::setStores(const std::vector<StoreRow> &stores)
{
    // Removes earlier rows, so a second call replaces the list instead of adding to it.
    clear();
    for (const StoreRow &store : stores) {
        auto *item = new QTreeWidgetItem(this, {store.code, store.description});
        // Only column 0 is given a check state; the Description column has no box.
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, store.ticked ? Qt::Checked : Qt::Unchecked);
    }
    // The first store becomes current; an empty list leaves no item current.
    if (topLevelItemCount() > 0)
        setCurrentItem(topLevelItem(0));
}

std::vector<StoreRow> StoreTickList::stores() const
{
    std::vector<StoreRow> rows;
    for (int i = 0; i < topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = topLevelItem(i);
        // The tick is read at call time, so a box the user changed shows in the returned row.
        rows.push_back({item->text(0), item->text(1), item->checkState(0) == Qt::Checked});
    }
    return rows;
}

void StoreTickList::setAllTicked(bool ticked)
{
    for (int i = 0; i < topLevelItemCount(); ++i)
        setTicked(i, ticked);
}

bool StoreTickList::isTicked(int row) const
{
    // `row` must lie between 0 and topLevelItemCount() - 1, because topLevelItem returns null
    // outside that range.
    return topLevelItem(row)->checkState(0) == Qt::Checked;
}

void StoreTickList::setTicked(int row, bool ticked)
{
    topLevelItem(row)->setCheckState(0, ticked ? Qt::Checked : Qt::Unchecked);
}

StoreRow StoreTickSelection::store(int index) const
{
    const QTreeWidgetItem *item = m_list.topLevelItem(index);
    // Builds the same fields as stores(), read at the moment the run asks for this index.
    return {item->text(0), item->text(1), item->checkState(0) == Qt::Checked};
}

} // namespace brindler::posting
