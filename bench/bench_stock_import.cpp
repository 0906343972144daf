// The stock import of a big customer file: 100,000 new items over 500
// categories and 500 departments, each with a supplier link and a zero
// unit price. Prints lines per second of the import job (reading and
// splitting the file, look-ups, inserts committed in runs of lines) beside
// the lower bound measured in the same run on a second empty site: the
// same rows through the same prepared inserts in one transaction, values
// ready in memory. A 2,000-line slice committed line by line shows what
// posting every row by itself would cost. The last line is the ratio.
//   bench_stock_import [--lines N] [--chunk LINES] [--keep]

#include "Databases.h"
#include "ImportStatements.h"
#include "ItemDefaults.h"
#include "SiteBuilder.h"
#include "SiteConfig.h"
#include "StockImport.h"
#include "UserPort.h"

#include "BenchSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

using namespace brindler;
using namespace brindler::import;

using brindler::bench::QuietPort;
using brindler::bench::say;

namespace {

constexpr int Codes = 500; // categories and departments each
constexpr int SliceLines = 2000;
const QString Supplier = QStringLiteral("SUP1");
const QString Level = QStringLiteral("RETAIL");

ImportLine lineOf(int n, const QString &prefix)
{
    ImportLine line;
    line.code = prefix + QString::number(n).rightJustified(7, QLatin1Char('0'));
    line.category = QStringLiteral("C%1").arg(n % Codes, 3, 10, QLatin1Char('0'));
    line.department = QStringLiteral("D%1").arg((n / 7) % Codes, 3, 10, QLatin1Char('0'));
    line.colorFirst = QStringLiteral("RED");
    line.description = QStringLiteral("Item %1 of the customer's list").arg(n);
    line.colorSecond = QStringLiteral("BLUE");
    line.size = QStringLiteral("XL");
    return line;
}

QByteArray fileOf(int from, int count, const QString &prefix)
{
    QByteArray bytes;
    for (int n = from; n < from + count; ++n) {
        const ImportLine l = lineOf(n, prefix);
        bytes += QStringList{l.code, l.category, l.department, l.colorFirst, QStringLiteral("x"), l.description,
                             l.colorSecond, l.size, QStringLiteral("unused")}
                     .join(QLatin1Char(','))
                     .toUtf8() +
                 "\r\n";
    }
    return bytes;
}

QString makeSite(const QString &folder)
{
    createSite(folder, SiteOptions{});
    return folder;
}

double perSecond(qint64 lines, qint64 ms)
{
    return ms > 0 ? lines * 1000.0 / ms : 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    int lines = 100000;
    int chunk = 500;
    if (const qsizetype at = args.indexOf(QStringLiteral("--lines")); at > 0 && at + 1 < args.size())
        lines = args.at(at + 1).toInt();
    if (const qsizetype at = args.indexOf(QStringLiteral("--chunk")); at > 0 && at + 1 < args.size())
        chunk = args.at(at + 1).toInt();
    QTemporaryDir work;
    work.setAutoRemove(!args.contains(QStringLiteral("--keep")));
    say(QStringLiteral("work folder %1; %2 lines, %3 categories and departments, commits every %4 lines")
            .arg(work.path()).arg(lines).arg(Codes).arg(chunk));

    try {
        const ItemDefaults defaults;
        QuietPort port;

        // Lower bound: the same rows, values ready, one transaction.
        Databases bound(SiteConfig::load(makeSite(QDir(work.path()).filePath(QStringLiteral("bound")))));
        bound.openAliases();
        QElapsedTimer timer;
        timer.start();
        {
            const QSqlDatabase appDb = bound.db(LogicalDb::App);
            ImportStatements statements(appDb, true, true);
            const QDateTime now = QDateTime::currentDateTime();
            QSet<QString> categories;
            QSet<QString> departments;
            for (int n = 0; n < lines; ++n) {
                const ImportLine line = lineOf(n, QStringLiteral("P"));
                statements.insertItem(line, defaults, now);
                if (!categories.contains(line.category)) {
                    categories.insert(line.category);
                    statements.insertCategory(line.category);
                }
                if (!departments.contains(line.department)) {
                    departments.insert(line.department);
                    statements.insertDepartment(line.department);
                }
                statements.insertSupplierLink(line, Supplier);
                statements.insertPriceRow(line, Level);
            }
            statements.commit();
        }
        const qint64 boundMs = timer.elapsed();
        say(QStringLiteral("lower bound, prepared inserts in one transaction: %1 lines/s (%2 ms)")
                .arg(perSecond(lines, boundMs), 0, 'f', 0).arg(boundMs));

        // The import job on a site of its own.
        const QString siteFolder = makeSite(QDir(work.path()).filePath(QStringLiteral("import")));
        const QString fileName = QDir(siteFolder).filePath(QStringLiteral("customer.txt"));
        {
            QFile file(fileName);
            if (!file.open(QIODevice::WriteOnly))
                throw std::runtime_error("cannot write the customer file");
            file.write(fileOf(0, lines, QStringLiteral("P")));
        }
        Databases databases(SiteConfig::load(siteFolder));
        databases.openAliases();
        StockImport job(databases, port, defaults);
        job.setChunkLines(chunk);
        const ImportRequest request{QStringLiteral("MERLE"), fileName, Supplier, Level, QStringLiteral(",")};
        timer.restart();
        const ImportResult result = job.run(request);
        const qint64 importMs = timer.elapsed();
        if (result.failed() || result.created != lines)
            throw std::runtime_error(qPrintable(QStringLiteral("import created %1 items: %2")
                                                    .arg(result.created).arg(result.error)));
        say(QStringLiteral("import job: %1 lines/s (%2 ms; %3 categories, %4 departments, %5 links, %6 prices)")
                .arg(perSecond(lines, importMs), 0, 'f', 0).arg(importMs).arg(result.categoriesAdded)
                .arg(result.departmentsAdded).arg(result.supplierLinks).arg(result.priceRows));

        // Each line committed by itself, on a slice of new codes.
        {
            QFile file(fileName);
            if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
                throw std::runtime_error("cannot write the slice file");
            file.write(fileOf(0, SliceLines, QStringLiteral("S")));
        }
        job.setChunkLines(1);
        timer.restart();
        const ImportResult slice = job.run(request);
        const qint64 sliceMs = timer.elapsed();
        say(QStringLiteral("every line committed by itself (%1-line slice): %2 lines/s")
                .arg(slice.created).arg(perSecond(slice.created, sliceMs), 0, 'f', 0));

        say(QStringLiteral("import job / lower bound: %1 times the time").arg(double(importMs) / boundMs, 0, 'f', 2));
    } catch (const std::exception &error) {
        std::fprintf(stderr, "bench failed: %s\n", error.what());
        return 1;
    }
    return 0;
}
