/*
 * Runs a stock import or check over the lines of a file. run tests the file and customer and takes
 * the job lock for an import. It reads the rows already present, then splits and classifies each
 * line and inserts a new item's rows through an ImportStatements chunk. A chunk is committed every
 * m_chunkLines lines, or rolled back for a check. ExistingRows is updated after each created line
 * so later lines see earlier ones, and Counts pass from pending to committed only when a chunk
 * ends.
 */
#include "StockImport.h"

#include "Databases.h"
#include "FaultPoint.h"
#include "JobLock.h"
#include "ExistingRows.h"
#include "ImportFile.h"
#include "ImportStatements.h"
#include "ImportTexts.h"
#include "LineCheck.h"
#include "Sql.h"
#include "UserPort.h"

#include <QStringList>
#include <optional>
#include <QCoreApplication>

namespace brindler::import {

namespace {

// Rows inserted since the last commit, or committed in all.
struct Counts {
    int created = 0;
    int categories = 0;
    int departments = 0;
    int supplierLinks = 0;
    int priceRows = 0;

    // Folds a chunk's pending counts into the committed total, and one line's counts (each 0 or 1)
    // into pending.
    void add(const Counts &other)
    {
        created += other.created;
        categories += other.categories;
        departments += other.departments;
        supplierLinks += other.supplierLinks;
        priceRows += other.priceRows;
    }
};

// The further rows of a created item, as reports name them.
QString furtherRows(const ImportLine &line, const LineRows &rows)
{
    // Only the rows the line actually added are named, in insert order. An item with no further
    // rows gives an empty text, which describe shows without parentheses.
    QStringList parts;
    if (rows.newCategory)
        parts << QCoreApplication::translate("StockImport", "new category ") + line.category;
    if (rows.newDepartment)
        parts << QCoreApplication::translate("StockImport", "new department ") + line.department;
    if (!rows.supplier.isEmpty())
        parts << QCoreApplication::translate("StockImport", "supplier link");
    if (!rows.priceLevel.isEmpty())
        parts << QCoreApplication::translate("StockImport", "price row");
    return parts.join(QStringLiteral(", "));
}

} // namespace

QString describe(const LineReport &report)
{
    const QString head = QCoreApplication::translate("StockImport", "line %1: ").arg(report.line);
    switch (report.outcome) {
    case LineOutcome::Created:
        return head + QCoreApplication::translate("StockImport", "created ") + report.code +
               (report.detail.isEmpty() ? QString() : QStringLiteral(" (") + report.detail + QLatin1Char(')'));
    case LineOutcome::CodePresent:
        return head + QCoreApplication::translate("StockImport", "skipped ") + report.code +
               QCoreApplication::translate("StockImport", ": code present");
    case LineOutcome::EmptyCode: return head + QCoreApplication::translate("StockImport", "skipped: empty code");
    case LineOutcome::EmptyDescription:
        return head + QCoreApplication::translate("StockImport", "skipped ") + report.code +
               QCoreApplication::translate("StockImport", ": empty description");
    case LineOutcome::DuplicateInFile:
        return head + QCoreApplication::translate("StockImport", "skipped ") + report.code +
               QCoreApplication::translate("StockImport", ": duplicate in file");
    case LineOutcome::Refused:
        return head + QCoreApplication::translate("StockImport", "refused ") + report.code + QStringLiteral(": ") +
               report.detail;
    }
    return head;
}

QString resultLine(const ImportResult &result, ImportMode mode)
{
    // result.refused grows only in a check, so only a check's line mentions it.
    const bool check = mode == ImportMode::Check;
    QString text = QStringLiteral("%1 %2 items (%3 new categories, %4 new departments, %5 supplier links, "
                                  "%6 price rows); %7 of %8 lines skipped")
                       .arg(check ? QCoreApplication::translate("StockImport", "would create")
                                  : QCoreApplication::translate("StockImport", "created"))
                       .arg(result.created)
                       .arg(result.categoriesAdded)
                       .arg(result.departmentsAdded)
                       .arg(result.supplierLinks)
                       .arg(result.priceRows)
                       .arg(result.skipped)
                       .arg(result.lines);
    if (check)
        text += QCoreApplication::translate("StockImport", ", %1 would be refused").arg(result.refused);
    return text;
}

StockImport::StockImport(Databases &databases, UserPort &port, ItemDefaults defaults)
    : m_databases(databases), m_port(port), m_defaults(std::move(defaults)), m_progress(&port)
{
}

ImportResult StockImport::run(const ImportRequest &request, ImportMode mode)
{
    ImportResult result;
    // Both tests come before the lock and before any table is read.
    if (!importFileExists(request.fileName)) {
        m_port.message(MessageKind::Error, fileNotFoundText() + request.fileName);
        result.stop = ImportStop::FileNotFound;
        return result;
    }
    // Only the MERLE layout is known; any other customer text, an empty one included, gets the
    // empty-code message.
    if (request.customer != MerleCustomer) {
        m_port.message(MessageKind::Error, customerCodeEmptyText());
        result.stop = ImportStop::CustomerCode;
        return result;
    }

    // Two imports into one site never run at once.
    JobLock lock(m_databases.config().programFolder, QStringLiteral("StockImport"),
                 QStringLiteral(QT_TRANSLATE_NOOP("JobLock", "A stock import")));
    // Only an import acquires the lock; a check runs without it.
    if (mode == ImportMode::Import) {
        try {
            lock.acquire();
        } catch (const JobAlreadyRunning &busy) {
            m_port.message(MessageKind::Error, QString::fromUtf8(busy.what()));
            result.stop = ImportStop::Busy;
            return result;
        }
    }

    const bool checking = mode == ImportMode::Check;
    const QSqlDatabase app = m_databases.db(LogicalDb::App);
    // Read once before the loop; from here on the sets are kept current in memory.
    ExistingRows existing = ExistingRows::read(app, request.supplier, request.priceLevel);
    // Words a refusal the database gives a check by what it knows the
    // reason to be (a value too long, a key in use).
    std::optional<ColumnWidths> widths;
    // The widths serve only to word a check's refusals, so an import never reads them; *widths
    // below is reached only when checking.
    if (checking)
        widths = ColumnWidths::read(app);
    // Codes this run created, to tell a repeated line from an old item.
    CodeSet createdCodes;

    const QString separator = usedSeparator(request.separator);
    const QStringList lines = readImportLines(request.fileName);
    result.lines = static_cast<int>(lines.size());
    const ProgressStageScope stage(*m_progress, {.fileName = request.fileName, .total = result.lines});

    // A check runs the very statements of an import, in one transaction that
    // it rolls back, so that triggers and constraints give their verdict.
    std::optional<ImportStatements> chunk;
    Counts pending;
    Counts committed;
    int chunkLines = 0;
    // Ending with no chunk open still moves pending into committed. For a check the rolled-back
    // counts are added too, which is how it reports what an import would create.
    auto endChunk = [&] {
        if (chunk) {
            if (checking) {
                chunk->rollback();
            } else {
                chunk->commit();
                faultPoint("import.chunk-committed");
            }
            chunk.reset();
        }
        committed.add(pending);
        pending = {};
        chunkLines = 0;
    };
    // A commit the database refuses loses the lines since the last one.
    auto endChunkOrStop = [&] {
        // On a refused commit the chunk's counts are dropped, not committed. The message is
        // appended to any earlier one after a line break, and false tells the loop to stop.
        try {
            endChunk();
            return true;
        } catch (const DatabaseError &error) {
            chunk.reset();
            pending = {};
            result.stop = ImportStop::LineRefused;
            result.error = result.error.isEmpty() ? error.message()
                                                  : result.error + QStringLiteral("\r\n") + error.message();
            return false;
        }
    };
    auto report = [&](int index, const QString &code, LineOutcome outcome, const QString &detail = {}) {
        // Only skips count in result.skipped; created and refused lines are counted elsewhere.
        if (outcome != LineOutcome::Created && outcome != LineOutcome::Refused)
            ++result.skipped;
        if (m_lineReported)
            m_lineReported(LineReport{index + 1, code, outcome, detail});
    };
    // The line's rows, all of them or (when the database refuses one) none.
    auto insertLine = [&](const ImportLine &line, const LineRows &rows) {
        // The chunk opens on the first inserted line after a commit, so a run of skipped lines
        // opens no transaction.
        if (!chunk)
            chunk.emplace(app, !request.supplier.isEmpty(), !request.priceLevel.isEmpty());
        chunk->beginLine();
        try {
            chunk->insertItem(line, m_defaults, QDateTime::currentDateTime());
            if (rows.newCategory)
                chunk->insertCategory(line.category);
            if (rows.newDepartment)
                chunk->insertDepartment(line.department);
            if (!rows.supplier.isEmpty())
                chunk->insertSupplierLink(line, rows.supplier);
            if (!rows.priceLevel.isEmpty())
                chunk->insertPriceRow(line, rows.priceLevel);
        } catch (const DatabaseError &) {
            // Takes back only this line's rows so the chunk's earlier lines survive, then rethrows
            // for the loop to decide.
            chunk->undoLine();
            throw;
        }
    };

    for (int index = 0; index < result.lines; ++index) {
        const ImportLine line = splitLine(lines.at(index), separator);
        m_progress->stepped(index + 1, result.lines, line.code);

        if (line.code.isEmpty()) {
            report(index, line.code, LineOutcome::EmptyCode);
            continue;
        }
        // A code in stockCodes is either old or was created earlier in this run; createdCodes
        // tells the two apart. This test comes before the description test, so a present code
        // without a description is reported as present.
        if (existing.stockCodes.contains(line.code)) {
            report(index, line.code,
                   createdCodes.contains(line.code) ? LineOutcome::DuplicateInFile : LineOutcome::CodePresent);
            continue;
        }
        if (line.description.isEmpty()) {
            report(index, line.code, LineOutcome::EmptyDescription);
            continue;
        }

        LineRows rows;
        // A further row is planned only when it is not already there. With "C1" already in
        // existing.categories, newCategory is false and no category is inserted.
        rows.newCategory = !line.category.isEmpty() && !existing.categories.contains(line.category);
        rows.newDepartment = !line.department.isEmpty() && !existing.departments.contains(line.department);
        if (!request.supplier.isEmpty() && !existing.supplierCodes.contains(line.code))
            rows.supplier = request.supplier;
        if (!request.priceLevel.isEmpty() && !existing.priceCodes.contains(line.code))
            rows.priceLevel = request.priceLevel;

        try {
            insertLine(line, rows);
        } catch (const DatabaseError &error) {
            // A check keeps going. The line's rows were undone, and refusalOf names a cause when
            // it can; otherwise the client's message stands.
            if (checking) {
                const QString reason = refusalOf(line, rows, m_defaults, existing, *widths);
                ++result.refused;
                report(index, line.code, LineOutcome::Refused, reason.isEmpty() ? error.message() : reason);
                continue;
            }
            // Nothing of the line stays; the lines before it do.
            result.stop = ImportStop::LineRefused;
            result.failedLine = index + 1;
            result.error = error.message();
            report(index, line.code, LineOutcome::Refused, error.message());
            // Commits the chunk's earlier lines. The return value is not needed because the loop
            // breaks either way.
            endChunkOrStop();
            break;
        }

        // Recording the new keys makes a later line with this code skip as a duplicate, and lets
        // refusalOf see this item's keys.
        existing.stockCodes.add(line.code);
        existing.stockKeys.add(line.pluLinkId());
        createdCodes.add(line.code);
        if (rows.newCategory)
            existing.categories.add(line.category);
        if (rows.newDepartment)
            existing.departments.add(line.department);
        if (!rows.supplier.isEmpty()) {
            existing.supplierCodes.add(line.code);
            existing.supplierKeys.add(line.pluLinkId());
        }
        if (!rows.priceLevel.isEmpty()) {
            existing.priceCodes.add(line.code);
            existing.priceKeys.add(line.pluLinkId());
        }
        pending.add(Counts{1, rows.newCategory, rows.newDepartment, !rows.supplier.isEmpty(),
                           !rows.priceLevel.isEmpty()});
        report(index, line.code, LineOutcome::Created, furtherRows(line, rows));
        if (!checking)
            faultPoint("import.line-inserted");
        // A check never ends a chunk inside the loop, so all its lines share one transaction,
        // rolled back at the end.
        if (++chunkLines >= m_chunkLines && !checking && !endChunkOrStop())
            break;
    }
    // After any stop the chunk was already ended or dropped, so this final end runs only when
    // every line got through.
    if (result.stop == ImportStop::None)
        endChunkOrStop();

    // Only committed counts are reported, so lines lost with a refused commit are not counted as
    // created.
    result.created = committed.created;
    result.categoriesAdded = committed.categories;
    result.departmentsAdded = committed.departments;
    result.supplierLinks = committed.supplierLinks;
    result.priceRows = committed.priceRows;
    if (result.stop == ImportStop::LineRefused) {
        QString text = result.error;
        // failedLine stays 0 when a commit rather than a line failed, so no line number is added
        // then.
        if (result.failedLine > 0)
            text += QCoreApplication::translate("StockImport", "\r\nLine %1 of file %2")
                        .arg(result.failedLine)
                        .arg(request.fileName);
        m_port.message(MessageKind::Error, text);
    }
    return result;
}

} // namespace brindler::import
