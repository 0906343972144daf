#pragma once
// The store list of the posting dialogs: a tick box, Code and Description
// per store, whole-row selection, and a context menu "Tick All" /
// "Un-Tick All".

#include "SalesUpdateRun.h"
#include "StoreList.h"

#include <QTreeWidget>
#include <vector>

namespace brindler::posting {

class StoreTickList : public QTreeWidget {
    Q_OBJECT
public:
    explicit StoreTickList(QWidget *parent = nullptr);

    void setStores(const std::vector<StoreRow> &stores);
    std::vector<StoreRow> stores() const;
    void setAllTicked(bool ticked);
    bool isTicked(int row) const;
    void setTicked(int row, bool ticked);

    QAction *tickAllAction() const { return m_tickAll; }
    QAction *untickAllAction() const { return m_untickAll; }

private:
    QAction *m_tickAll;
    QAction *m_untickAll;
};

// The run's view of the list: ticks are read when the run reaches a store,
// so a tick changed during a run counts from then on.
class StoreTickSelection : public StoreSelection {
public:
    explicit StoreTickSelection(StoreTickList &list) : m_list(list) {}
    int count() const override { return m_list.topLevelItemCount(); }
    StoreRow store(int index) const override;
    void untick(int index) override { m_list.setTicked(index, false); }

private:
    StoreTickList &m_list;
};

} // namespace brindler::posting
