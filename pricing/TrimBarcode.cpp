#include "TrimBarcode.h"

#include "BackgroundRead.h"
#include "Catalogue.h"
#include "Databases.h"
#include "FaultPoint.h"
#include "JobLock.h"
#include "SizedBlocks.h"
#include "Sql.h"
#include "TwoPhaseTransaction.h"
#include "UserPort.h"

#include <memory>
#include <optional>
#include <QCoreApplication>
#include <QScopeGuard>
#include <utility>
#include <vector>

namespace brindler::pricing {

namespace {

namespace B = cat::MasStockBarcode;

// Rows posted by one statement. Each row brings three texts to the block's
// input message, which the engine keeps under 64 KB.
constexpr int BlockRows = 100;

struct Post {
    QString pluLinkId;
    QString oldBarcode;
    QString newBarcode;
    QByteArray dbKey; // the row's RDB$DB_KEY, as the walk read it
};

// The walk's posts, committed a chunk at a time. The walk sends a million
// rows on a big shop: they go through the client library
// (NativeStatement), whose cost per statement and value is a fraction of
// the Qt driver's, and its statements are prepared once for every chunk.
class Posts {
public:
    explicit Posts(const QSqlDatabase &db) : m_db(db) {}

    // Posts the rows with one EXECUTE BLOCK: the per-statement cost is paid
    // once for all of them. A refused block leaves nothing of itself
    // behind (a statement is undone whole).
    void postAll(const std::vector<Post> &posts)
    {
        NativeStatement &block = blocks().forRows(int(posts.size()));
        int n = 0;
        for (const Post &post : posts) {
            block.bind(n, post.pluLinkId).bind(n + 1, post.oldBarcode).bind(n + 2, post.newBarcode);
            block.bindBytes(n + 3, post.dbKey);
            n += 4;
        }
        block.execute();
    }

    // Posts one row with a statement of its own, so that a refusal is that
    // row's own.
    void postOne(const Post &post)
    {
        TwoPhaseTransaction &chunk = transaction();
        if (!m_single)
            m_single = std::make_unique<NativeStatement>(
                chunk, 0,
                QStringLiteral("Update %1 Set %2 = ? Where %3 = ? And %2 = ?").arg(B::Table, B::Barcode, B::PluLinkId));
        m_single->bind(0, post.newBarcode).bind(1, post.pluLinkId).bind(2, post.oldBarcode).execute();
    }

    // Commits the rows posted since the last commit; the next post starts
    // the next chunk.
    void commit()
    {
        if (!m_transaction)
            return;
        const auto ended = qScopeGuard([this] { m_transaction.reset(); });
        m_transaction->commitPart(0);
    }

private:
    TwoPhaseTransaction &transaction()
    {
        if (!m_transaction) {
            m_transaction.emplace(NamedConnection{QStringLiteral("App"), m_db});
            if (m_blocks)
                m_blocks->useTransaction(*m_transaction);
            if (m_single)
                m_single->useTransaction(*m_transaction);
        }
        return *m_transaction;
    }

    NativeBlocks &blocks()
    {
        TwoPhaseTransaction &chunk = transaction();
        if (!m_blocks)
            m_blocks.emplace(chunk, 0, blockText);
        return *m_blocks;
    }

    static QString blockText(int rows)
    {
        QStringList parameters;
        QString body;
        for (int r = 0; r < rows; ++r) {
            parameters << QStringLiteral("K%1 VarChar(56) = ?, O%1 VarChar(40) = ?, N%1 VarChar(40) = ?, "
                                         "D%1 Char(8) Character Set Octets = ?")
                              .arg(r);
            // Found by the RDB$DB_KEY the walk read, not by a look-up in the
            // primary key: the walk's snapshot keeps the row where it was.
            body += QStringLiteral("  Update %1 Set %2 = :N%4 Where RDB$DB_KEY = :D%4 And %3 = :K%4 And %2 = :O%4;\r\n")
                        .arg(B::Table, B::Barcode, B::PluLinkId)
                        .arg(r);
        }
        return executeBlockText(parameters, body);
    }

    QSqlDatabase m_db;
    std::optional<TwoPhaseTransaction> m_transaction; // the chunk under way
    std::optional<NativeBlocks> m_blocks;
    std::unique_ptr<NativeStatement> m_single;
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
    // The walk reads ahead, on a connection of its own, while the posts are
    // written; in a snapshot of its own begun before any post, so the rows
    // it visits are the rows as they stood when it began, each once,
    // however the posts move them in key order.
    BackgroundRead<Post> walk(app, [](TwoPhaseTransaction &snapshot, const BackgroundRead<Post>::Take &take) {
        NativeStatement rows(
            snapshot, 0,
            QStringLiteral("Select %1, %2, RDB$DB_KEY From %3 Order By %1, %2").arg(B::PluLinkId, B::Barcode, B::Table));
        rows.execute();
        while (rows.next()) {
            QString barcode = rows.rawText(1);
            QString clean = trimmed(barcode);
            if (!take({rows.rawText(0), std::move(barcode), std::move(clean), rows.bytes(2)}))
                return;
        }
    });

    const ProgressStageScope stage(*m_progress,
                                   {.caption = QCoreApplication::translate("TrimBarcode", "Trim Multiple Barcode")});
    TrimResult result;
    Posts posts(app);
    qint64 pending = 0;
    qint64 pendingChanged = 0;
    // A chunk whose commit fails is gone: its rows count nowhere.
    auto commitChunk = [&] {
        const qint64 rows = std::exchange(pending, 0);
        const qint64 changed = std::exchange(pendingChanged, 0);
        posts.commit();
        result.posted += rows;
        result.changed += changed;
    };

    std::vector<Post> batch;
    batch.reserve(BlockRows);
    qint64 row = 0;
    // Posts the batch, then reports its rows one by one as the walk's
    // steps. When the block is refused, the rows are posted again one at a
    // time: the refused one raises its own error with the rows before it
    // posted and reported, and none after it.
    auto postBatch = [&] {
        if (batch.empty())
            return;
        bool whole = true;
        try {
            posts.postAll(batch);
        } catch (const DatabaseError &) {
            whole = false;
        }
        for (const Post &post : batch) {
            if (!whole)
                posts.postOne(post);
            faultPoint("barcode.row-posted");
            ++pending;
            if (post.newBarcode != post.oldBarcode)
                ++pendingChanged;
            ++row;
            m_progress->stepped(row, 0, post.newBarcode);
            // Batches end where chunks do: only a batch's last row commits.
            if (pending >= m_chunkRows)
                commitChunk();
            m_port.keepResponsive();
        }
        batch.clear();
    };

    try {
        Post post;
        while (walk.next(post)) {
            batch.push_back(std::move(post));
            // A batch never spans a commit.
            if (int(batch.size()) >= BlockRows || pending + qint64(batch.size()) >= m_chunkRows)
                postBatch();
        }
        postBatch();
        commitChunk();
    } catch (const DatabaseError &error) {
        // The refused statement left the chunk's transaction usable: the
        // rows posted before it are kept.
        result.error = commitAfterFailure(commitChunk, error.message());
    }
    return result;
}

} // namespace brindler::pricing
