/*
 * Text and number helpers for the shell, none of which keeps state. Both pad routines trim with
 * TrimControl before they fill or cut. NthField rewrites every delimiter as CR LF and lets linesOf
 * split the result, so line breaks already in the text separate fields too. ProgramIniValue makes
 * sure Brindle.ini exists before it hands the read or write to IniFile. RoundValue shifts a value
 * by a tiny signed step before RoundToMode rounds it.
 */
#include "uni_Message.h"

#include "IniFile.h"
#include "RoundToMode.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <stdexcept>

namespace brindler {

QString TrimControl(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    // Codes 0 to 32 cover the space and every control character; for example "\t ab \r\n" becomes
    // "ab".
    while (begin < end && text.at(begin).unicode() <= 32)
        ++begin;
    while (end > begin && text.at(end - 1).unicode() <= 32)
        --end;
    return text.mid(begin, end - begin);
}

QString PadRight(const QString &text, int width, QChar fill)
{
    const QString trimmed = TrimControl(text);
    // PadRight("ab", 4, '0') gives "ab00"; "abcdef" at width 4 gives "abcd", and PadLeft cuts the
    // same way, keeping the first characters.
    if (trimmed.size() < width)
        return trimmed + QString(width - trimmed.size(), fill);
    return trimmed.left(width);
}

QString PadLeft(const QString &text, int width, QChar fill)
{
    const QString trimmed = TrimControl(text);
    if (trimmed.size() < width)
        return QString(width - trimmed.size(), fill) + trimmed;
    return trimmed.left(width);
}

namespace {

// Lines of a text as a line list reads them: CR LF, CR or LF ends a line,
// and a line break at the very end adds no empty line.
QStringList linesOf(const QString &text)
{
    QStringList lines;
    QString current;
    bool open = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            lines << current;
            current.clear();
            open = false;
            // Skipping the LF after a CR makes CR LF one break, so "a\r\n\r\nb" gives "a", "" and
            // "b".
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
        } else {
            current += c;
            open = true;
        }
    }
    // Only a line with characters after the last break is added, so "a\n" yields just "a" and an
    // empty text yields no lines.
    if (open)
        lines << current;
    return lines;
}

} // namespace

QString NthField(const QString &text, const QString &delimiter, int index)
{
    if (index < 0)
        return {};
    QString joined;
    if (delimiter.isEmpty()) {
        joined = text;
    } else {
        QString rest = text;
        qsizetype at;
        while ((at = rest.indexOf(delimiter)) >= 0) {
            // For example "a;b;c" with ";" becomes "a\r\nb\r\nc", giving "b" for index 1; a
            // trailing delimiter adds no empty last field.
            joined += rest.left(at) + QLatin1String("\r\n");
            rest = rest.mid(at + delimiter.size());
        }
        joined += rest;
    }
    const QStringList fields = linesOf(joined);
    return index < fields.size() ? fields.at(index) : QString();
}

QString ProgramIniValue(const QString &folder, const QString &section, const QString &key,
                        const QString &mode, const QString &newValue)
{
    const QString path = QDir(folder).filePath(QStringLiteral("Brindle.ini"));
    // Opening for writing creates an empty file; the QFile closes when it leaves this block,
    // before IniFile opens the path.
    if (!QFile::exists(path)) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            throw std::runtime_error(QStringLiteral("Cannot create file \"%1\". %2")
                                         .arg(path, file.errorString())
                                         .toStdString());
    }
    IniFile ini(path);
    if (mode == QLatin1String("R"))
        return ini.readString(section, key);
    if (mode == QLatin1String("RC"))
        return ini.readString(section, key, QStringLiteral("0"));
    if (mode == QLatin1String("W"))
        ini.writeString(section, key, newValue);
    return newValue;
}

int PictureDecimals(const QString &picture)
{
    const qsizetype at = picture.lastIndexOf(QLatin1Char('.'));
    // "#,##0.00" has its point at index 5 of 8 characters, so 8 - 6 = 2 decimals.
    return at < 0 ? 0 : static_cast<int>(picture.size() - (at + 1));
}

double RoundValue(int digits, int method, bool enabled, double value)
{
    if (!enabled || value == 0)
        return value;
    // The nudge absorbs binary representation errors (1.23 stored as
    // 1.2299999...) and must never carry a value already on the step past
    // it: truncation (1) nudges away from zero, rounding up (2) towards it,
    // each by the value's own sign. Nearest (0) keeps its upward nudge.
    const long double epsilon = 1e-6L;
    // With value 1.23 and method 1 the nudge is +1e-6 (1.230001); with -1.23 it is -1e-6, and
    // method 2 takes the opposite sign in both cases.
    const long double magnitudeUp = value < 0 ? -epsilon : epsilon;
    long double nudge = epsilon;
    if (method == 1)
        nudge = magnitudeUp;
    else if (method == 2)
        nudge = -magnitudeUp;
    const long double nudged = static_cast<long double>(value) + nudge;
    try {
        return RoundToMode(static_cast<double>(nudged), digits, method);
    } catch (const std::exception &) {
        return value;
    }
}

} // namespace brindler
