/*
 * Runs zbarimg with --raw and -q on all the images at once and waits up to two minutes. It returns
 * the lines it printed, with empty lines dropped, sorted so that neither the order of the images
 * nor the order of the symbols matters.
 */
#include "BarcodeReader.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace brindler::test
{

QStringList decodedCodes(const QStringList &images)
{
    QProcess zbar;
    zbar.start(QStringLiteral("zbarimg"), QStringList{QStringLiteral("--raw"), QStringLiteral("-q")} + images);
    const bool finished = zbar.waitForFinished(120000);
    // A decoder that could not start is recorded as a non-fatal failure, so the test goes on and
    // the list comes back empty.
    EXPECT_TRUE(finished && zbar.error() != QProcess::FailedToStart)
        << "zbarimg did not run: " << zbar.errorString().toStdString();
    QStringList codes = QString::fromUtf8(zbar.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    codes.sort();
    return codes;
}

} // namespace brindler::test
