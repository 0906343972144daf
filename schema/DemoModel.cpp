/*
 * Builds the invented shop from fixed tables and a splitmix64 generator. codeLists() holds the
 * seven code lists once per process, and store() and terminal() format codes from an index. item()
 * derives every field of a stock item from the seed and the item's number alone. It draws its
 * random fields in a fixed order, so reordering or adding a draw changes every item of every site.
 */
#include "DemoModel.h"

#include <cmath>

namespace brindler::demo {

// One splitmix64 step: the state only advances by a fixed constant, and just the returned copy is
// mixed by shifts and multiplies.
std::uint64_t Rng::next()
{
    std::uint64_t z = (m_state += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

double round2(double value)
{
    // Rounds to cents with std::round, halves away from zero; the result stays a binary double
    // near its cent value.
    return std::round(value * 100.0) / 100.0;
}

namespace {

std::vector<Code> list(std::initializer_list<const char *> rows)
{
    // rows: code, description, other description, ...
    std::vector<Code> codes;
    // Rows must come in threes, or the iterator steps past the end; every list in codeLists()
    // keeps to this.
    for (auto it = rows.begin(); it != rows.end(); it += 3)
        codes.push_back({QString::fromUtf8(it[0]), QString::fromUtf8(it[1]), QString::fromUtf8(it[2])});
    return codes;
}

// Kinds of goods: description word and category.
struct Kind {
    const char *word;
    // Values 0 to 6 index codeLists().categories, in its order TOPS, BOTTOM, OUTER, KNIT, HOSE,
    // ACCESS, SHOES.
    int category;
};
constexpr Kind Kinds[] = {
    {"SHIRT", 0}, {"T-SHIRT", 0}, {"POLO", 0},   {"JEANS", 1},  {"CHINOS", 1}, {"SHORTS", 1},
    {"JACKET", 2}, {"COAT", 2},   {"SWEATER", 3}, {"HOODIE", 3}, {"SOCKS", 4}, {"CAP", 5},
    {"BELT", 5},  {"SCARF", 5},   {"SNEAKERS", 6}, {"BOOTS", 6},
};
// Same order as the departments list, since item() uses the audience draw as the department index.
constexpr const char *Audiences[] = {"MEN'S", "WOMEN'S", "KIDS'", "UNISEX"};
constexpr const char *Styles[] = {"CLASSIC", "SLIM", "SPORT", "BASIC", "PREMIUM", "CASUAL", "WINTER", "SUMMER"};
constexpr const char *Colors[] = {"RED", "BLUE", "BLACK", "WHITE", "GREEN", "GREY", "NAVY", "BEIGE"};
constexpr const char *Sizes[] = {"XS", "S", "M", "L", "XL", "XXL"};

QString ean13(std::uint64_t body12)
{
    // Pads to 12 digits and weights them 1, 3, 1, 3 from the left. For example, body 200000000003
    // sums to 2 + 3·3 = 11, so the check digit is (10 − 1) % 10 = 9, giving 2000000000039.
    QString digits = QString::number(body12).rightJustified(12, QLatin1Char('0'));
    int sum = 0;
    for (int i = 0; i < 12; ++i)
        sum += digits.at(i).digitValue() * (i % 2 ? 3 : 1);
    return digits + QString::number((10 - sum % 10) % 10);
}

} // namespace

const CodeLists &codeLists()
{
    // A function-local static, built on the first call; the language makes that construction
    // happen once even with both filling threads calling. The lists follow the member order of
    // CodeLists.
    static const CodeLists lists{
        list({"RETAIL", "Retail Price", "Normal shelf price", "MEMBER", "Member Price", "Loyalty card holders",
              "WHOLESALE", "Wholesale Price", "Trade customers"}),
        list({"-", "NO BRAND", "", "NWIND", "NORTHWIND", "Northwind Apparel", "KESTRL", "KESTREL", "Kestrel Outdoor",
              "LUMEN", "LUMEN", "Lumen Basics", "ORCHID", "ORCHID", "Orchid Studio", "TIDAL", "TIDAL", "Tidal Sport",
              "QUARRY", "QUARRY", "Quarry Workwear", "MAPLE", "MAPLE & CO", "Maple and Company"}),
        list({"TOPS", "TOPS", "Shirts and tees", "BOTTOM", "BOTTOMS", "Trousers and shorts", "OUTER", "OUTERWEAR",
              "Jackets and coats", "KNIT", "KNITWEAR", "Sweaters", "HOSE", "HOSIERY", "Socks", "ACCESS",
              "ACCESSORIES", "Caps, belts, scarves", "SHOES", "FOOTWEAR", "Shoes and boots"}),
        list({"-", "NO GROUP", "", "BASIC", "BASICS", "All-year range", "SEASON", "SEASONAL", "Season range",
              "PROMO", "PROMOTION", "On promotion", "CLEAR", "CLEARANCE", "Last pieces"}),
        list({"MEN", "MEN'S WEAR", "Men's department", "WOMEN", "WOMEN'S WEAR", "Women's department", "KIDS",
              "KIDS' WEAR", "Children's department", "UNISEX", "UNISEX", "Everyone"}),
        list({"SUP001", "Harbour Textiles Ltd", "", "SUP002", "Greenfield Garments", "", "SUP003",
              "O'Neill Knitting Mills", "", "SUP004", "Summit Footwear", "", "SUP005", "Crescent Accessories", "",
              "SUP006", "Lakeside Denim Co", ""}),
        list({"A01", "Aisle A bay 1", "", "A02", "Aisle A bay 2", "", "A03", "Aisle A bay 3", "", "A04",
              "Aisle A bay 4", "", "A05", "Aisle A bay 5", "", "B01", "Aisle B bay 1", "", "B02", "Aisle B bay 2", "",
              "B03", "Aisle B bay 3", "", "B04", "Aisle B bay 4", "", "B05", "Aisle B bay 5", ""}),
    };
    return lists;
}

Code store(int index)
{
    static const char *const names[] = {"Main Street", "Harbour Mall", "Station Square", "Riverside",
                                        "Old Town",    "Airport",      "Hillcrest",      "Market Hall"};
    const QString code = QStringLiteral("S%1").arg(index + 1, 3, 10, QLatin1Char('0'));
    // Index 0 gives "S001", "Main Street"; from index 8 the names become "Branch 9" and so on.
    const QString name = index < 8 ? QString::fromLatin1(names[index]) : QStringLiteral("Branch %1").arg(index + 1);
    return {code, name, QStringLiteral("Store ") + code};
}

QString terminal(int index)
{
    return QStringLiteral("%1").arg(index + 1, 2, 10, QLatin1Char('0'));
}

Item item(std::uint64_t seed, int index)
{
    const CodeLists &lists = codeLists();
    // Each item has its own generator, so item(seed, i) needs no earlier item and gives both
    // threads the same values.
    Rng rng(seed * 0x100000001b3ULL + static_cast<std::uint64_t>(index));
    Item it;
    it.pluCode = QString::number(100001 + index);
    it.linkCode = it.pluCode;
    it.pluLinkId = it.pluCode + QLatin1Char('-') + it.pluCode;
    // Barcode bodies step by 7 from 200000000003, so no two items share a main barcode.
    it.barcode = ean13(200000000000ULL + static_cast<std::uint64_t>(index) * 7 + 3);
    it.alu = QStringLiteral("ALU-") + it.pluCode;

    const int audience = rng.below(4);
    const Kind &kind = Kinds[rng.below(std::size(Kinds))];
    const char *style = Styles[rng.below(std::size(Styles))];
    // The first item keeps a plain quoted description for trying searches.
    it.desc = index == 0 ? QStringLiteral("MEN'S SHIRT")
                         : QStringLiteral("%1 %2 %3").arg(QLatin1String(Audiences[audience]), QLatin1String(style),
                                                          QLatin1String(kind.word));
    it.odesc = QStringLiteral("%1 %2").arg(QLatin1String(kind.word), it.pluCode).toLower();
    it.color = QLatin1String(Colors[rng.below(std::size(Colors))]);
    it.size = QLatin1String(Sizes[rng.below(std::size(Sizes))]);
    // The brand index starts at 1, so no item gets the "-" NO BRAND entry.
    it.brand = lists.brands[1 + rng.below(int(lists.brands.size()) - 1)].code;
    // Item 0 still makes every draw, keeping later draws in place, but its description, category
    // and department are fixed to "MEN'S SHIRT", TOPS and MEN.
    it.category = lists.categories[index == 0 ? 0 : kind.category].code;
    it.group = lists.groups[rng.below(int(lists.groups.size()))].code;
    it.department = lists.departments[index == 0 ? 0 : audience].code;
    it.shelf = lists.shelves[rng.below(int(lists.shelves.size()))].code;
    it.supplier = lists.suppliers[rng.below(int(lists.suppliers.size()))].code;

    // Unit cost runs from 1.00 to 79.99. Retail is cost times 1.40 to 2.19, floored, plus 0.90: a
    // cost of 10.00 at 1.49 gives 14.90. The levels are retail, member at 95% and wholesale at
    // cost plus 25% (12.50 here).
    it.unitCost = (100 + rng.below(7900)) / 100.0;
    const double retail = std::floor(it.unitCost * (1.4 + rng.below(80) / 100.0)) + 0.90;
    it.prices = {retail, round2(retail * 0.95), round2(it.unitCost * 1.25)};
    if (index % 7 == 3)
        it.offerPrice = round2(retail * 0.9);
    if (index % 10 == 0) {
        // Every tenth item is prepared, 20 columns to a row: index 210 is prepared item 21, at row
        // 1, column 1.
        it.csRow = (index / 10) / 20 % 30000;
        it.csCol = (index / 10) % 20;
    }
    return it;
}

} // namespace brindler::demo
