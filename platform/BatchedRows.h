#pragma once
// One statement run for many rows, a block of rows per EXECUTE BLOCK
// (SizedBlocks.h): rows are queued with add() and go out when a block is
// full, the rest with finish(). The statement names its parameters as
// ":NAME" followed by RowTag, which each row of a block replaces with its
// own suffix. Blocks are sized to stay well inside the engine's limits on
// statement text and parameter message.

#include "SizedBlocks.h"

#include <QVariantList>
#include <vector>

namespace brindler
{

class BatchedRows
{
public:
    struct Parameter {
        QString name;
        QString type; // PSQL type: "VarChar(56)", "Double Precision", ...
    };
    static inline const QString RowTag = QStringLiteral("\x01");

    // Statements run in the transaction current on `db` (see SizedBlocks).
    BatchedRows(QSqlDatabase db, std::vector<Parameter> parameters, QString statement, int maxRows = 100);

    // Values in the order of the parameters. Throws DatabaseError.
    void add(QVariantList values);
    void finish();
    int rowsPerBlock() const { return m_rowsPerBlock; }

private:
    QString blockText(int rows) const;
    void flush();

    std::vector<Parameter> m_parameters;
    QString m_statement;
    int m_rowsPerBlock;
    std::vector<QVariantList> m_pending;
    SizedBlocks m_blocks;
};

} // namespace brindler
