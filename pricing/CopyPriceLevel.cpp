#include "CopyPriceLevel.h"

#include "Catalogue.h"
#include "CopyPriceLevelTexts.h"
#include "Databases.h"
#include "FaultPoint.h"
#include "PriceRowValues.h"
#include "PriceRunUndo.h"
#include "StoredColumns.h"
#include "UserPort.h"

#include <cmath>
#include <exception>
#include <optional>

namespace brindler::pricing {

namespace {

const QString PriceLevelJobName = QStringLiteral(QT_TRANSLATE_NOOP("JobLock", "A price level copy or delete"));

QString selectLevelSql(const QString &table, const QString &level)
{
    return QStringLiteral("Select * From ") + table + QStringLiteral(" Where M_Level=") + q(level);
}

bool levelHasRows(const QSqlDatabase &app, const QString &level)
{
    SqlQuery rows(app);
    rows.setForwardOnly(true);
    return rows.exec(selectLevelSql(QStringLiteral("Mas_Stock_Price"), level)).next();
}

// One statement that writes every row of `source` again at `target`, each
// stored column taken as it stands (times keep all their digits) but for
// the level.
QString copyLevelSql(const QSqlDatabase &app, const QString &source, const QString &target)
{
    const QString table = cat::MasStockPrice::Table;
    QStringList names;
    QStringList values;
    for (const QString &column : storedColumns(app, table)) {
        names << quotedName(column);
        values << (column == cat::MasStockPrice::Level ? q(target) : quotedName(column));
    }
    return QStringLiteral("Insert Into %1 (%2) Select %3 From %1 Where M_Level=%4")
        .arg(table, names.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")), q(source));
}

// The update progress window of a copy: one step in five parts, so the
// overall gauge is full from the start and the step gauge moves by fifths.
class CopySteps {
public:
    static constexpr int Count = 5;

    explicit CopySteps(UserPort &port)
        : m_port(port), m_stage(port, {.caption = texts::updatingCaption(), .total = 1, .inParts = true})
    {
        m_port.stepped(1, 1, QString());
    }

    void next()
    {
        ++m_step;
        m_port.partDone(int(std::lround(double(m_step) / Count * 100)));
    }
    void close() { m_stage.end(); }

private:
    UserPort &m_port;
    ProgressStageScope m_stage;
    int m_step = 0;
};

} // namespace

CopyPriceLevel::CopyPriceLevel(Databases &databases, UserPort &port) : m_databases(databases), m_port(port) {}

LevelRunResult CopyPriceLevel::refuse(const QString &text, LevelBox focus)
{
    m_port.message(MessageKind::Error, text);
    return {LevelRunStatus::Refused, focus, 0, {}};
}

void CopyPriceLevel::markItemsUpdated(const QString &level)
{
    // Stamps the items that have a price row in the level. Written with
    // Exists rather than "In (Select Distinct ...)": the same rows, but the
    // engine looks each item up through the price key instead of building
    // the distinct list per item (several times faster on 100,000 items).
    SqlQuery(m_databases.db(LogicalDb::App))
        .exec(QStringLiteral("Update Mas_Stock s Set M_Update = 'Now' Where Exists \r\n"
                             "(Select 1 From Mas_Stock_Price p Where p.M_PluLinkID = s.M_PluLinkID And p.M_Level=") +
              q(level) + QStringLiteral(")"));
}

std::optional<LevelRunResult> CopyPriceLevel::takeJobLock(JobLock &lock, LevelBox focus)
{
    try {
        lock.acquire();
        // Runs of the job cut short before are settled before this one
        // changes anything (PriceRunUndo.h).
        settlePriceRuns(m_databases, PriceLevelJobLock);
    } catch (const JobAlreadyRunning &busy) {
        return refuse(QString::fromUtf8(busy.what()), focus);
    } catch (const std::exception &e) {
        return refuse(QString::fromLocal8Bit(e.what()), focus);
    }
    return std::nullopt;
}

void CopyPriceLevel::journalLevelRows(JournalWriter &journal, const QString &level, RowChange change)
{
    const QSqlDatabase app = m_databases.db(LogicalDb::App);
    readLevelRows(app, level, priceColumns(app), [&](const JournalKey &key, ColumnValues &&values) {
        JournalRow row{.change = change, .key = key};
        (change == RowChange::Insert ? row.after : row.before) = std::move(values);
        journal.add(std::move(row));
    });
}

LevelRunResult CopyPriceLevel::copy(const QString &source, const QString &target)
{
    if (source.isEmpty() || target.isEmpty())
        return refuse(texts::noPriceLevel(), LevelBox::Source);
    JobLock lock(m_databases.config().programFolder, PriceLevelJobLock, PriceLevelJobName);
    if (auto busy = takeJobLock(lock, LevelBox::Source))
        return *busy;

    const QSqlDatabase app = m_databases.db(LogicalDb::App);
    if (levelHasRows(app, target))
        return refuse(texts::recordsFound(target), LevelBox::Target);
    if (!levelHasRows(app, source))
        return refuse(texts::noRecordsFound(source), LevelBox::Source);

    std::optional<CopySteps> steps;
    qint64 copied = 0;
    const QJsonObject parameters{{QStringLiteral("source"), source}, {QStringLiteral("target"), target}};
    const LevelRunResult result =
        journalledRun(journal_job::CopyPriceLevel, parameters, LevelBox::Source, [&](JournalWriter &journal) {
            steps.emplace(m_port);

            // The rows go from level to level inside App in one statement.
            // Nothing reads the scratch table on Tmp; it is emptied so that it
            // holds no rows of an earlier copy.
            steps->next();
            SqlQuery(m_databases.db(LogicalDb::Tmp)).exec(QStringLiteral("Delete From ") + cat::TmpStockPrice::Table);
            // The window still counts its five steps; all the work is in the last.
            steps->next();
            steps->next();
            steps->next();
            steps->next();
            SqlQuery insert(app);
            insert.exec(copyLevelSql(app, source, target));
            copied = insert.raw().numRowsAffected();
            insert.close();
            faultPoint("price-level.staged");
            markItemsUpdated(target);
            journalLevelRows(journal, target, RowChange::Insert);
        });
    if (steps)
        steps->close();
    if (!result.done())
        return result;
    return {LevelRunStatus::Done, LevelBox::None, copied, {}};
}

LevelRunResult CopyPriceLevel::remove(const QString &level)
{
    if (level.isEmpty())
        return refuse(texts::noPriceLevel(), LevelBox::Delete);
    JobLock lock(m_databases.config().programFolder, PriceLevelJobLock, PriceLevelJobName);
    if (auto busy = takeJobLock(lock, LevelBox::Delete))
        return *busy;

    qint64 deleted = 0;
    const LevelRunResult result =
        journalledRun(journal_job::DeletePriceLevel, QJsonObject{{QStringLiteral("level"), level}}, LevelBox::Delete,
                      [&](JournalWriter &journal) {
                          markItemsUpdated(level);
                          journalLevelRows(journal, level, RowChange::Delete);
                          SqlQuery deletion(m_databases.db(LogicalDb::App));
                          deletion.exec(QStringLiteral("Delete From Mas_Stock_Price Where M_Level=") + q(level));
                          deleted = deletion.raw().numRowsAffected();
                          deletion.close();
                          m_port.message(MessageKind::Information, texts::deletingCompleted());
                      });
    if (!result.done())
        return result;
    return {LevelRunStatus::Done, LevelBox::None, deleted, {}};
}

LevelRunResult CopyPriceLevel::journalledRun(const QString &job, const QJsonObject &parameters, LevelBox focus,
                                             const std::function<void(JournalWriter &)> &work)
{
    std::optional<JournalWriter> opened;
    try {
        opened.emplace(journalFolder(m_databases.config().programFolder), job, PriceLevelJobLock, parameters);
    } catch (const JournalError &e) {
        return refuse(e.message(), focus);
    }
    JournalWriter &journal = *opened;
    // The transaction outlives the catch blocks: the error is shown first,
    // then App is rolled back.
    std::optional<Transaction> transaction;
    QString error;
    try {
        transaction.emplace(m_databases.db(LogicalDb::App));
        work(journal);
        journal.complete();
        transaction->commit();
        markCommitted(journal, m_port);
        return {};
    } catch (const DatabaseError &e) {
        error = e.message();
    } catch (const std::exception &e) {
        error = QString::fromLocal8Bit(e.what());
    }
    m_port.message(MessageKind::Error, texts::rolledBack(error));
    transaction.reset(); // rolls back
    journal.rolledBack(error);
    return {LevelRunStatus::RolledBack, LevelBox::None, 0, error};
}

} // namespace brindler::pricing
