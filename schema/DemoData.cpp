#include "DemoData.h"

#include "DemoMaster.h"
#include "DemoModel.h"

#include "Databases.h"

#include <algorithm>
#include <exception>
#include <thread>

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

void fillDemoData(const SiteConfig &site, const DemoPlan &plan, UserPort *port)
{
    // Items are a pure function of their number, so the sales need not wait
    // for the stock master. Qt connections belong to the thread that opened them.
    std::exception_ptr masterError;
    std::thread master([&] {
        try {
            Databases databases(site);
            databases.openAll();
            demo::fillMasterData(databases, plan, nullptr);
        } catch (...) {
            masterError = std::current_exception();
        }
    });
    try {
        Databases databases(site);
        databases.openAll();
        demo::fillSalesData(databases, plan, port);
    } catch (...) {
        master.join();
        throw;
    }
    master.join();
    if (masterError)
        std::rethrow_exception(masterError);
    if (!plan.handheldFolder.isEmpty())
        demo::writeDemoHandheldFiles(plan);
}

} // namespace brindler
