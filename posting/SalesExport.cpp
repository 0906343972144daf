#include "SalesExport.h"

#include "Databases.h"
#include "FaultPoint.h"
#include "SalesFiles.h"
#include "Sql.h"
#include "TwoPhaseTransaction.h"
#include "UserPort.h"

#include <QFile>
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

} // namespace

SalesExport::SalesExport(Databases &databases, UserPort &port, SalesUpdateLog &log, RunPause pause)
    : m_databases(databases), m_port(port), m_log(log), m_pause(std::move(pause)), m_group(databases)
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

std::optional<UpdateStatus> SalesExport::send(const StoreRow &store, const QDate &closingDate,
                                              const QString &salesFolder)
{
    m_linesWritten = 0;
    m_errorMemo.clear();
    const QString message = sendMessage(closingDate);
    const QString path = salesFilePath(monthFolder(salesFolder, store.code, closingDate), closingDate);
    const QString pending = pendingFilePath(path);
    std::optional<ProgressStageScope> progress;
    bool storeBegun = false;
    bool wrotePending = false;
    try {
        ensureMonthFolder(salesFolder, store.code, closingDate);
        const LoggedPhases done = m_log.phasesDone(store.code, closingDate);
        // A send whose commit was cut short before its file got its name.
        if (done.sent && !QFile::exists(path) && QFile::exists(pending))
            renameDurably(pending, path);
        if (QFile::exists(path)) {
            if (done.sent && !done.received)
                return std::nullopt; // sent by an earlier run, posted by this one
            m_log.writeShort(store.code, message, UpdateStatus::FileExists);
            m_pause(LogPauseMs);
            return UpdateStatus::FileExists;
        }
        // A hidden file beside no send row is what a send cut short left.
        QFile::remove(pending);

        // The sum and the marking share one snapshot, so the lines marked
        // are the lines that were summed.
        m_group.open(commitJournalFolder(salesFolder));
        m_group.beginStore();
        storeBegun = true;
        std::vector<QString> lines;
        {
            NativeStatement qrySales(m_group.transaction(), 0, salesQuery(store.code, closingDate));
            qrySales.execute();
            while (qrySales.next()) {
                // Codes as the database gives them; the four sums as "#0.00".
                lines.push_back(qrySales.text(0) + QLatin1Char('|') + qrySales.text(1) + QLatin1Char('|') +
                                qrySales.text(3) + QLatin1Char('|') + qrySales.text(4) + QLatin1Char('|') +
                                formatAmount(qrySales.value(5)) + QLatin1Char('|') +
                                formatAmount(qrySales.value(6)) + QLatin1Char('|') +
                                formatAmount(qrySales.value(7)) + QLatin1Char('|') + formatAmount(qrySales.value(8)));
            }
        }
        if (lines.empty()) {
            m_pause(LogPauseMs);
            m_log.writeShort(store.code, message, UpdateStatus::NoRecord);
            return UpdateStatus::NoRecord;
        }

        const int total = int(lines.size());
        progress.emplace(m_port, ProgressStage{.caption = message, .store = store.caption(), .fileName = path,
                                               .total = total});
        QByteArray text;
        for (int n = 1; n <= total; ++n) {
            m_port.stepped(n, total, QString());
            text += (lines[std::size_t(n - 1)] + QStringLiteral("\r\n")).toUtf8();
        }
        wrotePending = true;
        writeDurably(pending, text, path);
        progress.reset();
        faultPoint("send.file-written");

        m_group.transaction().execute(0, markingStatement(store.code, closingDate));
        faultPoint("send.marked");
        m_pause(LogPauseMs);
        SalesUpdateLog::writeCompletion(m_group.transaction(), 1, store.code, message);
        m_groupFiles.push_back({store.code, pending, path});
        m_linesWritten = total;
        return UpdateStatus::NormalEnd;
    } catch (const GroupLost &) {
        m_groupFiles.clear();
        throw;
    } catch (const std::exception &error) {
        progress.reset();
        m_errorMemo = memoOf(error);
        // The store's part is undone; when even that fails, the group is
        // lost with its connection, none of its files may get a name, and
        // the caller hears of it.
        if (storeBegun) {
            try {
                m_group.undoStore(m_errorMemo);
            } catch (const GroupLost &) {
                m_groupFiles.clear();
                throw;
            }
        }
        // Only a file of this attempt goes: one an earlier run left may
        // belong to a send that committed (the log could not be read).
        if (wrotePending)
            QFile::remove(pending);
        m_pause(LogPauseMs);
        m_log.writeLong(store.code, message, m_errorMemo, UpdateStatus::ErrorEnd);
        return UpdateStatus::ErrorEnd;
    }
}

std::vector<SalesExport::Unnamed> SalesExport::commitGroup()
{
    const std::vector<SentFile> files = std::move(m_groupFiles);
    m_groupFiles.clear();
    if (!m_group.isOpen())
        return {};
    // Cut short, the commit leaves the hidden files for the next run.
    m_group.commit("send");
    faultPoint("send.committed");
    std::vector<Unnamed> unnamed;
    for (const SentFile &file : files) {
        try {
            renameDurably(file.pending, file.path);
        } catch (const std::exception &error) {
            unnamed.push_back({file.store, memoOf(error)});
            continue;
        }
        faultPoint("send.file-committed");
    }
    return unnamed;
}

void SalesExport::abandonGroup()
{
    m_group.abandon();
    m_groupFiles.clear();
}

} // namespace brindler::posting
