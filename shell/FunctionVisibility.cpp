/*
 * Holds the fixed table of the eleven numbered menu functions and reads or writes their visibility
 * flags in Brindle.ini in the program folder. Each entry pairs an ini key with a menu caption and
 * a list text. Both texts are kept as untranslated source texts, marked for the context
 * MenuFunction. The read and write functions walk the table by index, so a flag's position in
 * FunctionVisibility is its function's position in the table.
 */
#include "FunctionVisibility.h"

#include "IniFile.h"

#include <QCoreApplication>
#include <QDir>

namespace brindler {

const std::array<MenuFunction, MenuFunctionCount> &menuFunctions()
{
    // Built once, on the first call, as a function-local static. Its order is the order of the
    // flags and of the keys written. The last two captions carry no '&', so their buttons get no
    // keyboard accelerator.
    static const std::array<MenuFunction, MenuFunctionCount> functions{{
        {"1.", QT_TRANSLATE_NOOP("MenuFunction", "&1. Delete Not Completed Closing Data"),
         QT_TRANSLATE_NOOP("MenuFunction", "1. Delete Not Completed Closing Data")},
        {"2.", QT_TRANSLATE_NOOP("MenuFunction", "&2. Change The Closing Date"),
         QT_TRANSLATE_NOOP("MenuFunction", "2. Change The Closing Date")},
        {"3.", QT_TRANSLATE_NOOP("MenuFunction", "&3. Copy Price Level"),
         QT_TRANSLATE_NOOP("MenuFunction", "3. Copy Price Level")},
        {"4.", QT_TRANSLATE_NOOP("MenuFunction", "&4. Delete Price Level"),
         QT_TRANSLATE_NOOP("MenuFunction", "4. Delete Price Level")},
        {"5.", QT_TRANSLATE_NOOP("MenuFunction", "&5. Price Presetting"),
         QT_TRANSLATE_NOOP("MenuFunction", "5. Price Presetting")},
        {"6.", QT_TRANSLATE_NOOP("MenuFunction", "&6. Import Stock Data"),
         QT_TRANSLATE_NOOP("MenuFunction", "6. Import Stock Data")},
        {"7.", QT_TRANSLATE_NOOP("MenuFunction", "&7. Pda Palm Data Maintenance"),
         QT_TRANSLATE_NOOP("MenuFunction", "7. Synchronize Pda Palm Data")},
        {"8.", QT_TRANSLATE_NOOP("MenuFunction", "&8. Pda Stock Balance Comparison"),
         QT_TRANSLATE_NOOP("MenuFunction", "8. Pda Stock Balance Comparison")},
        {"90.", QT_TRANSLATE_NOOP("MenuFunction", "&90. Update Not Completed Sales Update"),
         QT_TRANSLATE_NOOP("MenuFunction", "90. Update Not Complete Sales Update")},
        {"91.", QT_TRANSLATE_NOOP("MenuFunction", "91. Normal PLU Sales Update"),
         QT_TRANSLATE_NOOP("MenuFunction", "91. Normal PLU Sales Update")},
        {"92.", QT_TRANSLATE_NOOP("MenuFunction", "92. Trim Multiple Barcode"),
         QT_TRANSLATE_NOOP("MenuFunction", "92. Trim Multiple Barcode")},
    }};
    return functions;
}

namespace {

QString brindleIni(const QString &programFolder)
{
    return QDir(programFolder).filePath(QStringLiteral("Brindle.ini"));
}

} // namespace

FunctionVisibility readFunctionVisibility(const QString &programFolder)
{
    const IniFile ini(brindleIni(programFolder));
    // Value-initialized, so every flag starts false, and readBool's default keeps a missing key
    // false.
    FunctionVisibility visibility{};
    for (int i = 0; i < MenuFunctionCount; ++i)
        visibility[i] = ini.readBool(VisibilitySection, menuFunctions()[i].key, false);
    return visibility;
}

void writeFunctionVisibility(const QString &programFolder, const FunctionVisibility &visibility)
{
    IniFile ini(brindleIni(programFolder));
    // One writeBool per function, in table order; a throw leaves the earlier keys already written.
    for (int i = 0; i < MenuFunctionCount; ++i)
        ini.writeBool(VisibilitySection, menuFunctions()[i].key, visibility[i]);
}

} // namespace brindler
