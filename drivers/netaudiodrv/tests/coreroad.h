#pragma once
// The road from the panel's service browser to a service of the internet audio bases and back,
// in one process: the core with the service's plug-in, whose house attaches it to the recording
// audio system, which feeds the first input of the core test plug-in's zone controller; the zone
// and media services on the client server, and a panel connection that finds the service in the
// zone's state (4079) and browses it as the service browser does (4052, answered with 4053).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/qmserver.h"
#include "platform/pseudoterminal.h"
#include "tests/support/loopbackclientserver.h"
#include "tests/support/panelpump.h"
#include "tests/support/plugincoretest.h"
#include "tests/support/recordsink.h"
#include "varkel/audio/audiozonectlr.h"
#include "varkel/audio/recordingaudiosystem.h"
#include "varkel/panels/audiozoneservice.h"
#include "varkel/panels/clientserver.h"
#include "varkel/panels/mediaservice.h"
#include "varkel/runtime/narrowtext.h"

namespace netaudiotest {

class CoreRoad : public qmtest::PluginCoreTest {
protected:
    // The plug-in that serves the service, the service's entry in the house and its name there.
    CoreRoad(const char* plugIn, std::string service, std::string name)
        : m_plugIn(plugIn), m_service(std::move(service)), m_name(std::move(name)) {}

    void SetUp() override {
        ASSERT_TRUE(device.Open());
        system = std::make_unique<CSystem>();
        CHouse house;
        std::string error;
        ASSERT_TRUE(system->LoadPlugIn(QM_TEST_PLUGIN) && system->LoadPlugIn(m_plugIn));
        ASSERT_TRUE(ParseHouse(R"({ "ports": { "COM1": ")" + device.DevicePath() + R"(" },
  "links": [ { "name": "Bus", "interface": 77, "serial": { "port": "COM1" } } ],
  "components": [ { "name": "Amp", "type": 90001, "link": "Bus" },
                  { "name": "Recorder", "type": 5990, "services": [)" + m_service + R"(] } ] })",
                               &house, &error))
            << error;
        ASSERT_TRUE(system->BuildHouse(house));
        auto* recorder = Component<CRecordingAudioSystem>("Recorder");
        ASSERT_NE(recorder, nullptr);
        CAudioZoneCtlr* controller = system->AudioZoneCtlr(0);
        ASSERT_NE(controller, nullptr);
        zone = controller->Zone(0);
        CAudioSource* input = controller->Source(0);
        input->SetSysCompID(recorder->ID());
        input->SetInputConfigured(1);
        system->Start();
        zones.Register(server);
        server.AddService(media);
        ASSERT_TRUE(qmtest::StartOnLoopback(server));
        ASSERT_TRUE(qmtest::LogInTo(panel, server));
        panel.AddSink(&browser);
        zone->RegisterSourceIsOn(input->ID());
        ASSERT_NO_FATAL_FAILURE(FindTheService());
    }
    // The zone's state lists the service its source's audio system has: its id and name.
    void FindTheService() {
        CQMMSG request(browser.ID(), 4078);
        request.PutInt(zone->ID());
        panel.Send(&request);
        std::unique_ptr<CQMMSG> state = Next(4079);
        ASSERT_TRUE(state);
        for (int i = 0; i < 4; ++i) state->X_GetInt();
        ASSERT_EQ(state->X_GetInt(), 1);
        serviceId = state->X_GetInt();
        EXPECT_EQ(NarrowText(state->GetString()), m_name);
    }
    void TearDown() override {
        panel.RemoveSink(&browser);
        server.Stop();
        StopCore();
    }

    void Ask(int level, int row, int action = 0) {
        CQMMSG request(browser.ID(), 4052);
        for (int value : {serviceId, level, row, action}) request.PutInt(value);
        request.PutString(CQMString(""));
        request.PutInt(row);
        panel.Send(&request);
    }
    std::unique_ptr<CQMMSG> Next(std::int16_t id) { return qmtest::NextRecord(panel, browser, id, nullptr, 5000); }

    platform::PseudoTerminal device;
    CAudioZone* zone = nullptr;
    int serviceId = 0;
    CAudioZoneService zones;
    CMediaService media{zones};
    CClientServer server;
    CQMServer panel;
    qmtest::RecordSink browser;

private:
    const char* m_plugIn;
    std::string m_service;
    std::string m_name;
};

}  // namespace netaudiotest
