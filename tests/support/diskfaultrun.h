#pragma once
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <functional>
#include <utility>

#include "platform/diskfaults.h"

namespace qmtest {

// What a stored file holds after an attempt to replace it.
enum class Stored { Old, New, Broken };

// Replaces a stored file under every fault of the disk layer in turn: each write, close, sync
// and rename the attempt makes fails, or the process stops there (in a child process), one at
// a time. After each, the file must be the old one or, only if the attempt said it succeeded,
// the new one, and the next attempt must succeed. setup puts the old file (and whatever the
// attempt needs) in place; attempt answers whether it reported success.
class DiskFaultRun {
public:
    DiskFaultRun(std::function<void()> setup, std::function<bool()> attempt, std::function<Stored()> stored)
        : m_setup(std::move(setup)), m_attempt(std::move(attempt)), m_stored(std::move(stored)) {}

    void Run() {
        m_setup();
        platform::ClearDiskFaults();
        ASSERT_TRUE(m_attempt()) << "the attempt fails without a fault";
        ASSERT_EQ(m_stored(), Stored::New);
        std::array<int, 4> counts{};
        for (int s = 0; s < 4; ++s) counts[s] = platform::DiskStepCount(static_cast<platform::DiskStep>(s));
        ASSERT_GT(counts[static_cast<int>(platform::DiskStep::Rename)], 0) << "nothing is put in place";
        for (int s = 0; s < 4; ++s)
            for (int n = 1; n <= counts[s]; ++n) {
                const auto step = static_cast<platform::DiskStep>(s);
                SCOPED_TRACE(testing::Message() << "step " << s << " (write, close, sync, rename), call " << n);
                Fail(step, n);
                Stop(step, n);
            }
        platform::ClearDiskFaults();
    }

private:
    void Fail(platform::DiskStep step, int n) {
        m_setup();
        platform::PlanDiskFault(step, n);
        const bool reported = m_attempt();
        platform::ClearDiskFaults();
        const Stored after = m_stored();
        EXPECT_EQ(after, reported ? Stored::New : Stored::Old) << "reported " << reported;
        NextSucceeds();
    }

    void Stop(platform::DiskStep step, int n) {
        m_setup();
        const pid_t child = ::fork();
        if (child == 0) {
            platform::PlanDiskFault(step, n, platform::DiskFault::Stop);
            m_attempt();
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 86) << "the planned stop did not come";
        EXPECT_NE(m_stored(), Stored::Broken);
        NextSucceeds();
    }

    void NextSucceeds() {
        EXPECT_TRUE(m_attempt()) << "the next attempt fails";
        EXPECT_EQ(m_stored(), Stored::New);
    }

    std::function<void()> m_setup;
    std::function<bool()> m_attempt;
    std::function<Stored()> m_stored;
};

}  // namespace qmtest
