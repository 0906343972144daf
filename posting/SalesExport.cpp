#include "SalesExport.h"

#include "Databases.h"
#include "FaultPoint.h"
#include "SalesFiles.h"
#include "Sql.h"
#include "UserPort.h"

#include <QFile>
#include <QSaveFile>
#include <QSqlField>
#include <QSqlRecord>
#include <vector>

namespace brindler::posting {

namespace {

const QString Lf = QStringLiteral("\n\r");

// The selection shared by the sales query and the marking statement.
QString selection(const QString &store, const QDate &closingDate)
{
    return QStringLiteral("Where Sdtl_CloseDate=") + qDate(closingDate) + Lf + QStringLiteral("And Sdtl_Status=") +
           q(QStringLiteral("NS")) + Lf + QStringLiteral("And Sdtl_ItemType In (") + q(QStringLiteral("NM")) +
           QLatin1Char(',') + q(QStringLiteral("CS")) + QLatin1Char(')') + Lf + QStringLiteral("And Sdtl_Update=") +
           q(QStringLiteral("F")) + Lf + QStringLiteral("And Sdtl_Store=") + q(store);
}

// A code column of the result as the file carries it: a fixed-width
// (CHAR) column without the blanks that pad it to its width (the driver
// pads to the width in bytes), a variable-width column as it stands.
QString codeText(SqlQuery &query, int index)
{
    constexpr int SqlText = 452; // the client's type code of CHAR
    QString text = query.value(index).toString();
    if ((query.raw().record().field(index).typeID() & ~1) == SqlText)
        while (text.endsWith(QLatin1Char(' ')))
            text.chop(1);
    return text;
}

// Closes the progress dialog however the store's work ends.
class ProgressGuard {
public:
    explicit ProgressGuard(UserPort &port) : m_port(port) {}
    ~ProgressGuard() { close(); }
    void open(const QString &store, const QString &status, const QString &fileName)
    {
        m_port.progressOpen(store, status, fileName);
        m_open = true;
    }
    void close()
    {
        if (m_open)
            m_port.progressClose();
        m_open = false;
    }

private:
    UserPort &m_port;
    bool m_open = false;
};

} // namespace

SalesExport::SalesExport(Databases &databases, UserPort &port, SalesUpdateLog &log, RunPause pause)
    : m_databases(databases), m_port(port), m_log(log), m_pause(std::move(pause))
{
}

QString SalesExport::salesQuery(const QString &store, const QDate &closingDate)
{
    return QStringLiteral("Select Sdtl_Store, Sdtl_PluNo, Sdtl_ShortDesc, Sdtl_Stk_LinkCode, Sdtl_PluLinkId,"
                          "Sum(Sdtl_Qty) Sdtl_Qty,Sum(Sdtl_DiscbyMny+Sdtl_DiscSubTotal) Sdtl_Disc,"
                          "Sum(Sdtl_NetPrice-Sdtl_DiscSubTotal) Sdtl_NetPrice,"
                          "Sum(Sdtl_Qty*Sdtl_UnitCost) Sdtl_NetCost From Pos_SalesDtl ") +
           Lf + selection(store, closingDate) + Lf +
           QStringLiteral("Group by Sdtl_Store, Sdtl_PluNo, Sdtl_ShortDesc, Sdtl_Stk_LinkCode, Sdtl_PluLinkId");
}

QString SalesExport::markingStatement(const QString &store, const QDate &closingDate)
{
    return QStringLiteral("Update Pos_SalesDtl Set Sdtl_Update=") + q(QStringLiteral("T")) + Lf +
           selection(store, closingDate);
}

UpdateStatus SalesExport::send(const StoreRow &store, const QDate &closingDate, const QString &salesFolder)
{
    m_linesWritten = 0;
    ensureMonthFolder(salesFolder, store.code, closingDate);
    const QString path = salesFilePath(monthFolder(salesFolder, store.code, closingDate), closingDate);
    const QString message = sendMessage(closingDate);

    if (QFile::exists(path)) {
        m_log.writeShort(store.code, message, UpdateStatus::FileExists);
        m_pause(LogPauseMs);
        return UpdateStatus::FileExists;
    }

    ProgressGuard progress(m_port);
    try {
        // The sum and the marking share one snapshot, so the lines marked
        // are the lines that were summed.
        Transaction transaction(m_databases.db(LogicalDb::Stk));
        SqlQuery qrySales(m_databases.db(LogicalDb::Stk));
        qrySales.setForwardOnly(true);
        qrySales.exec(salesQuery(store.code, closingDate));
        // The whole result is read before the file is made: a database
        // error while reading leaves no file that would mark the store sent.
        std::vector<QString> lines;
        while (qrySales.next()) {
            // Codes as the database gives them; the four sums as "#0.00".
            lines.push_back(codeText(qrySales, 0) + QLatin1Char('|') + codeText(qrySales, 1) + QLatin1Char('|') +
                            codeText(qrySales, 3) + QLatin1Char('|') + codeText(qrySales, 4) + QLatin1Char('|') + formatAmount(qrySales.value(5)) +
                            QLatin1Char('|') + formatAmount(qrySales.value(6)) + QLatin1Char('|') +
                            formatAmount(qrySales.value(7)) + QLatin1Char('|') + formatAmount(qrySales.value(8)));
        }
        qrySales.close();

        if (lines.empty()) {
            transaction.commit();
            m_pause(LogPauseMs);
            m_log.writeShort(store.code, message, UpdateStatus::NoRecord);
            return UpdateStatus::NoRecord;
        }

        // The lines go to a hidden file first, and the file appears under
        // its name only after the marking has committed. Whenever a run is
        // cut short, the rows stay "F" with no file (sent again by the next
        // run), or they are "T" without a file, which the repair of not
        // completed updates lists; never is a file left beside rows still
        // "F" that no later run would send.
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            throw std::runtime_error(
                QStringLiteral("Cannot create file %1: %2").arg(path, file.errorString()).toStdString());
        progress.open(store.caption(), message, path);
        const int total = int(lines.size());
        for (int n = 1; n <= total; ++n) {
            m_port.progressStep(QString(), n, total);
            file.write((lines[std::size_t(n - 1)] + QStringLiteral("\r\n")).toUtf8());
        }
        if (!file.flush() || file.error() != QFileDevice::NoError)
            throw std::runtime_error(
                QStringLiteral("Cannot write file %1: %2").arg(path, file.errorString()).toStdString());
        progress.close();
        faultPoint("send.file-written");

        qrySales.exec(markingStatement(store.code, closingDate));
        faultPoint("send.marked");
        transaction.commit();
        faultPoint("send.committed");
        if (!file.commit())
            throw std::runtime_error(QStringLiteral("Cannot write file %1: %2. The sales of store %3 are marked as "
                                                    "sent; the repair of not completed updates lists them.")
                                         .arg(path, file.errorString(), store.code)
                                         .toStdString());
        m_linesWritten = total;
        faultPoint("send.file-committed");

        m_pause(LogPauseMs);
        m_log.writeLong(store.code, message, QString(), UpdateStatus::NormalEnd);
        return UpdateStatus::NormalEnd;
    } catch (const DatabaseError &error) {
        progress.close();
        m_pause(LogPauseMs);
        m_log.writeLong(store.code, message, error.message(), UpdateStatus::ErrorEnd);
        return UpdateStatus::ErrorEnd;
    }
}

} // namespace brindler::posting
