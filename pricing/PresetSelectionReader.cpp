#include "PresetSelectionReader.h"

#include "PriceRowValues.h"

namespace brindler::pricing {

namespace {

enum Column {
    ItemKey, PluCode, Desc, Color, Size, UnitCost,
    RowKey, Level, Qty, OfQty, Price, Profit, MarkUp, MarkDown, DiscPrice, DiscAmt, DiscPerc,
    DateActive, DateFrom, DateTo, TimeActive, TimeFrom, TimeTo, FirstStamp,
};

std::optional<double> number(const SqlQuery &query, int column)
{
    return query.isNull(column) ? std::nullopt : std::optional<double>(query.number(column));
}

} // namespace

QString PresetSelectionReader::selectSql(PriceTask task, const QString &level, const PresetSelection &selection,
                                         bool forJournal)
{
    // The filters name their columns unqualified, so each applies inside
    // its own table's derived table. Ordered by the item key alone, the
    // items are read along their primary key without a sort.
    const QString itemFilter = itemFilterText(task, selection);
    return QStringLiteral("Select S.M_PluLinkID, S.M_PluCode, S.M_Desc, S.M_Color, S.M_Size, S.M_UnitCost,\r\n"
                          "P.M_PluLinkID, P.M_Level, P.M_Qty, P.M_OfQty, P.M_Price, P.M_Profit, P.M_MarkUp,\r\n"
                          "P.M_MarkDown, P.M_DiscPrice, P.M_DiscAmt, P.M_DiscPerc, P.M_DateActive, P.M_DateFrom,\r\n"
                          "P.M_DateTo, P.M_TimeActive, P.M_TimeFrom, P.M_TimeTo") +
           (forJournal ? QStringLiteral(",\r\nP.M_User, Cast(P.M_Update_Price As VarChar(40)), P.M_Price_Old, "
                                        "P.M_Price_From,\r\nP.M_User_DiscPrice, Cast(P.M_Update_DiscPrice As "
                                        "VarChar(40)), P.M_DiscPrice_Old,\r\nP.M_DiscPrice_From, Cast(P.M_TimeFrom "
                                        "As VarChar(40)), Cast(P.M_TimeTo As VarChar(40))")
                       : QString()) +
           QStringLiteral("\r\nFrom (Select * From Mas_Stock") +
           (itemFilter.isEmpty() ? QString() : QStringLiteral("\r\nWhere ") + itemFilter) +
           QStringLiteral(") S\r\nLeft Join (Select * From Mas_Stock_Price\r\nWhere ") +
           priceRowFilterText(task, level) +
           QStringLiteral(") P On P.M_PluLinkID = S.M_PluLinkID\r\n"
                          "Order By S.M_PluLinkID");
}

PresetSelectionReader::PresetSelectionReader(const QSqlDatabase &app, PriceTask task, const QString &level,
                                             const PresetSelection &selection, bool forJournal)
    : m_query(app), m_forJournal(forJournal)
{
    m_query.setForwardOnly(true);
    m_query.exec(selectSql(task, level, selection, forJournal));
    m_pending = m_query.next();
}

bool PresetSelectionReader::next(SelectedItem &item)
{
    if (!m_pending)
        return false;
    item = SelectedItem();
    item.pluLinkId = m_query.text(ItemKey);
    item.pluCode = m_query.text(PluCode);
    item.desc = m_query.text(Desc);
    item.color = m_query.text(Color);
    item.size = m_query.text(Size);
    item.unitCost = m_query.number(UnitCost);
    if (!m_query.isNull(RowKey)) {
        item.priceRow = PriceRowKey{m_query.value(RowKey).toString(), m_query.value(Level).toString(),
                                    m_query.number(Qty), m_query.number(OfQty)};
        PriceValues &p = item.prices;
        p.price = number(m_query, Price);
        p.profit = number(m_query, Profit);
        p.markUp = number(m_query, MarkUp);
        p.markDown = number(m_query, MarkDown);
        p.discPrice = number(m_query, DiscPrice);
        p.discAmt = number(m_query, DiscAmt);
        p.discPerc = number(m_query, DiscPerc);
        p.dateActive = m_query.value(DateActive).toString();
        p.dateFrom = m_query.value(DateFrom).toDate();
        p.dateTo = m_query.value(DateTo).toDate();
        p.timeActive = m_query.value(TimeActive).toString();
        p.timeFrom = m_query.value(TimeFrom).toTime();
        p.timeTo = m_query.value(TimeTo).toTime();
    }
    if (item.priceRow && m_forJournal) {
        int column = FirstStamp;
        for (const QStringList *names : {&UnitStampColumns, &OfferStampColumns}) {
            for (int n = 0; n < names->size(); ++n, ++column)
                item.exactBefore.emplace_back(
                    names->at(n), journalValue(m_query.value(column), n == 2 ? ValueKind::Number : ValueKind::Text));
        }
        for (const char *name : {"M_TIMEFROM", "M_TIMETO"})
            item.exactBefore.emplace_back(QLatin1String(name), journalValue(m_query.value(column++), ValueKind::Text));
    }
    // Only the first price row of an item is its row; the key makes a
    // second one impossible, but a walk must not visit an item twice.
    while ((m_pending = m_query.next()) && m_query.text(ItemKey) == item.pluLinkId) {
    }
    return true;
}

} // namespace brindler::pricing
