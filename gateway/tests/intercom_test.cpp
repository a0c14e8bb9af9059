// The intercom through real processes: our gateway and raw panels as the stations, one calling
// the other, the relay of one side's speech at a time, and the call log.
#include <map>

#include "gateway/tests/messagingroad.h"

namespace messagingroad {
namespace {

class IntercomRoad : public MessagingRoad {
protected:
    // The intercom list of the panel: name to client id.
    static std::map<std::string, std::int32_t> Stations(qmtest::RawClient& panel) {
        Send(panel, 30, 5146);
        auto list = panel.Next({5147});
        std::map<std::string, std::int32_t> stations;
        if (!list || list->senderId != 30) return stations;
        CQMMSG record = Read(*list);
        std::int32_t count = 0, id = 0;
        record.GetInt(&count);
        for (int i = 0; i < count; ++i) {
            CQMString name;
            if (!record.GetInt(&id) || !record.GetString(name)) break;
            name.ConvertTochar();
            stations[static_cast<const char*>(name)] = id;
        }
        return stations;
    }
    // 5125 as a station's link sends it when its user starts talking.
    static void StartTalking(qmtest::RawClient& panel, std::int32_t target) {
        const platform::WAVEFORMATEX format = platform::PcmFormat(8000, 16);
        CQMMSG talk(33, 5125);
        talk.PutData(&format, sizeof format);
        talk.PutInt(186);
        talk.PutInt(target);
        panel.SendRecord(qmtest::WireRecord::From(talk));
    }
};

TEST_F(IntercomRoad, ACallRelaysOneSideAtATimeAndEndsInTheCallLog) {
    auto hall = Panel("Hall");
    auto kitchen = Panel("Kitchen");
    const auto stations = Stations(*hall);
    ASSERT_EQ(stations.size(), 1u);
    ASSERT_TRUE(stations.count("Kitchen"));
    const std::int32_t kitchenId = stations.at("Kitchen");
    const std::int32_t hallId = Stations(*kitchen).at("Hall");
    auto attic = Panel("Attic");
    auto changed = hall->Next({8005});
    ASSERT_TRUE(changed);
    EXPECT_EQ(changed->senderId, 30);

    // A call to itself changes nothing; one to the kitchen rings there.
    Send(*hall, 32, 5142, {186, hallId});
    Send(*hall, 32, 5142, {186, kitchenId});
    auto ring = kitchen->Next({5142});
    ASSERT_TRUE(ring);
    EXPECT_EQ(ring->senderId, 0x7fff);
    EXPECT_EQ(qmtest::Int32s(*ring), std::vector<std::int32_t>{hallId});
    Send(*attic, 32, 5142, {186, kitchenId});  // busy
    EXPECT_FALSE(kitchen->Next({5142}, 500));

    // The kitchen talks: its format, its bytes and its silence reach the hall.
    StartTalking(*kitchen, hallId);
    auto heard = hall->Next({5128});
    ASSERT_TRUE(heard);
    EXPECT_EQ(heard->senderId, 0x7fff);
    CQMMSG talker = Read(*heard);
    std::int32_t who = 0;
    platform::WAVEFORMATEX relayed{};
    ASSERT_TRUE(talker.GetInt(&who) && talker.GetData(&relayed, sizeof relayed));
    EXPECT_EQ(who, kitchenId);
    EXPECT_EQ(relayed.nSamplesPerSec, 8000u);
    const std::vector<std::uint8_t> speech{0x11, 0x22, 0x33, 0x44, 0x55, 0x66};
    Send(*kitchen, 33, 5126, {static_cast<std::int32_t>(speech.size())}, speech);
    Send(*kitchen, 33, 5126, {400}, speech);  // a count past its bytes never goes on
    // The hall cannot talk over it.
    StartTalking(*hall, kitchenId);
    Send(*kitchen, 33, 5127);
    const auto atHall = hall->Drain(1500);
    std::vector<std::vector<std::uint8_t>> sounds;
    bool silence = false;
    for (const auto& record : atHall) {
        if (record.messageId == 6006) {
            CQMMSG sound = Read(record);
            std::int32_t count = 0;
            sound.GetInt(&count);
            sounds.emplace_back(sound.DataAtPosition(), sound.DataAtPosition() + count);
            EXPECT_EQ(record.senderId, 0x7fff);
        }
        silence |= record.messageId == 5129;
    }
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0], speech);
    EXPECT_TRUE(silence);
    EXPECT_FALSE(kitchen->Next({5128}, 300));
    EXPECT_TRUE(gateway.Traced("intercom: record 5125 of client"));

    // The hall hangs up: the kitchen hears it, and the call is logged.
    Send(*hall, 32, 5144, {186, kitchenId});
    EXPECT_TRUE(kitchen->Next({5144}));
    EXPECT_TRUE(kitchen->Next({5000}));
    Send(*hall, 34, 5094);
    auto log = hall->Next({5095});
    ASSERT_TRUE(log);
    CQMMSG calls = Read(*log);
    std::int32_t count = 0, id = 0;
    CQMTime start;
    CQMTimeSpan length;
    CQMString first, second;
    ASSERT_TRUE(calls.GetInt(&count) && calls.GetInt(&id) && calls.GetTime(start) && calls.GetTimeSpan(length) &&
                calls.GetString(first) && calls.GetString(second));
    EXPECT_EQ(count, 1);
    second.ConvertTochar();
    EXPECT_STREQ(static_cast<const char*>(second), "Hall to Kitchen");
    EXPECT_GE(length.TotalMilliseconds(), 1000);
    Send(*hall, 34, 5096);
    auto logged = hall->Next({5097});
    ASSERT_TRUE(logged);
    EXPECT_EQ(qmtest::Int32s(*logged), std::vector<std::int32_t>{1});
}

TEST_F(IntercomRoad, AStationThatGoesInACallEndsIt) {
    auto hall = Panel("Hall");
    auto kitchen = Panel("Kitchen");
    const std::int32_t kitchenId = Stations(*hall).at("Kitchen");
    const std::int32_t hallId = Stations(*kitchen).at("Hall");
    Send(*hall, 32, 5142, {186, kitchenId});
    ASSERT_TRUE(kitchen->Next({5142}));
    StartTalking(*kitchen, hallId);
    ASSERT_TRUE(hall->Next({5128}));
    kitchen.reset();
    auto silence = hall->Next({5129, 5144});
    ASSERT_TRUE(silence);
    EXPECT_EQ(silence->messageId, 5129);
    EXPECT_TRUE(hall->Next({5144}));
    // Audio outside a call goes nowhere.
    Send(*hall, 33, 5126, {2}, {1, 2});
    EXPECT_TRUE(qmtest::WaitUntil([&] { return gateway.Traced("(in no call)"); }));
}

}  // namespace
}  // namespace messagingroad
