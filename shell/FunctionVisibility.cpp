#include "FunctionVisibility.h"

#include "IniFile.h"

#include <QDir>

namespace brindler {

const std::array<MenuFunction, MenuFunctionCount> &menuFunctions()
{
    static const std::array<MenuFunction, MenuFunctionCount> functions{{
        {"1.", "&1. Delete Not Completed Closing Data", "1. Delete Not Completed Closing Data"},
        {"2.", "&2. Change The Closing Date", "2. Change The Closing Date"},
        {"3.", "&3. Copy Price Level", "3. Copy Price Level"},
        {"4.", "&4. Delete Price Level", "4. Delete Price Level"},
        {"5.", "&5. Price Presetting", "5. Price Presetting"},
        {"6.", "&6. Import Stock Data", "6. Import Stock Data"},
        {"7.", "&7. Pda Palm Data Maintenance", "7. Synchronize Pda Palm Data"},
        {"8.", "&8. Pda Stock Balance Comparison", "8. Pda Stock Balance Comparison"},
        {"90.", "&90. Update Not Completed Sales Update", "90. Update Not Complete Sales Update"},
        {"91.", "91. Normal PLU Sales Update", "91. Normal PLU Sales Update"},
        {"92.", "92. Trim Multiple Barcode", "92. Trim Multiple Barcode"},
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
    FunctionVisibility visibility{};
    for (int i = 0; i < MenuFunctionCount; ++i)
        visibility[i] = ini.readBool(VisibilitySection, menuFunctions()[i].key, false);
    return visibility;
}

void writeFunctionVisibility(const QString &programFolder, const FunctionVisibility &visibility)
{
    IniFile ini(brindleIni(programFolder));
    for (int i = 0; i < MenuFunctionCount; ++i)
        ini.writeBool(VisibilitySection, menuFunctions()[i].key, visibility[i]);
}

} // namespace brindler
