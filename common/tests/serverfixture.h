#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <initializer_list>
#include <string>
#include <thread>
#include <vector>

#include "common/connectstatus.h"
#include "common/messagesink.h"
#include "common/qmmsg.h"
#include "common/qmserver.h"
#include "platform/clock.h"
#include "tests/support/clockticker.h"
#include "tests/support/controllerlogin.h"
#include "tests/support/fakecontroller.h"
#include "tests/support/temproot.h"

namespace servertest {

inline const std::string kChallenge = "7Qe!challenge-of-the-day";
inline const std::string kPassword = "front door";

// A sink that notes what reaches it and may act on each record.
class RecordingSink : public CMessageSink {
public:
    void OnMessage(CQMMSG* record) override {
        messages.push_back(record->MessageID());
        if (onMessage) onMessage(this);
    }
    void OnConnectionChanged(int state) override { states.push_back(state); }

    std::vector<std::int16_t> messages;
    std::vector<int> states;
    std::function<void(RecordingSink*)> onMessage;
};

class StatusLog : public CConnectStatus {
public:
    void OnStatus(const CQMString& text) override {
        CQMString copy(text);
        copy.ConvertTochar();
        lines.emplace_back(static_cast<const char*>(copy));
    }
    bool Has(const std::string& line) const {
        for (const auto& l : lines)
            if (l == line) return true;
        return false;
    }
    std::vector<std::string> lines;
};

// The fake clock, counting how often the code under test reads it, so that a test can move time
// only as fast as that code looks at it.
class WatchedClock : public platform::FakeClock {
public:
    std::uint32_t TickCount() override {
        m_reads.fetch_add(1);
        return FakeClock::TickCount();
    }
    std::int64_t PerfCounter() override {
        m_reads.fetch_add(1);
        return FakeClock::PerfCounter();
    }
    std::uint64_t Reads() const { return m_reads.load(); }

private:
    std::atomic<std::uint64_t> m_reads{0};
};

using qmtest::ClockTicker;

inline qmtest::WireRecord Record(std::int16_t sender, std::int16_t message, std::int32_t value = 0) {
    qmtest::WireRecord record{sender, message, {}};
    qmtest::AppendInt32(record.data, value);
    return record;
}

class ServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        controller.SetAnswering(true);  // again, for a test that tears the fixture down and up
        server.SetKeepAlive(0);  // the fake clock jumps; no test here is about the dead-link watch
        server.SetCommandLineLogin(CQMString(""), CQMString(kPassword.c_str()));
        server.SetIdentityText(0, CQMString("kitchen-panel"));
        server.SetIdentityText(1, CQMString("none"));
    }
    // The controller's responders may use the fixture, which goes after this.
    void TearDown() override { controller.SetAnswering(false); }

    void LogInToController() {
        qmtest::ServeLogin(controller, kChallenge, kPassword);
        ASSERT_EQ(server.ConnectLocal(controller.Address(), 3), 1);
        ASSERT_TRUE(controller.WaitForRecord(27));
    }

    // What the controller got after the login (its record 27), in order, less the ignored ids.
    std::vector<qmtest::WireRecord> ReceivedAfterLogin(std::initializer_list<std::int16_t> ignored = {}) {
        std::vector<qmtest::WireRecord> records;
        bool loggedIn = false;
        for (const qmtest::WireRecord& r : controller.Received()) {
            if (loggedIn && std::find(ignored.begin(), ignored.end(), r.messageId) == ignored.end())
                records.push_back(r);
            if (r.messageId == 27) loggedIn = true;
        }
        return records;
    }
    std::vector<std::int16_t> IdsAfterLogin(std::initializer_list<std::int16_t> ignored = {}) {
        std::vector<std::int16_t> ids;
        for (const qmtest::WireRecord& r : ReceivedAfterLogin(ignored)) ids.push_back(r.messageId);
        return ids;
    }

    // Pumps until the condition holds, bounded in real time.
    bool PumpUntil(const std::function<bool()>& done, std::int16_t sinkId = kBroadcastSender) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(qmtest::FakeController::kWaitMs);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            server.ProcessMessages(nullptr, sinkId, 20);
        }
        return true;
    }

    qmtest::TempRoot root;
    WatchedClock clock;
    qmtest::FakeController controller;
    CQMServer server;
};

}  // namespace servertest
