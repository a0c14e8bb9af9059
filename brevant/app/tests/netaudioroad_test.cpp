// The internet audio services' road through real processes: our gateway with a house whose Denon
// receiver (on its simulator's serial line) has the core's recording audio system as its source
// "CD", with the test service of the internet audio bases attached, which a plug-in of its own
// serves. On the panel's side the zone model on its own connection picks the recorder's source,
// finds the service in the zone's browse list, browses it as the panel's service browser does
// (4052, answered with 4053) and hears of its errors: an empty listing, or the notice 5491.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "brevant/app/tests/zoneroad.h"
#include "brevant/pages/media/kit/audiobrowselist.h"
#include "brevant/pages/media/services/audioservicerecords.h"
#include "tests/support/gatewayprocess.h"
#include "tests/support/panelpump.h"
#include "tests/support/recordsink.h"
#include "tests/support/simulatorprogram.h"
#include "tests/support/temproot.h"

namespace {

class NetAudioRoad : public ::testing::Test {
protected:
    void SetUp() override {
        denon = std::make_unique<qmtest::SimulatorProgram>(root, "denon", QM_DENON_SIMULATOR, std::vector<std::string>{});
        ASSERT_FALSE(denon->Pty().empty());
        root.WriteFile("house.json", R"({ "address": "127.0.0.1", "ports": { "COM1": ")" + denon->Pty() + R"(" },
  "links": [ { "name": "Denon", "interface": 17, "serial": { "port": "COM1" } } ],
  "components": [
    { "name": "Living room", "type": 10095, "link": "Denon",
      "sources": [ { "name": "DVD" }, { "name": "CD", "component": "Recorder" } ] },
    { "name": "Recorder", "type": 5990, "services": [ { "id": 91010 } ] } ] })");
        ASSERT_TRUE(gateway.Start()) << gateway.Trace();
        ASSERT_EQ(panel.ConnectLocal(gateway.Address(), 0), 1);
        panel.AddSink(&browser);
    }
    void TearDown() override {
        panel.RemoveSink(&browser);
        zone.reset();
        panel.Disconnect();
        EXPECT_EQ(gateway.Stop(), 0);
        denon.reset();
    }
    bool PumpUntil(const std::function<bool()>& done) { return qmtest::PumpUntil(panel, done); }
    // The zone's "CD" picked, and the one service of its browse list, which must be the test's.
    void FindTheService() {
        zone = roadtest::ListedZoneModel("Living room");
        ASSERT_TRUE(zone);
        CAudioSourceEntry* source = roadtest::SourceNamed(*zone, "CD");
        ASSERT_TRUE(source);
        zone->SelectSource(source);
        ASSERT_TRUE(PumpUntil([&] {
            CAudioBrowseList* list = zone->GetBrowseList();
            if (zone->GetCurrentSource() != source || !list || list->GetCount() != 1) return false;
            serviceId = list->GetEntry(0)->id;
            return Text(list->GetEntry(0)->name) == "Test Radio (Internet)";
        })) << gateway.Trace();
    }
    void Ask(int level, int row) {
        const CAudioServiceRequest request{serviceId, level, row, kServiceOpen, CQMString(""), row};
        std::unique_ptr<CQMMSG> record = request.Build(browser.ID());
        panel.Send(record.get());
    }
    CAudioServiceListing Listing(int level, int row) {
        Ask(level, row);
        CAudioServiceListing listing;
        std::unique_ptr<CQMMSG> answer = qmtest::NextRecord(panel, browser, kMsgAudioServiceReply, nullptr, 20000);
        if (answer) listing.Read(answer.get());
        return listing;
    }
    static std::string Text(CQMString text) {
        text.ConvertTochar();
        return static_cast<const char*>(text);
    }

    qmtest::TempRoot root;
    std::unique_ptr<qmtest::SimulatorProgram> denon;
    qmtest::GatewayProcess gateway{root, QM_GATEWAY,
                                   {{QM_DENON_PLUGIN, "denondrv.so"}, {QM_NETAUDIO_TEST_SERVICES, "netaudiotestservices.so"}}};
    CQMServer panel;
    std::unique_ptr<CAudioZoneData> zone;
    qmtest::RecordSink browser;
    int serviceId = 0;
};

TEST_F(NetAudioRoad, ThePanelBrowsesTheServiceOnTheRecorderAndHearsOfItsErrors) {
    ASSERT_NO_FATAL_FAILURE(FindTheService());
    const CAudioServiceListing home = Listing(0, 0);
    EXPECT_EQ(home.status, 0);
    ASSERT_EQ(home.levels.size(), 1u) << gateway.Trace();
    EXPECT_EQ(Text(home.levels[0].name), "Test Radio");
    ASSERT_EQ(home.rows.size(), 3u);
    EXPECT_EQ(Text(home.rows[1].text), "Genre 2");

    const CAudioServiceListing genre = Listing(0, home.rows[1].id);
    ASSERT_EQ(genre.levels.size(), 2u);
    EXPECT_EQ(Text(genre.levels[1].name), "Genre 2");

    // The list the panel waits for cannot come: an empty one.
    const CAudioServiceListing empty = Listing(0, 998);
    EXPECT_EQ(empty.status, 0);
    EXPECT_TRUE(empty.levels.empty());
    EXPECT_TRUE(empty.rows.empty());
    // Another failure: the notice with its text, to every sink.
    Ask(0, 999);
    std::unique_ptr<CQMMSG> notice = qmtest::NextRecord(panel, browser, 5491, nullptr, 20000);
    ASSERT_TRUE(notice) << gateway.Trace();
    EXPECT_EQ(Text(notice->GetString()), "Station unreachable");
    EXPECT_TRUE(gateway.Traced("ERROR: Station unreachable"));
    EXPECT_TRUE(gateway.Running());
}

}  // namespace
