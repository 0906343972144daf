#include "CopyPriceLevel.h"

#include "BatchAppend.h"
#include "Catalogue.h"
#include "CopyPriceLevelTexts.h"
#include "Databases.h"
#include "FaultPoint.h"
#include "UserPort.h"

#include <cmath>
#include <exception>
#include <optional>

namespace brindler::pricing {

namespace {

// Copies and deletes of price levels exclude each other on a site.
const QString PriceLevelJob = QStringLiteral("PriceLevel");
const QString PriceLevelJobName = QStringLiteral(QT_TRANSLATE_NOOP("JobLock", "A price level copy or delete"));

QString selectLevelSql(const QString &table, const QString &level)
{
    return QStringLiteral("Select * From ") + table + QStringLiteral(" Where M_Level=") + q(level);
}

// The update progress window of a copy: the overall gauge full from the
// start, the step gauge at n of 5.
class CopySteps {
public:
    static constexpr int Count = 5;

    explicit CopySteps(UserPort &port) : m_port(port)
    {
        m_port.updateOpen(texts::updatingCaption());
        m_open = true;
        m_port.updateGauges(100, 0);
    }
    ~CopySteps() { close(); }

    void next()
    {
        ++m_step;
        m_port.updateGauges(100, int(std::lround(double(m_step) / Count * 100)));
    }
    void close()
    {
        if (m_open)
            m_port.updateClose();
        m_open = false;
    }

private:
    UserPort &m_port;
    int m_step = 0;
    bool m_open = false;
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
    } catch (const JobAlreadyRunning &busy) {
        return refuse(QString::fromUtf8(busy.what()), focus);
    }
    return std::nullopt;
}

LevelRunResult CopyPriceLevel::copy(const QString &source, const QString &target)
{
    if (source.isEmpty() || target.isEmpty())
        return refuse(texts::noPriceLevel(), LevelBox::Source);
    JobLock lock(m_databases.config().programFolder, PriceLevelJob, PriceLevelJobName);
    if (auto busy = takeJobLock(lock, LevelBox::Source))
        return *busy;

    const QSqlDatabase app = m_databases.db(LogicalDb::App);
    const QSqlDatabase tmp = m_databases.db(LogicalDb::Tmp);
    {
        SqlQuery inUse(app);
        inUse.setForwardOnly(true);
        inUse.exec(selectLevelSql(QStringLiteral("Mas_Stock_Price"), target));
        if (inUse.next())
            return refuse(texts::recordsFound(target), LevelBox::Target);
    }
    // The source rows stay open for the first append; the query reads them
    // in a snapshot of its own, started before the App transaction.
    SqlQuery sourceRows(app);
    sourceRows.setForwardOnly(true);
    sourceRows.exec(exactSelectSql(app, cat::MasStockPrice::Table, QStringLiteral("M_Level=") + q(source)));
    if (!sourceRows.next())
        return refuse(texts::noRecordsFound(source), LevelBox::Source);

    std::optional<CopySteps> steps;
    qint64 copied = 0;
    const LevelRunResult result = inTransaction([&] {
        steps.emplace(m_port);

        steps->next();
        SqlQuery(tmp).exec(QStringLiteral("Delete From ") + cat::TmpStockPrice::Table);

        steps->next();
        {
            // One Tmp transaction for the whole append instead of one per row.
            Transaction tmpAppend(tmp);
            appendRows(sourceRows, tmp, cat::TmpStockPrice::Table);
            tmpAppend.commit();
            faultPoint("price-level.staged");
        }
        sourceRows.close();

        steps->next();
        SqlQuery(tmp).exec(QStringLiteral("Update ") + cat::TmpStockPrice::Table + QStringLiteral(" Set M_LEVEL=") +
                           q(target));

        steps->next();
        SqlQuery tmpRows(tmp);
        tmpRows.setForwardOnly(true);
        tmpRows.exec(exactSelectSql(tmp, cat::TmpStockPrice::Table, QStringLiteral("M_Level=") + q(target)));

        steps->next();
        if (tmpRows.next())
            copied = appendRows(tmpRows, app, cat::MasStockPrice::Table);
        tmpRows.close();
        markItemsUpdated(target);
    });
    sourceRows.close();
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
    JobLock lock(m_databases.config().programFolder, PriceLevelJob, PriceLevelJobName);
    if (auto busy = takeJobLock(lock, LevelBox::Delete))
        return *busy;

    qint64 deleted = 0;
    const LevelRunResult result = inTransaction([&] {
        markItemsUpdated(level);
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

LevelRunResult CopyPriceLevel::inTransaction(const std::function<void()> &work)
{
    // The transaction outlives the catch blocks: the error is shown first,
    // then App is rolled back.
    std::optional<Transaction> transaction;
    QString error;
    try {
        transaction.emplace(m_databases.db(LogicalDb::App));
        work();
        transaction->commit();
        return {};
    } catch (const DatabaseError &e) {
        error = e.message();
    } catch (const std::exception &e) {
        error = QString::fromLocal8Bit(e.what());
    }
    m_port.message(MessageKind::Error, texts::rolledBack(error));
    transaction.reset(); // rolls back
    return {LevelRunStatus::RolledBack, LevelBox::None, 0, error};
}

} // namespace brindler::pricing
