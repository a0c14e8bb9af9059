#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "brevant/core/sink.h"
#include "brevant/pages/security/securitypartition.h"
#include "brevant/ui/tests/buttonfixture.h"
#include "common/qmmsg.h"

namespace securitytest {

struct Mode {
    int id;
    int shown;
    int codeFree;
    int codeLength;
    const char* name;
};
struct Zone {
    int id;
    const char* name;
};

inline constexpr int kPartition = 4;
inline constexpr int kSystem = 2;

// A partition definition record, as 1006 and 1091 carry it, appended to the record.
inline void PutDefinition(CQMMSG& record, int flags, const std::vector<Mode>& modes, const std::vector<Zone>& zones,
                          int partition = kPartition, const char* name = "House") {
    record.PutString(CQMString(name));
    record.PutInt(partition);
    record.PutInt(kSystem);
    record.PutInt(11);
    record.PutInt(12);
    record.PutInt(flags);
    record.PutInt(static_cast<std::int32_t>(modes.size()));
    for (const Mode& m : modes) {
        record.PutBYTE(static_cast<std::uint8_t>(m.id));
        record.PutBYTE(static_cast<std::uint8_t>(m.shown));
        record.PutBYTE(static_cast<std::uint8_t>(m.codeFree));
        record.PutBYTE(static_cast<std::uint8_t>(m.codeLength));
        record.PutString(CQMString(m.name));
    }
    record.PutInt(static_cast<std::int32_t>(zones.size()));
    for (const Zone& z : zones) {
        record.PutInt(z.id);
        record.PutString(CQMString(z.name));
        record.PutInt(99);
    }
}

// Disarm (code of 4), Away (code of 4), Stay (code-free), Night (code on Enter), and a mode
// that only names a state.
inline const std::vector<Mode> kModes = {
    {0, 1, 0, 4, "Off"}, {1, 1, 0, 4, "Away"}, {2, 1, 1, 0, "Stay"}, {3, 0, 0, 0, "Instant"}, {5, 1, 0, 0, "Night"}};
inline const std::vector<Zone> kZones = {{10, "Front Door"}, {11, "Hall"}, {12, "Garage"}};

// A status reply 1014.
inline qmtest::WireRecord Status(std::int16_t sender, const std::vector<const char*>& faults,
                                 const std::vector<std::pair<int, int>>& zones, int status) {
    CQMMSG record(sender, CSecurityPartition::kMsgStatus);
    record.PutInt(static_cast<std::int32_t>(faults.size()));
    for (const char* f : faults) record.PutString(CQMString(f));
    record.PutInt(static_cast<std::int32_t>(zones.size()));
    for (const auto& [id, state] : zones) {
        record.PutInt(id);
        record.PutInt(state);
    }
    record.PutInt(status);
    return qmtest::WireRecord::From(record);
}

// The ints of a record, then its string when it ends in one: {partition, mode}, "1234".
struct Command {
    std::int16_t id;
    std::int16_t sender;
    std::vector<std::int32_t> ints;
    std::string code;
    bool operator==(const Command&) const = default;
};

inline void PrintTo(const Command& c, std::ostream* out) {
    *out << c.id << " from " << c.sender << " {";
    for (std::int32_t v : c.ints) *out << " " << v;
    *out << " } \"" << c.code << "\"";
}

inline std::int32_t IntAt(const std::vector<std::uint8_t>& d, std::size_t i) {
    return static_cast<std::int32_t>(d[i] | d[i + 1] << 8 | d[i + 2] << 16 |
                                     static_cast<std::uint32_t>(d[i + 3]) << 24);
}

// Arm and disarm records: two ints and the code.
inline Command Decode(const qmtest::WireRecord& r) {
    Command c{r.messageId, r.senderId, {}, {}};
    std::size_t at = 0;
    const bool withCode = r.messageId == CSecurityPartition::kMsgDisarm || r.messageId == CSecurityPartition::kMsgArm;
    const std::size_t ints = withCode ? 2 : r.data.size() / 4;
    for (std::size_t i = 0; i < ints && at + 4 <= r.data.size(); ++i, at += 4) c.ints.push_back(IntAt(r.data, at));
    if (withCode && at + 4 <= r.data.size()) {
        const std::size_t length = static_cast<std::size_t>(IntAt(r.data, at) & 0x7FFFFFFF);
        at += 4;
        if (at + length <= r.data.size())
            c.code.assign(r.data.begin() + static_cast<long>(at), r.data.begin() + static_cast<long>(at + length));
    }
    return c;
}

class Listener : public CObjectSink {
public:
    int NotifyState(int item, int flags, void*) override { return NotifyState(item, flags); }
    int NotifyState(int item, int flags) override {
        calls.push_back({item, flags});
        return 1;
    }
    std::vector<std::pair<int, int>> calls;
};

// The indices below count for which the test holds.
template <typename Test>
std::vector<int> Indices(int count, Test test) {
    std::vector<int> found;
    for (int i = 0; i < count; ++i)
        if (test(i)) found.push_back(i);
    return found;
}

// A logged-in link to the fake controller, the button services and a host of 480 x 320.
class SecurityTest : public buttontest::ButtonTest {
protected:
    void SetUp() override {
        glyphs = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 .\r\n";
        ButtonTest::SetUp();
        MakeHost(480, 320);
        owner = new buttontest::Owner(host.get());
        host->AddChild(owner);
        LogInToController();
        server.Pump(0);
    }

    // A model read from a definition record as the controller sends it.
    static std::unique_ptr<CSecurityPartition> MakePartition(int flags = 0, const std::vector<Mode>& modes = kModes,
                                                             const std::vector<Zone>& zones = kZones) {
        CQMMSG record(0, CSecurityPartition::kMsgDefinition);
        PutDefinition(record, flags, modes, zones);
        CQMMSG received(record.Header());
        return std::make_unique<CSecurityPartition>(&received);
    }

    // Where the records sent from now on begin, once those sent so far have arrived.
    std::size_t Mark() {
        Fence();
        return controller.Received().size();
    }
    // The records the panel sent from the mark on.
    std::vector<qmtest::WireRecord> SentSince(std::size_t mark) {
        Fence();
        std::vector<qmtest::WireRecord> all = controller.Received();
        std::vector<qmtest::WireRecord> sent;
        for (std::size_t i = mark; i < all.size(); ++i)
            if (all[i].messageId != kFence) sent.push_back(all[i]);
        return sent;
    }
    // The security records among them (the keys' sounds are fetched beside them).
    std::vector<Command> CommandsSince(std::size_t mark) {
        std::vector<Command> commands;
        for (const qmtest::WireRecord& r : SentSince(mark))
            if (r.messageId >= 1000 && r.messageId < 1100) commands.push_back(Decode(r));
        return commands;
    }
    // The record from the controller, taken in once the listener heard of it.
    void Deliver(const qmtest::WireRecord& record, Listener& listener) {
        const std::size_t before = listener.calls.size();
        controller.SendNow(record.Bytes());
        EXPECT_TRUE(PumpUntil([&] { return listener.calls.size() > before; }));
    }

    // The window's pixels once the whole tree was painted.
    std::vector<std::uint16_t> Pixels(CQMWindow* w) {
        PaintAll();
        std::vector<std::uint16_t> out;
        for (int y = w->ToScreenY(0); y < w->ToScreenY(0) + w->GetHeight(); ++y)
            for (int x = w->ToScreenX(0); x < w->ToScreenX(0) + w->GetWidth(); ++x) out.push_back(ScreenAt(x, y));
        return out;
    }

    // A record behind all those sent so far, waited for.
    void Fence() {
        CQMMSG fence(0, kFence);
        fence.PutInt(++m_nFences);
        server.Send(&fence);
        EXPECT_TRUE(PumpUntil([&] {
            const auto all = controller.Received();
            return !all.empty() && all.back().messageId == kFence && IntAt(all.back().data, 0) == m_nFences;
        }));
    }
    int m_nFences = 0;

    static constexpr std::int16_t kFence = 30999;
};

}  // namespace securitytest
