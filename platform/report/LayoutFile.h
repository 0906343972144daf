#pragma once
// Layout files: one JSON document per report (see LayoutFile.cpp for the
// shape). Users change them with the designer or a text editor, so
// reading checks everything and says what is wrong and where.

#include "ReportLayout.h"

#include <QString>
#include <stdexcept>

namespace brindler::report {

class LayoutError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

QByteArray layoutToJson(const ReportLayout &layout);
// Throws LayoutError naming the first problem (without the file name).
ReportLayout layoutFromJson(const QByteArray &json);

// Reads a layout file; throws LayoutError with a message naming the file.
ReportLayout readLayoutFile(const QString &path);
// Writes a layout file (through a temporary file, so a failed save leaves
// the old file whole); throws LayoutError naming the file.
void writeLayoutFile(const QString &path, const ReportLayout &layout);

// The layout of a report as printed: the file when it exists, else the
// built-in one. A file that cannot be read or is malformed also gives the
// built-in layout, and `problem` receives a message naming the file.
ReportLayout loadLayoutOrDefault(const QString &path, const ReportLayout &builtIn, QString *problem);

// Where a report's layout file lies: `fileName` in the report folder; a
// relative or empty folder counts from the program folder.
QString layoutFilePath(const QString &programFolder, const QString &reportFolder, const QString &fileName);

} // namespace brindler::report
