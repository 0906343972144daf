#include "DemoData.h"

#include "DemoMaster.h"
#include "DemoModel.h"

#include <algorithm>

namespace brindler {

DemoSizes DemoSizes::scaled(int factor) const
{
    DemoSizes bigger = *this;
    bigger.items *= factor;
    bigger.linesPerDay *= factor;
    return bigger;
}

int unpostedDays(const DemoSizes &sizes)
{
    return std::clamp(sizes.days - 1, 0, 3);
}

QString firstDemoStore()
{
    return demo::store(0).code;
}

void fillDemoData(Databases &databases, const DemoPlan &plan, UserPort *port)
{
    demo::fillMasterData(databases, plan, port);
    demo::fillSalesData(databases, plan, port);
    if (!plan.handheldFolder.isEmpty())
        demo::writeDemoHandheldFiles(plan);
}

} // namespace brindler
