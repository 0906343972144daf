#pragma once
// Copying every price row of one price level to a level no item uses yet,
// and deleting every price row of a level. Both mark the items whose prices
// change as updated (Mas_Stock.M_Update), and both run in one transaction
// on App that an error rolls back as a whole. The copy is one INSERT ...
// SELECT inside App; it also empties the scratch table TMP_STOCK_PRICE on
// Tmp, which is not part of that transaction.

#include "JobLock.h"
#include "PriceRunJournal.h"

#include <QString>
#include <functional>
#include <optional>

namespace brindler {
class Databases;
class UserPort;
}

namespace brindler::pricing {

// Copies and deletes of price levels, and undoing them, exclude each other on a site.
inline const QString PriceLevelJobLock = QStringLiteral("PriceLevel");

// The level box a refused press puts the focus on.
enum class LevelBox { None, Source, Target, Delete };

enum class LevelRunStatus {
    Done,       // committed
    Refused,    // a check failed; its message was shown, nothing changed
    RolledBack, // a database error; shown with the roll-back note, App rolled back
};

struct LevelRunResult {
    LevelRunStatus status = LevelRunStatus::Done;
    LevelBox focus = LevelBox::None;
    qint64 rows = 0; // price rows copied or deleted
    QString error;   // the database's text when rolled back

    bool done() const { return status == LevelRunStatus::Done; }
};

class CopyPriceLevel {
public:
    CopyPriceLevel(Databases &databases, UserPort &port);

    // Copies the rows of `source` to `target`, which must have none. Shows
    // the update progress window "Updating [3]" through its five steps. No
    // completion message.
    LevelRunResult copy(const QString &source, const QString &target);

    // Deletes the rows of `level`; items are stamped first, while the rows
    // still exist. Ends with "Deleting Completed !" before the commit, also
    // when the level had no rows.
    LevelRunResult remove(const QString &level);

private:
    LevelRunResult refuse(const QString &text, LevelBox focus);
    // Refused with the holder named when another process runs the job.
    std::optional<LevelRunResult> takeJobLock(JobLock &lock, LevelBox focus);
    // Opens the run's journal (refused with its message, focus on `focus`,
    // when it cannot be written), then runs `work` in one App transaction,
    // the journal completed before the commit; any error is shown with the
    // roll-back note, App rolled back and the journal marked.
    LevelRunResult journalledRun(const QString &job, const QJsonObject &parameters, LevelBox focus,
                                 const std::function<void(JournalWriter &)> &work);
    // Journals every row of the level as inserted or deleted.
    void journalLevelRows(JournalWriter &journal, const QString &level, RowChange change);
    void markItemsUpdated(const QString &level);

    Databases &m_databases;
    UserPort &m_port;
};

} // namespace brindler::pricing
