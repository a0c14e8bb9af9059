#include "tests/support/processuse.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace qmtest {

namespace {

// A schedstat file holds the nanoseconds run, the nanoseconds waited to run and the runs.
void AddSchedStat(const std::filesystem::path& path, ProcessUse& use) {
    std::ifstream file(path);
    long long ran = 0, waited = 0, runs = 0;
    if (!(file >> ran >> waited >> runs)) return;
    use.cpuSeconds += static_cast<double>(ran) / 1e9;
    use.runs += runs;
}

}  // namespace

ProcessUse UseOfProcess(int pid) {
    ProcessUse use;
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", error))
        AddSchedStat(task.path() / "schedstat", use);
    return use;
}

ProcessUse UseOfThisThread() {
    ProcessUse use;
    AddSchedStat("/proc/self/task/" + std::to_string(syscall(SYS_gettid)) + "/schedstat", use);
    return use;
}

}  // namespace qmtest
