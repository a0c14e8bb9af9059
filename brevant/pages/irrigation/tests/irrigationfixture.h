#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "brevant/core/sink.h"
#include "common/qmmsg.h"
#include "common/qmstring.h"
#include "common/queryitem.h"
#include "common/tests/serverfixture.h"
#include "tests/support/wirerecord.h"

namespace irrigationtest {

// A narrow text as the test compares it.
inline std::string Text(const CQMString& s) { return std::string(static_cast<const char*>(const_cast<CQMString&>(s))); }

using Calls = std::vector<std::pair<int, int>>;

class Listener : public CObjectSink {
public:
    int NotifyState(int item, int flags, void*) override { return NotifyState(item, flags); }
    int NotifyState(int item, int flags) override {
        calls.push_back({item, flags});
        return 1;
    }
    Calls calls;
};

// A record of ints from the controller; a string goes where the text is given.
inline qmtest::WireRecord Ints(std::int16_t sender, std::int16_t id, std::initializer_list<int> ints) {
    CQMMSG record(sender, id);
    for (int v : ints) record.PutInt(v);
    return qmtest::WireRecord::From(record);
}

inline std::vector<std::int32_t> IntsOf(const qmtest::WireRecord& r) { return qmtest::Int32s(r); }

// Hears the fence's answer of its number.
struct Catcher : CMessageSink {
    static constexpr std::int16_t kAnswer = 31000;
    Catcher(CQMServer& server, int number) : n(number), m_server(server) {
        SetID(server.NextSinkID());
        server.AddSink(this);
    }
    ~Catcher() override { m_server.RemoveSink(this); }
    void OnMessage(CQMMSG* record) override {
        int v = 0;
        if (record->MessageID() == kAnswer && record->GetInt(&v) && v == n) done = true;
    }
    int n;
    bool done = false;

private:
    CQMServer& m_server;
};

// Logged in to the fake controller, with the reply cache made.
class IrrigationTest : public servertest::ServerTest {
protected:
    static constexpr std::int16_t kFence = Catcher::kAnswer - 1;

    void SetUp() override {
        ServerTest::SetUp();
        QueryListCreate();
        controller.OnRequest(kFence, [](const qmtest::WireRecord& r) {
            return std::vector<qmtest::WireRecord>{{r.senderId, kFence + 1, r.data}};
        });
        LogInToController();
        server.Pump(0);
    }
    void TearDown() override {
        QueryListDestroy();
        ServerTest::TearDown();
    }

    // Every record sent before it has reached the controller.
    void Fence() {
        Catcher catcher(server, ++m_nFences);
        CQMMSG fence(catcher.ID(), kFence);
        fence.PutInt(catcher.n);
        server.Send(&fence);
        EXPECT_TRUE(PumpUntil([&] { return catcher.done; }));
    }
    // Sent from the controller and taken in by the panel: a mark behind it on the same stream
    // tells when.
    void Deliver(const qmtest::WireRecord& record) {
        Catcher catcher(server, ++m_nFences);
        controller.SendNow(qmtest::Frame({record, Ints(catcher.ID(), kFence + 1, {catcher.n})}));
        EXPECT_TRUE(PumpUntil([&] { return catcher.done; }));
    }
    // What the panel sent with the id since the mark, once all of it arrived.
    std::vector<qmtest::WireRecord> Sent(std::int16_t id, std::size_t mark = 0) {
        Fence();
        std::vector<qmtest::WireRecord> found;
        const auto all = controller.Received();
        for (std::size_t i = mark; i < all.size(); ++i)
            if (all[i].messageId == id) found.push_back(all[i]);
        return found;
    }
    std::size_t Mark() {
        Fence();
        return controller.Received().size();
    }
    // Answers every request of the id with an empty reply from the requester's id.
    void Acknowledge(std::int16_t id) {
        controller.OnRequest(id, [id](const qmtest::WireRecord& r) {
            return std::vector<qmtest::WireRecord>{{r.senderId, static_cast<std::int16_t>(id + 1), {}}};
        });
    }

    int m_nFences = 0;
};

}  // namespace irrigationtest
