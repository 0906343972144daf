#pragma once
// The inputs the import dialog remembers between runs: section
// IMPORT_STOCK_DATA of Brindle.ini, read when the dialog is created and
// written back whenever it closes.

#include <QString>

namespace brindler::import {

struct ImportSettings {
    QString customer;
    QString fileName;
    QString supplier;
    QString priceLevel;
    QString separator = QStringLiteral(",");

    // Missing file, section or key gives the defaults above.
    static ImportSettings load(const QString &programFolder);
    // Writes the five keys; IniWriteError when the file cannot be written.
    void save(const QString &programFolder) const;
};

inline const QString ImportSection = QStringLiteral("IMPORT_STOCK_DATA");

} // namespace brindler::import
