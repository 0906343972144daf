/*
 * Builds the paths of the sales text files and their hidden pending copies, writes and renames
 * them with fsync so they survive a crash, and formats and parses the amounts they hold.
 * writeDurably puts a file under its pending name, and renameDurably later gives it the real name
 * and syncs the folder entry. readSalesLines splits a file into lines before decoding it, so a bad
 * byte sequence marks only its own line. The folder helpers refuse a store code that would reach
 * outside its store folder.
 */
#include "SalesFiles.h"

#include "uni_Message.h"

#include <QDir>
#include <QFileInfo>
#include <QVariant>
#include <cmath>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace brindler::posting {

FolderError::FolderError(const QString &folder)
    : std::runtime_error((QStringLiteral("Cannot Create ") + folder).toStdString()), m_folder(folder)
{
}

QString salesFolder(const QString &programFolder)
{
    return programFolder + QStringLiteral("/Data/Z/");
}

QString monthFolder(const QString &salesFolder, const QString &store, const QDate &date)
{
    // The year is padded to four digits and the month to two, so month 3 gives "M03".
    return salesFolder + store + QLatin1Char('/') + QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0')) +
           QLatin1Char('M') + QStringLiteral("%1").arg(date.month(), 2, 10, QLatin1Char('0')) + QLatin1Char('/');
}

QString salesFilePath(const QString &monthFolder, const QDate &date)
{
    // Day 5 gives "05PLU.txt".
    return monthFolder + QStringLiteral("%1").arg(date.day(), 2, 10, QLatin1Char('0')) + QStringLiteral("PLU.txt");
}

QString salesFilePath(const QString &programFolder, const QString &store, const QDate &date)
{
    return salesFilePath(monthFolder(salesFolder(programFolder), store, date), date);
}

QString commitJournalFolder(const QString &salesFolder)
{
    return salesFolder + QStringLiteral(".commits");
}

QString pendingFilePath(const QString &salesFilePath)
{
    const QFileInfo info(salesFilePath);
    // "05PLU.txt" becomes ".05PLU.txt.part" in the same folder, so the later rename stays within
    // one folder.
    return info.path() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".part");
}

namespace {

[[noreturn]] void fileFailure(const char *what, const QString &path, int error)
{
    // Every file error reads "Cannot <what> file <path>: <system message>", using the path the
    // caller chose to show.
    throw std::runtime_error(QStringLiteral("Cannot %1 file %2: %3")
                                 .arg(QLatin1String(what), path, QString::fromLocal8Bit(std::strerror(error)))
                                 .toStdString());
}

void syncFolder(const QString &folder)
{
    // The folder is opened only to fsync its entries; a folder that cannot be opened is passed
    // over without an error.
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

void writeDurably(const QString &path, const QByteArray &bytes, const QString &shownPath)
{
    const QByteArray name = QFile::encodeName(path);
    // O_TRUNC empties any file an earlier attempt left under the same name.
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        fileFailure("create", shownPath, errno);
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + written, std::size_t(bytes.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        // A write that returns 0 bytes is treated as a full disk (ENOSPC), so the loop cannot
        // spin; any failure removes what was written before throwing.
        if (n <= 0) {
            const int error = n < 0 ? errno : ENOSPC;
            ::close(fd);
            ::unlink(name.constData());
            fileFailure("write", shownPath, error);
        }
        written += n;
    }
    // The data reach the disk before the call returns; when fsync or close reports an error, the
    // file is removed so no partial file is left under this name.
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        const int error = errno;
        ::unlink(name.constData());
        fileFailure("write", shownPath, error);
    }
}

void renameDurably(const QString &from, const QString &to)
{
    // rename replaces any file already at `to` in one step; the folder is then synced so the new
    // name itself survives a crash.
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        fileFailure("name", to, errno);
    syncFolder(QFileInfo(to).path());
}

void ensureFolder(const QString &folder)
{
    if (QFileInfo(folder).isDir())
        return;
    if (!QDir().mkpath(folder))
        throw FolderError(folder);
}

void ensureMonthFolder(const QString &salesFolder, const QString &store, const QDate &date)
{
    const QString folder = monthFolder(salesFolder, store, date);
    // The store code names a folder of its own below the sales folder.
    const bool plainName = !store.isEmpty() && store != QLatin1String(".") && store != QLatin1String("..") &&
                           !store.contains(QLatin1Char('/')) && !store.contains(QLatin1Char('\\')) &&
                           !store.contains(QChar(0));
    if (!plainName)
        throw FolderError(folder);
    ensureFolder(folder);
}

QString formatAmount(double value)
{
    if (!std::isfinite(value))
        return QStringLiteral("0.00");
    // Round on the decimal digits the value shows (15 significant digits),
    // so 0.125 and 2.675 both round up as they read.
    char digits[64];
    // "%.14e" gives one digit, a point and 14 more: the value's 15 significant digits, already
    // rounded by the C library, e.g. 2.675 reads "2.67500000000000e+00".
    std::snprintf(digits, sizeof digits, "%.14e", std::fabs(value));
    // digits: d.dddddddddddddde[+-]xx
    QString mantissa = QString::fromLatin1(digits, 16).remove(1, 1);
    const int exponent = std::atoi(digits + 17);
    // Scaled integer of the value in hundredths, as a decimal string.
    // value = 0.mantissa * 10^(exponent + 1); hundredths keep exponent + 3 digits.
    const int keep = exponent + 3;
    long long hundredths = 0;
    if (keep > 18)
        return QString::number(value, 'f', 2); // beyond any sales sum
    // A negative keep (values below 0.001) leaves hundredths at 0; with keep 0, e.g. 0.005 at
    // exponent -3, rounding on the first digit alone gives 0.01.
    if (keep >= 0) {
        const QString head = mantissa.left(keep);
        hundredths = head.isEmpty() ? 0 : head.toLongLong();
        // When keep passes the 15 mantissa digits (exponent 13 or more), the missing places are
        // filled by multiplying by 10.
        for (int i = int(head.size()); i < keep; ++i)
            hundredths *= 10;
        if (keep < mantissa.size() && mantissa.at(keep).digitValue() >= 5)
            ++hundredths;
    }
    // The check comes after rounding, so -0.004 prints "0.00" with no minus.
    if (hundredths == 0)
        return QStringLiteral("0.00");
    const QString sign = value < 0 ? QStringLiteral("-") : QString();
    return sign + QString::number(hundredths / 100) + QLatin1Char('.') +
           QStringLiteral("%1").arg(hundredths % 100, 2, 10, QLatin1Char('0'));
}

QString formatAmount(const QVariant &value)
{
    return value.isNull() ? QStringLiteral("0.00") : formatAmount(value.toDouble());
}

QStringList splitLines(const QString &text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            // CR LF counts as one break because the index skips the LF after a CR; "a\r\n\nb"
            // gives "a", "" and "b".
            lines << text.mid(start, i - start);
            if (c == QLatin1Char('\r') && i + 1 < n && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            start = i + 1;
        }
        ++i;
    }
    // Text after the last break becomes the final line; a trailing break adds nothing.
    if (start < n)
        lines << text.mid(start);
    return lines;
}

bool parseAmount(const QString &field, double &value)
{
    const QString text = TrimControl(field);
    qsizetype i = 0;
    const qsizetype n = text.size();
    if (i < n && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+')))
        ++i;
    int digits = 0;
    bool point = false;
    // Only digits and one decimal point may follow the sign, so exponents, separators, a second
    // point or inner blanks all fail; "-" or "." alone fails on the digit count.
    for (; i < n; ++i) {
        const QChar c = text.at(i);
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            ++digits;
        else if (c == QLatin1Char('.') && !point)
            point = true;
        else
            return false;
    }
    if (digits == 0)
        return false;
    bool ok = false;
    // The final check also rejects a digit string whose value does not fit a finite double.
    value = text.toDouble(&ok);
    return ok && std::isfinite(value);
}

SalesFileText readSalesLines(const QByteArray &bytes)
{
    // When the whole file is valid UTF-8, it is decoded once and then split.
    if (bytes.isValidUtf8())
        return {splitLines(QString::fromUtf8(bytes)), {}};
    // Line breaks are single bytes in UTF-8: split the bytes, then decode
    // each line on its own.
    SalesFileText text;
    // Latin-1 maps each byte to one character, so the split falls on the same CR and LF bytes, and
    // toLatin1 gives back each line's exact bytes.
    const QStringList raw = splitLines(QString::fromLatin1(bytes));
    for (int n = 0; n < raw.size(); ++n) {
        const QByteArray line = raw.at(n).toLatin1();
        text.lines << QString::fromUtf8(line);
        if (!line.isValidUtf8())
            text.notUtf8.insert(n + 1);
    }
    return text;
}

} // namespace brindler::posting
