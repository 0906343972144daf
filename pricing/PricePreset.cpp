#include "PricePreset.h"

#include "Databases.h"
#include "PresetSelectionReader.h"
#include "PricePresetTexts.h"
#include "Settings.h"
#include "UserPort.h"

#include <array>
#include <exception>
#include <memory>
#include <optional>

namespace brindler::pricing {

namespace {

QVariant nullable(const std::optional<double> &value)
{
    return value ? QVariant(*value) : QVariant(QMetaType(QMetaType::Double));
}

QVariant nullable(const QDate &date)
{
    return date.isValid() ? QVariant(date) : QVariant(QMetaType(QMetaType::QDate));
}

QVariant nullable(const QTime &time)
{
    return time.isValid() ? QVariant(time) : QVariant(QMetaType(QMetaType::QTime));
}

// The stamp columns of one price, set when that price changed.
struct PriceStamp {
    QDateTime when;
    double oldValue = 0;
};

// Saves price rows: the columns of the task's group, and the stamp columns
// of a changed price when the log is on. One prepared statement per shape,
// made on first use inside the run's transaction.
class PriceRowWriter {
public:
    PriceRowWriter(const QSqlDatabase &app, PriceTask task) : m_app(app), m_unitTask(isUnitPriceTask(task)) {}

    void save(const PriceRowKey &key, const PriceValues &row, const std::optional<PriceStamp> &unit,
              const std::optional<PriceStamp> &offer)
    {
        SqlQuery &query = statement(unit.has_value(), offer.has_value());
        int n = 0;
        const auto bind = [&](const QVariant &value) { query.bind(n++, value); };
        if (m_unitTask) {
            for (const auto *value : {&row.price, &row.profit, &row.markUp, &row.markDown, &row.discAmt, &row.discPerc})
                bind(nullable(*value));
        } else {
            bind(row.dateActive);
            bind(nullable(row.dateFrom));
            bind(nullable(row.dateTo));
            bind(row.timeActive);
            bind(nullable(row.timeFrom));
            bind(nullable(row.timeTo));
            for (const auto *value : {&row.discPerc, &row.discPrice, &row.discAmt})
                bind(nullable(*value));
        }
        for (const auto &stamp : {unit, offer}) {
            if (!stamp)
                continue;
            bind(QStringLiteral(""));
            bind(stamp->when);
            bind(stamp->oldValue);
        }
        bind(key.pluLinkId);
        bind(key.level);
        bind(key.qty);
        bind(key.ofQty);
        query.exec();
    }

private:
    SqlQuery &statement(bool unitStamp, bool offerStamp)
    {
        std::unique_ptr<SqlQuery> &slot = m_statements[(unitStamp ? 1 : 0) + (offerStamp ? 2 : 0)];
        if (slot)
            return *slot;
        QString sql = m_unitTask ? QStringLiteral("Update Mas_Stock_Price Set M_Price = ?, M_Profit = ?, "
                                                  "M_MarkUp = ?, M_MarkDown = ?, M_DiscAmt = ?, M_DiscPerc = ?")
                                 : QStringLiteral("Update Mas_Stock_Price Set M_DateActive = ?, M_DateFrom = ?, "
                                                  "M_DateTo = ?, M_TimeActive = ?, M_TimeFrom = ?, M_TimeTo = ?, "
                                                  "M_DiscPerc = ?, M_DiscPrice = ?, M_DiscAmt = ?");
        if (unitStamp)
            sql += QStringLiteral(", M_User = ?, M_Update_Price = ?, M_Price_Old = ?, M_Price_From = ") +
                   q(priceChangeSource(LoggedPrice::Unit));
        if (offerStamp)
            sql += QStringLiteral(", M_User_DiscPrice = ?, M_Update_DiscPrice = ?, M_DiscPrice_Old = ?, "
                                  "M_DiscPrice_From = ") +
                   q(priceChangeSource(LoggedPrice::Offer));
        sql += QStringLiteral(" Where M_PluLinkID = ? And M_Level = ? And M_Qty = ? And M_OfQty = ?");
        slot = std::make_unique<SqlQuery>(m_app);
        slot->prepare(sql);
        return *slot;
    }

    QSqlDatabase m_app;
    bool m_unitTask;
    std::array<std::unique_ptr<SqlQuery>, 4> m_statements;
};

} // namespace

// One run's walk over the selection, inside the transactions of run().
class PricePreset::Walk {
public:
    Walk(PricePreset &owner, const PresetRequest &request)
        : m_owner(owner), m_request(request), m_rounding(PriceRounding::from(owner.m_settings)),
          m_app(owner.m_databases.db(LogicalDb::App)), m_rows(m_app, request.task), m_stamp(m_app)
    {
        // Items are stamped a run of walked items at a time: one UPDATE over
        // the key range of the run, narrowed by the same item filter, marks
        // exactly the items the walk visited there.
        const QString filter = itemFilterText(request.task, request.selection);
        m_stamp.prepare(QStringLiteral("Update Mas_Stock Set M_Update = ? Where M_PluLinkID >= ? And M_PluLinkID <= ?") +
                        (filter.isEmpty() ? QString() : QStringLiteral("\r\nAnd (") + filter + QStringLiteral(")")));
        if (owner.m_stockLog)
            m_history.emplace(owner.m_databases.db(LogicalDb::His));
    }

    void run(PresetRunResult &result)
    {
        PresetSelectionReader reader(m_app, m_request.task, m_request.level, m_request.selection);
        SelectedItem item;
        qint64 n = 0;
        while (reader.next(item)) {
            ++n;
            if (m_owner.m_progress.step)
                m_owner.m_progress.step(n, texts::updatingItem(item.pluCode, item.desc, item.color, item.size));
            if (item.priceRow) {
                saveRow(item, result);
                ++result.priceRows;
            }
            if (m_runLength == 0)
                m_runFirst = item.pluLinkId;
            m_runLast = item.pluLinkId;
            if (++m_runLength == StampRun)
                stampRun();
        }
        stampRun();
    }

private:
    static constexpr int StampRun = 500;

    void stampRun()
    {
        if (m_runLength == 0)
            return;
        m_stamp.bind(0, m_owner.now()).bind(1, m_runFirst).bind(2, m_runLast).exec();
        m_runLength = 0;
    }

    void saveRow(SelectedItem &item, PresetRunResult &result)
    {
        // The old prices are remembered as the row enters edit mode.
        const qint64 oldUnit = tenThousandths(item.prices.price.value_or(0));
        const qint64 oldOffer = tenThousandths(item.prices.discPrice.value_or(0));
        applyPriceTask(m_request.task, m_request.value, item.unitCost, m_request.window, m_rounding, item.prices);

        std::optional<PriceStamp> unit;
        std::optional<PriceStamp> offer;
        if (m_history) {
            const double newUnit = item.prices.price.value_or(0);
            if (tenThousandths(newUnit) != oldUnit) {
                unit = PriceStamp{m_owner.now(), fromTenThousandths(oldUnit)};
                log(item, LoggedPrice::Unit, *unit, newUnit);
                ++result.logEntries;
            }
            const double newOffer = item.prices.discPrice.value_or(0);
            if (tenThousandths(newOffer) != oldOffer) {
                offer = PriceStamp{m_owner.now(), fromTenThousandths(oldOffer)};
                log(item, LoggedPrice::Offer, *offer, newOffer);
                ++result.logEntries;
            }
        }
        m_rows.save(*item.priceRow, item.prices, unit, offer);
    }

    void log(const SelectedItem &item, LoggedPrice which, const PriceStamp &stamp, double newValue)
    {
        const HistoryEntry entry{stamp.when,      QString(),      item.priceRow->level, item.priceRow->qty,
                                 item.priceRow->ofQty, stamp.oldValue, newValue,            priceChangeSource(which)};
        m_history->append(item.pluLinkId, which,
                          historyEntryLine(entry, m_owner.m_settings.QuantityPicture, m_owner.m_settings.AmountPicture,
                                           m_owner.m_locale));
    }

    PricePreset &m_owner;
    const PresetRequest &m_request;
    PriceRounding m_rounding;
    QSqlDatabase m_app;
    PriceRowWriter m_rows;
    SqlQuery m_stamp;
    QString m_runFirst;
    QString m_runLast;
    int m_runLength = 0;
    std::optional<PriceHistoryWriter> m_history;
};

PricePreset::PricePreset(Databases &databases, const Settings &settings, UserPort &port, const QString &stockLog)
    : m_databases(databases), m_settings(settings), m_port(port), m_stockLog(stockLog == QLatin1String("T"))
{
}

QDateTime PricePreset::now() const
{
    return m_clock ? m_clock() : QDateTime::currentDateTime();
}

qint64 PricePreset::countSelected(const PresetRequest &request) const
{
    return SqlQuery::scalar(m_databases.db(LogicalDb::App), selectedCountSql(request.task, request.selection))
        .toLongLong();
}

std::vector<PresetPreviewItem> PricePreset::previewChanges(const PresetRequest &request) const
{
    const PriceRounding rounding = PriceRounding::from(m_settings);
    PresetSelectionReader reader(m_databases.db(LogicalDb::App), request.task, request.level, request.selection);
    std::vector<PresetPreviewItem> items;
    SelectedItem item;
    while (reader.next(item)) {
        PresetPreviewItem preview{item.pluLinkId, item.pluCode, item.desc, item.color, item.size,
                                  item.priceRow.has_value(), item.prices, item.prices};
        if (preview.hasPriceRow)
            applyPriceTask(request.task, request.value, item.unitCost, request.window, rounding, preview.after);
        items.push_back(std::move(preview));
    }
    return items;
}

bool PricePreset::checkLevel(const PresetRequest &request)
{
    if (!request.level.isEmpty())
        return true;
    m_port.message(MessageKind::Error, texts::presetNoPriceLevel());
    return false;
}

PresetRunResult PricePreset::run(const PresetRequest &request)
{
    PresetRunResult result;
    if (!checkLevel(request)) {
        result.status = PresetRunStatus::NoLevel;
        return result;
    }
    result.selected = countSelected(request);
    if (m_progress.prepare)
        m_progress.prepare(result.selected);
    if (!m_port.confirm(texts::recordsAffected(result.selected))) {
        result.status = PresetRunStatus::Declined;
        return result;
    }
    if (m_progress.show)
        m_progress.show();

    // The log has a transaction of its own on His: it is committed whatever
    // becomes of the one on App, and first, so that no saved price change
    // goes without its entry.
    std::optional<Transaction> app;
    std::optional<Transaction> his;
    bool failed = false;
    try {
        app.emplace(m_databases.db(LogicalDb::App));
        if (m_stockLog)
            his.emplace(m_databases.db(LogicalDb::His));
        if (request.task == PriceTask::UnitPriceByPercent && request.value == 0) {
            m_port.message(MessageKind::Error, texts::noUnitPricePercent());
            result.status = PresetRunStatus::ZeroPercentage;
        } else {
            Walk(*this, request).run(result);
        }
        if (his)
            his->commit();
        app->commit();
    } catch (const DatabaseError &e) {
        failed = true;
        result.error = e.message();
    } catch (const std::exception &e) {
        failed = true;
        result.error = QString::fromLocal8Bit(e.what());
    }
    if (failed) {
        // Log rows written before the error stay.
        if (his && his->active()) {
            try {
                his->commit();
            } catch (const DatabaseError &e) {
                result.error += QStringLiteral("\r\n") + e.message();
            }
        }
        m_port.message(MessageKind::Error, texts::presetRolledBack(result.error));
        app.reset(); // rolls back
        result.status = PresetRunStatus::RolledBack;
        result.priceRows = 0;
    }
    if (m_progress.hide)
        m_progress.hide();
    return result;
}

} // namespace brindler::pricing
