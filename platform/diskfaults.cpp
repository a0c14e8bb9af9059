/*
 * Counts disk steps and makes one chosen call fail or end the process, so tests can check what
 * survives. PlanDiskFault and ClearDiskFaults reset the counts and the plan together under the
 * lock, and DiskStepAllowed counts each call and compares it with the plan.
 */
#include "platform/diskfaults.h"

#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <mutex>

namespace platform {
namespace {

constexpr int kSteps = 4;

struct Plan {
    std::mutex lock;
    std::array<int, kSteps> counts{};
    // No step has index -1, so calls are counted but none is refused.
    int step = -1;  // none planned
    int nth = 0;
    DiskFault fault = DiskFault::Fail;
};

Plan& ThePlan() {
    static Plan plan;
    return plan;
}

// Set once a test plans or clears faults; until then the layer's calls cost one load.
std::atomic<bool> g_counting{false};

void Restart(int step, int nth, DiskFault fault) {
    Plan& plan = ThePlan();
    std::lock_guard<std::mutex> hold(plan.lock);
    // Counts start over, so nth is reckoned from this plan and not from earlier calls.
    plan.counts.fill(0);
    plan.step = step;
    plan.nth = nth;
    plan.fault = fault;
    g_counting = true;
}

}  // namespace

void PlanDiskFault(DiskStep step, int nth, DiskFault fault) { Restart(static_cast<int>(step), nth, fault); }

void ClearDiskFaults() { Restart(-1, 0, DiskFault::Fail); }

int DiskStepCount(DiskStep step) {
    Plan& plan = ThePlan();
    std::lock_guard<std::mutex> hold(plan.lock);
    return plan.counts[static_cast<std::size_t>(step)];
}

bool DiskStepAllowed(DiskStep step) {
    if (!g_counting) return true;
    Plan& plan = ThePlan();
    std::lock_guard<std::mutex> hold(plan.lock);
    const int index = static_cast<int>(step);
    const int n = ++plan.counts[static_cast<std::size_t>(index)];
    // Counts from 1 and matches once: with nth 3, calls one and two pass, the third faults and the
    // fourth passes again.
    if (index != plan.step || n != plan.nth) return true;
    // Ends at once without flushing streams or running destructors, as a sudden stop would.
    if (plan.fault == DiskFault::Stop) ::_exit(86);
    // Set so that the caller can report the refusal like a real I/O error.
    errno = EIO;
    return false;
}

}  // namespace platform
