/*
 * Holds one undo plan and a list of the plan row positions the grid shows, so filtering to rows
 * left alone never copies any rows. The text of each cell is built in data() only when a view asks
 * for it.
 */
#include "UndoPlanModel.h"

#include "PriceRowValues.h"

#include <QCoreApplication>

namespace brindler
{

void UndoPlanModel::setPlan(pricing::UndoPlan plan, bool onlyLeftAlone)
{
    beginResetModel();
    m_plan = std::move(plan);
    m_shown.clear();
    // m_shown maps grid rows to plan rows. For plan rows Remove, LeaveAlone and PutBack with
    // onlyLeftAlone set, it holds only 1.
    for (size_t n = 0; n < m_plan->rows.size(); ++n)
        if (!onlyLeftAlone || m_plan->rows[n].action == pricing::UndoAction::LeaveAlone)
            m_shown.push_back(int(n));
    endResetModel();
}

void UndoPlanModel::clear()
{
    beginResetModel();
    m_plan.reset();
    m_shown.clear();
    endResetModel();
}

int UndoPlanModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_shown.size());
}

int UndoPlanModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QString UndoPlanModel::actionText(pricing::UndoAction action)
{
    switch (action) {
    case pricing::UndoAction::PutBack:
        return tr("Put back");
    case pricing::UndoAction::Remove:
        return tr("Delete");
    case pricing::UndoAction::Reinsert:
        return tr("Insert again");
    case pricing::UndoAction::LeaveAlone:
        break;
    }
    // LeaveAlone reaches this line through its break, and so does any value not listed.
    return tr("Leave alone");
}

QString UndoPlanModel::valuesText(const pricing::UndoRow &row)
{
    const pricing::JournalRow &journaled = *row.row;
    const pricing::ColumnValues &named =
        journaled.change == pricing::RowChange::Delete ? journaled.before : journaled.after;
    // A row left alone shows the columns that changed since the run first.
    QStringList changed;
    QStringList same;
    for (const auto &[column, value] : named) {
        const QJsonValue *now = pricing::findColumn(row.current, column);
        // A column counts as changed only for a row left alone that still exists and still has
        // that column with a different value. Every other column shows the run's value.
        if (row.action == pricing::UndoAction::LeaveAlone && row.exists && now && !pricing::sameValue(*now, value))
            changed << tr("%1 %2 (run: %3)").arg(column, pricing::valueText(*now), pricing::valueText(value));
        else
            same << QStringLiteral("%1 %2").arg(column, pricing::valueText(value));
    }
    // Changed columns come first, so "M_PRICE 8.5 (run: 7)" leads even when the journal names it
    // last.
    return (changed + same).join(QStringLiteral("; "));
}

QVariant UndoPlanModel::data(const QModelIndex &index, int role) const
{
    // The plan may be cleared while a view still holds indexes, so these checks return nothing for
    // a stale index.
    if (!index.isValid() || !m_plan || index.row() >= int(m_shown.size()))
        return {};
    const pricing::UndoRow &row = m_plan->rows[size_t(m_shown[size_t(index.row())])];
    // The values column can be too narrow, so its full text is also given as the tooltip.
    if (role == Qt::ToolTipRole && index.column() == ValuesColumn)
        return valuesText(row);
    if (role != Qt::DisplayRole)
        return {};
    const pricing::JournalKey &key = row.row->key;
    switch (index.column()) {
    case ActionColumn:
        return actionText(row.action);
    case ItemColumn:
        return key.pluLinkId;
    case LevelColumn:
        return key.level;
    case QtyColumn:
        // A qty of 1 with an ofQty of 12 shows as "1/12".
        return QStringLiteral("%1/%2").arg(key.qty).arg(key.ofQty);
    case ValuesColumn:
        return valuesText(row);
    case ReasonColumn:
        return row.reason;
    default:
        return {};
    }
}

QVariant UndoPlanModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case ActionColumn:
        return tr("Action");
    case ItemColumn:
        return tr("Item");
    case LevelColumn:
        return tr("Level");
    case QtyColumn:
        return tr("Qty");
    case ValuesColumn:
        return tr("Values now (as the run left them)");
    case ReasonColumn:
        return tr("Why left alone");
    default:
        return {};
    }
}

} // namespace brindler
