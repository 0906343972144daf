#pragma once
// The code type of a handheld file's CODE field: which item code the
// handheld keys or scans, and so which column a code is looked up in.

#include <QString>
#include <optional>

namespace brindler::handheld {

enum class CodeType { PluCode, Barcode, Alu };

// Column of Mas_Stock and Mas_Stock_Take holding the code.
QString codeColumn(CodeType type);   // "M_PluCode", "M_Barcode", "M_Alu"
// The entry line's heading and the radio item: "Plu Code", "Barcode", "ALU".
QString codeHeading(CodeType type);

// From SOURCE_ITEMS_OUTPUT: "P" Plu Code, "B" and "Z" Barcode, "A" ALU;
// any other value gives none.
std::optional<CodeType> codeTypeFromSetting(const QString &setting);
// What to tell the user, once, about a setting that names no code type.
QString invalidCodeTypeMessage(const QString &setting);

} // namespace brindler::handheld
