#include "MovementPosting.h"

#include "Databases.h"
#include "FaultPoint.h"
#include "SalesFiles.h"
#include "Sql.h"
#include "UserPort.h"

#include <QFile>
#include <map>
#include <memory>
#include <vector>

namespace brindler::posting {

namespace {

// The S_Store of a code-9 row: the failing line's store field, or the
// store being posted when that field cannot be a store code (empty, too
// long for the log's column, or holding a NUL).
QString logStoreOf(const QString &field, const QString &runStore)
{
    QString store = field;
    while (store.endsWith(QLatin1Char(' ')))
        store.chop(1);
    // A NUL cannot travel in the log row's statement text.
    return store.isEmpty() || store.size() > 4 || store.contains(QChar(0)) ? runStore : field;
}

// A line the EXECUTE BLOCK can take as it stands: every text fits its
// declared parameter, and the keys compare equal to their trimmed form
// (the database ignores trailing blanks when it compares, nothing else).
struct BlockValues {
    QString store, pluCode, linkCode, linkId;
};

bool sameAsTrimmed(const QString &raw, const QString &trimmed)
{
    QString right = raw;
    while (right.endsWith(QLatin1Char(' ')))
        right.chop(1);
    return right == trimmed;
}

std::optional<BlockValues> blockValues(const MovementLine &line, const MovementWidths &widths)
{
    if (!sameAsTrimmed(line.store, line.storeKey) || !sameAsTrimmed(line.linkId, line.linkIdKey))
        return std::nullopt;
    auto store = fitted(line.store, widths.store);
    auto plu = fitted(line.pluCode, widths.pluCode);
    auto link = fitted(line.linkCode, widths.linkCode);
    auto id = fitted(line.linkId, widths.linkId);
    if (!store || !plu || !link || !id)
        return std::nullopt;
    return BlockValues{*store, *plu, *link, *id};
}

// The refusal of a line whose text field is longer than its column, told
// before the insert: past a column's bytes the database drops text that
// follows blanks without a word, where it refuses any other overflow.
std::optional<QString> overlongField(const MovementLine &line, const MovementWidths &widths)
{
    const std::pair<const QString *, int> fields[] = {
        {&line.store, widths.store}, {&line.pluCode, widths.pluCode},
        {&line.linkCode, widths.linkCode}, {&line.linkId, widths.linkId}};
    for (const auto &[text, width] : fields)
        if (!fitted(*text, width))
            return truncationMessage(width, *text);
    return std::nullopt;
}

// Lines per EXECUTE BLOCK that keep its parameters well inside the
// server's 64 KB message: four bytes a character, two for a length, eight
// a number, two a null flag.
int maxBatchLines(const MovementWidths &widths)
{
    const int perLine = (widths.store + widths.pluCode + widths.linkCode + widths.linkId) * 4 + 4 * 2 + 4 * 8 + 8 * 2;
    return 56000 / perLine;
}

} // namespace

// The statements of one store's transaction: prepared once it has begun,
// as a prepared statement belongs to the transaction it was prepared in.
class MovementPosting::Batch {
public:
    Batch(const QSqlDatabase &stk, const MovementWidths &widths, const QDate &closingDate, int limit)
        : m_stk(stk), m_widths(widths), m_date(closingDate), m_limit(limit)
    {
    }

    bool full() const { return int(m_pending.size()) >= m_limit; }
    bool empty() const { return m_pending.empty(); }
    int posted() const { return m_posted; }

    void add(const MovementLine &line, const BlockValues &values) { m_pending.push_back({line, values}); }

    // Posts the pending lines in one statement; when that fails, again line
    // by line up to the failing line.
    std::optional<Failure> flush(const QString &runStore)
    {
        if (m_pending.empty())
            return std::nullopt;
        std::vector<Pending> lines;
        lines.swap(m_pending);
        try {
            SqlQuery &block = blockFor(int(lines.size()));
            int p = 0;
            for (const Pending &pending : lines) {
                block.bind(p++, pending.values.store);
                block.bind(p++, pending.values.pluCode);
                block.bind(p++, pending.values.linkCode);
                block.bind(p++, pending.values.linkId);
                block.bind(p++, pending.line.qty);
                block.bind(p++, pending.line.disc);
                block.bind(p++, pending.line.amount);
                block.bind(p++, pending.line.cost);
            }
            block.exec();
            m_posted += int(lines.size());
            faultPoint("receive.batch-posted");
            return std::nullopt;
        } catch (const DatabaseError &) {
            // The block left no trace: find the line that fails.
        }
        for (const Pending &pending : lines)
            if (auto failure = postLine(pending.line, runStore))
                return failure;
        return std::nullopt;
    }

    // Look-up, then insert or update, each with bound values. An error of
    // the insert or update is the line's failure; an error of the look-up
    // is thrown, as it is no fault of the line.
    std::optional<Failure> postLine(const MovementLine &line, const QString &runStore)
    {
        if (!m_lookup) {
            m_lookup = std::make_unique<SqlQuery>(m_stk);
            m_lookup->prepare(movement_sql::lookup());
        }
        // A key longer than its column matches no row.
        bool found = false;
        if (line.storeKey.size() <= m_widths.store && line.linkIdKey.size() <= m_widths.linkId) {
            m_lookup->bind(0, line.storeKey).bind(1, line.linkIdKey).exec();
            found = m_lookup->next();
            m_lookup->close();
        }
        try {
            if (!found) {
                if (auto refusal = overlongField(line, m_widths))
                    return Failure{logStoreOf(line.store, runStore),
                                   *refusal + QLatin1Char('\r') + movement_sql::insertText(line, m_date)};
                if (!m_insert) {
                    m_insert = std::make_unique<SqlQuery>(m_stk);
                    m_insert->prepare(movement_sql::insert(m_date));
                }
                const QVariant values[] = {line.store, line.pluCode, line.linkCode, line.linkId,
                                           line.qty, line.disc, line.amount, line.cost,
                                           0.0 - line.qty, line.qty, line.disc, line.amount, line.cost};
                for (int i = 0; i < 13; ++i)
                    m_insert->bind(i, values[i]);
                m_insert->exec();
            } else {
                if (!m_update) {
                    m_update = std::make_unique<SqlQuery>(m_stk);
                    m_update->prepare(movement_sql::update(m_date));
                }
                // The row the look-up found: its trimmed key.
                const QVariant values[] = {line.qty, line.disc, line.amount, line.cost, line.qty,
                                           line.qty, line.disc, line.amount, line.cost,
                                           line.storeKey, line.linkIdKey};
                for (int i = 0; i < 11; ++i)
                    m_update->bind(i, values[i]);
                m_update->exec();
            }
        } catch (const DatabaseError &error) {
            const QString statement = found ? movement_sql::updateText(line, m_date)
                                            : movement_sql::insertText(line, m_date);
            return Failure{logStoreOf(line.store, runStore), error.message() + QLatin1Char('\r') + statement};
        }
        ++m_posted;
        faultPoint("receive.line-posted");
        return std::nullopt;
    }

private:
    struct Pending {
        MovementLine line;
        BlockValues values;
    };

    SqlQuery &blockFor(int lines)
    {
        auto &statement = m_blocks[lines];
        if (!statement) {
            statement = std::make_unique<SqlQuery>(m_stk);
            statement->prepare(movement_sql::block(lines, m_widths, m_date));
        }
        return *statement;
    }

    QSqlDatabase m_stk;
    MovementWidths m_widths;
    QDate m_date;
    int m_limit;
    int m_posted = 0;
    std::vector<Pending> m_pending;
    std::map<int, std::unique_ptr<SqlQuery>> m_blocks;
    std::unique_ptr<SqlQuery> m_lookup;
    std::unique_ptr<SqlQuery> m_insert;
    std::unique_ptr<SqlQuery> m_update;
};

MovementPosting::MovementPosting(Databases &databases, UserPort &port, SalesUpdateLog &log, RunPause pause)
    : m_databases(databases), m_port(port), m_log(log), m_pause(std::move(pause))
{
}

UpdateStatus MovementPosting::receive(const StoreRow &store, const QDate &closingDate, const QString &salesFolder)
{
    m_linesPosted = 0;
    ensureMonthFolder(salesFolder, store.code, closingDate);
    const QString path = salesFilePath(monthFolder(salesFolder, store.code, closingDate), closingDate);
    const QString message = receiveMessage(closingDate);

    if (!QFile::exists(path)) {
        m_pause(LogPauseMs);
        m_log.writeShort(store.code, message, UpdateStatus::FileNotFound);
        return UpdateStatus::FileNotFound;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(QStringLiteral("Cannot read file %1: %2").arg(path, file.errorString()).toStdString());
    const SalesFileText text = readSalesLines(file.readAll());
    const QStringList &lines = text.lines;
    file.close();

    const QSqlDatabase stk = m_databases.db(LogicalDb::Stk);
    if (!m_widths)
        m_widths = MovementWidths::read(stk);

    std::optional<Failure> failure;
    m_port.progressOpen(store.caption(), message, path);
    try {
        Transaction transaction(stk);
        Batch batch(stk, *m_widths, closingDate, std::max(1, std::min(m_batchLimit, maxBatchLines(*m_widths))));
        try {
            const int total = int(lines.size());
            for (int n = 1; n <= total && !failure; ++n) {
                m_port.progressStep(QString(), n, total);
                ParsedLine parsed = parseMovementLine(lines.at(n - 1), n);
                if (parsed.blank)
                    continue;
                if (text.notUtf8.contains(n)) {
                    // Its fields could not be stored as they stand in the file.
                    parsed.line.reset();
                    parsed.store.clear();
                    parsed.error = QStringLiteral("Line %1 is not UTF-8 text").arg(n);
                }
                if (!parsed.line) {
                    // What precedes the line is posted; the line itself is
                    // refused like a statement the database refused.
                    failure = batch.flush(store.code);
                    if (!failure)
                        failure = Failure{logStoreOf(parsed.store, store.code),
                                          parsed.error + QLatin1Char('\r') + lines.at(n - 1)};
                    break;
                }
                if (auto values = blockValues(*parsed.line, *m_widths)) {
                    batch.add(*parsed.line, *values);
                    if (batch.full())
                        failure = batch.flush(store.code);
                } else {
                    failure = batch.flush(store.code);
                    if (!failure)
                        failure = batch.postLine(*parsed.line, store.code);
                }
            }
            if (!failure)
                failure = batch.flush(store.code);
        } catch (...) {
            // An error that is no line's fault ends the run; what was
            // posted before it stays posted.
            try {
                transaction.commit();
            } catch (...) {
            }
            throw;
        }
        try {
            transaction.commit();
            m_linesPosted = batch.posted();
            faultPoint("receive.committed");
        } catch (const DatabaseError &error) {
            // Nothing of the store was posted.
            const QString memo = error.message() + QStringLiteral("\rCommit");
            failure = failure ? Failure{failure->store, failure->memo + QLatin1Char('\r') + memo}
                              : Failure{store.code, memo};
        }
    } catch (...) {
        m_port.progressClose();
        throw;
    }
    m_port.progressClose();

    if (failure) {
        m_pause(LogPauseMs);
        m_log.writeLong(failure->store, message, failure->memo, UpdateStatus::ErrorEnd);
        return UpdateStatus::ErrorEnd;
    }
    m_log.writeLong(store.code, message, QString(), UpdateStatus::NormalEnd);
    return UpdateStatus::NormalEnd;
}

} // namespace brindler::posting
