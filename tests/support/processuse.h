#pragma once

namespace qmtest {

// What the threads of a process of this machine have used so far, from the scheduler's own
// counts (/proc/<pid>/task/*/schedstat): the time they ran on a CPU, and how many times they were
// put on one, which for a thread that sleeps between passes is its wake-ups. Threads that have
// ended are no longer counted; zero for a process that is gone.
struct ProcessUse {
    double cpuSeconds = 0;
    long long runs = 0;
};
ProcessUse UseOfProcess(int pid);
// The calling thread alone.
ProcessUse UseOfThisThread();

}  // namespace qmtest
