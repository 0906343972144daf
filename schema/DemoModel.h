#pragma once
// The invented shop behind the demo data: code lists and stock items.
// Every item is a pure function of the seed and its number, so the sales
// generator can look items up again without keeping 200,000 of them in
// memory, and the same seed always gives the same site.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace brindler::demo {

// splitmix64: small, fast, and the same numbers on every platform.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : m_state(seed) {}
    std::uint64_t next();
    // 0 .. n-1
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }
    // true with the given chance (0..1)
    bool chance(double p) { return static_cast<double>(next() >> 11) * 0x1.0p-53 < p; }

private:
    std::uint64_t m_state;
};

struct Code {
    QString code;
    QString desc;
    QString odesc;
};

struct CodeLists {
    std::vector<Code> priceLevels;
    std::vector<Code> brands;
    std::vector<Code> categories;
    std::vector<Code> groups;
    std::vector<Code> departments;
    std::vector<Code> suppliers;
    std::vector<Code> shelves;
};
const CodeLists &codeLists();

// Store codes S001, S002, ... with names; the first store is the default.
Code store(int index);
// Terminal codes of a store: "01", "02".
inline constexpr int TerminalsPerStore = 2;
QString terminal(int index);

struct Item {
    QString pluCode;
    QString linkCode;
    QString pluLinkId;
    QString barcode;
    QString alu;
    QString desc;
    QString odesc;
    QString color;
    QString size;
    QString brand;
    QString category;
    QString group;
    QString department;
    QString shelf;
    QString supplier;
    double unitCost = 0;
    // unit prices per price level, in codeLists().priceLevels order
    std::vector<double> prices;
    double offerPrice = 0;   // 0: no offer
    int csRow = -1;          // both >= 0: prepared for the handheld
    int csCol = -1;
    bool prepared() const { return csRow >= 0 && csCol >= 0; }
};
Item item(std::uint64_t seed, int index);

double round2(double value);

} // namespace brindler::demo
