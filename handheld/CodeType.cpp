/*
 * Maps each handheld code type to its item column and display heading, and reads the code type
 * from its one-letter setting. An unknown setting gives nullopt, and invalidCodeTypeMessage builds
 * the text that lists the valid letters.
 */
#include "CodeType.h"

namespace brindler::handheld {

QString codeColumn(CodeType type)
{
    // PluCode breaks to the return after the switch, so every path returns a value.
    switch (type) {
    case CodeType::Barcode:
        return QStringLiteral("M_Barcode");
    case CodeType::Alu:
        return QStringLiteral("M_Alu");
    case CodeType::PluCode:
        break;
    }
    return QStringLiteral("M_PluCode");
}

QString codeHeading(CodeType type)
{
    switch (type) {
    case CodeType::Barcode:
        return QStringLiteral("Barcode");
    case CodeType::Alu:
        return QStringLiteral("ALU");
    case CodeType::PluCode:
        break;
    }
    return QStringLiteral("Plu Code");
}

std::optional<CodeType> codeTypeFromSetting(const QString &setting)
{
    if (setting == QLatin1String("P"))
        return CodeType::PluCode;
    // Both B and Z mean Barcode; the comparison is exact, so lowercase letters give nullopt.
    if (setting == QLatin1String("B") || setting == QLatin1String("Z"))
        return CodeType::Barcode;
    if (setting == QLatin1String("A"))
        return CodeType::Alu;
    return std::nullopt;
}

QString invalidCodeTypeMessage(const QString &setting)
{
    return QStringLiteral("SOURCE_ITEMS_OUTPUT in PdaPalm.ini is \"%1\": the valid values are P (Plu Code), "
                          "B or Z (Barcode) and A (ALU).\r\nPlease choose the Code Type before keying codes.")
        .arg(setting);
}

} // namespace brindler::handheld
