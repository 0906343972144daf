/*
 * Lists sales that were marked as sent but whose movement row on Stk is missing or shows a
 * different sold quantity, then corrects those rows one by one. filter() reads the list per store
 * and link id and leaves out store-days that a sales run sent but has not yet posted. updateNow()
 * asks the user and makes sure the list was read under the sales update's job lock. It then writes
 * a line to the day's log file for each row and runs an insert or update that adds the missing
 * whole units. The lock keeps a sales run from posting the same sales while the correction runs.
 */
#include "SalesRepair.h"

#include "Databases.h"
#include "FaultPoint.h"
#include "JobLock.h"
#include "SalesUpdateLog.h"
#include "SalesUpdateRun.h"
#include "Sql.h"
#include "UserPort.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTextStream>
#include <cmath>
#include <stdexcept>
#include <QCoreApplication>

namespace brindler::posting {

QString noStoreCondition()
{
    // setStoreCondition uses this filter on store code "0" in place of an empty condition, so an
    // empty choice does not list every store.
    return QStringLiteral(" And Sdtl_Store=") + q(QStringLiteral("0"));
}

// storeCondition and pendingCondition are pasted in as text, so each must begin with " And". The
// having clause keeps a link id that has no movement row, or whose summed quantity differs from
// S_Sale in either direction.
QString repairListStatement(const QDate &from, const QDate &to, const QString &storeCondition,
                            const QString &pendingCondition)
{
    // One row per store and link id: the movement row is kept per link id,
    // so the sales of every item type and PLU code of the item meet it once.
    return QStringLiteral(
               "Select Sdtl_Store, Min(Sdtl_PluNo) Sdtl_PluNo, Sdtl_PluLinkId, Min(Sdtl_Stk_LinkCode) Sdtl_LinkCode, "
               "Sum(Sdtl_Qty * Sdtl_UnitCost) Sdtl_SalesCost, Sum(Sdtl_NetPrice) Sdtl_SalesPrice, Sum(Sdtl_DiscAmt) "
               "Sdtl_SalesDisc, Sum(Sdtl_Qty) Sdtl_Sales_Qty, S_PluLinkId S_Movement, S_Sale S_Sales_Upd, "
               "S_Sale_Cost S_Sales_Upd_Cost, S_Sale_Disc S_Sales_Upd_Disc, S_Sale_Amt S_Sales_Upd_Amt, S_LSDate "
               "From Pos_SalesDtl Left Join Stk_Movement on S_PlulinkiD=Sdtl_PluLinkId and S_Store=Sdtl_Store "
               "Where Sdtl_Status=") +
           q(QStringLiteral("NS")) + QStringLiteral(" And Sdtl_Update=") + q(QStringLiteral("T")) +
           QStringLiteral("\n\r") + QStringLiteral(" And Sdtl_CloseDate>=") + qDate(from) +
           QStringLiteral(" And Sdtl_CloseDate<=") + qDate(to) + QStringLiteral("\n\r") + storeCondition +
           pendingCondition + QStringLiteral("\n\r") + QStringLiteral("Group by Sdtl_Store, Sdtl_PluLinkId, ") +
           QStringLiteral("S_PluLinkId, S_Sale, S_Sale_Cost, S_Sale_Disc, S_Sale_Amt, S_LSDate ") +
           QStringLiteral("having S_PluLinkId is null or Sum(Sdtl_Qty) <> S_Sale ");
}

qint64 wholeUnits(double value)
{
    // 2.5 becomes 2 and 3.5 becomes 4.
    return static_cast<qint64>(std::nearbyint(value)); // the default mode rounds halves to even
}

// With no movement row, the insert starts S_Sale and S_YSale at the difference and S_Balance at
// its negative. Otherwise the update adds it to both sale columns and takes it from the balance,
// e.g. difference 3 gives S_Sale=S_sale+3 and S_Balance=S_Balance-3; either way S_LSDate becomes
// today.
QString correctionStatement(const RepairRow &row, qint64 difference, const QDate &today)
{
    const QString units = QString::number(difference);
    if (!row.hasMovement)
        return QStringLiteral("Insert Into Stk_Movement (S_Store, S_PluCode, S_LinkCode, S_PluLinkId, S_Sale, S_YSale, "
                              "S_Balance, S_LSDate)\n\rValues (") +
               q(row.store) + QLatin1Char(',') + q(row.pluNo) + QLatin1Char(',') + q(row.linkCode) + QLatin1Char(',') +
               q(row.pluLinkId) + QLatin1Char(',') + units + QLatin1Char(',') + units + QStringLiteral(",-") + units +
               QLatin1Char(',') + qDate(today) + QLatin1Char(')');
    return QStringLiteral("Update Stk_Movement Set S_Sale=S_sale+") + units + QStringLiteral(",") +
           QStringLiteral("S_Balance=S_Balance-") + units + QStringLiteral(",") + QStringLiteral("S_YSale=S_YSale+") +
           units + QStringLiteral(",") + QStringLiteral("S_LSDate=") + qDate(today) + QStringLiteral("\n\r") +
           QStringLiteral("Where S_PluLinkId=") + q(row.pluLinkId) + QStringLiteral(" And S_Store=") + q(row.store);
}

namespace {

QString shortest(const QVariant &value)
{
    // A null value gives an empty field; any other value prints with at most 15 significant digits
    // and no trailing zeros, so 2.0 is "2".
    return value.isNull() ? QString() : QString::number(value.toDouble(), 'g', 15);
}

QString dateTimeText(const QVariant &value, const QLocale &locale)
{
    if (value.isNull())
        return {};
    const QDateTime time = value.toDateTime();
    // The date is written in the locale's short form, and the time is added only when it is not
    // midnight.
    QString text = locale.toString(time.date(), QLocale::ShortFormat);
    if (time.time() != QTime(0, 0))
        text += QLatin1Char(' ') + locale.toString(time.time(), QLocale::LongFormat);
    return text;
}

} // namespace

QString repairLogLine(const RepairRow &row, const QLocale &locale)
{
    // Seven comma-joined fields in this order: store, link id, PLU code, description, sales
    // quantity, updated quantity, last update.
    return QStringList{row.store, row.pluLinkId, row.pluNo, row.description, shortest(row.salesQty),
                       shortest(row.updatedQty), dateTimeText(row.lastUpdated, locale)}
        .join(QLatin1Char(','));
}

SalesRepair::SalesRepair(Databases &databases, UserPort &user, const QString &programFolder, QString storeCondition,
                         const QDate &opened)
    : m_databases(databases), m_user(user), m_progress(&user), m_programFolder(programFolder)
{
    // Goes through setStoreCondition so an empty condition is replaced before any list is read.
    setStoreCondition(storeCondition);
    m_logFolder = QDir(programFolder).filePath(QStringLiteral("Log/Brindler"));
    // The log folder is made at construction, so the object exists only when its log folder does;
    // the file is named after the opened date, as yyyyMMdd.txt.
    if (!QDir().mkpath(m_logFolder))
        throw std::runtime_error((QStringLiteral("Cannot create ") + m_logFolder).toStdString());
    m_logFile = QDir(m_logFolder).filePath(opened.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".txt"));
}

SalesRepair::~SalesRepair() = default;

void SalesRepair::setStoreCondition(const QString &condition)
{
    m_storeCondition = condition.isEmpty() ? noStoreCondition() : condition;
}

void SalesRepair::loadDescriptions()
{
    // Descriptions are read from Mas_Stock once per object, and later filters reuse them.
    if (m_descriptionsLoaded)
        return;
    SqlQuery qryStock(m_databases.db(LogicalDb::App));
    qryStock.setForwardOnly(true);
    qryStock.exec(QStringLiteral("Select M_PluLinkId, M_desc From Mas_Stock"));
    while (qryStock.next())
        m_descriptions.insert(qryStock.text(0), qryStock.text(1));
    m_descriptionsLoaded = true;
}

const std::vector<RepairRow> &SalesRepair::filter(const QDate &from, const QDate &to, Listing listing)
{
    // A list meant for updating takes the job lock first, so its rows are read while no sales run
    // can post.
    if (listing == Listing::ToUpdate)
        holdUpdateLock();
    else if (!m_lock)
        settleInterruptedCommitsWhenIdle(m_databases, m_programFolder);
    loadDescriptions();
    m_from = from;
    m_to = to;
    m_rows.clear();
    m_listedUnderLock = false;
    SqlQuery qrySales(m_databases.db(LogicalDb::Stk));
    qrySales.setForwardOnly(true);
    // A store and date sent and not yet posted is the sales update's to
    // finish: corrected here as well, its sales would be posted twice.
    m_pending = SalesUpdateLog(m_databases.db(LogicalDb::His)).pendingPostings(from, to);
    // Each pending store-day adds an "And Not" clause, which leaves those sales out of the list.
    QString pendingCondition;
    for (const SalesUpdateLog::Pending &day : m_pending)
        pendingCondition += QStringLiteral(" And Not (Sdtl_Store=") + q(day.store) +
                            QStringLiteral(" And Sdtl_CloseDate=") + qDate(day.closingDate) + QLatin1Char(')');
    qrySales.exec(repairListStatement(from, to, m_storeCondition, pendingCondition));
    while (qrySales.next()) {
        RepairRow row;
        row.store = qrySales.text(0);
        row.pluNo = qrySales.text(1);
        row.pluLinkId = qrySales.text(2);
        row.linkCode = qrySales.text(3);
        row.salesCost = qrySales.number(4);
        row.salesPrice = qrySales.number(5);
        row.salesDisc = qrySales.number(6);
        row.salesQty = qrySales.value(7);
        // Column 8 is the joined movement row's link id: null means the item has no movement row
        // yet, which makes correctionStatement insert one.
        row.hasMovement = !qrySales.isNull(8);
        row.updatedQty = qrySales.value(9);
        row.updatedCost = qrySales.number(10);
        row.updatedDisc = qrySales.number(11);
        row.updatedAmt = qrySales.number(12);
        row.lastUpdated = qrySales.value(13);
        // A link id missing from Mas_Stock gets an empty description.
        row.description = m_descriptions.value(row.pluLinkId);
        m_rows.push_back(std::move(row));
    }
    // Recorded so updateNow can tell whether the list it is about to apply was read under the
    // lock.
    m_listedUnderLock = m_lock != nullptr;
    faultPoint("repair.listed");
    // The reference stays valid until the next filter() rebuilds the rows.
    return m_rows;
}

void SalesRepair::holdUpdateLock()
{
    if (m_lock)
        return;
    auto lock = std::make_unique<JobLock>(m_programFolder, SalesUpdateJob, SalesUpdateJobName);
    // The lock is stored only after acquire returns, so a failed acquire leaves m_lock empty and a
    // later call tries again.
    lock->acquire();
    m_lock = std::move(lock);
    // Movement rows of a commit cut short would hold up the list.
    settleInterruptedCommits(m_databases, m_programFolder);
}

void SalesRepair::releaseUpdateLock()
{
    m_lock.reset();
    // Forgets that the list was read under the lock, so the next updateNow reads it again.
    m_listedUnderLock = false;
}

// Returns the first row whose PLU code matches, or -1; each row carries the smallest PLU code of
// its link id, so the item's other codes are not found.
int SalesRepair::find(const QString &pluCode) const
{
    for (std::size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].pluNo == pluCode)
            return static_cast<int>(i);
    return -1;
}

void SalesRepair::appendLog(const QString &line)
{
    // The file is opened for each line and appended to, so lines from earlier sessions on the same
    // day stay.
    QFile file(m_logFile);
    if (!file.open(QIODevice::Append | QIODevice::Text))
        throw std::runtime_error(
            QStringLiteral("Cannot open file \"%1\". %2").arg(m_logFile, file.errorString()).toStdString());
    QByteArray bytes = line.toUtf8();
    bytes += "\r\n";
    // Flushed here: a full disk shows when the bytes leave the buffer, and
    // the correction must not run without its log line.
    if (file.write(bytes) != bytes.size() || !file.flush())
        throw std::runtime_error(
            QStringLiteral("Cannot write to file \"%1\". %2").arg(m_logFile, file.errorString()).toStdString());
}

SalesRepair::Outcome SalesRepair::updateNow()
{
    // Nothing is asked when the list is empty.
    if (m_rows.empty())
        return Outcome::NothingToDo;
    if (!m_user.confirm(QCoreApplication::translate("SalesRepair", "Are You Sure Want to Update Now?")))
        return Outcome::Declined;

    // Only a lock taken by this call is released on return, even when an exception leaves the
    // method; a lock already held from filter(ToUpdate) stays.
    const bool tookLock = !m_lock;
    const auto giveBack = qScopeGuard([&] {
        if (tookLock)
            releaseUpdateLock();
    });
    // Read before the lock, the list may hold sales that a run has posted
    // since: read it again now that no run can post.
    if (!m_listedUnderLock)
        filter(m_from, m_to, Listing::ToUpdate);
    const ProgressStageScope stage(*m_progress, {.caption = QCoreApplication::translate("SalesRepair", "Update Now"),
                                                 .total = qint64(m_rows.size())});
    // The reread can come back empty when a run has posted everything since the last list.
    if (m_rows.empty())
        return Outcome::NothingToDo;

    const QDate today = QDate::currentDate();
    const QLocale locale;
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        const RepairRow &row = m_rows[i];
        m_progress->stepped(qint64(i) + 1, qint64(m_rows.size()), row.pluNo);
        // Each sum is rounded before subtracting: sales of 4.6 against 2 updated gives 5 - 2 = 3.
        // A row with no movement row has a null updated quantity, which reads as 0.
        const qint64 difference = wholeUnits(row.salesQty.toDouble()) - wholeUnits(row.updatedQty.toDouble());
        // A negative difference (more updated than sold) is skipped without a log line, while a
        // difference of 0 is still logged and run.
        if (difference < 0)
            continue;
        // The log line is written before the statement, so every correction that runs has its
        // line.
        appendLog(repairLogLine(row, locale));
        const QString statement = correctionStatement(row, difference, today);
        try {
            SqlQuery(m_databases.db(LogicalDb::Stk)).exec(statement);
            faultPoint("repair.row-corrected");
        } catch (const DatabaseError &error) {
            const QString text = error.message() + QStringLiteral("\n\r") + statement;
            m_user.message(MessageKind::Error, text);
            appendLog(text);
            return Outcome::StoppedByDatabase;
        }
        // Lets the front end handle its events between rows.
        m_user.keepResponsive();
    }
    m_user.message(MessageKind::Information, QCoreApplication::translate("SalesRepair", "Update Completed!"));
    return Outcome::Completed;
}

} // namespace brindler::posting
