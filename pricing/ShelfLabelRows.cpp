// The rows of the shelf labels (ShelfLabels.h): one select over the items
// and their price rows at the level, with the ranges as bound values. An
// explicit list of items goes along a chunk of keys at a time, so a price
// run of 100,000 items makes many small look-ups along the primary key,
// never one statement the size of the list.

#include "ShelfLabelLayout.h"
#include "ShelfLabels.h"
#include "Sql.h"

#include <QCoreApplication>
#include <QLocale>
#include <algorithm>
#include <stdexcept>

namespace brindler::pricing
{

namespace
{

// Keys per look-up: well inside Firebird's 64 KB of parameters (a key is
// VARCHAR(56), four bytes a character in UTF8).
constexpr int KeysPerChunk = 100;

enum Column { LinkId, PluCode, Desc, ItemBarcode, FirstBarcode, Price, DiscPrice, DateActive, DateFrom, DateTo };

// Codes compared as the column's text; the cast keeps a typed code longer
// than the column from being refused as cut.
void addRange(QString &sql, QVariantList &values, const QString &column, const CodeRange &range)
{
    if (!range.from.isEmpty()) {
        sql += QStringLiteral("\r\nand ") + column + QStringLiteral(" >= Cast(? As VarChar(100))");
        values << range.from;
    }
    if (!range.to.isEmpty()) {
        sql += QStringLiteral("\r\nand ") + column + QStringLiteral(" <= Cast(? As VarChar(100))");
        values << range.to;
    }
}

QString selectText(const ShelfLabelSelection &selection, QVariantList &values)
{
    QString sql =
        QStringLiteral("Select S.M_PluLinkID, S.M_PluCode, S.M_Desc, S.M_Barcode,\r\n"
                       "(Select First 1 B.M_Barcode From Mas_Stock_Barcode B\r\n"
                       " Where B.M_PluLinkID = S.M_PluLinkID and Trim(B.M_Barcode) <> '' Order By B.M_Barcode),\r\n"
                       "P.M_Price, P.M_DiscPrice, P.M_DateActive, P.M_DateFrom, P.M_DateTo\r\n"
                       "From Mas_Stock S\r\n"
                       "Join Mas_Stock_Price P On P.M_PluLinkID = S.M_PluLinkID\r\n"
                       "Where P.M_Level = Cast(? As VarChar(100)) and P.M_Qty = 1 and P.M_OfQty = 1");
    values << selection.level;
    addRange(sql, values, QStringLiteral("S.M_PluCode"), selection.plu);
    addRange(sql, values, QStringLiteral("S.M_Brand"), selection.brand);
    addRange(sql, values, QStringLiteral("S.M_Category"), selection.category);
    addRange(sql, values, QStringLiteral("S.M_Group"), selection.group);
    addRange(sql, values, QStringLiteral("S.M_Department"), selection.department);
    return sql;
}

QString offerDates(const QDate &from, const QDate &to)
{
    const QLocale locale;
    if (from.isValid() && to.isValid())
        return locale.toString(from, QLocale::ShortFormat) + QStringLiteral(" - ") +
               locale.toString(to, QLocale::ShortFormat);
    if (from.isValid())
        return QCoreApplication::translate("ShelfLabels", "from %1").arg(locale.toString(from, QLocale::ShortFormat));
    if (to.isValid())
        return QCoreApplication::translate("ShelfLabels", "until %1").arg(locale.toString(to, QLocale::ShortFormat));
    return {};
}

struct Label {
    QString pluCode;
    QString linkId;
    QVariantList values;
};

// One label from the current row of the select.
Label labelOf(const SqlQuery &query, const QDate &day)
{
    const QString pluCode = query.text(PluCode);
    QString barcode = query.text(ItemBarcode).trimmed();
    if (barcode.isEmpty())
        barcode = query.text(FirstBarcode).trimmed();
    if (barcode.isEmpty())
        barcode = pluCode.trimmed();

    const QVariant price = query.isNull(Price) ? QVariant() : QVariant(query.number(Price));
    const double offer = query.number(DiscPrice);
    // The price jobs write M_DateActive "T" when the offer holds between
    // its dates only; "F" leaves it without dates (the site set-up's offers
    // are such). An offer price of 0 (or none) is no offer, nor one at or
    // above the unit price; an offer whose last day has passed is over.
    const bool dated = query.text(DateActive) == QLatin1String("T");
    const QDate from = dated ? query.value(DateFrom).toDate() : QDate();
    const QDate to = dated ? query.value(DateTo).toDate() : QDate();
    const bool applies = !query.isNull(DiscPrice) && offer > 0 && (price.isNull() || offer < price.toDouble()) &&
                         (!to.isValid() || to >= day);

    Label label{pluCode, query.text(LinkId), {}};
    label.values << pluCode << query.text(Desc) << price;
    if (applies)
        label.values << offer << (from.isValid() ? QVariant(from) : QVariant())
                     << (to.isValid() ? QVariant(to) : QVariant())
                     << QCoreApplication::translate("ShelfLabels", "Offer") << offerDates(from, to);
    else
        label.values << QVariant() << QVariant() << QVariant() << QString() << QString();
    label.values << barcode;
    return label;
}

void readAll(SqlQuery &query, const QDate &day, std::vector<Label> &labels)
{
    while (query.next())
        labels.push_back(labelOf(query, day));
}

} // namespace

report::ReportData shelfLabelRows(const QSqlDatabase &app, const ShelfLabelSelection &selection)
{
    namespace sl = report::shelflabels;
    if (selection.level.trimmed().isEmpty())
        throw std::invalid_argument("shelf labels need a price level");
    QVariantList values;
    QString sql = selectText(selection, values);
    std::vector<Label> labels;

    Transaction transaction(app);
    SqlQuery query(app);
    query.setForwardOnly(true);
    if (!selection.items) {
        query.prepare(sql);
        for (int i = 0; i < values.size(); ++i)
            query.bind(i, values.at(i));
        readAll(query.exec(), selection.day, labels);
    } else if (!selection.items->isEmpty()) {
        QStringList keys = *selection.items;
        keys.sort();
        keys.removeDuplicates();
        QStringList marks;
        for (int i = 0; i < std::min<qsizetype>(KeysPerChunk, keys.size()); ++i)
            marks << QStringLiteral("?");
        query.prepare(sql + QStringLiteral("\r\nand S.M_PluLinkID In (") + marks.join(QStringLiteral(", ")) +
                      QLatin1Char(')'));
        for (qsizetype first = 0; first < keys.size(); first += marks.size()) {
            for (int i = 0; i < values.size(); ++i)
                query.bind(i, values.at(i));
            // The last chunk repeats its last key to fill the statement.
            for (qsizetype i = 0; i < marks.size(); ++i)
                query.bind(int(values.size() + i), keys.at(std::min(first + i, keys.size() - 1)));
            readAll(query.exec(), selection.day, labels);
        }
    }
    query.close();
    transaction.commit();

    std::stable_sort(labels.begin(), labels.end(), [](const Label &a, const Label &b) {
        return a.pluCode != b.pluCode ? a.pluCode < b.pluCode : a.linkId < b.linkId;
    });
    report::ReportData data({sl::PluCodeColumn, sl::DescriptionColumn, sl::PriceColumn, sl::OfferPriceColumn,
                             sl::OfferFromColumn, sl::OfferToColumn, sl::OfferCaptionColumn, sl::OfferDatesColumn,
                             sl::BarcodeColumn});
    for (Label &label : labels)
        data.addRow(std::move(label.values));
    return data;
}

} // namespace brindler::pricing
