#pragma once
// Demo data of a new site: stores and terminals, code lists, stock items
// with prices and barcodes, a run of closed trading days with their POS
// rows (older days already posted to stock movement, the last few not),
// stock-take preparation and two handheld files.

#include <QDate>
#include <QString>
#include <cstdint>

namespace brindler {

struct SiteConfig;
class UserPort;

struct DemoSizes {
    int stores = 3;
    int items = 2000;
    int days = 30;          // closed trading days, the last one being DemoPlan::lastClosing
    int linesPerDay = 200;  // sales lines per store and day

    // A bigger site for benchmarks: factor times the items and the sales
    // lines per day, over the same stores and days.
    DemoSizes scaled(int factor) const;
};

struct DemoPlan {
    DemoSizes sizes;
    QDate lastClosing = QDate::currentDate();
    std::uint64_t seed = 20091130;
    QString handheldFolder;   // destination folder with Template.dbf; empty: no handheld files
};

// The number of most recent days whose sales lines are not yet posted.
int unpostedDays(const DemoSizes &sizes);
// The code of the first demo store (the site's default store).
QString firstDemoStore();

// Fills the databases of a new, empty site. The stock master and the sales
// are written at the same time on connections of their own (two threads);
// port (may be null) hears from the calling thread only.
void fillDemoData(const SiteConfig &site, const DemoPlan &plan, UserPort *port);

} // namespace brindler
