#pragma once
// A dBase table (the classic .dbf layout) read and written through
// shapelib, under any file name: the handheld data files carry their own
// extensions ("001#A1.#dt"), which shapelib alone would swap for ".dbf".
//
//   DbfTable file(path);                       // opened for reading and writing
//   for (int r = 0; r < file.recordCount(); ++r)
//       total += file.readDouble(r, "QUANTITY");
//   const int added = file.appendRecord();
//   file.writeString(added, "CODE", code);     // on disk at once
//
// Records are numbered from 0 in file order. Records marked deleted (by
// deleteRecord() or by another dBase program) are skipped: they are not
// counted, read or numbered. Text is stored in Latin-1. Every failure
// throws DbfError naming the file.

#include <QString>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <vector>

namespace brindler {

class DbfError : public std::runtime_error {
public:
    explicit DbfError(const QString &message);
    QString message() const { return QString::fromStdString(what()); }
};

struct DbfField {
    QString name;
    char type = 'C';  // dBase type letter: 'C' character, 'N' numeric, 'F' float, 'L', 'D'
    int width = 0;
    int decimals = 0;
    bool operator==(const DbfField &) const = default;
};

class DbfTable {
public:
    enum class Access { ReadOnly, ReadWrite };

    explicit DbfTable(const QString &path, Access access = Access::ReadWrite);
    ~DbfTable();
    DbfTable(DbfTable &&other) noexcept;
    DbfTable &operator=(DbfTable &&other) noexcept;
    DbfTable(const DbfTable &) = delete;
    DbfTable &operator=(const DbfTable &) = delete;

    // Creates (or replaces) a table with the fields and no records.
    static void create(const QString &path, const std::vector<DbfField> &fields);
    // Replaces the file by an empty table of the same structure.
    static void empty(const QString &path);
    // A byte-for-byte copy; false when the source is missing or the copy
    // cannot be written. An existing target is not replaced.
    static bool copyFile(const QString &source, const QString &target);

    const QString &path() const { return m_path; }
    bool isOpen() const { return m_handle != nullptr; }
    // Writes what is pending and closes the file; reads then throw.
    void close();

    const std::vector<DbfField> &fields() const { return m_fields; }
    // Index of a field by name (any letter case), -1 when absent.
    int fieldIndex(const QString &name) const;
    bool hasField(const QString &name) const { return fieldIndex(name) >= 0; }
    // Throws DbfError "Field X not found in PATH" for the first of `names`
    // the file lacks, so that a job refuses a file before its first write.
    void requireFields(std::initializer_list<QString> names) const;

    int recordCount() const { return int(m_rows.size()); }

    // Text without the blanks dBase pads it with; a number as the text it holds.
    QString readString(int record, const QString &field) const;
    // A number field's value; an empty (null) field reads 0.
    double readDouble(int record, const QString &field) const;
    bool isNull(int record, const QString &field) const;

    // Each write reaches the disk at once. A text longer than the field is
    // cut to its width (as every dBase program does); a number that does
    // not fit its width throws instead of being stored cut.
    void writeString(int record, const QString &field, const QString &value);
    void writeDouble(int record, const QString &field, double value);

    // Appends a record with every field empty; returns its number.
    int appendRecord();
    // Marks the record deleted; the records after it move up by one.
    void deleteRecord(int record);

private:
    int physical(int record) const;
    int requireField(const QString &name) const;
    void requireWritable() const;
    void flush();
    void release();
    void reserveRecord(int row);

    QString m_path;
    Access m_access = Access::ReadOnly;
    void *m_handle = nullptr;  // shapelib's DBFHandle
    std::vector<DbfField> m_fields;
    std::vector<int> m_rows;  // physical record of each live record
};

} // namespace brindler
