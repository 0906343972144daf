#pragma once
// Named points inside the batch jobs where a test can halt the process, to
// show that a job killed or cut off from its database there leaves a site
// that a second run (and, for the sales update, the repair) brings right.
//
//   BRINDLER_FAULT_POINT=name[:pass]   the point, and which pass through it
//                                      acts (the first when left out)
//   BRINDLER_FAULT_ACTION=kill|stop    SIGKILL (default), or SIGSTOP so that
//                                      the test can change the world and let
//                                      the process go on with SIGCONT
//
// Without BRINDLER_FAULT_POINT a point costs one flag test.

namespace brindler {

void faultPoint(const char *name);

} // namespace brindler
