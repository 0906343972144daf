#pragma once
// The statements of the closing repair, built as text with every value
// quoted: a check (SELECT), a delete and a move to another date.

#include "ClosingTables.h"

#include <QDate>
#include <QString>

namespace brindler {

struct ClosingKey {
    QString store;
    QString terminal;
    QDate closingDate;
};

QString checkStatement(const ClosingTable &table, const ClosingKey &key, const QDate &date);
QString deleteStatement(const ClosingTable &table, const ClosingKey &key);
QString moveStatement(const ClosingTable &table, const ClosingKey &key, const QDate &newDate);

} // namespace brindler
