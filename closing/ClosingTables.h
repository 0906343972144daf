#pragma once
// The seven tables that hold a terminal's closing, each keyed by store,
// terminal and closing date, in the order the repair checks and moves them.

#include "SiteConfig.h"

#include <QString>
#include <array>

namespace brindler {

struct ClosingTable {
    QString table;
    LogicalDb database;
    QString storeColumn;
    QString terminalColumn;
    QString dateColumn;
    QString label; // as the check messages name it: "POS_Payment" ...
};

const ClosingTable &closeInfoTable();   // POS_CLOSEINFO, Stk
const ClosingTable &auditTable();       // CTRAUDIT, His
// POS_PAYMENT, POS_PAYSUMM, POS_SALES, POS_SALESDTL, POS_TRANSVOID (Stk)
const std::array<ClosingTable, 5> &transactionTables();

} // namespace brindler
