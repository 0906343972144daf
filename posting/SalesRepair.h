#pragma once
// Repair of a sales update that did not complete: sales lines marked as
// sent whose quantities never reached Stk_Movement. For the chosen stores
// and closing dates it lists every item (store and PLU link id) whose marked
// quantity, summed over its item types, differs from S_Sale of its movement
// row or has no movement row at all, and adds the missing whole quantity,
// writing each correction to the day's repair log file.
//
// The corrections are computed from the list, so the list that an update
// corrects is read under the sales update's lock of the site: a post-sales
// run cannot post the same sales between the reading and the correcting.

#include "Progress.h"
#include "SalesUpdateLog.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QLocale>
#include <QVariant>
#include <memory>
#include <vector>

namespace brindler {
class Databases;
class JobLock;
class UserPort;
}

namespace brindler::posting {

struct RepairRow {
    QString store;        // SDTL_STORE
    QString pluNo;        // SDTL_PLUNO, the lowest of the item's sales lines
    QString pluLinkId;    // SDTL_PLULINKID
    QString linkCode;     // SDTL_STK_LINKCODE, for a movement row still to create
    QString description;  // from the item list
    QVariant salesQty;    // SDTL_SALES_QTY, over all item types
    QVariant updatedQty;  // S_SALES_UPD: null when the item has no movement row
    QVariant lastUpdated; // S_LSDATE
    bool hasMovement = false;
    double salesCost = 0, salesPrice = 0, salesDisc = 0;
    double updatedCost = 0, updatedDisc = 0, updatedAmt = 0;
};

// The condition used when no store was chosen: it matches no store.
QString noStoreCondition();

// The list statement for a closing-date range and a store condition.
// pendingCondition leaves out the stores and dates still to be posted by
// the sales update.
QString repairListStatement(const QDate &from, const QDate &to, const QString &storeCondition,
                            const QString &pendingCondition = {});

// The correction of one row by a whole difference, dated `today`: an
// update of its movement row, or the insert of the row it lacks.
QString correctionStatement(const RepairRow &row, qint64 difference, const QDate &today);

// Whole units, halves to the even number.
qint64 wholeUnits(double value);

// The repair log line of a row: store, link id, PLU code, description,
// sold and posted quantities and the last-updated time, joined with ",".
QString repairLogLine(const RepairRow &row, const QLocale &locale);

class SalesRepair {
public:
    enum class Outcome { NothingToDo, Declined, Completed, StoppedByDatabase };

    // What a list is read for. ToUpdate first takes the site's sales update
    // lock (the one post-sales takes) and keeps it until the job ends, so
    // that the list stays what updateNow() adds; it throws
    // JobAlreadyRunning when a run or another repair holds the lock.
    enum class Listing { ToShow, ToUpdate };

    // Creates the log folder (throws std::runtime_error "Cannot create "
    // + folder) and fixes the log file from `opened`.
    SalesRepair(Databases &databases, UserPort &user, const QString &programFolder, QString storeCondition,
                const QDate &opened = QDate::currentDate());
    ~SalesRepair();

    const QString &logFolder() const { return m_logFolder; }
    const QString &logFile() const { return m_logFile; }
    const QString &storeCondition() const { return m_storeCondition; }
    // The condition of the store selection; empty gives noStoreCondition().
    void setStoreCondition(const QString &condition);

    // Reads the list for the date range (throws DatabaseError).
    const std::vector<RepairRow> &filter(const QDate &from, const QDate &to, Listing listing = Listing::ToShow);
    const std::vector<RepairRow> &rows() const { return m_rows; }
    // The stores and dates of the last filter that were left out: sent and
    // not yet posted, which the next sales update finishes.
    const std::vector<SalesUpdateLog::Pending> &pendingPostings() const { return m_pending; }
    // The first row whose PLU code is exactly `pluCode`, or -1.
    int find(const QString &pluCode) const;

    // Asks, then corrects every row with a difference of 0 or more. A list
    // not read for the update is read again first, under the lock, for the
    // same dates; the lock is given back at the end. A database error stops
    // the update with its message, "\n\r" and the statement, shown and
    // logged; other errors (the lock, the log file) are thrown. The caller
    // filters again after Completed.
    Outcome updateNow();

    // Where an update's progress shows (the port's, unless set): a stage
    // over the rows once the list is what the update corrects (a front end
    // shows rows() again then), a step as each row is corrected, n being
    // its row from 1 and the item its PLU code.
    void setProgress(Progress &progress) { m_progress = &progress; }

private:
    void holdUpdateLock();
    void releaseUpdateLock();
    void appendLog(const QString &line);
    void loadDescriptions();

    Databases &m_databases;
    UserPort &m_user;
    Progress *m_progress;
    QString m_programFolder;
    QString m_storeCondition;
    QString m_logFolder;
    QString m_logFile;
    QHash<QString, QString> m_descriptions;
    bool m_descriptionsLoaded = false;
    std::vector<RepairRow> m_rows;
    std::vector<SalesUpdateLog::Pending> m_pending;
    QDate m_from, m_to;
    std::unique_ptr<JobLock> m_lock;
    bool m_listedUnderLock = false;
};

} // namespace brindler::posting
