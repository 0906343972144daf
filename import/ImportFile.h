#pragma once
// Reading a customer's import file as a list of lines.

#include <QString>
#include <QStringList>
#include <stdexcept>

namespace brindler::import {

// The file exists but cannot be read (no permission, an input/output
// error). The text names the file and the reason.
class ImportFileError : public std::runtime_error {
public:
    explicit ImportFileError(const QString &message) : std::runtime_error(message.toStdString()) {}
};

// True when `fileName` names an existing file (not a folder).
bool importFileExists(const QString &fileName);

// The lines of the file. CR LF, LF and CR each end a line; a line break at
// the very end adds no empty line, so an empty file has no lines. The text
// is decoded by its byte-order mark (UTF-8, UTF-16, UTF-32), else as UTF-8
// when it is valid UTF-8, else as Windows-1252, the code page of the shops'
// older programs.
QStringList readImportLines(const QString &fileName);

// The same decoding and line splitting on bytes already read.
QStringList importLinesOf(const QByteArray &bytes);

} // namespace brindler::import
