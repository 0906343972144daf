#pragma once
// Parts of the demo data generator (see DemoData.h).

#include "DemoData.h"

namespace brindler {
class Databases;
class UserPort;
} // namespace brindler

namespace brindler::demo {

// Stores (Sys), terminals, code lists, items, prices, barcodes, suppliers
// (App), stock-take preparation (His).
void fillMasterData(Databases &databases, const DemoPlan &plan, UserPort *port);
// POS rows of every closed day and store (Stk), closing audit and
// sales-update log (His), and stock movement matching the posted lines.
void fillSalesData(Databases &databases, const DemoPlan &plan, UserPort *port);
// Two handheld files of the first store in the destination folder.
void writeDemoHandheldFiles(const DemoPlan &plan);

} // namespace brindler::demo
