#include "TrimBarcode.h"

#include "Databases.h"
#include "FaultPoint.h"
#include "JobLock.h"
#include "Sql.h"
#include "UserPort.h"

#include <optional>
#include <QCoreApplication>

namespace brindler::pricing {

namespace {

// A run of posts in one transaction. QIBASE ties a prepared statement to
// the transaction current when it was prepared, so each run prepares anew.
class PostChunk {
public:
    explicit PostChunk(const QSqlDatabase &db) : m_transaction(db), m_update(db)
    {
        m_update.prepare(QStringLiteral(
            "Update Mas_Stock_Barcode Set M_Barcode = ? Where M_PluLinkId = ? And M_Barcode = ?"));
    }
    void post(const QString &pluLinkId, const QString &oldBarcode, const QString &newBarcode)
    {
        m_update.bind(0, newBarcode).bind(1, pluLinkId).bind(2, oldBarcode).exec();
    }
    void commit()
    {
        m_update.close();
        m_transaction.commit();
    }

private:
    Transaction m_transaction;
    SqlQuery m_update;
};

} // namespace

TrimBarcode::TrimBarcode(Databases &databases, UserPort &port)
    : m_databases(databases), m_port(port), m_progress(&port)
{
}

QString TrimBarcode::question()
{
    return QCoreApplication::translate("TrimBarcode", "Are you sure want to Trim Multiple Barcode?");
}

QString TrimBarcode::trimmed(const QString &barcode)
{
    qsizetype first = 0;
    qsizetype last = barcode.size();
    while (first < last && barcode.at(first).unicode() <= 32)
        ++first;
    while (last > first && barcode.at(last - 1).unicode() <= 32)
        --last;
    return barcode.mid(first, last - first);
}

TrimResult TrimBarcode::run()
{
    // One barcode walk per site at a time.
    JobLock lock(m_databases.config().programFolder, QStringLiteral("TrimBarcode"),
                 QStringLiteral(QT_TRANSLATE_NOOP("JobLock", "A barcode trim")));
    try {
        lock.acquire();
    } catch (const JobAlreadyRunning &busy) {
        TrimResult refused;
        refused.error = QString::fromUtf8(busy.what());
        return refused;
    }

    const QSqlDatabase app = m_databases.db(LogicalDb::App);
    // The walk reads in a snapshot of its own, opened before any post: the
    // rows it visits are the rows as they stood when it began, each once,
    // however the posts move them in key order.
    SqlQuery rows(app);
    rows.setForwardOnly(true);
    rows.exec(QStringLiteral("Select M_PluLinkId, M_Barcode From Mas_Stock_Barcode Order By M_PluLinkId, M_Barcode"));

    const ProgressStageScope stage(*m_progress, {.caption = QCoreApplication::translate("TrimBarcode", "Trim Multiple Barcode")});
    TrimResult result;
    std::optional<PostChunk> chunk;
    qint64 pending = 0;
    qint64 pendingChanged = 0;
    auto commitChunk = [&] {
        if (chunk) {
            chunk->commit();
            chunk.reset();
        }
        result.posted += pending;
        result.changed += pendingChanged;
        pending = pendingChanged = 0;
    };

    qint64 row = 0;
    try {
        while (rows.next()) {
            const QString pluLinkId = rows.value(0).toString();
            const QString barcode = rows.value(1).toString();
            const QString clean = trimmed(barcode);
            if (!chunk)
                chunk.emplace(app);
            chunk->post(pluLinkId, barcode, clean);
            faultPoint("barcode.row-posted");
            ++pending;
            if (clean != barcode)
                ++pendingChanged;
            ++row;
            m_progress->stepped(row, 0, clean);
            if (pending >= m_chunkRows)
                commitChunk();
            m_port.keepResponsive();
        }
        commitChunk();
    } catch (const DatabaseError &error) {
        // The refused statement left the chunk's transaction usable: the
        // rows posted before it are kept.
        result.error = commitAfterFailure(commitChunk, error.message());
    }
    rows.close();
    return result;
}

} // namespace brindler::pricing
