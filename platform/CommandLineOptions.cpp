/*
 * Reads a whole-number option, giving the fallback when it is absent and nothing for non-numbers
 * or values below the minimum.
 */
#include "CommandLineOptions.h"

namespace brindler {

std::optional<int> intOptionValue(const QCommandLineParser &parser, const QString &name, int fallback, int minimum)
{
    if (!parser.isSet(name))
        return fallback;
    bool ok = false;
    const int value = parser.value(name).toInt(&ok);
    if (!ok || value < minimum)
        return std::nullopt;
    return value;
}

} // namespace brindler
