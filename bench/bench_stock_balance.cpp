// The stock balance comparison of a big store: step A for 100,000 items of
// which 50,000 have a non-zero balance, then the import of handheld files
// holding 100,000 records. Prints rows per second of the append, the
// balance updates and the import, each beside the lower bound measured in
// the same run: the same rows through one prepared statement in one
// transaction, values ready in memory. The last lines are the ratios.
//   bench_stock_balance [--items N] [--files F] [--keep]

#include "Databases.h"
#include "HandheldSync.h"
#include "HandheldTemplate.h"
#include "SiteBuilder.h"
#include "SiteConfig.h"
#include "SiteFiles.h"
#include "Sql.h"
#include "StockBalanceLoad.h"
#include "StockBalanceTexts.h"
#include "UserPort.h"

#include "BenchSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

using namespace brindler;
using namespace brindler::handheld;

using brindler::bench::QuietPort;
using brindler::bench::say;

namespace {

// Store is the only store filled and loaded. BoundStore appears only in the lower-bound rows of
// the Tmp database.
const QString Store = QStringLiteral("001");
const QString BoundStore = QStringLiteral("BND");

// Times the append and the balance phase of step A.
class PhaseClock : public Progress {
public:
    // Each stage records its caption and restarts the one clock, so a stage's time runs from its
    // start to its end.
    void stageStarted(const ProgressStage &stage) override
    {
        m_current = stage.caption;
        m_clock.start();
    }
    void stageEnded() override
    {
        // Only the append and balance captions are recorded, and other stages are ignored. A
        // repeated stage keeps its last time. A stage that never ends leaves 0, which rate() turns
        // into 0.
        if (m_current == masterPhase())
            appendMs = m_clock.nsecsElapsed() / 1e6;
        else if (m_current == balancePhase())
            balanceMs = m_clock.nsecsElapsed() / 1e6;
    }
    double appendMs = 0;
    double balanceMs = 0;

private:
    QString m_current;
    QElapsedTimer m_clock;
};

QString plu(int n)
{
    // Pads the number to seven digits behind a P, so plu(42) gives "P0000042".
    return QStringLiteral("P%1").arg(n, 7, 10, QLatin1Char('0'));
}

// Fills items and movements in one transaction per database. Link id, barcode and ALU are prefixes
// on the PLU, and the unit cost cycles from 1 to 50.
void fillSite(Databases &db, int items)
{
    const QSqlDatabase app = db.db(LogicalDb::App);
    {
        Transaction t(app);
        SqlQuery insert(app);
        insert.prepare(QStringLiteral("Insert Into Mas_Stock (M_PluCode, M_PluLinkID, M_Barcode, M_Alu, M_Desc, "
                                      "M_Color, M_Size, M_Brand, M_Category, M_Group, M_Department, M_UnitCost) "
                                      "Values (?, ?, ?, ?, ?, 'RED', 'L', 'B1', 'C1', 'G1', 'D1', ?)"));
        for (int n = 0; n < items; ++n)
            insert.bind(0, plu(n))
                .bind(1, QStringLiteral("L") + plu(n))
                .bind(2, QStringLiteral("99") + plu(n))
                .bind(3, QStringLiteral("A") + plu(n))
                .bind(4, QStringLiteral("Item %1").arg(n))
                .bind(5, 1.0 + n % 50)
                .exec();
        t.commit();
    }
    const QSqlDatabase stk = db.db(LogicalDb::Stk);
    Transaction t(stk);
    SqlQuery insert(stk);
    insert.prepare(QStringLiteral("Insert Into Stk_Movement (S_Store, S_PluLinkID, S_PluCode, S_Balance, S_AvgCost) "
                                  "Values (?, ?, ?, ?, ?)"));
    // Even items get a balance of 1 + n % 90, from 1 to 90, and odd items get 0. Hence (items + 1)
    // / 2 non-zero balances: with items = 5, items 0, 2 and 4 give 3.
    for (int n = 0; n < items; ++n)
        insert.bind(0, Store).bind(1, QStringLiteral("L") + plu(n)).bind(2, plu(n))
            .bind(3, n % 2 == 0 ? double(1 + n % 90) : 0.0).bind(4, 2.5).exec();
    t.commit();
}

double rate(int rows, double ms)
{
    // Returns 0 for a zero time instead of dividing by it.
    return ms > 0 ? rows * 1000.0 / ms : 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Reads the value after a flag with toInt, falling back when the flag is missing or comes
    // last.
    const auto option = [&](const QString &name, int fallback) {
        const int i = args.indexOf(name);
        return i >= 0 && i + 1 < args.size() ? args[i + 1].toInt() : fallback;
    };
    const int items = option(QStringLiteral("--items"), 100000);
    const int files = option(QStringLiteral("--files"), 10);
    QTemporaryDir work;
    work.setAutoRemove(!args.contains(QStringLiteral("--keep")));
    const QString siteFolder = QDir(work.path()).filePath(QStringLiteral("site"));
    say(QStringLiteral("site %1: %2 items, %3 non-zero balances").arg(siteFolder).arg(items).arg((items + 1) / 2));
    createSite(siteFolder, SiteOptions{});
    Databases databases(SiteConfig::load(siteFolder));
    databases.openAll();
    fillSite(databases, items);

    // Handheld files: every item counted once, spread over the files.
    const QDir pda(QDir(siteFolder).filePath(HandheldFolderName));
    QStringList paths;
    // File f holds items f, f + files, f + 2·files and so on, so every item is counted exactly
    // once. With 10 items and 3 files, file 0 holds items 0, 3, 6 and 9. Each count is 1 + n % 7.
    for (int f = 0; f < files; ++f) {
        std::vector<HandheldRecord> records;
        for (int n = f; n < items; n += files)
            records.push_back({plu(n), QString(), double(1 + n % 7), 0, 0, QStringLiteral("F")});
        paths << pda.filePath(QStringLiteral("001#S%1.#dt").arg(f));
        // Each file is written from the template file in the handheld folder.
        writeHandheldFile(pda.filePath(HandheldTemplateName), paths.back(), records);
    }

    QuietPort port;
    StockBalanceLoad load(databases, port);
    PhaseClock clock;
    load.setProgress(clock);
    // The same A to Z range is given for all four ranges.
    const CodeRange all{QStringLiteral("A"), QStringLiteral("Z")};
    const LoadResult loaded = load.run(Store, {all, all, all, all});
    say(QStringLiteral("append:   %1 rows in %2 ms, %3 rows/s")
            .arg(loaded.loaded).arg(clock.appendMs, 0, 'f', 0).arg(rate(loaded.loaded, clock.appendMs), 0, 'f', 0));
    say(QStringLiteral("balances: %1 rows in %2 ms, %3 rows/s")
            .arg(loaded.balances).arg(clock.balanceMs, 0, 'f', 0)
            .arg(rate(loaded.balances, clock.balanceMs), 0, 'f', 0));

    QElapsedTimer timer;
    std::vector<HandheldRunEntry> entries;
    for (const QString &path : paths)
        entries.push_back({path, true});
    // Imports every written file, matched by PLU code, for the filled store.
    HandheldSync import(databases, port, HandheldRunMode::Import, CodeMatch::PluCode, Store, QString());
    timer.start();
    const HandheldRunResult imported = import.run(entries);
    // The import time covers the whole run over all files.
    const double importMs = timer.nsecsElapsed() / 1e6;
    say(QStringLiteral("import:   %1 records in %2 ms, %3 records/s")
            .arg(imported.records).arg(importMs, 0, 'f', 0).arg(rate(imported.records, importMs), 0, 'f', 0));

    // Lower bounds: the same rows for another store, values in memory.
    const QSqlDatabase tmp = databases.db(LogicalDb::Tmp);
    std::vector<QVariantList> rows;
    {
        // The master query for BoundStore is read into memory before any timing, 17 columns per
        // row, so the bound measures only the inserts.
        SqlQuery master(databases.db(LogicalDb::App));
        master.setForwardOnly(true);
        master.exec(masterQueryText(BoundStore, {all, all, all, all}));
        while (master.next()) {
            QVariantList row;
            for (int c = 0; c < 17; ++c)
                row << master.value(c);
            rows.push_back(row);
        }
    }
    double boundAppendMs, boundBalanceMs, boundImportMs;
    {
        Transaction t(tmp);
        SqlQuery insert(tmp);
        // The 17 placeholders take the columns in the order the master query returns them.
        insert.prepare(QStringLiteral("Insert Into Tmp_Stock_Pda Values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"));
        // The timer starts after prepare and stops after the commit.
        timer.start();
        for (const QVariantList &row : rows) {
            for (int c = 0; c < 17; ++c)
                insert.bind(c, row[c]);
            insert.exec();
        }
        t.commit();
        boundAppendMs = timer.nsecsElapsed() / 1e6;
    }
    {
        Transaction t(tmp);
        SqlQuery update(tmp);
        update.prepare(QStringLiteral(
            "Update Tmp_Stock_Pda Set S_Balance = ?, S_AvgCost = ? Where M_PluLinkID = ? and S_Store = ?"));
        timer.start();
        // Repeats fillSite's even items with their balances, so this updates the same number of
        // rows as the non-zero balances.
        for (int n = 0; n < items; n += 2)
            update.bind(0, double(1 + n % 90)).bind(1, 2.5).bind(2, QStringLiteral("L") + plu(n)).bind(3, BoundStore)
                .exec();
        t.commit();
        boundBalanceMs = timer.nsecsElapsed() / 1e6;
    }
    {
        Transaction t(tmp);
        SqlQuery update(tmp);
        update.prepare(QStringLiteral(
            "Update Tmp_Stock_Pda Set P_Balance = P_Balance + ? Where S_Store = ? and M_PLUCode = ?"));
        timer.start();
        // Adds each item's count once, the same amounts the handheld files carry.
        for (int n = 0; n < items; ++n)
            update.bind(0, double(1 + n % 7)).bind(1, BoundStore).bind(2, plu(n)).exec();
        t.commit();
        boundImportMs = timer.nsecsElapsed() / 1e6;
    }
    const int balances = (items + 1) / 2;
    say(QStringLiteral("bound append:   %1 rows/s").arg(rate(int(rows.size()), boundAppendMs), 0, 'f', 0));
    say(QStringLiteral("bound balances: %1 rows/s").arg(rate(balances, boundBalanceMs), 0, 'f', 0));
    say(QStringLiteral("bound import:   %1 records/s").arg(rate(items, boundImportMs), 0, 'f', 0));
    // Each ratio is the job's time over its bound's time, with a goal of at most 3.
    say(QStringLiteral("ratio append %1, balances %2, import %3 (goal: at most 3)")
            .arg(clock.appendMs / boundAppendMs, 0, 'f', 2)
            .arg(clock.balanceMs / boundBalanceMs, 0, 'f', 2)
            .arg(importMs / boundImportMs, 0, 'f', 2));
    // Unlike the other benches, main has no try block, so an exception here ends the program
    // without a message from main.
    return 0;
}
