#pragma once
// The pauses of the sales update around its log rows. The window program
// waits while it keeps its windows live; tests and benchmarks can pass a
// pause that does not wait.

#include <functional>

namespace brindler {
class UserPort;
}

namespace brindler::posting {

using RunPause = std::function<void(int milliseconds)>;

// Waits the given time in short slices, letting the front end process its
// events in between.
RunPause responsivePause(UserPort &port);
// Returns at once.
RunPause noPause();

} // namespace brindler::posting
