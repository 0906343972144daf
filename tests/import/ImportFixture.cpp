/*
 * Test helpers that write import files into a temporary site folder, run setup SQL, and read App
 * rows back as flat strings so a test can compare a whole list at once. writeSiteFile and
 * addStockItem put data in. rowText, columnValues and the code-list wrappers read results out,
 * each through the SqlQuery and Transaction wrappers. Every code-list wrapper goes through
 * columnValues, so they all share its trimming of trailing blanks and rely on their own Order By
 * for a stable order.
 */
#include "ImportFixture.h"

#include "Sql.h"

#include <QDir>
#include <QFile>
#include <QSqlRecord>

namespace brindler::test {

QString writeSiteFile(const TempSite &site, const QString &name, const QByteArray &bytes)
{
    const QString path = site.path(name);
    QFile file(path);
    // Truncate lets a second write of the same name replace the earlier file whole, with no tail
    // of it left behind. A failed open throws instead of returning the path of a file that holds
    // nothing.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("cannot write " + path.toStdString());
    file.write(bytes);
    return path;
}

void execAll(const QSqlDatabase &db, const QStringList &statements)
{
    for (const QString &statement : statements) {
        // Each statement gets its own transaction and is committed before the next runs, so a
        // later statement sees the rows of the earlier ones.
        Transaction transaction(db);
        SqlQuery(db).exec(statement);
        transaction.commit();
    }
}

QStringList rowText(const QSqlDatabase &db, const QString &select)
{
    SqlQuery query(db);
    query.exec(select);
    QStringList row;
    // A select with no row gives an empty list, which tests compare against to show that a table
    // is empty.
    if (!query.next())
        return row;
    const QSqlRecord record = query.raw().record();
    for (int i = 0; i < record.count(); ++i) {
        const QVariant value = query.value(i);
        QString text;
        // Dates and times get fixed formats, so the text does not depend on QVariant's default
        // form. For example, a date column reads as "M_EXPIRE=2050-01-01".
        if (value.isNull())
            text = QStringLiteral("<null>");
        else if (value.typeId() == QMetaType::QDateTime)
            text = value.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        else if (value.typeId() == QMetaType::QDate)
            text = value.toDate().toString(QStringLiteral("yyyy-MM-dd"));
        else if (value.typeId() == QMetaType::QTime)
            text = value.toTime().toString(QStringLiteral("hh:mm:ss"));
        else
            text = value.toString();
        // Names are upper-cased so a column compares the same however the server reports its case.
        // For example, M_PluCode holding A'100 gives "M_PLUCODE=A'100".
        row << record.fieldName(i).toUpper() + QLatin1Char('=') + text;
    }
    return row;
}

QStringList columnValues(const QSqlDatabase &db, const QString &select)
{
    SqlQuery query(db);
    query.exec(select);
    QStringList values;
    while (query.next()) {
        QString value = query.value(0).toString();
        // Padded values such as "C1    " compare equal to "C1". Only trailing blanks go; leading
        // ones stay.
        while (value.endsWith(QLatin1Char(' ')))
            value.chop(1);
        values << value;
    }
    return values;
}

QStringList stockCodes(const QSqlDatabase &app)
{
    return columnValues(app, QStringLiteral("Select M_PluCode From Mas_Stock Order By M_PluCode"));
}

QStringList categoryCodes(const QSqlDatabase &app)
{
    return columnValues(app, QStringLiteral("Select M_Code From Mas_Category Order By M_Code"));
}

QStringList departmentCodes(const QSqlDatabase &app)
{
    return columnValues(app, QStringLiteral("Select M_Code From Mas_Department Order By M_Code"));
}

QStringList supplierLinkCodes(const QSqlDatabase &app)
{
    return columnValues(app, QStringLiteral("Select M_PluCode From Mas_Stock_Supp Order By M_PluCode"));
}

QStringList priceRowCodes(const QSqlDatabase &app)
{
    return columnValues(app, QStringLiteral("Select M_PluCode From Mas_Stock_Price Order By M_PluCode"));
}

void addStockItem(const QSqlDatabase &app, const QString &code, const QString &pluLinkId)
{
    Transaction transaction(app);
    SqlQuery query(app);
    query.prepare(QStringLiteral("Insert Into Mas_Stock (M_PluCode, M_PluLinkId, M_Desc) Values (?, ?, ?)"));
    // An empty pluLinkId falls back to the code-code key the import gives a new item, so "OLD"
    // gets "OLD-OLD". Passing another key, such as "A2-A2", lets a test make the import's new item
    // clash with this one.
    query.bind(0, code).bind(1, pluLinkId.isEmpty() ? code + QLatin1Char('-') + code : pluLinkId)
        .bind(2, QStringLiteral("ready item")).exec();
    transaction.commit();
}

} // namespace brindler::test
