// The security service on the core in step mode: the test plug-in's security system ("House" with
// "Front Door" and "Hall", "Garage" with "Garage Door"; the code that arms a partition becomes
// its user number) and a panel's client link.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/qmmsg.h"
#include "common/qmtime.h"
#include "corefixture.h"
#include "tests/support/framedrecords.h"
#include "varkel/panels/clientlink.h"
#include "varkel/panels/securityservice.h"
#include "varkel/runtime/narrowtext.h"
#include "varkel/runtime/serverhost.h"
#include "varkel/security/securitysystem.h"

namespace {

constexpr std::int16_t kSink = 41;

struct Definition {
    std::string name;
    std::vector<std::int32_t> ids;  // partition, system, the two dropped values, flags
    std::vector<std::string> modes;  // "id shown code-free length name"
    std::vector<std::string> zones;  // "id name dropped"
};

Definition ReadDefinition(CQMMSG& record) {
    Definition d;
    CQMString text;
    std::int32_t value = 0, count = 0;
    if (!record.GetString(text)) return d;
    d.name = NarrowText(text);
    for (int i = 0; i < 5 && record.GetInt(&value); ++i) d.ids.push_back(value);
    record.GetInt(&count);
    for (int i = 0; i < count; ++i) {
        std::uint8_t bytes[4] = {};
        for (std::uint8_t& byte : bytes) record.GetBYTE(&byte);
        record.GetString(text);
        d.modes.push_back(std::to_string(bytes[0]) + " " + std::to_string(bytes[1]) + " " + std::to_string(bytes[2]) + " " +
                          std::to_string(bytes[3]) + " " + NarrowText(text));
    }
    record.GetInt(&count);
    for (int i = 0; i < count; ++i) {
        std::int32_t id = 0, dropped = -1;
        record.GetInt(&id);
        record.GetString(text);
        record.GetInt(&dropped);
        d.zones.push_back(std::to_string(id) + " " + NarrowText(text) + " " + std::to_string(dropped));
    }
    return d;
}

class SecurityServiceTest : public CoreTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(Build(R"({ "components": [ { "name": "Alarm", "type": 91008 } ] })"));
        system->StartStepping();
        alarm = Component<CSecuritySystem>("Alarm");
        ASSERT_NE(alarm, nullptr);
        house = alarm->Partition(0);
        garage = alarm->Partition(1);
        ASSERT_TRUE(house && garage);
        CServerHost::AddClient(&link.Client());
    }
    void TearDown() override {
        service.ClientGone(&link.Client());
        CServerHost::RemoveClient(&link.Client());
    }

    void Send(std::int16_t sender, std::int16_t id, std::vector<std::int32_t> values, const char* code = nullptr) {
        CQMMSG record(sender, id);
        for (std::int32_t value : values) record.PutInt(value);
        if (code) record.PutString(CQMString(code));
        service.Answer(link, record);
    }
    std::vector<std::unique_ptr<CQMMSG>> Received() { return qmtest::FramedRecords(link.TakeOutput()); }
    // The only record of the id among those received, or none.
    std::unique_ptr<CQMMSG> Only(std::int16_t id) {
        std::unique_ptr<CQMMSG> found;
        int count = 0;
        for (auto& record : Received())
            if (record->MessageID() == id) ++count, found = std::move(record);
        if (found) found->ResetRead();
        return count == 1 ? std::move(found) : nullptr;
    }
    int CountOf(std::int16_t id) {
        int n = 0;
        for (auto& record : Received()) n += record->MessageID() == id;
        return n;
    }
    std::string Zone(int i) { return std::to_string(alarm->Zone(i)->ID()) + " " + NarrowText(alarm->Zone(i)->Name()) + " 0"; }
    // The status reply's fields: faults, then zone id and state pairs, then the state word.
    std::vector<std::string> Status(CSecPartition* partition) {
        Send(kSink, 1013, {partition->ID()});
        auto reply = Only(1014);
        std::vector<std::string> fields;
        if (!reply) return fields;
        std::int32_t count = 0, value = 0;
        reply->GetInt(&count);
        for (int i = 0; i < count; ++i) fields.push_back(NarrowText(reply->GetString()));
        reply->GetInt(&count);
        for (int i = 0; i < 2 * count && reply->GetInt(&value); ++i) fields.push_back(std::to_string(value));
        if (reply->GetInt(&value)) fields.push_back(std::to_string(value));
        return fields;
    }

    CSecurityService service;
    CLoginAccounts accounts;
    CClientLink link{7, accounts, [](CClientLink&, CQMMSG&) {}, 0};
    CSecuritySystem* alarm = nullptr;
    CSecPartition* house = nullptr;
    CSecPartition* garage = nullptr;
};

TEST_F(SecurityServiceTest, ListsTheTabAndEveryPartitionWithTheSystemsModesAndItsZones) {
    ASSERT_EQ(service.Tabs().size(), 1u);
    EXPECT_EQ(service.Tabs()[0].kind, 1);
    EXPECT_EQ(service.Tabs()[0].name, "Security");

    Send(kSink, 1005, {1});
    auto tab = Only(1006);
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tab->SenderID(), kSink);
    std::int32_t head[4] = {};
    for (std::int32_t& value : head) ASSERT_TRUE(tab->GetInt(&value));
    EXPECT_EQ(std::vector<std::int32_t>(head, head + 4), (std::vector<std::int32_t>{0x7fff, 0, 0, 2}));
    const Definition first = ReadDefinition(*tab), second = ReadDefinition(*tab);
    EXPECT_EQ(first.name, "House");
    EXPECT_EQ(first.ids, (std::vector<std::int32_t>{house->ID(), alarm->ID(), 0, 0, 0}));
    EXPECT_EQ(first.modes, (std::vector<std::string>{"0 1 0 0 Disarm", "1 1 0 4 Away", "3 0 0 0 Night"}));
    EXPECT_EQ(first.zones, (std::vector<std::string>{Zone(0), Zone(1)}));
    EXPECT_EQ(second.name, "Garage");
    EXPECT_EQ(second.zones, (std::vector<std::string>{Zone(2)}));

    Send(kSink, 1090, {garage->ID()});
    auto one = Only(1091);
    ASSERT_NE(one, nullptr);
    const Definition alone = ReadDefinition(*one);
    EXPECT_EQ(alone.name, "Garage");
    EXPECT_EQ(alone.ids[0], garage->ID());
    EXPECT_EQ(alone.modes.size(), 3u);

    Send(kSink, 1022, {alarm->ID()});
    auto names = Only(1023);
    ASSERT_NE(names, nullptr);
    EXPECT_EQ(names->X_GetInt(), 0);
    ASSERT_EQ(names->X_GetInt(), 3);
    EXPECT_EQ(names->X_GetInt(), alarm->Zone(0)->ID());
    EXPECT_TRUE(names->GetString() == "Front Door");

    // No history is kept: three empty lists.
    CQMMSG history(kSink, 1076);
    history.PutInt(house->ID());
    history.PutTime(CQMTime());
    history.PutTime(CQMTime());
    service.Answer(link, history);
    auto none = Only(1077);
    ASSERT_NE(none, nullptr);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(none->X_GetInt(), 0);
}

TEST_F(SecurityServiceTest, TheStatusGivesFaultsZoneStatesAndTheStateWordWithTheMode) {
    alarm->RemoveAllFaults();
    alarm->AddFault(CQMString("AC FAILURE TROUBLE"));
    alarm->SetNewStatus();
    alarm->Zone(0)->Bypassed(true);
    alarm->Zone(1)->Faulted(true);
    alarm->Zone(1)->Trouble(true);
    house->ArmingMode(2);
    house->SetState(CSecPartition::kArmed);
    const std::string front = std::to_string(alarm->Zone(0)->ID()), hall = std::to_string(alarm->Zone(1)->ID());
    EXPECT_EQ(Status(house), (std::vector<std::string>{"AC FAILURE TROUBLE", front, "2", hall, "12", std::to_string(0x20005)}));
    house->SetState(CSecPartition::kLinkLost);
    EXPECT_EQ(Status(house).back(), std::to_string(0x20105));
}

TEST_F(SecurityServiceTest, ASubscribedSinkHearsOfEveryChangeUntilItEndsOrItsClientGoes) {
    Send(0, 1009, {kSink, house->ID()});
    Send(0, 1009, {kSink, house->ID()});  // once is enough
    Received();
    const auto change = [&](const std::function<void()>& make) {
        make();
        return CountOf(1002);
    };
    EXPECT_EQ(change([&] { house->SetState(CSecPartition::kAlarm); }), 1);
    EXPECT_EQ(change([&] { house->SetState(CSecPartition::kAlarm); }), 0);  // no change, no news
    EXPECT_EQ(change([&] { alarm->Zone(1)->Faulted(true); }), 1);
    EXPECT_EQ(change([&] { alarm->Zone(2)->Faulted(true); }), 0);  // the garage's zone
    EXPECT_EQ(change([&] { garage->SetState(CSecPartition::kArmed); }), 0);
    EXPECT_EQ(change([&] {
                  alarm->AddFault(CQMString("LOW BATTERY"));
                  alarm->SetNewStatus();
              }),
              1);
    EXPECT_EQ(change([&] { house->ArmingMode(4); }), 1);
    Send(0, 1011, {kSink});
    EXPECT_EQ(change([&] { house->ClearState(CSecPartition::kAlarm); }), 0);

    Send(0, 1009, {kSink, garage->ID()});
    service.ClientGone(&link.Client());
    EXPECT_EQ(garage->NSinks(), 0);
}

TEST_F(SecurityServiceTest, ArmingDisarmingAndBypassReachTheDriverAndTheCodeNothingElse) {
    Send(0, 1009, {kSink, house->ID()});
    Send(0, 1062, {house->ID(), 1}, "4711");
    EXPECT_EQ(house->CtlrUser(), 4711);
    EXPECT_TRUE(house->HasState(CSecPartition::kArmed));
    EXPECT_EQ(house->ArmingMode(), 1);
    EXPECT_TRUE(CCallLog::Contains("ArmPartition(" + std::to_string(house->ID()) + ", 1)"));
    Send(0, 1060, {house->ID(), 0}, "4712");
    EXPECT_EQ(house->CtlrUser(), 4712);
    EXPECT_FALSE(house->HasState(CSecPartition::kArmed));
    EXPECT_TRUE(CCallLog::Contains("DisarmPartition(" + std::to_string(house->ID()) + ")"));
    // A code the driver refuses arms nothing, and the watchers read the partition again.
    Received();
    Send(0, 1062, {house->ID(), 1}, "12a4");
    EXPECT_FALSE(house->HasState(CSecPartition::kArmed));
    EXPECT_EQ(CountOf(1002), 1);

    Send(0, 1080, {house->ID(), alarm->Zone(1)->ID()});
    EXPECT_TRUE(alarm->Zone(1)->Bypassed());
    Send(0, 1082, {house->ID(), alarm->Zone(1)->ID()});
    EXPECT_FALSE(alarm->Zone(1)->Bypassed());

    for (const std::string& entry : CCallLog::Entries()) {
        EXPECT_EQ(entry.find("4711"), std::string::npos) << entry;
        EXPECT_EQ(entry.find("4712"), std::string::npos) << entry;
    }
    EXPECT_EQ(TraceLog().find("4711"), std::string::npos);
    EXPECT_EQ(TraceLog().find("12a4"), std::string::npos);
}

TEST_F(SecurityServiceTest, BadRecordsAreTracedAndRefusedWhereAnAnswerIsAwaited) {
    const int nobody = 999999;
    const struct {
        std::int16_t id;
        std::vector<std::int32_t> values;
        bool refused;
    } cases[] = {
        {1013, {nobody}, true}, {1013, {}, true}, {1090, {nobody}, true}, {1022, {nobody}, true}, {1076, {house->ID()}, true},
        {1009, {kSink, nobody}, false}, {1009, {kSink}, false}, {1011, {}, false}, {1060, {house->ID(), 0}, false},
        {1062, {nobody, 1}, false}, {1080, {house->ID(), nobody}, false}, {1082, {house->ID()}, false},
    };
    for (const auto& c : cases) {
        Send(kSink, c.id, c.values);
        auto refused = Only(CClientLink::kMsgRefused);
        EXPECT_EQ(refused != nullptr, c.refused) << c.id;
        if (refused) {
            EXPECT_EQ(refused->SenderID(), kSink);
        }
    }
    EXPECT_EQ(house->NSinks(), 0);
    EXPECT_TRUE(Traced("security record 1013 names no partition"));
}

}  // namespace
