// A panel asks for the presets of a zone listening to the MZC's tuner: the presets are the
// controller's, so the tuner answers itself once the controller has sent them.
#include <gtest/gtest.h>

#include "common/qmmsg.h"
#include "mzcfixture.h"
#include "tests/support/framedrecords.h"
#include "varkel/panels/audiozoneservice.h"
#include "varkel/panels/clientlink.h"
#include "varkel/panels/sourceservice.h"
#include "varkel/runtime/narrowtext.h"

namespace {

TEST_F(MZCTest, APanelsPresetRequestIsAnsweredByTheTunerOnceTheControllerSentThem) {
    Start();
    CAudioZone* zone = mzc->Zone(2);
    mzc->Source(0)->SetSysCompID(tuner->ID());
    zone->RegisterSourceIsOn(mzc->Source(0)->ID());
    EXPECT_EQ(tuner->SubSourceType() & 0x10000, 0x10000);  // the controller's presets

    CLoginAccounts accounts;
    CClientLink link(1, accounts, [](CClientLink&, CQMMSG&) {}, 0);
    CServerHost::AddClient(&link.Client());
    CAudioZoneService zones;
    CSourceService sources(zones);
    CQMMSG ask(21, 4580);
    for (std::int32_t value : {0, tuner->SubSourceType(), zone->ID()}) ask.PutInt(value);
    sources.Answer(link, ask);
    zones.Worker().Drain();
    EXPECT_TRUE(link.TakeOutput().empty());  // nothing yet: the controller is asked

    std::vector<std::unique_ptr<CQMMSG>> records;
    ASSERT_TRUE(PassUntil([&] {
        for (auto& record : qmtest::FramedRecords(link.TakeOutput())) records.push_back(std::move(record));
        return !records.empty();
    })) << TraceLog();
    ASSERT_EQ(records.size(), 1u);
    CQMMSG& list = *records[0];
    EXPECT_EQ(list.MessageID(), 4581);
    EXPECT_EQ(list.SenderID(), 21);
    std::int32_t count = 0, id = 0;
    list.GetInt(&count);
    list.GetInt(&id);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(NarrowText(list.GetString()), "90.5 MHz FM Jazz");  // bare: the panel numbers the slots
    zones.Stopped();
    CServerHost::RemoveClient(&link.Client());
}

}  // namespace
