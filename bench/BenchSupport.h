#pragma once
// What the benchmarks share: a UserPort that answers Yes and prints only
// messages, and one line of output flushed at once.

#include "UserPort.h"

#include <QString>
#include <cstdio>

namespace brindler::bench {

class QuietPort : public UserPort {
public:
    void message(MessageKind, const QString &text) override { std::fprintf(stderr, "%s\n", qPrintable(text)); }
    bool confirm(const QString &) override { return true; }
    void keepResponsive() override {}
};

inline void say(const QString &text)
{
    std::printf("%s\n", qPrintable(text));
    std::fflush(stdout);
}

} // namespace brindler::bench
