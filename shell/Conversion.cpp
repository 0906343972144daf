/*
 * Turns text into an int through the ini file's integer parser and throws ConversionError quoting
 * the text when the parse fails.
 */
#include "Conversion.h"

#include "IniFile.h"

namespace brindler {

int toInteger(const QString &text)
{
    int value = 0;
    if (!IniFile::parseInteger(text, value))
        throw ConversionError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    return value;
}

} // namespace brindler
