// The dialog's remembered inputs in Brindle.ini and the item defaults of
// Setup.ini, with the conversion error of a numeric default that is not a
// number.

#include "Conversion.h"
#include "ImportFixture.h"
#include "ImportSettings.h"
#include "IniFile.h"
#include "ItemDefaults.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace brindler::import {
namespace {

// Raw bytes with no encoding step, so each test controls the line ends and the case exactly.
void writeText(const QString &path, const QByteArray &text)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

TEST(ImportSettingsFile, DefaultsWithoutAFileAndRoundTripThroughIt)
{
    QTemporaryDir dir;
    // With no Brindle.ini, every field is empty except the separator, which defaults to a comma.
    const ImportSettings none = ImportSettings::load(dir.path());
    EXPECT_EQ(none.customer, QString());
    EXPECT_EQ(none.fileName, QString());
    EXPECT_EQ(none.supplier, QString());
    EXPECT_EQ(none.priceLevel, QString());
    EXPECT_EQ(none.separator, QStringLiteral(","));

    // A comment and an unrelated section are written first, so the test can show that saving keeps
    // them.
    writeText(dir.filePath(QStringLiteral("Brindle.ini")), "; kept\n[LEVEL_2]\n6.=1\n");
    // A quote-comma-quote separator and a file name with a blank must both survive the ini round
    // trip.
    ImportSettings mine{QStringLiteral("MERLE"), QStringLiteral("/data/in file.txt"), QStringLiteral("SUP1"),
                        QStringLiteral("RETAIL"), QStringLiteral("\",\"")};
    mine.save(dir.path());
    const ImportSettings back = ImportSettings::load(dir.path());
    EXPECT_EQ(back.customer, mine.customer);
    EXPECT_EQ(back.fileName, mine.fileName);
    EXPECT_EQ(back.supplier, mine.supplier);
    EXPECT_EQ(back.priceLevel, mine.priceLevel);
    EXPECT_EQ(back.separator, mine.separator);
    // The rest of the file stays.
    const IniFile ini(dir.filePath(QStringLiteral("Brindle.ini")));
    // Looked up as level_2 while the file says LEVEL_2, so section lookup here ignores case.
    EXPECT_EQ(ini.readString(QStringLiteral("level_2"), QStringLiteral("6.")), QStringLiteral("1"));

    // An empty separator is remembered as empty, not as the default.
    mine.separator.clear();
    mine.save(dir.path());
    // The test requires load to tell an empty key from an absent one; only an absent key gives the
    // comma.
    EXPECT_EQ(ImportSettings::load(dir.path()).separator, QString());
}

TEST(ItemDefaultsFile, ReadsEveryKeyAsItStands)
{
    QTemporaryDir dir;
    const ItemDefaults none = ItemDefaults::load(dir.path());
    EXPECT_EQ(none.reorderLevel, 1);
    EXPECT_EQ(none.normalOrder, 1);
    EXPECT_EQ(none.minQty, 1);
    EXPECT_EQ(none.maxQty, 1);
    EXPECT_EQ(none.commissionRate, 0);
    EXPECT_EQ(none.discountable, QStringLiteral("T"));
    EXPECT_EQ(none.active, QStringLiteral("T"));
    EXPECT_EQ(none.salesPerson, QStringLiteral("F"));
    EXPECT_EQ(none.belowCost, QStringLiteral("F"));
    EXPECT_EQ(none.snTracking, QStringLiteral("F"));
    EXPECT_EQ(none.brand, QStringLiteral("-"));
    EXPECT_EQ(none.group, QStringLiteral("-"));
    EXPECT_EQ(none.uom, QString());

    // The lower-case section and key show that lookup ignores case. " 3 " shows that blanks around
    // a number are accepted, and 1e2 shows that exponent form reads as 100.
    writeText(dir.filePath(QStringLiteral("Setup.ini")),
              "[general]\nreorder_level=2.5\nNORMAL_ORDER= 3 \nMIN_QTY=-4\nMAX_QTY=1e2\nCOMMISSION_RATE=7.25\n"
              "DISCOUNTABLE=f\nACTIVE=F\nSALESPERSON=t\nBELOW_COST=T\nSN_TRACKING=T\n"
              "DEFAULT_BRAND=br1\nDEFAULT_GROUP=GR1\nDEFAULT_UOM=pcs\n");
    const ItemDefaults d = ItemDefaults::load(dir.path());
    // reorderLevel keeps its fraction, so it is not rounded to a whole number.
    EXPECT_EQ(d.reorderLevel, 2.5);
    EXPECT_EQ(d.normalOrder, 3);
    EXPECT_EQ(d.minQty, -4);
    EXPECT_EQ(d.maxQty, 100);
    EXPECT_EQ(d.commissionRate, 7.25);
    // Texts are not upper-cased.
    EXPECT_EQ(d.discountable, QStringLiteral("f"));
    EXPECT_EQ(d.salesPerson, QStringLiteral("t"));
    EXPECT_EQ(d.brand, QStringLiteral("br1"));
    EXPECT_EQ(d.uom, QStringLiteral("pcs"));
}

TEST(ItemDefaultsFile, ANumericKeyThatIsNoNumberFailsWithTheConversionError)
{
    struct Case {
        const char *key;
        const char *value;
    } cases[] = {
        {"REORDER_LEVEL", "abc"}, {"NORMAL_ORDER", ""},   {"MIN_QTY", "1,5"},
        {"MAX_QTY", "1.000,00"},  {"COMMISSION_RATE", "nan"}, {"MAX_QTY", "0x10"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        // A fresh folder per case, so only the one bad key is present.
        QTemporaryDir dir;
        writeText(dir.filePath(QStringLiteral("Setup.ini")),
                  QByteArray("[GENERAL]\n") + c.key + "=" + c.value + "\n");
        try {
            ItemDefaults::load(dir.path());
            FAIL() << c.value << " was taken as a number";
        } catch (const ConversionError &error) {
            EXPECT_EQ(QString::fromStdString(error.what()),
                      QStringLiteral("'%1' is not a valid floating point value").arg(QLatin1String(c.value)));
        }
    }
}

} // namespace
} // namespace brindler::import
