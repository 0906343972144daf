#pragma once
// Where the sales text files live and how their numbers are written:
// ProgramFolder/Data/Z/<store>/<yyyy>M<mm>/<dd>PLU.txt, one line per PLU,
// eight "|" fields, CR LF line ends.

#include <QDate>
#include <QSet>
#include <QString>
#include <QStringList>
#include <stdexcept>

namespace brindler::posting {

// A sales or month folder that does not exist and cannot be made. The text
// is "Cannot Create " followed by the folder path.
class FolderError : public std::runtime_error {
public:
    explicit FolderError(const QString &folder);
    const QString &folder() const { return m_folder; }

private:
    QString m_folder;
};

// ProgramFolder + "/Data/Z/".
QString salesFolder(const QString &programFolder);
// salesFolder + store + "/" + yyyy + "M" + mm + "/". A store code that is
// not a plain folder name ("", ".", "..", or holding a separator) gives a
// path that ensureFolder() refuses, so no file lands outside the store's folder.
QString monthFolder(const QString &salesFolder, const QString &store, const QDate &date);
// monthFolder + dd + "PLU.txt".
QString salesFilePath(const QString &monthFolder, const QDate &date);
// The whole path of one store's file for a date.
QString salesFilePath(const QString &programFolder, const QString &store, const QDate &date);

// The folder of the journals of the sales update's commits in progress:
// salesFolder + ".commits".
QString commitJournalFolder(const QString &salesFolder);

// The hidden name a store's file is written under until the sales it holds
// are marked as sent: the month folder's "." + dd + "PLU.txt.part".
QString pendingFilePath(const QString &salesFilePath);

// Writes `bytes` to `path` and forces them to the disk; throws
// std::runtime_error naming `shownPath` (the file the user knows of) when
// the folder is full or read-only. A file not written whole is removed.
void writeDurably(const QString &path, const QByteArray &bytes, const QString &shownPath);
// Gives the file at `from` the name `to` (replacing any file there) and
// forces the folder's new entry to the disk; throws std::runtime_error.
void renameDurably(const QString &from, const QString &to);

// Makes the folder with its missing parents; throws FolderError.
void ensureFolder(const QString &folder);
// ensureFolder for a month folder, which must also belong to a plain store code.
void ensureMonthFolder(const QString &salesFolder, const QString &store, const QDate &date);

// "#0.00": at least one digit before the point, two decimals rounded half
// away from zero on the value's 15 significant digits, a leading minus for
// negative values, no thousands separator. A null value is "0.00" and a
// value that rounds to zero has no sign.
QString formatAmount(double value);
QString formatAmount(const QVariant &value);

// The lines of a text: CR LF, CR or LF each end a line; a line break at the
// very end adds no empty line.
QStringList splitLines(const QString &text);

// The lines of a sales text file as splitLines gives them, each decoded
// from UTF-8. The numbers (from 1) of lines whose bytes are not UTF-8 are
// listed apart: their text holds replacement characters, not the bytes.
struct SalesFileText {
    QStringList lines;
    QSet<int> notUtf8;
};
SalesFileText readSalesLines(const QByteArray &bytes);

// A field read from the file as a number: blanks and control characters
// around it are ignored; then an optional sign, digits with an optional
// decimal point (".5" and "5." too). Returns false for anything else.
bool parseAmount(const QString &field, double &value);

} // namespace brindler::posting
