#pragma once
#include <functional>

namespace qmtest {

// Waits in real time until another process has done something (done() is true), polling every
// few milliseconds up to a generous ceiling; false when it never happened. For waiting on a real
// peer, never for letting a time-out pass.
bool WaitUntil(const std::function<bool()>& done, int ceilingMs = 10000);
// The same without pausing, for benchmarks, so that no sleep adds to their times.
bool SpinUntil(const std::function<bool()>& done, int ceilingMs = 10000);

}  // namespace qmtest
