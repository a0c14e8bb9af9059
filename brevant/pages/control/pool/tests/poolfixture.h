#pragma once
// The pool pages' test kit: a panel logged in to the fake controller (the calendar kit's window,
// fence and record marks) and a model from a scripted configuration.
#include <memory>
#include <vector>

#include "brevant/frame/tests/calendarfixture.h"
#include "brevant/pages/control/pool/poolmessages.h"
#include "brevant/pages/control/pool/poolsetup.h"
#include "brevant/pages/control/pool/tests/poolrecords.h"

namespace pooltest {

using poolrecords::Circuit;
using poolrecords::Configuration;
using qmtest::WireRecord;

// Spa, pool, a light, a cleaner and an aux circuit on a controller of type 2.
inline Configuration Backyard() {
    Configuration c;
    c.circuits = {{1, "Spa", 1, 1, 1},
                  {6, "Pool", 2, 0, 6},
                  {10, "Pool Light", 16, 3, 3, 720, 0, 2},
                  {3, "Cleaner", 9, 2, 2, 30},
                  {20, "Aux 7", 0, 2, 7}};
    c.colours = {{"White", 255, 255, 255}, {"Blue", 0, 0, 255}};
    return c;
}

// Integers of a record's data in order.
inline std::vector<std::int32_t> IntsOf(const WireRecord& r) {
    std::vector<std::int32_t> ints;
    for (std::size_t i = 0; i + 4 <= r.data.size(); i += 4)
        ints.push_back(static_cast<std::int32_t>(r.data[i] | r.data[i + 1] << 8 | r.data[i + 2] << 16 |
                                                 static_cast<std::uint32_t>(r.data[i + 3]) << 24));
    return ints;
}

class PoolTest : public calendartest::CalendarTest {
protected:
    // A model read from the configuration's reply record.
    static std::unique_ptr<CPoolModel> Model(const Configuration& c) {
        poolrecords::Received reply(poolrecords::ConfigurationReply(0, c));
        return std::make_unique<CPoolModel>(0, reply.Get());
    }
    static void Apply(CPoolModel& model, const WireRecord& record) {
        poolrecords::Received r(record);
        if (record.messageId == pool::kMsgChemistry || record.messageId == pool::kMsgChemistryReply) model.ReadChemistry(r.Get());
        else model.ReadStatus(r.Get());
    }
    // Answers every request of the id with the records the function makes of it.
    template <class Make>
    void Answer(std::int16_t id, Make make) {
        controller.OnRequest(id, [make](const WireRecord& r) { return std::vector<WireRecord>{make(r)}; });
    }
    void ServeConfiguration(const Configuration& c) {
        Answer(pool::kMsgConfiguration, [c](const WireRecord& r) { return poolrecords::ConfigurationReply(r.senderId, c); });
    }
    // Assertion reports the panel sent from the mark on that name the file and line.
    int Reports(std::size_t from, const char* file, int line) {
        const std::string wanted = std::string(file) + "(line " + std::to_string(line) + ":";
        int n = 0;
        for (const WireRecord& r : SentSince(from, kMsgAssertReport)) {
            std::string text;
            for (std::size_t i = 4; i + 1 < r.data.size(); i += 2) text += static_cast<char>(r.data[i]);
            n += text.find(wanted) != std::string::npos;
        }
        return n;
    }
};

}  // namespace pooltest
