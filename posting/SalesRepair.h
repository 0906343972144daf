#pragma once
// Repair of a sales update that did not complete: sales lines marked as
// sent whose quantities never reached Stk_Movement. For the chosen stores
// and closing dates it lists every PLU whose marked quantity differs from
// S_Sale of its movement row, and adds the missing whole quantity, writing
// each correction to the day's repair log file.

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QLocale>
#include <QVariant>
#include <functional>
#include <vector>

namespace brindler {
class Databases;
class UserPort;
}

namespace brindler::posting {

struct RepairRow {
    QString store;        // SDTL_STORE
    QString pluNo;        // SDTL_PLUNO
    QString pluLinkId;    // SDTL_PLULINKID
    QString itemType;     // SDTL_ITEMTYPE
    QString description;  // from the item list
    QVariant salesQty;    // SDTL_SALES_QTY
    QVariant updatedQty;  // S_SALES_UPD
    QVariant lastUpdated; // S_LSDATE
    double salesCost = 0, salesPrice = 0, salesDisc = 0;
    double updatedCost = 0, updatedDisc = 0, updatedAmt = 0;
};

// The condition used when no store was chosen: it matches no store.
QString noStoreCondition();

// The list statement for a closing-date range and a store condition.
QString repairListStatement(const QDate &from, const QDate &to, const QString &storeCondition);

// The correction of one row by a whole difference, dated `today`.
QString correctionStatement(const RepairRow &row, qint64 difference, const QDate &today);

// Whole units, halves to the even number.
qint64 wholeUnits(double value);

// The repair log line of a row: store, link id, PLU code, description,
// sold and posted quantities and the last-updated time, joined with ",".
QString repairLogLine(const RepairRow &row, const QLocale &locale);

class SalesRepair {
public:
    enum class Outcome { NothingToDo, Declined, Completed, StoppedByDatabase };

    // Creates the log folder (throws std::runtime_error "Cannot create "
    // + folder) and fixes the log file from `opened`.
    SalesRepair(Databases &databases, UserPort &user, const QString &programFolder, QString storeCondition,
                const QDate &opened = QDate::currentDate());

    const QString &logFolder() const { return m_logFolder; }
    const QString &logFile() const { return m_logFile; }
    const QString &storeCondition() const { return m_storeCondition; }
    // The condition of the store selection; empty gives noStoreCondition().
    void setStoreCondition(const QString &condition);

    // Reads the list for the date range (throws DatabaseError).
    const std::vector<RepairRow> &filter(const QDate &from, const QDate &to);
    const std::vector<RepairRow> &rows() const { return m_rows; }
    // The first row whose PLU code is exactly `pluCode`, or -1.
    int find(const QString &pluCode) const;

    // Asks, then corrects every row with a difference of 0 or more. A
    // database error stops the update with its message, "\n\r" and the
    // statement, shown and logged; other errors (the log file) are thrown.
    // `current` follows the row being corrected. The caller filters again
    // after Completed.
    Outcome updateNow(const std::function<void(int row)> &current = {});

private:
    void appendLog(const QString &line);
    void loadDescriptions();

    Databases &m_databases;
    UserPort &m_user;
    QString m_programFolder;
    QString m_storeCondition;
    QString m_logFolder;
    QString m_logFile;
    QHash<QString, QString> m_descriptions;
    bool m_descriptionsLoaded = false;
    std::vector<RepairRow> m_rows;
};

} // namespace brindler::posting
