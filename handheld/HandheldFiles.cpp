/*
 * Maps each document to its display name and its two file types through one table, and builds
 * handheld file names of the form store#shelf.type, which shelfOfFileName() takes apart again. It
 * also lists a store's files in a directory and creates a new file by copying the template beside
 * them.
 */
#include "HandheldFiles.h"

#include "DbfTable.h"
#include "HandheldTexts.h"
#include "SiteLayout.h"

#include <QDir>
#include <QFileInfo>

namespace brindler::handheld {

namespace {

struct DocumentRow {
    Document document;
    const char *name;
    const char *pdaPalm;
    const char *internalTransfer;
};

// Rows are read by the enum's value, so they must stay in Document's order: row 3 is
// StockTransfer.
constexpr DocumentRow Documents[] = {
    {Document::StockTake, "Stock Take", "#dt", "#tt"},
    {Document::StockReceive, "Stock Receive", "#dr", "#tr"},
    {Document::SalesOrder, "Sales Order", "#ds", "#ts"},
    {Document::StockTransfer, "Stock Transfer", "#do", "#to"},
    {Document::StockReturn, "Stock Return", "#de", "#te"},
    {Document::DeliveryOrder, "Delivery Order", "#dd", "#td"},
};

const DocumentRow &rowOf(Document document)
{
    return Documents[int(document)];
}

} // namespace

QString documentName(Document document)
{
    return QString::fromLatin1(rowOf(document).name);
}

QString documentType(Document document, FileFormat format)
{
    const DocumentRow &row = rowOf(document);
    return QString::fromLatin1(format == FileFormat::PdaPalm ? row.pdaPalm : row.internalTransfer);
}

QString handheldFileName(const QString &store, const QString &shelf, const QString &type)
{
    return store + QLatin1Char('#') + shelf + QLatin1Char('.') + type;
}

QString shelfOfFileName(const QString &store, const QString &fileName)
{
    // The character right after the store code must be '#'. A name no longer than the store code
    // yields an empty character here and fails too.
    if (fileName.mid(store.size(), 1) != QLatin1String("#"))
        return {};
    const int start = store.size() + 1;
    // For store "001" and "001#A1.#dt" (10 characters), start is 4 and the length is 10 - 4 - 4 =
    // 2, giving "A1". A name too short for this gets length 0 and an empty shelf.
    return fileName.mid(start, std::max(0, int(fileName.size()) - 4 - start));
}

QString fileMask(const QString &store, const QString &type)
{
    return store + QStringLiteral("*.") + type;
}

QStringList listHandheldFiles(const QString &directory, const QString &store, const QString &type)
{
    // An empty path would make QDir list the current directory instead.
    if (directory.isEmpty())
        return {};
    // '[' would open a character class in a wildcard; store codes never
    // hold one, but a typed store box may.
    QString mask = fileMask(store, type);
    // "[[]" is a character class holding only '[', so the bracket matches itself.
    mask.replace(QLatin1Char('['), QStringLiteral("[[]"));
    return QDir(directory).entryList({mask}, QDir::Files | QDir::Hidden, QDir::Name);
}

QString joinPath(const QString &directory, const QString &name)
{
    if (directory.endsWith(QLatin1Char('/')))
        return directory + name;
    return directory + QLatin1Char('/') + name;
}

QString NewFile::message() const
{
    switch (outcome) {
    case NewFileOutcome::NoShelf: return noShelfMessage();
    case NewFileOutcome::Exists: return fileExistsMessage() + path;
    case NewFileOutcome::NotCreated: return fileNotCreatedMessage() + path;
    case NewFileOutcome::Created:
        break;
    }
    return {};
}

NewFile createHandheldFile(const QString &destinationDir, const QString &store, const QString &shelf)
{
    NewFile result{NewFileOutcome::Created, handheldFileName(store, shelf), {}};
    result.path = joinPath(destinationDir, result.fileName);
    // A missing shelf is reported before the file system is touched, and an existing file is never
    // overwritten.
    if (shelf.isEmpty()) {
        result.outcome = NewFileOutcome::NoShelf;
    } else if (QFileInfo::exists(result.path)) {
        result.outcome = NewFileOutcome::Exists;
    } else {
        DbfTable::copyFile(joinPath(destinationDir, HandheldTemplateName), result.path);
        // Success is judged by the file being present after the copy, not by anything copyFile()
        // returns.
        if (!QFileInfo::exists(result.path))
            result.outcome = NewFileOutcome::NotCreated;
    }
    return result;
}

} // namespace brindler::handheld
