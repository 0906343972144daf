#pragma once
// Sample report data and readers of written files (poppler's pdftotext
// and pdfinfo, unzip) for the report tests.

#include "ReportData.h"
#include "ReportLayout.h"

#include <QString>
#include <QStringList>

namespace brindler::report::test {

// A handheld file's rows: CODE "C0001"..., DESCRIP "Item n", COST n/4,
// PRICE 1000 + n + 0.5, QUANTITY n (n from 1).
ReportData handheldRows(int count);
// Comparison rows: M_PLUCODE "P0001"..., M_DESC, M_COLOR, M_SIZE,
// S_BALANCE n, P_BALANCE n + (n % 3) - 1.
ReportData balanceRows(int count);

// A sheet of labels, each printing column NAME ("Name") and the bars of
// column CODE ("Bars") under it, with the given page margins.
ReportLayout labelLayout(const LabelSheet &sheet, double marginX, double marginY);
// Label rows: NAME "Label 1"..., CODE the codes in order.
ReportData codeRows(const QStringList &codes);

// Output of a program (stdout), or a test failure when it cannot run.
QString runTool(const QString &program, const QStringList &arguments);
// The text of a PDF (one page when page > 0), layout kept.
QString pdfText(const QString &path, int page = 0);
int pdfPageCount(const QString &path);
QString readText(const QString &path);
// Copies a written file into the folder BRINDLER_SHOT_DIR names, if any,
// for a person to look at.
void keepCopy(const QString &path);

} // namespace brindler::report::test
