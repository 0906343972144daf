/*
 * Builds handheld .dbf files with shapelib. createHandheldTemplate makes an empty table whose
 * columns follow HandheldFields. writeHandheldFile copies such a template beside the target,
 * writes one row per record into the copy and renames the copy over the target. The two functions
 * meet only through the template file, so writeHandheldFile relies on it holding fields named
 * CODE, DESCRIP, QUANTITY, PRICE, COST and UPDATED. Each failure throws a std::runtime_error whose
 * text ends with the path involved.
 */
#include "HandheldTemplate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <shapefil.h>
#include <stdexcept>

namespace brindler {

namespace {

// Joins what and path with a blank, e.g. "Cannot open" and "/site/Pda/items.work.dbf" give "Cannot
// open /site/Pda/items.work.dbf".
[[noreturn]] void fail(const QString &what, const QString &path)
{
    throw std::runtime_error(QStringLiteral("%1 %2").arg(what, path).toStdString());
}

} // namespace

void createHandheldTemplate(const QString &path)
{
    DBFHandle dbf = DBFCreate(QFile::encodeName(path).constData());
    if (!dbf)
        fail(QStringLiteral("Cannot create"), path);
    for (const HandheldField &field : HandheldFields) {
        // Only 'C' becomes a text column; every other type letter, 'N' included, becomes a numeric
        // column with the given width and decimals.
        const DBFFieldType type = field.type == 'C' ? FTString : FTDouble;
        if (DBFAddField(dbf, field.name, type, field.width, field.decimals) < 0) {
            // The handle is closed before throwing, so the half-built file is not left open.
            DBFClose(dbf);
            fail(QStringLiteral("Cannot add field %1 to").arg(QLatin1String(field.name)), path);
        }
    }
    DBFClose(dbf);
}

void writeHandheldFile(const QString &templatePath, const QString &target,
                       const std::vector<HandheldRecord> &records)
{
    // shapelib opens names ending in .dbf only: fill a .dbf copy, then rename it.
    const QString work = QFileInfo(target).dir().filePath(QFileInfo(target).completeBaseName() +
                                                          QStringLiteral(".work.dbf"));
    // QFile::copy never overwrites, so a work file left by an earlier run is removed first. For
    // target "Pda/items.abc" the work file is "Pda/items.work.dbf".
    QFile::remove(work);
    if (!QFile::copy(templatePath, work))
        fail(QStringLiteral("Cannot copy the handheld template to"), work);

    DBFHandle dbf = DBFOpen(QFile::encodeName(work).constData(), "rb+");
    if (!dbf)
        fail(QStringLiteral("Cannot open"), work);
    const int code = DBFGetFieldIndex(dbf, "CODE");
    const int descrip = DBFGetFieldIndex(dbf, "DESCRIP");
    const int quantity = DBFGetFieldIndex(dbf, "QUANTITY");
    const int price = DBFGetFieldIndex(dbf, "PRICE");
    const int cost = DBFGetFieldIndex(dbf, "COST");
    const int updated = DBFGetFieldIndex(dbf, "UPDATED");
    // Rows are numbered from 0 in the order of records, each write going to the next new row.
    int row = 0;
    for (const HandheldRecord &record : records) {
        DBFWriteStringAttribute(dbf, row, code, record.code.toLatin1().constData());
        DBFWriteStringAttribute(dbf, row, descrip, record.description.toLatin1().constData());
        DBFWriteDoubleAttribute(dbf, row, quantity, record.quantity);
        DBFWriteDoubleAttribute(dbf, row, price, record.price);
        DBFWriteDoubleAttribute(dbf, row, cost, record.cost);
        DBFWriteStringAttribute(dbf, row, updated, record.updated.toLatin1().constData());
        ++row;
    }
    // Closing writes out the header and rows before the file is renamed.
    DBFClose(dbf);

    // QFile::rename does not replace an existing file, so any old target is removed first.
    QFile::remove(target);
    if (!QFile::rename(work, target))
        fail(QStringLiteral("Cannot create"), target);
}

} // namespace brindler
