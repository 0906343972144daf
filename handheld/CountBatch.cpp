/*
 * Queues code and quantity pairs and, when the queue reaches the batch size or flush() is called,
 * binds them into the EXECUTE BLOCK built for that many records. It then adds the block's two
 * returned counts to the running totals. blockText() writes the text those statements are prepared
 * from, and its parameter order is the bind order flush() relies on.
 */
#include "CountBatch.h"

#include <QStringList>

namespace brindler::handheld {

// A size below 1 becomes 1, so each add() then writes its record at once.
CountBatch::CountBatch(NativeBlocks &blocks, QString store, int size)
    : m_blocks(blocks), m_store(std::move(store)), m_size(size < 1 ? 1 : size)
{
    m_pending.reserve(std::size_t(m_size));
}

void CountBatch::add(const QString &code, double quantity)
{
    m_pending.push_back({code, quantity});
    if (int(m_pending.size()) >= m_size)
        flush();
}

void CountBatch::flush()
{
    if (m_pending.empty())
        return;
    // The statement built for exactly the pending count. Binding follows blockText()'s parameter
    // order: S, then Q0, C0, Q1, C1 and so on, so two records bind store, quantity, code,
    // quantity, code.
    NativeStatement &query = m_blocks.forRows(int(m_pending.size()));
    int position = 0;
    query.bind(position++, m_store);
    for (const Record &record : m_pending)
        query.bind(position++, record.quantity).bind(position++, record.code);
    // The queue is emptied before execution, so the records of a batch that throws are not written
    // again by a later flush().
    m_pending.clear();
    query.execute();
    // The block suspends once and returns a single row: M, the records that updated at least one
    // row, then R, the rows they updated.
    if (query.next()) {
        m_matched += int(query.integer(0));
        m_rowsChanged += int(query.integer(1));
    }
    query.close();
}

QString CountBatch::blockText(const QString &condition, int records)
{
    // A code as wide as a dBase character field can be: a longer code than
    // the column only differs from every value of it.
    QStringList parameters{QStringLiteral("S VarChar(254) = ?")};
    QString body = QStringLiteral("  M = 0;\r\n  R = 0;\r\n");
    for (int r = 0; r < records; ++r) {
        const QString n = QString::number(r);
        parameters << QStringLiteral("Q%1 Double Precision = ?").arg(n) << QStringLiteral("C%1 VarChar(254) = ?").arg(n);
        // For record 0 and condition "M_PluCode = %1", the condition becomes "M_PluCode = :C0"
        // first and then fills %2, giving "... Where S_Store = :S and M_PluCode = :C0". A record
        // whose update changes no row adds nothing to M or R.
        body += QStringLiteral("  Update Tmp_Stock_Pda Set P_Balance = P_Balance + :Q%1 Where S_Store = :S and %2;\r\n"
                               "  N = Row_Count;\r\n"
                               "  If (N > 0) Then Begin M = M + 1; R = R + N; End\r\n")
                    .arg(n, condition.arg(QStringLiteral(":C") + n));
    }
    return executeBlockText(parameters, body + QStringLiteral("  Suspend;\r\n"), QStringLiteral("M Integer, R Integer"),
                            QStringLiteral("Declare N Integer;\r\n"));
}

} // namespace brindler::handheld
