// The TV channel pages of the CT610's CK1.2 keypad as the panels' services serve them: the page
// file's titles and button names, the page index wrapping at the device's page count, and a
// channel button reaching the keypad as its message.
#include "bkfixture.h"

#include <algorithm>

#include "common/qmmsg.h"
#include "tests/support/framedrecords.h"
#include "varkel/audio/audiozonerecords.h"
#include "varkel/panels/audiozoneservice.h"
#include "varkel/panels/clientlink.h"
#include "varkel/panels/sourceservice.h"
#include "varkel/runtime/narrowtext.h"
#include "varkel/runtime/serverhost.h"

namespace {

class TvPageTest : public bktest::BKTest {
protected:
    void SetUp() override {
        Start();
        CServerHost::AddClient(&link.Client());
        zone = ct->Zone(1);
        CAudioSource* keypadInput = nullptr;
        for (int i = 0; i < ct->MaxSources(); ++i)
            if (ct->Source(i)->SysCompID() == Component<CSystemComponent>("Keypad")->ID()) keypadInput = ct->Source(i);
        ASSERT_TRUE(keypadInput);
        zone->RegisterSourceIsOn(keypadInput->ID());
    }
    void TearDown() override {
        zones.Stopped();
        CServerHost::RemoveClient(&link.Client());
        BKTest::TearDown();
    }

    // The records the services answer to one record, once the worker has run.
    std::vector<std::unique_ptr<CQMMSG>> Answers(CPanelService& service, std::int16_t id, std::vector<std::int32_t> values) {
        CQMMSG record(5, id);
        for (std::int32_t value : values) record.PutInt(value);
        service.Answer(link, record);
        zones.Worker().Drain();
        return qmtest::FramedRecords(link.TakeOutput());
    }
    // A 4611 as its title, key, index and names.
    static std::string Page(const std::vector<std::unique_ptr<CQMMSG>>& records) {
        if (records.size() != 1 || records[0]->MessageID() != 4611) return "no page";
        CQMMSG& page = *records[0];
        std::int32_t key = 0, index = 0;
        std::string text = NarrowText(page.GetString());
        page.GetInt(&key);
        page.GetInt(&index);
        text += " " + std::to_string(key) + " " + std::to_string(index);
        for (CQMString name; page.GetString(name);) text += "|" + NarrowText(name);
        return text;
    }

    CLoginAccounts accounts;
    CClientLink link{1, accounts, [](CClientLink&, CQMMSG&) {}, 0};
    CAudioZoneService zones;
    CSourceService sources{zones};
    CAudioZone* zone = nullptr;
};

TEST_F(TvPageTest, TheKeypadsSourceShowsThePageFilesPagesAndItsButtonsReachTheKeypad) {
    CAudioSource* current = ct->SourceByID(zone->ActiveSourceID());
    ASSERT_TRUE(current);
    EXPECT_EQ(zonerecords::SourceWord(*current), 3102);

    EXPECT_EQ(Page(Answers(sources, 4610, {zone->ID(), 5031, 0})), "MAIN 5031 0|DVD|CD|TUNER|SAT||||||");
    // "PAGE" asks for the next index; the device's two pages wrap.
    EXPECT_EQ(Page(Answers(sources, 4610, {zone->ID(), 5031, 1})), "MAIN 5031 1|LIGHTS|||||||||");
    EXPECT_EQ(Page(Answers(sources, 4610, {zone->ID(), 5031, 2})), "MAIN 5031 0|DVD|CD|TUNER|SAT||||||");
    EXPECT_EQ(Page(Answers(sources, 4610, {zone->ID(), 4, 3})), "SAT 4 1|Guide|||||||||");
    // A key of no device: the current source's name and no names.
    EXPECT_EQ(Page(Answers(sources, 4610, {zone->ID(), 9999, 0})), NarrowText(ct->SourceName(current)) + " 9999 0");
    // A zone that is none is traced and not answered.
    EXPECT_TRUE(Answers(sources, 4610, {99999, 5031, 0}).empty());

    // Channel button 3 of SAT's first page, through the zone's command.
    EXPECT_TRUE(Answers(zones, 4445, {zone->ID(), 5022, 4, 0}).empty());
    EXPECT_TRUE(PassUntil([&] {
        const auto all = sim.Messages();
        return std::any_of(all.begin(), all.end(), [](const std::string& m) { return m.find("(FF,K,D4,P1,B38;)") != std::string::npos; });
    }));
}

}  // namespace
