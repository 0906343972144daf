#include "DbfTable.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <shapefil.h>
#include <string>

namespace brindler {

namespace {

// shapelib strips whatever extension a name has and opens "<base>.dbf"
// (then "<base>.DBF", and "<base>.cpg" for the code page) through its file
// hooks. Handing it "<real path>.dbf" makes the base the real path; these
// hooks then open exactly that file and nothing beside it.
const QByteArray DbfSuffix = QByteArrayLiteral(".dbf");

thread_local std::string lastLibraryError;
// The first failed write or flush since the last check: shapelib itself
// ignores what its writes return, so a full disk would go unnoticed.
thread_local std::string lastWriteError;

QByteArray realName(const char *filename)
{
    const QByteArray name(filename);
    return name.endsWith(DbfSuffix) ? name.chopped(DbfSuffix.size()) : QByteArray();
}

SAFile openExact(const char *filename, const char *access)
{
    const QByteArray real = realName(filename);
    if (real.isEmpty())
        return nullptr;  // ".DBF", ".cpg", ".CPG": handheld files have no companions
    return reinterpret_cast<SAFile>(std::fopen(real.constData(), access));
}

int removeExact(const char *filename)
{
    const QByteArray real = realName(filename);
    return real.isEmpty() ? 0 : std::remove(real.constData());
}

void keepWriteError()
{
    if (lastWriteError.empty())
        lastWriteError = std::strerror(errno);
}

SAOffset writeChecked(void *data, SAOffset size, SAOffset count, SAFile file)
{
    const SAOffset written = std::fwrite(data, size, count, reinterpret_cast<FILE *>(file));
    if (written != count)
        keepWriteError();
    return written;
}

// A seek writes out what the stream holds, so it can fail as a write does;
// the stream's error flag keeps what any of them met.
SAOffset seekChecked(SAFile file, SAOffset offset, int whence)
{
    FILE *stream = reinterpret_cast<FILE *>(file);
    const int result = std::fseek(stream, long(offset), whence);
    if (result != 0 || std::ferror(stream))
        keepWriteError();
    return SAOffset(result);
}

int flushChecked(SAFile file)
{
    FILE *stream = reinterpret_cast<FILE *>(file);
    const int result = std::fflush(stream);
    if (result != 0 || std::ferror(stream))
        keepWriteError();
    return result;
}

int closeChecked(SAFile file)
{
    const int result = std::fclose(reinterpret_cast<FILE *>(file));
    if (result != 0)
        keepWriteError();
    return result;
}

// Throws when a write since the last call failed.
void requireWritten(const QString &path)
{
    if (lastWriteError.empty())
        return;
    const QString error = QString::fromLocal8Bit(lastWriteError.c_str());
    lastWriteError.clear();
    throw DbfError(QStringLiteral("Cannot write the dBase table %1: %2").arg(path, error));
}

void keepError(const char *message)
{
    lastLibraryError = message ? message : "";
}

SAHooks *exactHooks()
{
    static SAHooks hooks = [] {
        SAHooks h;
        SASetupDefaultHooks(&h);
        h.FOpen = openExact;
        h.FSeek = seekChecked;
        h.FWrite = writeChecked;
        h.FFlush = flushChecked;
        h.FClose = closeChecked;
        h.Remove = removeExact;
        h.Error = keepError;
        return h;
    }();
    return &hooks;
}

QByteArray shapelibName(const QString &path)
{
    return QFile::encodeName(path) + DbfSuffix;
}

DBFHandle handleOf(void *handle)
{
    return static_cast<DBFHandle>(handle);
}

[[noreturn]] void fail(const QString &what, const QString &path)
{
    QString message = what + QLatin1Char(' ') + path;
    if (!lastLibraryError.empty())
        message += QStringLiteral(": ") + QString::fromLocal8Bit(lastLibraryError.c_str());
    lastLibraryError.clear();
    throw DbfError(message);
}

void stampToday(DBFHandle handle)
{
    const QDate today = QDate::currentDate();
    DBFSetLastModifiedDate(handle, today.year() - 1900, today.month(), today.day());
}

} // namespace

DbfError::DbfError(const QString &message) : std::runtime_error(message.toStdString()) {}

DbfTable::DbfTable(const QString &path, Access access) : m_path(path), m_access(access)
{
    lastLibraryError.clear();
    if (!QFileInfo(path).isFile())
        throw DbfError(QStringLiteral("File not found: ") + path);
    DBFHandle handle = DBFOpenLL(shapelibName(path).constData(), access == Access::ReadWrite ? "rb+" : "rb",
                                 exactHooks());
    if (!handle)
        fail(QStringLiteral("Cannot open the dBase table"), path);
    // shapelib trusts the record count of the header: records past the end
    // of a file cut short (or a count that is simply wrong) would read as
    // empty, up to two thousand million of them. Such a file is refused.
    const int claimed = handle->nRecords;
    if (QFileInfo(path).size() < qint64(handle->nHeaderLength) + qint64(claimed) * handle->nRecordLength) {
        DBFClose(handle);
        throw DbfError(QStringLiteral("The dBase table is shorter than its header says (%1 records): %2")
                           .arg(claimed)
                           .arg(path));
    }
    m_handle = handle;
    if (access == Access::ReadWrite)
        stampToday(handle);

    const int count = DBFGetFieldCount(handle);
    for (int i = 0; i < count; ++i) {
        char name[XBASE_FLDNAME_LEN_READ + 1] = {};
        int width = 0;
        int decimals = 0;
        DBFGetFieldInfo(handle, i, name, &width, &decimals);
        m_fields.push_back({QString::fromLatin1(name), DBFGetNativeFieldType(handle, i), width, decimals});
    }
    const int records = DBFGetRecordCount(handle);
    for (int r = 0; r < records; ++r)
        if (!DBFIsRecordDeleted(handle, r))
            m_rows.push_back(r);
}

DbfTable::~DbfTable()
{
    release();
}

DbfTable::DbfTable(DbfTable &&other) noexcept
    : m_path(std::move(other.m_path)), m_access(other.m_access), m_handle(other.m_handle),
      m_fields(std::move(other.m_fields)), m_rows(std::move(other.m_rows))
{
    other.m_handle = nullptr;
}

DbfTable &DbfTable::operator=(DbfTable &&other) noexcept
{
    if (this != &other) {
        release();
        m_path = std::move(other.m_path);
        m_access = other.m_access;
        m_handle = other.m_handle;
        m_fields = std::move(other.m_fields);
        m_rows = std::move(other.m_rows);
        other.m_handle = nullptr;
    }
    return *this;
}

void DbfTable::release()
{
    if (m_handle)
        DBFClose(handleOf(m_handle));
    m_handle = nullptr;
}

void DbfTable::close()
{
    lastWriteError.clear();
    release();
    m_rows.clear();
    requireWritten(m_path);
}

namespace {

DBFHandle createTable(const QString &path, const std::vector<DbfField> &fields, const char *codePage)
{
    lastLibraryError.clear();
    DBFHandle handle = DBFCreateLL(shapelibName(path).constData(), codePage, exactHooks());
    if (!handle)
        fail(QStringLiteral("Cannot create the dBase table"), path);
    stampToday(handle);
    for (const DbfField &field : fields) {
        if (DBFAddNativeFieldType(handle, field.name.toLatin1().constData(), field.type, field.width,
                                  field.decimals) < 0) {
            DBFClose(handle);
            fail(QStringLiteral("Cannot add the field %1 to").arg(field.name), path);
        }
    }
    return handle;
}

} // namespace

void DbfTable::create(const QString &path, const std::vector<DbfField> &fields)
{
    lastWriteError.clear();
    DBFClose(createTable(path, fields, nullptr));
    try {
        requireWritten(path);
    } catch (const DbfError &) {
        QFile::remove(path);  // a header cut short is no table
        throw;
    }
}

void DbfTable::empty(const QString &path)
{
    // A new table with the fields and language driver of the old one,
    // written beside it and put in its place. (DBFCloneEmpty would do the
    // same, but some shapelib versions ignore the file hooks in it.)
    const QString fresh = path + QStringLiteral(".empty");
    QFile::remove(fresh);
    std::vector<DbfField> fields;
    QByteArray codePage;
    {
        const DbfTable source(path, Access::ReadOnly);
        fields = source.fields();
        const char *page = DBFGetCodePage(handleOf(source.m_handle));
        // Only a language driver byte: a code page named in a companion
        // file has no place beside a handheld file.
        if (page && qstrncmp(page, "LDID/", 5) == 0)
            codePage = page;
    }
    lastWriteError.clear();
    DBFHandle handle = createTable(fresh, fields, codePage.isEmpty() ? nullptr : codePage.constData());
    DBFUpdateHeader(handle);
    DBFClose(handle);
    try {
        requireWritten(fresh);
    } catch (const DbfError &) {
        QFile::remove(fresh);  // the old table stays as it was
        throw;
    }
    if (!QFile::remove(path) || !QFile::rename(fresh, path)) {
        QFile::remove(fresh);
        throw DbfError(QStringLiteral("Cannot empty the dBase table ") + path);
    }
}

bool DbfTable::copyFile(const QString &source, const QString &target)
{
    return QFileInfo(source).isFile() && QFile::copy(source, target);
}

int DbfTable::fieldIndex(const QString &name) const
{
    for (size_t i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

void DbfTable::requireFields(std::initializer_list<QString> names) const
{
    for (const QString &name : names)
        requireField(name);
}

int DbfTable::requireField(const QString &name) const
{
    const int index = fieldIndex(name);
    if (index < 0)
        throw DbfError(QStringLiteral("Field %1 not found in %2").arg(name, m_path));
    return index;
}

int DbfTable::physical(int record) const
{
    if (!m_handle)
        throw DbfError(QStringLiteral("The dBase table is closed: ") + m_path);
    if (record < 0 || record >= recordCount())
        throw DbfError(QStringLiteral("Record %1 out of range in %2").arg(record + 1).arg(m_path));
    return m_rows[size_t(record)];
}

void DbfTable::requireWritable() const
{
    if (m_access != Access::ReadWrite)
        throw DbfError(QStringLiteral("The dBase table is open for reading only: ") + m_path);
}

QString DbfTable::readString(int record, const QString &field) const
{
    const int row = physical(record);
    const char *text = DBFReadStringAttribute(handleOf(m_handle), row, requireField(field));
    return QString::fromLatin1(text ? text : "");
}

double DbfTable::readDouble(int record, const QString &field) const
{
    const int row = physical(record);
    return DBFReadDoubleAttribute(handleOf(m_handle), row, requireField(field));
}

bool DbfTable::isNull(int record, const QString &field) const
{
    const int row = physical(record);
    return DBFIsAttributeNULL(handleOf(m_handle), row, requireField(field));
}

void DbfTable::flush()
{
    // Writes the current record and the record count into the file, so
    // that another program reading it now sees the change.
    lastWriteError.clear();
    DBFUpdateHeader(handleOf(m_handle));
    requireWritten(m_path);
}

void DbfTable::writeString(int record, const QString &field, const QString &value)
{
    requireWritable();
    const int row = physical(record);
    const int index = requireField(field);
    const DbfField &def = m_fields[size_t(index)];
    QByteArray bytes = value.toLatin1();
    if (def.type == 'C')
        bytes.truncate(def.width);  // shapelib cuts it too, but reports the cut as a failure
    if (!DBFWriteStringAttribute(handleOf(m_handle), row, index, bytes.constData()))
        fail(QStringLiteral("Cannot write the field %1 of").arg(def.name), m_path);
    flush();
}

void DbfTable::writeDouble(int record, const QString &field, double value)
{
    requireWritable();
    const int row = physical(record);
    const int index = requireField(field);
    const DbfField &def = m_fields[size_t(index)];
    // shapelib would store the leading characters of a number too wide for
    // its field: a different number. Refuse it instead.
    const QString text = QString::number(value, 'f', def.decimals);
    if (!std::isfinite(value) || text.size() > def.width)
        throw DbfError(QStringLiteral("The value %1 does not fit the field %2 (width %3, %4 decimals) of %5")
                           .arg(text, def.name)
                           .arg(def.width)
                           .arg(def.decimals)
                           .arg(m_path));
    if (!DBFWriteDoubleAttribute(handleOf(m_handle), row, index, value))
        fail(QStringLiteral("Cannot write the field %1 of").arg(def.name), m_path);
    flush();
}

int DbfTable::appendRecord()
{
    requireWritable();
    if (!m_handle)
        throw DbfError(QStringLiteral("The dBase table is closed: ") + m_path);
    if (m_fields.empty())
        throw DbfError(QStringLiteral("The dBase table has no fields: ") + m_path);
    DBFHandle handle = handleOf(m_handle);
    const int row = DBFGetRecordCount(handle);
    reserveRecord(row);
    // Writing a field of the record one past the end appends a blank record.
    static char blank[] = "";
    if (!DBFWriteAttributeDirectly(handle, row, 0, blank))
        fail(QStringLiteral("Cannot append a record to"), m_path);
    flush();
    m_rows.push_back(row);
    return recordCount() - 1;
}

void DbfTable::reserveRecord(int row)
{
    // The new record's bytes are claimed through a file of our own before
    // shapelib writes them: on a full disk this write fails and the table
    // is put back as it was, where shapelib would already have counted a
    // record it could not write, leaving a table that no longer opens.
    DBFHandle handle = handleOf(m_handle);
    const qint64 at = qint64(handle->nHeaderLength) + qint64(row) * handle->nRecordLength;
    QFile file(m_path);
    if (!file.open(QIODevice::ReadWrite | QIODevice::Unbuffered))
        throw DbfError(QStringLiteral("Cannot write the dBase table %1: %2").arg(m_path, file.errorString()));
    const qint64 size = file.size();
    QByteArray tail;
    if (file.seek(at))
        tail = file.readAll();
    const QByteArray blank = QByteArray(handle->nRecordLength, ' ') + '\x1a';
    if (file.seek(at) && file.write(blank) == blank.size())
        return;
    const QString error = file.errorString();
    file.unsetError();
    if (file.seek(at))
        file.write(tail);
    file.resize(size);
    throw DbfError(QStringLiteral("Cannot write the dBase table %1: %2").arg(m_path, error));
}

void DbfTable::deleteRecord(int record)
{
    requireWritable();
    const int row = physical(record);
    if (!DBFMarkRecordDeleted(handleOf(m_handle), row, 1))
        fail(QStringLiteral("Cannot delete a record of"), m_path);
    flush();
    m_rows.erase(m_rows.begin() + record);
}

} // namespace brindler
