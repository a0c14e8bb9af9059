#pragma once
// The internet audio services' road through real processes: our gateway with a house whose Denon
// receiver (on its simulator's serial line) has the core's recording audio system as its source
// "CD", with the service attached that the given plug-in serves. On the panel's side the zone
// model on its own connection picks the recorder's source, finds the service in the zone's browse
// list and browses it as the panel's service browser does (4052, answered with 4053).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "brevant/app/tests/servicebrowsing.h"
#include "brevant/app/tests/zoneroad.h"
#include "brevant/pages/media/kit/audiobrowselist.h"
#include "brevant/pages/media/services/audioservicerecords.h"
#include "tests/support/gatewayprocess.h"
#include "tests/support/panelpump.h"
#include "tests/support/recordsink.h"
#include "tests/support/simulatorprogram.h"
#include "tests/support/temproot.h"

namespace roadtest {

class ServiceRoad : public ::testing::Test, protected ServiceBrowsing {
protected:
    // The plug-in's path and the name it takes among the gateway's drivers.
    ServiceRoad(const std::string& plugIn, const std::string& fileName)
        : ServiceBrowsing(panel, browser), gateway{root, QM_GATEWAY, {{QM_DENON_PLUGIN, "denondrv.so"}, {plugIn, fileName}}} {}
    // The recorder's entry in the house's "services".
    virtual std::string ServiceEntry() const = 0;

    void SetUp() override {
        denon = std::make_unique<qmtest::SimulatorProgram>(root, "denon", QM_DENON_SIMULATOR, std::vector<std::string>{});
        ASSERT_FALSE(denon->Pty().empty());
        root.WriteFile("house.json", R"({ "address": "127.0.0.1", "ports": { "COM1": ")" + denon->Pty() + R"(" },
  "links": [ { "name": "Denon", "interface": 17, "serial": { "port": "COM1" } } ],
  "components": [
    { "name": "Living room", "type": 10095, "link": "Denon",
      "sources": [ { "name": "DVD" }, { "name": "CD", "component": "Recorder" } ] },
    { "name": "Recorder", "type": 5990, "services": [ )" + ServiceEntry() + R"( ] } ] })");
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
    // The zone's "CD" picked, and the one service of its browse list, which must have the name.
    void FindTheService(const std::string& name) {
        zone = roadtest::ListedZoneModel("Living room");
        ASSERT_TRUE(zone);
        CAudioSourceEntry* source = roadtest::SourceNamed(*zone, "CD");
        ASSERT_TRUE(source);
        zone->SelectSource(source);
        ASSERT_TRUE(PumpUntil([&] {
            CAudioBrowseList* list = zone->GetBrowseList();
            if (zone->GetCurrentSource() != source || !list || list->GetCount() != 1) return false;
            serviceId = list->GetEntry(0)->id;
            return Text(list->GetEntry(0)->name) == name;
        })) << gateway.Trace();
    }

    qmtest::TempRoot root;
    std::unique_ptr<qmtest::SimulatorProgram> denon;
    qmtest::GatewayProcess gateway;
    CQMServer panel;
    std::unique_ptr<CAudioZoneData> zone;
    qmtest::RecordSink browser;
};

}  // namespace roadtest
