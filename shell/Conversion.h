#pragma once
// Text-to-number conversion with the error text shops know from the
// product line: "'abc' is not a valid integer value".

#include <QString>
#include <stdexcept>

namespace brindler {

class ConversionError : public std::runtime_error {
public:
    explicit ConversionError(const QString &message) : std::runtime_error(message.toStdString()) {}
};

// A whole number in decimal or "0x" hex, surrounding blanks allowed.
int toInteger(const QString &text);

} // namespace brindler
