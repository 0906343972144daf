#include "HandheldSync.h"

#include "CountBatch.h"
#include "Databases.h"
#include "DbfTable.h"
#include "FaultPoint.h"
#include "Sql.h"
#include "UserPort.h"

#include <QLocale>
#include <QScopeGuard>
#include <cmath>

namespace brindler::handheld {

namespace {

const QString CodeField = QStringLiteral("CODE");
const QString QuantityField = QStringLiteral("QUANTITY");
const QString DescriptionField = QStringLiteral("DESCRIP");
const QString CostField = QStringLiteral("COST");
const QString PriceField = QStringLiteral("PRICE");

const QString FileSavepoint = QStringLiteral("HANDHELD_FILE");

// The column of a single-column match, as the statements spell it.
QString stockColumn(CodeMatch match)
{
    switch (match) {
    case CodeMatch::Barcode:
        return QStringLiteral("M_Barcode");
    case CodeMatch::Alu:
        return QStringLiteral("M_Alu");
    case CodeMatch::PluCode:
    case CodeMatch::AnyCode:
        break;
    }
    return QStringLiteral("M_PluCode");
}

// A file's code as the statements compare it: a text as wide as a dBase
// character field can be. Bound in a column's own width, a code longer
// than the column would overflow the parameter and stop the run; this way
// it only differs from every value of the column, as its quoted text does.
const QString CodeParameter = QStringLiteral("CAST(? AS VARCHAR(254))");

// The code condition, comparing each column with `code`.
QString codeCondition(CodeMatch match, const QString &pluCode, const QString &alu, const QString &barcode,
                      const QString &code)
{
    if (match == CodeMatch::AnyCode)
        return QStringLiteral("(%1 = %4 Or %2 = %4 Or %3 = %4)").arg(pluCode, alu, barcode, code);
    return stockColumn(match) + QStringLiteral(" = ") + code;
}

// The code condition with one placeholder per compared column.
QString boundCodeCondition(CodeMatch match, const QString &pluCode, const QString &alu, const QString &barcode)
{
    return codeCondition(match, pluCode, alu, barcode, CodeParameter);
}

int placeholders(CodeMatch match)
{
    return match == CodeMatch::AnyCode ? 3 : 1;
}

// A QUANTITY that is no finite number ("nan" typed into the field by some
// other program) must not reach the count.
double quantityOf(const DbfTable &file, int record)
{
    const double quantity = file.readDouble(record, QuantityField);
    if (!std::isfinite(quantity))
        throw DbfError(QStringLiteral("%1: QUANTITY of record %2 is not a number (\"%3\").")
                           .arg(file.path())
                           .arg(record + 1)
                           .arg(file.readString(record, QuantityField)));
    return quantity;
}

// A commit that fails keeps none of the run's files: their entries are
// checked again, so running the same list again counts each once.
void commitAdded(TwoPhaseTransaction &adding, std::vector<HandheldRunEntry> &entries, const std::vector<int> &added)
{
    try {
        adding.commitPart(0);
    } catch (...) {
        for (const int i : added)
            entries[std::size_t(i)].checked = true;
        throw;
    }
}

} // namespace

CodeMatch codeMatchFromSetting(const QString &setting)
{
    if (setting == QLatin1String("P"))
        return CodeMatch::PluCode;
    if (setting == QLatin1String("B"))
        return CodeMatch::Barcode;
    if (setting == QLatin1String("A"))
        return CodeMatch::Alu;
    return CodeMatch::AnyCode;
}

double currencyValue(double value)
{
    return std::round(value * 10000.0) / 10000.0;
}

HandheldSync::HandheldSync(Databases &databases, UserPort &port, HandheldRunMode mode, CodeMatch match,
                           QString store, QString priceLevel)
    : m_databases(databases),
      m_port(port),
      m_mode(mode),
      m_match(match),
      m_store(std::move(store)),
      m_priceLevel(std::move(priceLevel)),
      m_progress(&port)
{
}

void HandheldSync::fileStarted(const QString &path, int records)
{
    m_fileStage.emplace(*m_progress, ProgressStage{.store = m_store, .fileName = path, .total = records});
}

HandheldRunResult HandheldSync::run(std::vector<HandheldRunEntry> &entries)
{
    HandheldRunResult result;
    const auto endFileStage = qScopeGuard([this] { m_fileStage.reset(); });
    // An import counts every file into one transaction on Tmp, each file
    // after a savepoint: a file is added whole or not at all, and the run
    // pays for one commit instead of one per file. The transaction is the
    // client library's, and so are the count blocks, prepared once for
    // every file.
    std::optional<TwoPhaseTransaction> adding;
    std::optional<NativeBlocks> counts;
    if (m_mode == HandheldRunMode::Import) {
        adding.emplace(NamedConnection{QStringLiteral("Tmp"), m_databases.db(LogicalDb::Tmp)});
        const QString condition = codeCondition(m_match, QStringLiteral("M_PLUCode"), QStringLiteral("M_ALU"),
                                                QStringLiteral("M_BarCode"), QStringLiteral("%1"));
        counts.emplace(*adding, 0, [condition](int records) { return CountBatch::blockText(condition, records); });
    }
    std::vector<int> added;
    try {
        for (int i = 0; i < int(entries.size()); ++i) {
            if (!entries[i].checked)
                continue;
            if (m_mode == HandheldRunMode::Synchronise) {
                synchroniseFile(entries[i].path, result);
            } else {
                adding->savepoint(FileSavepoint);
                try {
                    importFile(entries[i].path, *counts, result);
                    faultPoint("handheld.file-counted");
                } catch (...) {
                    adding->rollbackToSavepoint(FileSavepoint);
                    throw;
                }
                added.push_back(i);
            }
            ++result.files;
            entries[i].checked = false;
            m_fileStage.reset();
        }
    } catch (...) {
        // The files before the one that stopped the run are kept.
        if (adding)
            commitThenRethrow([&] { commitAdded(*adding, entries, added); });
        throw;
    }
    if (adding)
        commitAdded(*adding, entries, added);
    m_port.message(MessageKind::Information, completedMessage());
    return result;
}

void HandheldSync::synchroniseFile(const QString &path, HandheldRunResult &result)
{
    DbfTable file(path);
    // A file the run cannot finish is refused before its first record is
    // rewritten: it stays byte for byte as it was.
    file.requireFields({CodeField, DescriptionField, CostField, PriceField});
    const int records = file.recordCount();
    fileStarted(path, records);

    // Look-ups run in a read transaction of their own, so that the prepared
    // statements see the stock master as it is now.
    const QSqlDatabase app = m_databases.db(LogicalDb::App);
    Transaction reading(app);
    SqlQuery stock(app);
    stock.prepare(QStringLiteral("Select M_Desc, M_UnitCost, M_PluLinkID From Mas_Stock Where ") +
                  boundCodeCondition(m_match, QStringLiteral("M_PluCode"), QStringLiteral("M_Alu"),
                                     QStringLiteral("M_Barcode")));
    SqlQuery price(app);
    price.prepare(QStringLiteral("Select M_Price From Mas_Stock_Price Where M_PluLinkID = ? and M_Qty = 1 and "
                                 "M_OfQty = 1 and M_Level = ?"));

    for (int r = 0; r < records; ++r) {
        m_progress->stepped(r + 1, records, QString());
        ++result.records;
        const QString code = file.readString(r, CodeField);
        for (int p = 0; p < placeholders(m_match); ++p)
            stock.bind(p, code);
        stock.exec();
        if (!stock.next()) {
            stock.close();
            continue;
        }
        const QString description = stock.text(0);
        const double cost = currencyValue(stock.value(1).toDouble());
        const QString pluLinkId = stock.text(2);
        stock.close();

        price.bind(0, pluLinkId).bind(1, m_priceLevel).exec();
        const bool priced = price.next();
        const double unitPrice = priced ? price.number(0) : 0;
        price.close();

        file.writeString(r, DescriptionField, description);
        file.writeDouble(r, CostField, cost);
        if (priced)
            file.writeDouble(r, PriceField, unitPrice);
        ++result.matched;
    }
    reading.rollback();
}

void HandheldSync::importFile(const QString &path, NativeBlocks &countBlocks, HandheldRunResult &result)
{
    DbfTable file(path, DbfTable::Access::ReadOnly);
    file.requireFields({CodeField, QuantityField});
    const int records = file.recordCount();
    fileStarted(path, records);

    CountBatch counts(countBlocks, m_store);
    for (int r = 0; r < records; ++r) {
        m_progress->stepped(r + 1, records, QString());
        counts.add(file.readString(r, CodeField), quantityOf(file, r));
    }
    counts.flush();
    result.records += records;
    result.matched += counts.matched();
    result.rowsChanged += counts.rowsChanged();
}

} // namespace brindler::handheld
