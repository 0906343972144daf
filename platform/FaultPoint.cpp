/*
 * Stops the process at a named point chosen through the environment, for tests. The environment is
 * read once, on the first call to faultPoint. After that, each call compares its name and counts
 * matching passes, and raises the chosen signal on the armed pass.
 */
#include "FaultPoint.h"

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <string>

namespace brindler {

namespace {

struct Armed {
    bool active = false;
    std::string name;
    long pass = 1;
    int signal = SIGKILL;
};

Armed readEnvironment()
{
    Armed armed;
    const char *point = std::getenv("BRINDLER_FAULT_POINT");
    if (!point || !*point)
        return armed;
    armed.active = true;
    armed.name = point;
    // A suffix after the colon picks the pass: "flush:3" arms the third call of
    // faultPoint("flush").
    if (const auto colon = armed.name.find(':'); colon != std::string::npos) {
        armed.pass = std::strtol(armed.name.c_str() + colon + 1, nullptr, 10);
        armed.name.resize(colon);
    }
    const char *action = std::getenv("BRINDLER_FAULT_ACTION");
    if (action && std::string(action) == "stop")
        armed.signal = SIGSTOP;
    return armed;
}

} // namespace

void faultPoint(const char *name)
{
    static const Armed armed = readEnvironment();
    if (!armed.active || armed.name != name)
        return;
    // Counts only calls that match the armed name. It is atomic so that calls from several threads
    // each take their own pass number.
    static std::atomic<long> passes{0};
    if (++passes == armed.pass)
        std::raise(armed.signal);
}

} // namespace brindler
