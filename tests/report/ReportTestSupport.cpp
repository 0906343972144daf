/*
 * Builds sample report data and label layouts for the report tests, and reads back what reports
 * write by running external programs. The row builders fill ReportData with the column names that
 * the built-in and label layouts look up, and labelLayout's fields NAME and CODE match codeRows'
 * columns. pdfText and pdfPageCount both go through runTool. runTool records a failed or timed-out
 * program as a non-fatal test failure and still returns whatever stdout was read, so callers go on
 * with partial or empty text. keepCopy and readText only touch files.
 */
#include "ReportTestSupport.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace brindler::report::test {

ReportData handheldRows(int count)
{
    ReportData data({QStringLiteral("CODE"), QStringLiteral("DESCRIP"), QStringLiteral("QUANTITY"),
                     QStringLiteral("PRICE"), QStringLiteral("COST"), QStringLiteral("UPDATED")});
    // Row n has code "C" plus n zero-padded to four digits, quantity n, price 1000 + n + 0.5 and
    // cost n / 4; for example, n = 3 gives "C0003", quantity 3, price 1003.5 and cost 0.75.
    // UPDATED is always empty.
    for (int n = 1; n <= count; ++n)
        data.addRow({QStringLiteral("C%1").arg(n, 4, 10, QLatin1Char('0')), QStringLiteral("Item %1").arg(n), double(n),
                     1000 + n + 0.5, n / 4.0, QString()});
    return data;
}

ReportData balanceRows(int count)
{
    ReportData data({QStringLiteral("M_PLUCODE"), QStringLiteral("M_DESC"), QStringLiteral("M_COLOR"),
                     QStringLiteral("M_SIZE"), QStringLiteral("S_BALANCE"), QStringLiteral("P_BALANCE")});
    // n % 3 - 1 makes P_BALANCE differ from S_BALANCE by 0, +1 and -1 in turn: n = 1 gives 1 and
    // 1, n = 2 gives 2 and 3, and n = 3 gives 3 and 2.
    for (int n = 1; n <= count; ++n)
        data.addRow({QStringLiteral("P%1").arg(n, 4, 10, QLatin1Char('0')), QStringLiteral("Balance item %1").arg(n),
                     QStringLiteral("RED"), QStringLiteral("XL"), double(n), double(n + n % 3 - 1)});
    return data;
}

ReportLayout labelLayout(const LabelSheet &sheet, double marginX, double marginY)
{
    ReportLayout layout;
    layout.title = QStringLiteral("Labels");
    layout.labels = sheet;
    layout.page.marginLeft = layout.page.marginRight = marginX;
    layout.page.marginTop = layout.page.marginBottom = marginY;
    // The one detail band is a label high, and both elements keep a 2 mm inset on each side. The
    // name sits at y = 1, and the bars run from y = 7 down to 2 mm above the band's bottom (7 +
    // labelHeight - 9).
    Band &label = layout.addBand(BandKind::Detail, sheet.labelHeight);
    Element name;
    name.name = QStringLiteral("Name");
    name.kind = ElementKind::Field;
    name.field = QStringLiteral("NAME");
    name.x = 2;
    name.y = 1;
    name.width = sheet.labelWidth - 4;
    label.elements.push_back(name);
    Element bars;
    bars.name = QStringLiteral("Bars");
    bars.kind = ElementKind::Barcode;
    bars.field = QStringLiteral("CODE");
    bars.x = 2;
    bars.y = 7;
    bars.width = sheet.labelWidth - 4;
    bars.height = sheet.labelHeight - 9;
    bars.align = Align::Center;
    label.elements.push_back(bars);
    return layout;
}

ReportData codeRows(const QStringList &codes)
{
    ReportData data({QStringLiteral("NAME"), QStringLiteral("CODE")});
    // Names count from 1 while codes are indexed from 0, so row n holds "Label n+1". Duplicate
    // codes are kept as given.
    for (int n = 0; n < codes.size(); ++n)
        data.addRow({QStringLiteral("Label %1").arg(n + 1), codes.at(n)});
    return data;
}

QString runTool(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    // The check uses EXPECT, not ASSERT, so a failed or timed-out tool marks the test failed but
    // the caller still gets the stdout read so far, which may be empty.
    const bool finished = process.waitForFinished(120000);
    EXPECT_TRUE(finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
        << program.toStdString() << " failed: " << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString pdfText(const QString &path, int page)
{
    QStringList arguments{QStringLiteral("-layout")};
    // With page > 0, -f and -l both name that page, so only that page is extracted. The "-" output
    // name sends the text to stdout, which runTool returns.
    if (page > 0)
        arguments << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l") << QString::number(page);
    arguments << path << QStringLiteral("-");
    return runTool(QStringLiteral("pdftotext"), arguments);
}

int pdfPageCount(const QString &path)
{
    const QString info = runTool(QStringLiteral("pdfinfo"), {path});
    // MultilineOption lets ^ match at the start of any line of pdfinfo's report. The result is -1
    // when no "Pages:" line is found, for example when pdfinfo failed.
    const auto match = QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption)
                           .match(info);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

void keepCopy(const QString &path)
{
    const QString folder = qEnvironmentVariable("BRINDLER_SHOT_DIR");
    if (folder.isEmpty())
        return;
    // Only the file name is kept, so same-named files from different folders overwrite each other.
    // The target is removed first because QFile::copy does not replace an existing file.
    const QString target = folder + QLatin1Char('/') + QFileInfo(path).fileName();
    QFile::remove(target);
    QFile::copy(path, target);
}

QString readText(const QString &path)
{
    QFile file(path);
    // A missing or unreadable file gives an empty string, not a test failure.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

} // namespace brindler::report::test
