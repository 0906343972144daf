#pragma once
// Number options of the command-line programs (brindler-batch, the
// benchmarks); each says in its own way what is wrong with a bad one.

#include <QCommandLineParser>
#include <QString>
#include <optional>

namespace brindler {

// The option's whole number, `fallback` when it is not given; nothing when
// it is not a whole number of at least `minimum`.
std::optional<int> intOptionValue(const QCommandLineParser &parser, const QString &name, int fallback, int minimum);

} // namespace brindler
