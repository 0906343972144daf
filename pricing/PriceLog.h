#pragma once
// The price-change log of price presetting. When the stock log is on, a
// changed unit or offer price is stamped on its price row (user, time, the
// value before, where the change came from) and one fixed-width line is
// appended to the item's history in MAS_STOCK_LOG on His. The history is
// read by people: two header lines, then one line per change, "\r\n"
// between lines and none at the end.

#include <QDateTime>
#include <QLocale>
#include <QSqlDatabase>
#include <QString>
#include <memory>
#include <optional>

namespace brindler::pricing {

// The Setup.ini values price presetting reads for itself, taken as written
// (not upper-cased): STOCK_LOG (default "F") and
// DEFAULT_TRIMING_SEARCH_RECORD (default "B"), section GENERAL.
struct PresetIniValues {
    QString stockLog = QStringLiteral("F");
    QString defaultMatch = QStringLiteral("B");

    // The log is on only for exactly "T".
    bool stockLogOn() const { return stockLog == QLatin1String("T"); }
    static PresetIniValues read(const QString &programFolder);
};

enum class LoggedPrice { Unit, Offer };

// Source of a change: "Price Presetting" for the unit price and, as the
// product line has always written it, "Price Pressetting" for the offer price.
QString priceChangeSource(LoggedPrice which);

// Prices compared and remembered as fixed-point numbers of four decimals
// (ten-thousandths, halves to even); a null price counts as 0.
qint64 tenThousandths(double value);
double fromTenThousandths(qint64 value);

// The two header lines, each ended by "\r\n".
QString historyHeader();

// One change, as the entry line shows it.
struct HistoryEntry {
    QDateTime when;
    QString user;
    QString level;
    double qty = 0;
    double ofQty = 0;
    double oldValue = 0;
    double newValue = 0;
    QString from;
};

// The stamp as the history shows it: the short date and the long time of
// the locale, without a time-zone name.
QString historyStampText(const QDateTime &when, const QLocale &locale);

// The entry line: eight fitted pieces joined by blanks, without a line end.
QString historyEntryLine(const HistoryEntry &entry, const QString &quantityPicture, const QString &amountPicture,
                         const QLocale &locale);

// The history after one more entry: header and entry when there was none
// (null), else the history, "\r\n" and the entry.
QString appendToHistory(const std::optional<QString> &history, const QString &entryLine);

// Appends entry lines to the items' histories on His, creating an item's
// log row with its first entry. The statements run in whatever transaction
// is current on His when the writer is made; make it after starting one.
class PriceHistoryWriter {
public:
    explicit PriceHistoryWriter(const QSqlDatabase &his);
    ~PriceHistoryWriter();
    PriceHistoryWriter(const PriceHistoryWriter &) = delete;
    PriceHistoryWriter &operator=(const PriceHistoryWriter &) = delete;

    // Throws DatabaseError.
    void append(const QString &pluLinkId, LoggedPrice which, const QString &entryLine);

private:
    struct Statements;
    Statements &statements(LoggedPrice which);

    QSqlDatabase m_his;
    std::unique_ptr<Statements> m_unit;
    std::unique_ptr<Statements> m_offer;
};

} // namespace brindler::pricing
