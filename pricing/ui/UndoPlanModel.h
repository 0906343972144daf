#pragma once
// The rows of an undo for a grid: one line per journal row with what undo
// does with it (or did), and its changed columns as they stand now and as
// the run left them. Lines are worked out as the grid asks for them, so a
// run of 100,000 rows shows at once.

#include "PriceRunUndo.h"

#include <QAbstractTableModel>
#include <optional>

namespace brindler
{

class UndoPlanModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column { ActionColumn, ItemColumn, LevelColumn, QtyColumn, ValuesColumn, ReasonColumn, ColumnCount };

    using QAbstractTableModel::QAbstractTableModel;

    // Shows every row of the plan, or only those left alone.
    void setPlan(pricing::UndoPlan plan, bool onlyLeftAlone);
    void clear();
    const pricing::UndoPlan *plan() const { return m_plan ? &*m_plan : nullptr; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // "M_PRICE 8.5 (run: 7)" for each column the journal names.
    static QString valuesText(const pricing::UndoRow &row);
    static QString actionText(pricing::UndoAction action);

private:
    std::optional<pricing::UndoPlan> m_plan;
    std::vector<int> m_shown; // rows of the plan, in order
};

} // namespace brindler
