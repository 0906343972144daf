#include "MovementPosting.h"

#include "Databases.h"
#include "FaultPoint.h"
#include "SalesFiles.h"
#include "Sql.h"
#include "TwoPhaseTransaction.h"
#include "UserPort.h"

#include <QFile>
#include <stdexcept>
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

// The statements of the receive phase, prepared once a run and used by
// each store's transaction in turn (a prepared statement belongs to its
// connection).
class MovementPosting::Statements {
public:
    Statements(TwoPhaseTransaction &transaction, const MovementWidths &widths, const QDate &closingDate)
        : m_transaction(&transaction), m_widths(widths), m_date(closingDate)
    {
    }

    void use(TwoPhaseTransaction &transaction)
    {
        m_transaction = &transaction;
        for (auto &[lines, block] : m_blocks)
            block->useTransaction(transaction);
        for (auto *statement : {&m_lookup, &m_insert, &m_update})
            if (*statement)
                (*statement)->useTransaction(transaction);
    }

    const QDate &date() const { return m_date; }
    const MovementWidths &widths() const { return m_widths; }

    NativeStatement &block(int lines)
    {
        auto &statement = m_blocks[lines];
        if (!statement)
            statement = std::make_unique<NativeStatement>(*m_transaction, 0, movement_sql::block(lines, m_widths, m_date));
        return *statement;
    }
    NativeStatement &lookup() { return made(m_lookup, movement_sql::lookup()); }
    NativeStatement &insert() { return made(m_insert, movement_sql::insert(m_date)); }
    NativeStatement &update() { return made(m_update, movement_sql::update(m_date)); }

private:
    NativeStatement &made(std::unique_ptr<NativeStatement> &statement, const QString &sql)
    {
        if (!statement)
            statement = std::make_unique<NativeStatement>(*m_transaction, 0, sql);
        return *statement;
    }

    TwoPhaseTransaction *m_transaction;
    MovementWidths m_widths;
    QDate m_date;
    std::map<int, std::unique_ptr<NativeStatement>> m_blocks;
    std::unique_ptr<NativeStatement> m_lookup, m_insert, m_update;
};

// The lines of one store waiting for their EXECUTE BLOCK.
class MovementPosting::Batch {
public:
    Batch(Statements &statements, int limit) : m_statements(statements), m_limit(limit) {}

    bool full() const { return int(m_pending.size()) >= m_limit; }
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
            NativeStatement &block = m_statements.block(int(lines.size()));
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
            block.execute();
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
        const MovementWidths &widths = m_statements.widths();
        const QDate &date = m_statements.date();
        // A key longer than its column matches no row.
        bool found = false;
        if (line.storeKey.size() <= widths.store && line.linkIdKey.size() <= widths.linkId) {
            NativeStatement &lookup = m_statements.lookup();
            lookup.bind(0, line.storeKey).bind(1, line.linkIdKey).execute();
            found = lookup.next();
            lookup.close();
        }
        try {
            if (!found) {
                if (auto refusal = overlongField(line, widths))
                    return Failure{logStoreOf(line.store, runStore),
                                   *refusal + QLatin1Char('\r') + movement_sql::insertText(line, date)};
                NativeStatement &insert = m_statements.insert();
                const QString texts[] = {line.store, line.pluCode, line.linkCode, line.linkId};
                const double numbers[] = {line.qty, line.disc, line.amount, line.cost, 0.0 - line.qty,
                                          line.qty, line.disc, line.amount, line.cost};
                for (int i = 0; i < 4; ++i)
                    insert.bind(i, texts[i]);
                for (int i = 0; i < 9; ++i)
                    insert.bind(4 + i, numbers[i]);
                insert.execute();
            } else {
                // The row the look-up found: its trimmed key.
                NativeStatement &update = m_statements.update();
                const double numbers[] = {line.qty, line.disc, line.amount, line.cost, line.qty,
                                          line.qty, line.disc, line.amount, line.cost};
                for (int i = 0; i < 9; ++i)
                    update.bind(i, numbers[i]);
                update.bind(9, line.storeKey).bind(10, line.linkIdKey);
                update.execute();
            }
        } catch (const DatabaseError &error) {
            const QString statement = found ? movement_sql::updateText(line, date) : movement_sql::insertText(line, date);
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

    Statements &m_statements;
    int m_limit;
    int m_posted = 0;
    std::vector<Pending> m_pending;
};

MovementPosting::MovementPosting(Databases &databases, UserPort &port, SalesUpdateLog &log, RunPause pause)
    : m_databases(databases), m_port(port), m_log(log), m_pause(std::move(pause)), m_group(databases)
{
}

MovementPosting::~MovementPosting() = default;

void MovementPosting::openGroup(const QDate &closingDate, const QString &journalFolder)
{
    if (m_group.isOpen())
        return;
    m_group.open(journalFolder);
    m_groupLines = 0;
    if (!m_widths)
        m_widths = MovementWidths::read(m_databases.db(LogicalDb::Stk));
    if (!m_statements || m_statements->date() != closingDate)
        m_statements = std::make_unique<Statements>(m_group.transaction(), *m_widths, closingDate);
    m_statements->use(m_group.transaction());
}

bool MovementPosting::groupDue() const
{
    return m_group.due();
}

int MovementPosting::commitGroup()
{
    const int lines = m_groupLines;
    m_groupLines = 0;
    try {
        m_group.commit("receive");
    } catch (...) {
        // Settled by the next run, on connections opened afresh.
        m_statements.reset();
        throw;
    }
    faultPoint("receive.committed");
    return lines;
}

void MovementPosting::abandonGroup()
{
    m_group.abandon();
    m_statements.reset();
    m_groupLines = 0;
}

UpdateStatus MovementPosting::receive(const StoreRow &store, const QDate &closingDate, const QString &salesFolder)
{
    m_linesPosted = 0;
    m_errorMemo.clear();
    const QString message = receiveMessage(closingDate);
    const QString path = salesFilePath(monthFolder(salesFolder, store.code, closingDate), closingDate);
    std::optional<Failure> failure;
    bool storeBegun = false;
    try {
        ensureMonthFolder(salesFolder, store.code, closingDate);
        if (!QFile::exists(path)) {
            m_pause(LogPauseMs);
            m_log.writeShort(store.code, message, UpdateStatus::FileNotFound);
            return UpdateStatus::FileNotFound;
        }
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw std::runtime_error(
                QStringLiteral("Cannot read file %1: %2").arg(path, file.errorString()).toStdString());
        const SalesFileText text = readSalesLines(file.readAll());
        file.close();

        openGroup(closingDate, commitJournalFolder(salesFolder));
        m_group.beginStore();
        storeBegun = true;

        const QStringList &lines = text.lines;
        const int total = int(lines.size());
        const ProgressStageScope stage(
            m_port, {.caption = message, .store = store.caption(), .fileName = path, .total = total});
        Batch batch(*m_statements, std::max(1, std::min(m_batchLimit, maxBatchLines(*m_widths))));
        for (int n = 1; n <= total && !failure; ++n) {
            m_port.stepped(n, total, QString());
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
                // The line is refused like a statement the database refused.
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
        if (!failure) {
            // The store's movement and its completion row commit together,
            // with the group.
            SalesUpdateLog::writeCompletion(m_group.transaction(), 1, store.code, message);
            m_linesPosted = batch.posted();
            m_groupLines += m_linesPosted;
            faultPoint("receive.store-posted");
            return UpdateStatus::NormalEnd;
        }
        // A store is posted whole or not at all, so that running the update
        // again posts it once its fault is mended.
        m_group.undoStore(failure->memo);
    } catch (const GroupLost &) {
        m_statements.reset();
        m_groupLines = 0;
        throw;
    } catch (const std::exception &error) {
        // The store's part is undone; when even that fails, the group is
        // lost with its connection and the caller hears of it.
        if (storeBegun) {
            try {
                m_group.undoStore(memoOf(error));
            } catch (const GroupLost &) {
                m_statements.reset();
                m_groupLines = 0;
                throw;
            }
        }
        failure = Failure{store.code, memoOf(error)};
    }
    m_pause(LogPauseMs);
    m_errorMemo = failure->memo;
    m_log.writeLong(failure->store, message, failure->memo, UpdateStatus::ErrorEnd);
    return UpdateStatus::ErrorEnd;
}

} // namespace brindler::posting
