// The panel as a house names it, loaded with a reset on the simulated GEM-X255, on the security
// road to the panels: the partitions and zones built from the panel's memory image reach a
// panel's client link, and its arm reaches the panel as kind 25.
#include "napcofixture.h"

#include <memory>

#include "common/qmmsg.h"
#include "tests/support/framedrecords.h"
#include "varkel/panels/clientlink.h"
#include "varkel/panels/loginaccounts.h"
#include "varkel/panels/securityservice.h"
#include "varkel/runtime/narrowtext.h"
#include "varkel/runtime/serverhost.h"

namespace {

constexpr std::int16_t kSink = 41;

class NapcoEndToEnd : public qmtest::NapcoTest {
protected:
    void TearDown() override {
        service.ClientGone(&link.Client());
        CServerHost::RemoveClient(&link.Client());
        NapcoTest::TearDown();
    }
    void Send(std::int16_t id, std::vector<std::int32_t> values, const char* code = nullptr) {
        CQMMSG record(kSink, id);
        for (std::int32_t value : values) record.PutInt(value);
        if (code) record.PutString(CQMString(code));
        service.Answer(link, record);
    }
    std::unique_ptr<CQMMSG> Reply(std::int16_t id) {
        for (auto& record : qmtest::FramedRecords(link.TakeOutput()))
            if (record->MessageID() == id) {
                record->ResetRead();
                return std::move(record);
            }
        return nullptr;
    }

    CSecurityService service;
    CLoginAccounts accounts;
    CClientLink link{7, accounts, [](CClientLink&, CQMMSG&) {}, 0};
};

TEST_F(NapcoEndToEnd, ThePartitionsAndZonesOfTheImageReachThePanelsAndTheirArmReachesThePanelAsKind25) {
    ASSERT_NO_FATAL_FAILURE(StartLearned(true));
    CServerHost::AddClient(&link.Client());

    // The security tab's partitions: name, ids, modes and the zones of each.
    Send(1005, {1});
    auto tab = Reply(1006);
    ASSERT_NE(tab, nullptr);
    std::int32_t head[4] = {};
    for (std::int32_t& value : head) ASSERT_TRUE(tab->GetInt(&value));
    ASSERT_EQ(head[3], 3);
    const std::vector<std::vector<std::string>> zones = {{"FRONT DOOR", "BACK DOOR", "HALL MOTION"}, {"HALL MOTION", "GARAGE DOOR"}, {kLongName}};
    for (int area = 0; area < 3; ++area) {
        EXPECT_EQ(NarrowText(tab->GetString()), "Partition " + std::to_string(area + 1));
        std::int32_t value = 0, count = 0;
        tab->GetInt(&value);
        EXPECT_EQ(value, Area(area)->ID());
        for (int i = 0; i < 4; ++i) tab->GetInt(&value);
        tab->GetInt(&count);
        ASSERT_EQ(count, 2);
        for (int mode = 0; mode < count; ++mode) {
            std::uint8_t bytes[4] = {};
            for (std::uint8_t& byte : bytes) tab->GetBYTE(&byte);
            tab->GetString();
        }
        tab->GetInt(&count);
        std::vector<std::string> names;
        for (int i = 0; i < count; ++i) {
            tab->GetInt(&value);
            names.push_back(NarrowText(tab->GetString()));
            tab->GetInt(&value);
        }
        EXPECT_EQ(names, zones[static_cast<std::size_t>(area)]) << area;
    }
    EXPECT_FALSE(tab->Error());

    // Arm from the panel with user 0's code: kind 25 for user 1 and area bit 1, then the armed
    // areas' poll shows it armed.
    Taken();
    Send(1062, {Area(0)->ID(), 1}, "1234");
    ASSERT_TRUE(Quiet()) << TraceLog();
    EXPECT_EQ(Count("19 00 01 01 01 80"), 1);
    ASSERT_TRUE(After(5001));
    EXPECT_TRUE(Area(0)->HasState(CSecPartition::kArmed));
    Send(1013, {Area(0)->ID()});
    // The status reply: faults, zone id and state pairs, then the state word.
    auto status = Reply(1014);
    ASSERT_NE(status, nullptr);
    std::int32_t count = 0, value = 0;
    status->GetInt(&count);
    for (int i = 0; i < count; ++i) status->GetString();
    status->GetInt(&count);
    for (int i = 0; i < 2 * count; ++i) status->GetInt(&value);
    ASSERT_TRUE(status->GetInt(&value));
    EXPECT_EQ(value & CSecPartition::kArmed, CSecPartition::kArmed);
    EXPECT_EQ(TraceLog().find("1234"), std::string::npos);
}

}  // namespace
