#include "PresetSelectionReader.h"

#include "PriceRowValues.h"

namespace brindler::pricing {

namespace {

std::optional<double> number(const NativeStatement &query, int column)
{
    return query.isNull(column) ? std::nullopt : std::optional<double>(query.number(column));
}

// A text without the blanks that end it, as the shop's windows show it.
QString trimmedText(const NativeStatement &query, int column)
{
    QString text = query.rawText(column);
    while (text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    return text;
}

} // namespace

QString PresetSelectionReader::selectSql(PriceTask task, const QString &level, const PresetSelection &selection,
                                         JournalColumns journal)
{
    // Only what the task and the journal use is read: on a big shop the
    // conversion of every column fetched weighs as much as the fetch. The
    // price row's RDB$DB_KEY lets the writer find it without its key. The
    // filters name their columns unqualified, so each applies inside its
    // own table's derived table. Ordered by the item key alone, the items
    // are read along their primary key without a sort.
    const QString itemFilter = itemFilterText(task, selection);
    QString sql = QStringLiteral("Select S.M_PluLinkID, S.M_PluCode, S.M_Desc, S.M_Color, S.M_Size, S.M_UnitCost,\r\n"
                                 "P.M_PluLinkID, P.M_Level, P.M_Qty, P.M_OfQty, P.Row_Key, P.M_Price, P.M_Profit, "
                                 "P.M_MarkUp,\r\n"
                                 "P.M_MarkDown, P.M_DiscPrice, P.M_DiscAmt, P.M_DiscPerc");
    if (!isUnitPriceTask(task)) {
        sql +=
            QStringLiteral(",\r\nP.M_DateActive, P.M_DateFrom, P.M_DateTo, P.M_TimeActive, P.M_TimeFrom, P.M_TimeTo");
        if (journal.times)
            sql += QStringLiteral(",\r\nCast(P.M_TimeFrom As VarChar(40)), Cast(P.M_TimeTo As VarChar(40))");
    }
    if (journal.stamps)
        sql += isUnitPriceTask(task) ? QStringLiteral(",\r\nP.M_User, Cast(P.M_Update_Price As VarChar(40)), "
                                                      "P.M_Price_Old, P.M_Price_From")
                                     : QStringLiteral(",\r\nP.M_User_DiscPrice, Cast(P.M_Update_DiscPrice As "
                                                      "VarChar(40)), P.M_DiscPrice_Old, P.M_DiscPrice_From");
    return sql + QStringLiteral("\r\nFrom (Select * From Mas_Stock") +
           (itemFilter.isEmpty() ? QString() : QStringLiteral("\r\nWhere ") + itemFilter) +
           QStringLiteral(") S\r\nLeft Join (Select Mas_Stock_Price.*, RDB$DB_KEY As Row_Key From "
                          "Mas_Stock_Price\r\nWhere ") +
           priceRowFilterText(task, level) +
           QStringLiteral(") P On P.M_PluLinkID = S.M_PluLinkID\r\n"
                          "Order By S.M_PluLinkID");
}

PresetSelectionReader::PresetSelectionReader(TwoPhaseTransaction &app, PriceTask task, const QString &level,
                                             const PresetSelection &selection, JournalColumns journal)
    : m_offerWindow(!isUnitPriceTask(task)), m_journal{.times = journal.times && m_offerWindow,
                                                       .stamps = journal.stamps},
      m_query(app, 0, selectSql(task, level, selection, m_journal))
{
    m_query.execute();
    m_pending = m_query.next();
}

bool PresetSelectionReader::next(SelectedItem &item)
{
    if (!m_pending)
        return false;
    item = SelectedItem();
    int column = 0;
    item.pluLinkId = trimmedText(m_query, column++);
    item.pluCode = trimmedText(m_query, column++);
    item.desc = trimmedText(m_query, column++);
    item.color = trimmedText(m_query, column++);
    item.size = trimmedText(m_query, column++);
    item.unitCost = m_query.number(column++);
    if (!m_query.isNull(column)) {
        item.priceRow = PriceRowKey{m_query.value(column).toString(), m_query.value(column + 1).toString(),
                                    m_query.number(column + 2), m_query.number(column + 3), m_query.bytes(column + 4)};
        column += 5;
        PriceValues &p = item.prices;
        for (std::optional<double> *value :
             {&p.price, &p.profit, &p.markUp, &p.markDown, &p.discPrice, &p.discAmt, &p.discPerc})
            *value = number(m_query, column++);
        if (m_offerWindow) {
            p.dateActive = m_query.value(column++).toString();
            p.dateFrom = m_query.value(column++).toDate();
            p.dateTo = m_query.value(column++).toDate();
            p.timeActive = m_query.value(column++).toString();
            p.timeFrom = m_query.value(column++).toTime();
            p.timeTo = m_query.value(column++).toTime();
        }
        if (m_journal.times)
            for (const char *name : {"M_TIMEFROM", "M_TIMETO"})
                item.exactBefore.emplace_back(QLatin1String(name),
                                              journalValue(m_query.value(column++), ValueKind::Text));
        if (m_journal.stamps) {
            const QStringList &names = m_offerWindow ? OfferStampColumns : UnitStampColumns;
            for (int n = 0; n < names.size(); ++n, ++column)
                item.exactBefore.emplace_back(
                    names.at(n), journalValue(m_query.value(column), n == 2 ? ValueKind::Number : ValueKind::Text));
        }
    }
    // Only the first price row of an item is its row; the key makes a
    // second one impossible, but a walk must not visit an item twice.
    while ((m_pending = m_query.next()) && trimmedText(m_query, 0) == item.pluLinkId) {
    }
    return true;
}

} // namespace brindler::pricing
