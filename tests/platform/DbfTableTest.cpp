// DbfTable against files it did not write and files read by other readers:
// a table put together byte by byte from the dBase III layout, and tables
// written and read by python3-dbf, all under handheld names that do not end
// in ".dbf".

#include "DbfTable.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <csignal>
#include <sys/resource.h>
#include <gtest/gtest.h>

namespace brindler {
namespace {

// ---- dBase III layout, written and read here without shapelib ----------

struct RawField {
    QByteArray name;
    // Type letter as this file uses it: 'C' for text, 'N' for numbers.
    char type;
    // Bytes the field takes in every record. rawTable stores it in one descriptor byte, so it must
    // stay below 256.
    int width;
    int decimals;
};

// Record length comes to 1 + 40 + 40 + 12 + 12 + 12 + 1 = 118 bytes, and header length to 32 + 6 *
// 32 + 1 = 225 bytes.
const std::vector<RawField> HandheldLayout{{"CODE", 'C', 40, 0},     {"DESCRIP", 'C', 40, 0},
                                           {"QUANTITY", 'N', 12, 3}, {"PRICE", 'N', 12, 2},
                                           {"COST", 'N', 12, 2},     {"UPDATED", 'C', 1, 0}};

// Stores the low `size` bytes of value, lowest first. For example, 225 with size 2 gives bytes E1
// 00. The array must already reach at + size.
void putLe(QByteArray &bytes, int at, quint32 value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes[at + i] = char((value >> (8 * i)) & 0xff);
}

// Walks from the highest byte down, shifting in one byte at a time. For example, E1 00 gives (0 <<
// 8) | 0xE1 = 225.
quint32 getLe(const QByteArray &bytes, int at, int size)
{
    quint32 value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | quint8(bytes[at + i]);
    return value;
}

// One record: deletion flag and the values as dBase stores them (text left
// aligned and blank filled, numbers right aligned).
QByteArray rawRecord(const std::vector<RawField> &fields, const QList<QByteArray> &values, bool deleted = false)
{
    // The record starts with the deletion flag byte: '*' for deleted, blank for live.
    QByteArray record(1, deleted ? '*' : ' ');
    for (size_t i = 0; i < fields.size(); ++i) {
        // QList::value returns an empty array past the end of the list, so a short list leaves the
        // trailing fields blank.
        const QByteArray value = values.value(int(i));
        // The third argument truncates, so a value wider than its field is cut to the width rather
        // than shifting later fields.
        record += fields[i].type == 'C' ? value.leftJustified(fields[i].width, ' ', true)
                                        : value.rightJustified(fields[i].width, ' ', true);
    }
    return record;
}

QByteArray rawTable(const std::vector<RawField> &fields, const QList<QByteArray> &records)
{
    // Starts at 1 for the deletion flag byte.
    int recordLength = 1;
    for (const RawField &f : fields)
        recordLength += f.width;
    // 32 bytes of file header, 32 per field descriptor and 1 for the 0x0d terminator.
    const int headerLength = 32 + 32 * int(fields.size()) + 1;
    QByteArray bytes(32, '\0');
    // The writing test expects the same first byte from files that DbfTable creates.
    bytes[0] = 0x03;
    bytes[1] = char(124);  // 2024
    bytes[2] = 5;
    bytes[3] = 17;
    // The record count is 4 bytes at offset 4; the header and record lengths are 2 bytes each at
    // offsets 8 and 10. readRaw reads the same offsets back.
    putLe(bytes, 4, quint32(records.size()), 4);
    putLe(bytes, 8, quint32(headerLength), 2);
    putLe(bytes, 10, quint32(recordLength), 2);
    for (const RawField &f : fields) {
        // The name is zero-padded from byte 0, the type goes at byte 11, the width at 16 and the
        // decimals at 17.
        QByteArray descriptor(32, '\0');
        descriptor.replace(0, f.name.size(), f.name);
        descriptor[11] = f.type;
        descriptor[16] = char(f.width);
        descriptor[17] = char(f.decimals);
        bytes += descriptor;
    }
    // Ends the descriptors; readRaw stops its field loop on this byte.
    bytes += char(0x0d);
    for (const QByteArray &record : records)
        bytes += record;
    // End-of-file mark. The "without the end-of-file mark" case expects DbfTable to open the file
    // without it.
    bytes += char(0x1a);
    return bytes;
}

// Decoded independently of DbfTable, so tests can check the bytes the class wrote rather than its
// own reading of them.
struct RawTable {
    std::vector<RawField> fields;
    // The count the header states, deleted records included.
    int headerRecordCount = 0;
    QList<QByteArray> flags;             // "*" or " " per record
    QList<QList<QByteArray>> values;     // trimmed
};

RawTable readRaw(const QByteArray &bytes)
{
    RawTable table;
    // Counts and lengths are taken as the header gives them. Record r is located at headerLength +
    // r * recordLength.
    table.headerRecordCount = int(getLe(bytes, 4, 4));
    const int headerLength = int(getLe(bytes, 8, 2));
    const int recordLength = int(getLe(bytes, 10, 2));
    // Descriptors are read 32 bytes at a time from offset 32, until a descriptor position starts
    // with 0x0d.
    for (int at = 32; bytes[at] != char(0x0d); at += 32) {
        const QByteArray name = bytes.mid(at, 11);
        // Width and decimals are read as unsigned bytes, so a width above 127 does not turn
        // negative.
        table.fields.push_back({name.left(name.indexOf('\0')), bytes[at + 11], quint8(bytes[at + 16]),
                                quint8(bytes[at + 17])});
    }
    for (int r = 0; r < table.headerRecordCount; ++r) {
        const QByteArray record = bytes.mid(headerLength + r * recordLength, recordLength);
        table.flags << record.left(1);
        QList<QByteArray> values;
        int offset = 1;
        for (const RawField &f : table.fields) {
            // Trimming makes a blank field compare as an empty array and strips the padding of
            // right-aligned numbers.
            values << record.mid(offset, f.width).trimmed();
            offset += f.width;
        }
        table.values << values;
    }
    return table;
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    // A missing or unreadable file gives empty bytes, which the later comparisons then fail on.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // An ASSERT in a void helper leaves only the helper; the calling test goes on after the
    // failure.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// The layout as DbfField values, used both to create tables and to compare with
// DbfTable::fields().
std::vector<DbfField> handheldFields()
{
    std::vector<DbfField> fields;
    for (const RawField &f : HandheldLayout)
        fields.push_back({QString::fromLatin1(f.name), f.type, f.width, f.decimals});
    return fields;
}

// ---- python3-dbf, another dBase reader and writer ----------------------

const QString Python = QStringLiteral("/usr/bin/python3");

// True only when python3 runs "import dbf" within 60 seconds and exits normally with code 0.
bool pythonDbfAvailable()
{
    QProcess probe;
    probe.start(Python, {QStringLiteral("-c"), QStringLiteral("import dbf")});
    return probe.waitForFinished(60000) && probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0;
}

// Runs a python script with the dbf module; returns its standard output.
QString runPython(const QString &script, const QStringList &arguments)
{
    QProcess process;
    // Warnings are ignored; the arguments after the script reach it as sys.argv[1:].
    process.start(Python, QStringList{QStringLiteral("-W"), QStringLiteral("ignore"), QStringLiteral("-c"), script} +
                              arguments);
    EXPECT_TRUE(process.waitForFinished(60000));
    // Standard error is shown only with a failure. Standard output is returned in either case.
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

class DbfTableTest : public ::testing::Test {
protected:
    QString path(const QString &name) const { return dir.filePath(name); }
    // File names only, sorted, so a test can assert that no extra file appeared beside its table.
    QStringList entries() const { return QDir(dir.path()).entryList(QDir::Files, QDir::Name); }
    QTemporaryDir dir;
};

TEST_F(DbfTableTest, ReadsATableWrittenByHandUnderItsOwnExtension)
{
    // The name does not end in ".dbf"; the last check proves DbfTable created nothing beside it.
    const QString file = path(QStringLiteral("001#A1.#dt"));
    // Three records: the middle one is deleted, and the third has blank PRICE and UPDATED fields
    // and a negative quantity.
    writeBytes(file, rawTable(HandheldLayout,
                              {rawRecord(HandheldLayout, {"P100", "Blue mug", "3.000", "4.50", "2.25", "F"}),
                               rawRecord(HandheldLayout, {"GONE", "deleted line", "9.000"}, true),
                               rawRecord(HandheldLayout, {"P200", "Tea, green", "-1.500", "", "0.10", ""})}));

    DbfTable table(file, DbfTable::Access::ReadOnly);
    EXPECT_EQ(table.fields(), handheldFields());
    // Indexes count live records only, so rows 0 and 1 are file records 1 and 3.
    ASSERT_EQ(table.recordCount(), 2);  // the deleted record is skipped
    struct Expected {
        QString code, descrip;
        double quantity, price, cost;
        bool priceNull;
        QString updated;
    };
    const Expected rows[] = {{"P100", "Blue mug", 3, 4.5, 2.25, false, "F"},
                             {"P200", "Tea, green", -1.5, 0, 0.1, true, ""}};
    for (int r = 0; r < 2; ++r) {
        SCOPED_TRACE(r);
        // Lower-case "code" is expected to find CODE.
        EXPECT_EQ(table.readString(r, QStringLiteral("code")), rows[r].code);
        EXPECT_EQ(table.readString(r, QStringLiteral("DESCRIP")), rows[r].descrip);
        EXPECT_DOUBLE_EQ(table.readDouble(r, QStringLiteral("QUANTITY")), rows[r].quantity);
        EXPECT_DOUBLE_EQ(table.readDouble(r, QStringLiteral("PRICE")), rows[r].price);
        // A blank PRICE reads as 0, and isNull is what tells it apart from a stored zero.
        EXPECT_EQ(table.isNull(r, QStringLiteral("PRICE")), rows[r].priceNull);
        EXPECT_DOUBLE_EQ(table.readDouble(r, QStringLiteral("COST")), rows[r].cost);
        EXPECT_EQ(table.readString(r, QStringLiteral("UPDATED")), rows[r].updated);
    }
    // Index 2 is past the two live records, though the file holds three.
    EXPECT_THROW(table.readString(2, QStringLiteral("CODE")), DbfError);
    EXPECT_THROW(table.readString(0, QStringLiteral("NOFIELD")), DbfError);
    // Writing is refused outright by a table opened read-only.
    EXPECT_THROW(table.appendRecord(), DbfError);  // opened for reading only
    EXPECT_EQ(entries(), QStringList{QStringLiteral("001#A1.#dt")});
}

TEST_F(DbfTableTest, WritesWhatTheDBaseLayoutSaysAtEachStep)
{
    const QString file = path(QStringLiteral("002#B7.#dt"));
    DbfTable::create(file, handheldFields());
    // Opened without an access argument, and appendRecord must still succeed here.
    DbfTable table(file);
    const int first = table.appendRecord();
    table.writeString(first, QStringLiteral("CODE"), QStringLiteral("P1"));
    // Expected on disk as single Latin-1 bytes (E9 and E8), not UTF-8.
    table.writeString(first, QStringLiteral("DESCRIP"), QStringLiteral("Caf\u00e9 cr\u00e8me"));
    table.writeDouble(first, QStringLiteral("QUANTITY"), 2.5);
    // With 2 decimals, 12.345 is expected on disk as "12.35".
    table.writeDouble(first, QStringLiteral("PRICE"), 12.345);
    // Posted at once: another reader sees the record while the table is open.
    RawTable seen = readRaw(fileBytes(file));
    ASSERT_EQ(seen.headerRecordCount, 1);
    EXPECT_EQ(seen.values[0][0], QByteArray("P1"));
    EXPECT_EQ(seen.values[0][1], QByteArray("Caf\xe9 cr\xe8me"));
    EXPECT_EQ(seen.values[0][2], QByteArray("2.500"));
    EXPECT_EQ(seen.values[0][3], QByteArray("12.35"));
    EXPECT_EQ(seen.values[0][4], QByteArray());  // never written: blank, not "****"

    const int second = table.appendRecord();
    // 50 characters into a 40-byte field: the bytes are checked after close to be cut to 40.
    table.writeString(second, QStringLiteral("CODE"), QString(50, QLatin1Char('x')));
    table.writeDouble(second, QStringLiteral("QUANTITY"), 7);
    const int third = table.appendRecord();
    table.writeString(third, QStringLiteral("CODE"), QStringLiteral("P3"));
    // Deleting shifts the live indexes: P3 moves from 2 to 1 and the count drops to 2, while the
    // file keeps all three records with a '*' flag on the second.
    table.deleteRecord(second);
    EXPECT_EQ(table.recordCount(), 2);
    EXPECT_EQ(table.readString(1, QStringLiteral("CODE")), QStringLiteral("P3"));

    // A number too wide for its field is refused, the stored one kept.
    EXPECT_THROW(table.writeDouble(0, QStringLiteral("QUANTITY"), 123456789.0), DbfError);
    // Index 0 is still the P1 record, whose 2.5 must survive the refused write.
    EXPECT_DOUBLE_EQ(table.readDouble(0, QStringLiteral("QUANTITY")), 2.5);
    table.close();

    const QByteArray bytes = fileBytes(file);
    seen = readRaw(bytes);
    // Rechecks the whole file after close: version byte, every descriptor, the count that includes
    // the deleted record, and the flags.
    EXPECT_EQ(bytes[0], char(0x03));
    ASSERT_EQ(seen.fields.size(), HandheldLayout.size());
    for (size_t i = 0; i < HandheldLayout.size(); ++i) {
        EXPECT_EQ(seen.fields[i].name, HandheldLayout[i].name);
        EXPECT_EQ(seen.fields[i].type, HandheldLayout[i].type);
        EXPECT_EQ(seen.fields[i].width, HandheldLayout[i].width);
        EXPECT_EQ(seen.fields[i].decimals, HandheldLayout[i].decimals);
    }
    ASSERT_EQ(seen.headerRecordCount, 3);
    EXPECT_EQ(seen.flags, (QList<QByteArray>{" ", "*", " "}));
    EXPECT_EQ(seen.values[1][0], QByteArray(40, 'x'));  // text cut to the field's width
    EXPECT_EQ(seen.values[1][2], QByteArray("7.000"));
    // Nothing else was created beside the file: no ".dbf" twin, no ".cpg".
    EXPECT_EQ(entries(), QStringList{QStringLiteral("002#B7.#dt")});
}

TEST_F(DbfTableTest, EmptyKeepsTheStructureAndCopyIsByteForByte)
{
    // The template keeps a ".dbf" name; the copy gets a handheld name.
    const QString templ = path(QStringLiteral("Template.dbf"));
    const QByteArray templateBytes =
        rawTable(HandheldLayout, {rawRecord(HandheldLayout, {"T1", "left in the template", "1.000"})});
    writeBytes(templ, templateBytes);
    const QString copy = path(QStringLiteral("001#C3.#dt"));

    // copyFile reports failure by returning false rather than throwing; the copy must match the
    // template byte for byte.
    ASSERT_TRUE(DbfTable::copyFile(templ, copy));
    EXPECT_EQ(fileBytes(copy), templateBytes);
    EXPECT_FALSE(DbfTable::copyFile(templ, copy));  // an existing file is not replaced
    EXPECT_FALSE(DbfTable::copyFile(path(QStringLiteral("none.dbf")), path(QStringLiteral("x.#dt"))));

    // Emptying the copy must leave the template untouched and keep the copy's descriptors while
    // its count drops to 0.
    DbfTable::empty(copy);
    EXPECT_EQ(fileBytes(templ), templateBytes);
    const RawTable seen = readRaw(fileBytes(copy));
    EXPECT_EQ(seen.headerRecordCount, 0);
    DbfTable table(copy);
    EXPECT_EQ(table.recordCount(), 0);
    EXPECT_EQ(table.fields(), handheldFields());
    EXPECT_EQ(entries(), (QStringList{QStringLiteral("001#C3.#dt"), QStringLiteral("Template.dbf")}));

    // Opening a missing file throws rather than creating it.
    EXPECT_THROW(DbfTable(path(QStringLiteral("missing.#dt"))), DbfError);
}

// Files may not grow past `bytes` while it lives: the kernel refuses the
// write as it refuses one on a full disk.
class FileSizeLimit {
public:
    // Lowers only the soft limit. SIGXFSZ is ignored, so a write past the limit fails with an
    // error instead of ending the test process.
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_old);
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // The limit is restored before the handler, so no write in between can meet the default signal
    // action.
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_handler);
    }

private:
    rlimit m_old{};
    void (*m_handler)(int) = nullptr;
};

TEST_F(DbfTableTest, AWriteTheDiskRefusesIsAnErrorNamingTheTable)
{
    const QString file = path(QStringLiteral("001#C4.#dt"));
    const QByteArray bytes = rawTable(HandheldLayout, {rawRecord(HandheldLayout, {"K1", "kept", "2.000"})});
    writeBytes(file, bytes);
    {
        DbfTable table(file, DbfTable::Access::ReadWrite);
        // Set after the table is opened, at the file's current size, so the open succeeds and any
        // growth, such as an appended record, is refused.
        const FileSizeLimit full(rlim_t(bytes.size()));
        try {
            table.writeString(table.appendRecord(), QStringLiteral("CODE"), QStringLiteral("K2"));
            ADD_FAILURE() << "an entry the disk refused was taken as written";
        } catch (const DbfError &error) {
            // The error text must contain the table's path.
            EXPECT_TRUE(QString::fromUtf8(error.what()).contains(file)) << error.what();
        }
    }
    // Reopened after the limit is lifted: the first record must be intact.
    EXPECT_EQ(DbfTable(file).readString(0, QStringLiteral("CODE")), QStringLiteral("K1"));

    // Emptying writes a fresh table beside the old one; the old one stays
    // whole when the fresh one cannot be written.
    {
        // 64 bytes is below the 225-byte header, so the fresh table cannot be written.
        const FileSizeLimit full(64);
        EXPECT_THROW(DbfTable::empty(file), DbfError);
    }
    // Compared as hex, so a failure prints readable bytes.
    EXPECT_EQ(fileBytes(file).toHex().toStdString(), bytes.toHex().toStdString());
    // No partly written fresh table may be left beside the old one.
    EXPECT_EQ(entries(), QStringList{QStringLiteral("001#C4.#dt")});
}

TEST_F(DbfTableTest, RefusesATableShorterThanItsHeaderSays)
{
    const QByteArray whole =
        rawTable(HandheldLayout, {rawRecord(HandheldLayout, {"P1", "first"}), rawRecord(HandheldLayout, {"P2"})});
    // Read back from the built header: 118 for this layout.
    const int recordLength = int(getLe(whole, 10, 2));
    QByteArray hugeCount = whole;
    // Claims 0x7fffffff records while only two follow.
    putLe(hugeCount, 4, 0x7fffffff, 4);
    struct Case {
        const char *name;
        QByteArray bytes;
        int records;  // -1: refused
    } cases[] = {
        {"whole", whole, 2},
        {"without the end-of-file mark", whole.chopped(1), 2},
        {"last record cut by a byte", whole.chopped(2), -1},
        {"last record missing", whole.chopped(1 + recordLength), -1},
        {"a count of two thousand million", hugeCount, -1},
    };
    // One file is rewritten by each case in turn.
    const QString file = path(QStringLiteral("003#D1.#dt"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        writeBytes(file, c.bytes);
        if (c.records >= 0) {
            // Whole and mark-less files open; the others must throw.
            EXPECT_EQ(DbfTable(file, DbfTable::Access::ReadOnly).recordCount(), c.records);
            continue;
        }
        try {
            DbfTable table(file, DbfTable::Access::ReadOnly);
            ADD_FAILURE() << "opened with " << table.recordCount() << " records";
        } catch (const DbfError &e) {
            // The message must start with this fixed text and end with the path.
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("The dBase table is shorter than its header says")))
                << e.what();
            EXPECT_TRUE(e.message().endsWith(file)) << e.what();
        }
    }
}

TEST_F(DbfTableTest, ExchangesFilesWithPythonDbf)
{
    // Skipped, not failed, when python3 or its dbf module is missing.
    if (!pythonDbfAvailable())
        GTEST_SKIP() << "python3-dbf is not installed";

    // Written by python3-dbf (as a .dbf, renamed to a handheld name), read here.
    const QString fromPython = path(QStringLiteral("py.dbf"));
    // Python writes a dBase III table with this layout: three records, the third deleted.
    runPython(QStringLiteral("import dbf, sys\n"
                             "t = dbf.Table(sys.argv[1], 'CODE C(40); DESCRIP C(40); QUANTITY N(12,3); "
                             "PRICE N(12,2); COST N(12,2); UPDATED C(1)', dbf_type='db3')\n"
                             "t.open(dbf.READ_WRITE)\n"
                             "t.append(('A-1', 'Apples', 4.5, 1.25, 0.8, 'T'))\n"
                             "t.append(('B-2', 'Bread', 12, 2.5, 1.75, 'F'))\n"
                             "t.append(('C-3', 'Cut', 1, 1, 1, 'F'))\n"
                             "dbf.delete(t[2])\n"
                             "t.close()\n"),
              {fromPython});
    const QString handheld = path(QStringLiteral("003#P1.#dt"));
    // Renamed so DbfTable opens it under a handheld name.
    ASSERT_TRUE(QFile::rename(fromPython, handheld));
    {
        DbfTable table(handheld);
        // The deleted C-3 is skipped.
        ASSERT_EQ(table.recordCount(), 2);
        EXPECT_EQ(table.readString(1, QStringLiteral("CODE")), QStringLiteral("B-2"));
        EXPECT_EQ(table.readString(1, QStringLiteral("DESCRIP")), QStringLiteral("Bread"));
        EXPECT_DOUBLE_EQ(table.readDouble(0, QStringLiteral("QUANTITY")), 4.5);
        EXPECT_DOUBLE_EQ(table.readDouble(1, QStringLiteral("COST")), 1.75);
        // And edited here, then read back by python3-dbf.
        table.writeDouble(0, QStringLiteral("QUANTITY"), 6);
        const int added = table.appendRecord();
        table.writeString(added, QStringLiteral("CODE"), QStringLiteral("D-4"));
        table.writeDouble(added, QStringLiteral("PRICE"), 3.5);
    }
    // A second table made here holds one record with only CODE set.
    DbfTable::create(path(QStringLiteral("new.#dt")), handheldFields());
    {
        DbfTable table(path(QStringLiteral("new.#dt")));
        table.writeString(table.appendRecord(), QStringLiteral("CODE"), QStringLiteral("N1"));
    }
    // Copies each file to name + '.dbf' and opens the copy. It prints the field names, then each
    // undeleted row, with None printed as empty and other values stripped.
    const QString listing = QStringLiteral(
        "import dbf, sys, shutil\n"
        "for name in sys.argv[1:]:\n"
        "    shutil.copy(name, name + '.dbf')\n"
        "    t = dbf.Table(name + '.dbf')\n"
        "    t.open()\n"
        "    print(','.join(dbf.field_names(t)))\n"
        "    for r in t:\n"
        "        if not dbf.is_deleted(r):\n"
        "            print('|'.join(str(v).strip() if v is not None else '' for v in r))\n"
        "    t.close()\n");
    // Field names come back lower case. The whole number 6 prints as "6.0", and never-written
    // numeric fields print empty, so D-4 shows only its price and N1 only its code.
    EXPECT_EQ(runPython(listing, {handheld, path(QStringLiteral("new.#dt"))}),
              QStringLiteral("code,descrip,quantity,price,cost,updated\n"
                             "A-1|Apples|6.0|1.25|0.8|T\n"
                             "B-2|Bread|12.0|2.5|1.75|F\n"
                             "D-4|||3.5||\n"
                             "code,descrip,quantity,price,cost,updated\n"
                             "N1|||||\n"));
}

} // namespace
} // namespace brindler
