#pragma once
// Which numbered functions the main menu shows: one boolean per function in
// Brindle.ini section LEVEL_2, chosen in the access dialog's list.

#include <QString>
#include <array>

namespace brindler {

struct MenuFunction {
    QString key;         // Brindle.ini LEVEL_2 key and registry key: "1." ... "92."
    QString caption;     // main menu button (source text, context "MenuFunction")
    QString listItem;    // item of the function-visibility list (likewise)
};

inline constexpr int MenuFunctionCount = 11;
const std::array<MenuFunction, MenuFunctionCount> &menuFunctions();

inline const QString VisibilitySection = QStringLiteral("LEVEL_2");

using FunctionVisibility = std::array<bool, MenuFunctionCount>;

// Reads LEVEL_2 of programFolder/Brindle.ini; absent keys are false.
FunctionVisibility readFunctionVisibility(const QString &programFolder);
// Writes every key in list order as "1" or "0". IniWriteError on the first
// key that cannot be written; the keys before it keep their new values.
void writeFunctionVisibility(const QString &programFolder, const FunctionVisibility &visibility);

} // namespace brindler
