/*
 * Builds the price history that people read in Mas_Stock_Log and writes it through Qt queries on
 * His. Every line is eight pieces, each padded to its width in Pieces and joined by single blanks;
 * the header is a caption line in the same layout followed by a dashed rule. appendToHistory
 * either starts a history with the header or joins a new line to it with CRLF. PriceHistoryWriter
 * reads one memo column per price and then updates or inserts it. Also reads the preset's
 * Setup.ini values and converts prices to and from ten-thousandths.
 */
#include "PriceLog.h"

#include "IniFile.h"
#include "NumberFormat.h"
#include "Sql.h"
#include "uni_Message.h"

#include <QDir>
#include <QRegularExpression>
#include <QStringList>
#include <cmath>

namespace brindler::pricing {

namespace {

// The pieces of a history line: width and whether they are right-aligned.
struct Piece {
    int width;
    bool right;
};
// In order: stamp, user, level, qty, of qty, old, new and from, the order that historyEntryLine
// and historyHeader pass their texts in.
constexpr Piece Pieces[] = {{22, false}, {6, false}, {6, false}, {10, true},
                            {10, true},  {10, true}, {10, true}, {20, false}};

QString fit(const QString &text, const Piece &piece)
{
    return piece.right ? PadLeft(text, piece.width, QLatin1Char(' ')) : PadRight(text, piece.width, QLatin1Char(' '));
}

QString joinPieces(const QStringList &texts)
{
    QStringList fitted;
    // Pieces is indexed by each text's position, so texts may hold no more than its eight entries.
    for (int i = 0; i < texts.size(); ++i)
        fitted << fit(texts.at(i), Pieces[i]);
    return fitted.join(QLatin1Char(' '));
}

} // namespace

PresetIniValues PresetIniValues::read(const QString &programFolder)
{
    const IniFile ini(QDir(programFolder).filePath(QStringLiteral("Setup.ini")));
    PresetIniValues values;
    // A missing key keeps the struct's default, which is passed as the fallback.
    values.stockLog = ini.readString(QStringLiteral("GENERAL"), QStringLiteral("STOCK_LOG"), values.stockLog);
    values.defaultMatch = ini.readString(QStringLiteral("GENERAL"), QStringLiteral("DEFAULT_TRIMING_SEARCH_RECORD"),
                                         values.defaultMatch);
    return values;
}

QString priceChangeSource(LoggedPrice which)
{
    return which == LoggedPrice::Unit ? QStringLiteral("Price Presetting") : QStringLiteral("Price Pressetting");
}

qint64 tenThousandths(double value)
{
    // Example: 12.5 becomes 125000, and fromTenThousandths(125000) gives 12.5 back.
    return std::llrint(value * 10000.0);
}

double fromTenThousandths(qint64 value)
{
    return double(value) / 10000.0;
}

QString historyHeader()
{
    const QString captions = joinPieces({QStringLiteral("Date"), QStringLiteral("User"), QStringLiteral("Level"),
                                         QStringLiteral("Qty"), QStringLiteral("Of Qty"), QStringLiteral("Old"),
                                         QStringLiteral("New"), QStringLiteral("From")});
    QStringList rules;
    for (const Piece &piece : Pieces)
        rules << PadRight(QString(), piece.width, QLatin1Char('-'));
    // The rule joins its dashed pieces with '-' instead of a blank, so it runs unbroken under the
    // whole caption line.
    return captions + QStringLiteral("\r\n") + rules.join(QLatin1Char('-')) + QStringLiteral("\r\n");
}

QString historyStampText(const QDateTime &when, const QLocale &locale)
{
    // The format is worked out once per locale: a run formats a stamp per entry.
    static QString cachedFor;
    static QString cachedFormat;
    // The cache is keyed by locale name and held in function statics shared by every call, so a
    // call with another locale rebuilds it.
    if (cachedFormat.isEmpty() || cachedFor != locale.name()) {
        // Removes a run of 't' and the blanks before it from the long time format; for example,
        // "h:mm:ss t" becomes "h:mm:ss".
        static const QRegularExpression zone(QStringLiteral("\\s*\\bt+\\b"));
        QString timeFormat = locale.timeFormat(QLocale::LongFormat);
        timeFormat.remove(zone);
        cachedFor = locale.name();
        cachedFormat = locale.dateFormat(QLocale::ShortFormat) + QLatin1Char(' ') + timeFormat.trimmed();
    }
    return locale.toString(when, cachedFormat);
}

QString historyEntryLine(const HistoryEntry &entry, const QString &quantityPicture, const QString &amountPicture,
                         const QLocale &locale)
{
    return joinPieces({historyStampText(entry.when, locale), entry.user, entry.level,
                       FormatFloat(quantityPicture, entry.qty, locale), FormatFloat(quantityPicture, entry.ofQty, locale),
                       FormatFloat(amountPicture, entry.oldValue, locale),
                       FormatFloat(amountPicture, entry.newValue, locale), entry.from});
}

QString appendToHistory(const std::optional<QString> &history, const QString &entryLine)
{
    // Example: with no history the result is the header and then the line; with an existing "A" it
    // is "A\r\nline", so a history never ends in a line break.
    return (history ? *history + QStringLiteral("\r\n") : historyHeader()) + entryLine;
}

// The three statements of one history column, prepared once per writer.
struct PriceHistoryWriter::Statements {
    Statements(const QSqlDatabase &his, const QString &column) : read(his), insert(his), update(his)
    {
        read.setForwardOnly(true);
        read.prepare(QStringLiteral("Select ") + column + QStringLiteral(" From Mas_Stock_Log Where M_PluLinkID = ?"));
        insert.prepare(QStringLiteral("Insert Into Mas_Stock_Log (M_PluLinkID, ") + column +
                       QStringLiteral(") Values (?, ?)"));
        update.prepare(QStringLiteral("Update Mas_Stock_Log Set ") + column +
                       QStringLiteral(" = ? Where M_PluLinkID = ?"));
    }
    SqlQuery read;
    SqlQuery insert;
    SqlQuery update;
};

PriceHistoryWriter::PriceHistoryWriter(const QSqlDatabase &his) : m_his(his) {}

PriceHistoryWriter::~PriceHistoryWriter() = default;

PriceHistoryWriter::Statements &PriceHistoryWriter::statements(LoggedPrice which)
{
    // Each memo column's statements are made the first time that price is logged and are then
    // reused for the writer's life.
    std::unique_ptr<Statements> &slot = which == LoggedPrice::Unit ? m_unit : m_offer;
    if (!slot)
        slot = std::make_unique<Statements>(
            m_his, which == LoggedPrice::Unit ? QStringLiteral("M_Price_Memo") : QStringLiteral("M_DiscPrice_Memo"));
    return *slot;
}

void PriceHistoryWriter::append(const QString &pluLinkId, LoggedPrice which, const QString &entryLine)
{
    Statements &s = statements(which);
    // No log row leads to an insert of the header and the line. A row with a null memo restarts
    // the history with the header, and any other row gets the line appended. The read is closed
    // before the insert or update runs.
    s.read.bind(0, pluLinkId).exec();
    if (!s.read.next()) {
        s.read.close();
        s.insert.bind(0, pluLinkId).bind(1, appendToHistory(std::nullopt, entryLine)).exec();
        return;
    }
    const std::optional<QString> history =
        s.read.isNull(0) ? std::nullopt : std::optional<QString>(s.read.value(0).toString());
    s.read.close();
    s.update.bind(0, appendToHistory(history, entryLine)).bind(1, pluLinkId).exec();
}

} // namespace brindler::pricing
